#include "base/SettingsText.h"

#include "base/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace SettingsText
{

Parsed<QStringList> parseLines(const QByteArray &bytes, int capacity)
{
    for (const char c : bytes)
        if ((quint8(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return Parsed<QStringList>::fail(FormatError::WrongMarker);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    // CR before a line feed belongs to the line ending; so do stray CRs at
    // a line's end, which the writer would otherwise turn into one.
    for (QString &line : lines)
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() > capacity)
        return Parsed<QStringList>::fail(FormatError::WrongSize);
    return Parsed<QStringList>::ok(lines);
}

QByteArray serialiseLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QString lineAt(const QStringList &lines, int i)
{
    return i >= 0 && i < lines.size() ? lines.at(i) : QString();
}

QString oneLine(QString value)
{
    // Other control characters go too: the reader takes a file holding one
    // for a damaged file.
    for (QChar &c : value)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return value;
}

bool readBytes(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    // Read whole at once: a buffered read would stage it in a buffer of its own first.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    bytes = file.readAll();
    return true;
}

QString refusedText(const QString &path, FormatError error)
{
    const QString why = error == FormatError::WrongSize ? QStringLiteral("it has more lines than it can hold")
                                                        : QStringLiteral("it is not a settings file");
    return QStringLiteral("The settings file \"") + QFileInfo(path).fileName() +
           QStringLiteral("\" could not be read: ") + why +
           QStringLiteral(". The settings it holds start with their defaults.");
}

bool write(const QString &path, const QByteArray &bytes, LogCategory log, KeptFile &kept)
{
    if (path.isEmpty())
        return false;
    if (!kept.needsWrite(path, bytes))
        return true;
    if (!AtomicFile::writeIfChanged(path, bytes)) {
        qCWarning(log) << "could not save" << path;
        return false;
    }
    kept.written(bytes);
    return true;
}

} // namespace SettingsText
