#pragma once

#include <QByteArray>
#include <QString>

// Bytes as people read them in the diagnostic windows: upper-case hex without
// leading zeros, each followed by one space (06 F7 reads "6 F7 ").
namespace HexText
{

// The first count bytes (all when count is negative); a count past the end
// lists what there is.
QString bytes(const QByteArray &data, qint64 count = -1);
// "(len) " then the bytes, then CR LF, with an optional prefix before "(".
QString dumpLine(const QString &prefix, const QByteArray &data, qint64 count = -1);

} // namespace HexText
