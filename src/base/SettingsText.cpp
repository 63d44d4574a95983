#include "base/SettingsText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace SettingsText
{

namespace
{
// Where the last line end of bytes ends: what comes after it is no line.
qsizetype readableEnd(const QByteArray &bytes)
{
    // A CR at the very end counts as the last line's ending, as it does
    // before a line feed.
    if (bytes.endsWith('\n') || bytes.endsWith('\r'))
        return bytes.size();
    return bytes.lastIndexOf('\n') + 1;
}
} // namespace

bool endsInsideALine(const QByteArray &bytes)
{
    return readableEnd(bytes) < bytes.size();
}

Parsed<QStringList> parseLines(const QByteArray &bytes, int capacity)
{
    // Refused by its size and its count of lines before a line is made: a
    // file of millions of line ends costs no more than one of a few.
    if (bytes.size() > Largest)
        return Parsed<QStringList>::fail(FormatError::WrongSize);
    // What follows the last line end (a line cut short, or bytes after the
    // last line end) is dropped: it is no line the editor wrote.
    const QByteArrayView whole = QByteArrayView(bytes).first(readableEnd(bytes));
    const auto damaged = [](QByteArrayView part) {
        return std::any_of(part.begin(), part.end(), [](char c) {
            return (quint8(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
        });
    };
    // A file with no line end at all is no settings file cut short when it
    // holds such a byte either.
    if (damaged(whole.isEmpty() ? QByteArrayView(bytes) : whole))
        return Parsed<QStringList>::fail(FormatError::WrongMarker);
    const qsizetype count = whole.count('\n') + (whole.endsWith('\r') ? 1 : 0);
    if (count > capacity)
        return Parsed<QStringList>::fail(FormatError::WrongSize);
    QStringList lines;
    if (whole.isEmpty())
        return Parsed<QStringList>::ok(lines);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(whole);
    if (utf8.hasError())
        text = QString::fromLatin1(whole);
    lines = text.split(QLatin1Char('\n'));
    // The line feed that ends the last line leaves an empty piece after it.
    if (whole.endsWith('\n'))
        lines.removeLast();
    // CR before a line feed belongs to the line ending; so do stray CRs at
    // a line's end, which the writer would otherwise turn into one.
    for (QString &line : lines)
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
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
                                                        : QStringLiteral("it is not a settings file");
    return namedFile(path) + QStringLiteral(" could not be read: ") + why +
           QStringLiteral(". The settings it holds start with their defaults.");
}

QString lastLineText(const QString &path)
{
    // Whether the file was cut inside its last line or has bytes after its
    // last line end, the bytes alone cannot tell: both are said.
    return namedFile(path) + QStringLiteral(" could not be read whole: it does not end with a line end, so "
                                            "its last line was cut short or bytes follow its last line end. "
                                            "Those bytes were left out; the lines before them were read.");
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
