/*
 * Turns bytes into spaced hex for diagnostic lines, where the length in parentheses is the whole
 * data's even when count lists fewer.
 */
#include "base/HexText.h"

namespace HexText
{

QString bytes(const QByteArray &data, qint64 count)
{
    const qint64 n = (count < 0 || count > data.size()) ? data.size() : count;
    QString out;
    // At most two digits and a space per byte.
    out.reserve(int(n) * 3);
    for (qint64 i = 0; i < n; ++i) {
        out += QString::number(quint8(data[int(i)]), 16).toUpper();
        out += QLatin1Char(' ');
    }
    return out;
}

QString dumpLine(const QString &prefix, const QByteArray &data, qint64 count)
{
    return prefix + QLatin1Char('(') + QString::number(data.size()) + QStringLiteral(") ") +
           bytes(data, count) + QStringLiteral("\r\n");
}

} // namespace HexText
