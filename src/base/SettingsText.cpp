#include "base/SettingsText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace SettingsText
{

Parsed<QStringList> parseLines(const QByteArray &bytes, int capacity)
{
    // Refused by its size and its count of lines before a line is made: a
    // file of millions of line ends costs no more than one of a few.
    if (bytes.size() > Largest)
        return Parsed<QStringList>::fail(FormatError::WrongSize);
    for (const char c : bytes)
        if ((quint8(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return Parsed<QStringList>::fail(FormatError::WrongMarker);
    // Every line of a settings file ends with a line ending, the last one
    // too: a file that stops inside a line was cut short.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        return Parsed<QStringList>::fail(FormatError::Truncated);
    const qsizetype count = bytes.count('\n') + (bytes.endsWith('\r') ? 1 : 0);
    if (count > capacity)
        return Parsed<QStringList>::fail(FormatError::WrongSize);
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

QString namedFile(const QString &path)
{
    return QStringLiteral("The settings file \"") + QFileInfo(path).fileName() + QLatin1Char('"');
}

void keep(const QString &path, Keeper &kept, std::function<QByteArray()> collect)
{
    kept.attach(path, namedFile(path), QStringLiteral("its settings are changed"), Largest,
                Keeper::ofWatchedBytes(std::move(collect)));
}

QString refusedText(const QString &path, FormatError error)
{
    const QString why = error == FormatError::WrongSize ? QStringLiteral("it has more lines than it can hold")
                        : error == FormatError::Truncated ? QStringLiteral("it is cut short inside a line")
                                                          : QStringLiteral("it is not a settings file");
    return namedFile(path) + QStringLiteral(" could not be read: ") + why +
           QStringLiteral(". The settings it holds start with their defaults.");
}

QString notWholeText(const QString &path)
{
    return namedFile(path) + QStringLiteral(" could not be read whole: a line holds what is not a value, or "
                                            "the file has lines the editor does not write. What could be "
                                            "read was taken.");
}

bool write(const QString &path, std::function<QByteArray()> collect, LogCategory log, Keeper &kept)
{
    if (path.isEmpty())
        return false;
    if (!kept.attached() || kept.path() != path)
        keep(path, kept, std::move(collect));
    QString why;
    if (!kept.save(&why)) {
        qCWarning(log) << "could not save" << path << why;
        return false;
    }
    return true;
}

} // namespace SettingsText
