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

namespace
{
// A byte no settings file holds: a control character other than a tab or a
// line ending. A damaged file (overwritten with other bytes, a block of
// zeros a crash left) almost always has one where it is damaged.
bool holdsDamage(QByteArrayView part)
{
    return std::any_of(part.begin(), part.end(), [](char c) {
        return (quint8(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
    });
}
} // namespace

Parsed<Lines> splitLines(const QByteArray &bytes, int capacity)
{
    // Refused by its size and its count of lines before a line is made: a
    // file of millions of line ends costs no more than one of a few.
    if (bytes.size() > Largest)
        return Parsed<Lines>::fail(FormatError::WrongSize);
    // What follows the last line end (a line cut short, or bytes after the
    // last line end) is dropped: it is no line the editor wrote.
    const QByteArrayView whole = QByteArrayView(bytes).first(readableEnd(bytes));
    const qsizetype count = whole.count('\n') + (whole.endsWith('\r') ? 1 : 0);
    if (count > capacity)
        return Parsed<Lines>::fail(FormatError::WrongSize);
    // A file with no line end at all is no settings file cut short when it
    // holds such a byte.
    if (whole.isEmpty() && holdsDamage(bytes))
        return Parsed<Lines>::fail(FormatError::WrongMarker);
    Lines out;
    out.endsInsideALine = whole.size() < bytes.size();
    if (whole.isEmpty())
        return Parsed<Lines>::ok(out);
    QList<QByteArrayView> pieces;
    pieces.reserve(count);
    for (qsizetype start = 0; start < whole.size();) {
        qsizetype end = whole.indexOf('\n', start);
        if (end < 0)
            end = whole.size();
        pieces << whole.sliced(start, end - start);
        start = end + 1;
    }
    // Whether the lines are UTF-8 is told by the lines that read: a damaged
    // line's bytes make the others no Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    bool isUtf8 = true;
    for (qsizetype i = 0; i < pieces.size() && isUtf8; ++i) {
        if (holdsDamage(pieces[i]))
            continue;
        const QString decoded = utf8.decode(pieces[i]);
        isUtf8 = !utf8.hasError();
    }
    out.lines.reserve(pieces.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (holdsDamage(pieces[i])) {
            out.damaged << int(i);
            out.lines << QString();
            continue;
        }
        QString line = isUtf8 ? QString::fromUtf8(pieces[i]) : QString::fromLatin1(pieces[i]);
        // CR before a line feed belongs to the line ending; so do stray CRs
        // at a line's end, which the writer would otherwise turn into one.
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        out.lines << line;
    }
    return Parsed<Lines>::ok(out);
}

Parsed<QStringList> parseLines(const QByteArray &bytes, int capacity)
{
    const Parsed<Lines> split = splitLines(bytes, capacity);
    if (!split)
        return Parsed<QStringList>::fail(split.error);
    if (!split.value->damaged.isEmpty())
        return Parsed<QStringList>::fail(FormatError::WrongMarker);
    return Parsed<QStringList>::ok(split.value->lines);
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

namespace
{
// "line 33", "lines 12 and 33", "lines 4, 12 and 33", or for many "9 lines,
// the first line 4": the lines of a file as the user counts them, from 1.
QString linesNamed(const QList<int> &lines)
{
    const auto number = [](int line) { return QString::number(line + 1); };
    if (lines.size() == 1)
        return QStringLiteral("line ") + number(lines.first());
    if (lines.size() > 3)
        return QStringLiteral("%1 lines, the first line %2,").arg(lines.size()).arg(number(lines.first()));
    QString out = QStringLiteral("lines ") + number(lines.first());
    for (qsizetype i = 1; i < lines.size(); ++i)
        out += (i + 1 == lines.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + number(lines[i]);
    return out;
}
} // namespace

std::optional<Salvaged> salvage(const QString &path, const QByteArray &bytes, const QByteArray &now)
{
    // The caller's parse has counted the file's lines already.
    const Parsed<Lines> split = splitLines(bytes, int(Largest));
    if (!split)
        return std::nullopt;
    const Lines &file = *split.value;
    const QStringList written = parseLines(now, int(Largest)).value.value_or(QStringList());
    // A damaged line in a file with fewer lines than the editor writes may
    // hold the line ends of several: a block of zeros put over them leaves
    // one line where there were many. The lines after it may then stand
    // where others did, and none of them is taken for the one it replaced.
    const qsizetype held = file.lines.size() + (file.endsInsideALine ? 1 : 0);
    const int moved = !file.damaged.isEmpty() && held < written.size() ? file.damaged.first() : -1;
    const auto read = [&](qsizetype i) {
        return i < file.lines.size() && !file.damaged.contains(int(i)) && (moved < 0 || i < moved);
    };
    Salvaged out;
    QStringList lines;
    bool anyRead = false;
    for (qsizetype i = 0; i < qMax(file.lines.size(), written.size()); ++i) {
        anyRead = anyRead || read(i);
        lines << (read(i) ? file.lines.at(i) : lineAt(written, int(i)));
    }
    // Nothing but damaged lines: no settings file at all.
    if (!file.damaged.isEmpty() && !anyRead)
        return std::nullopt;
    out.bytes = serialiseLines(lines);
    const QString whole = namedFile(path) + QStringLiteral(" could not be read whole: ");
    if (moved >= 0) {
        const QString line = linesNamed({moved});
        out.told =
            whole + line +
            QStringLiteral(" holds bytes that are not text, and the file has fewer lines than the editor "
                           "writes, so the lines after it may have moved. ") +
            line.at(0).toUpper() + line.mid(1) +
            QStringLiteral(" and every line after it were left out, and their settings keep what they "
                           "had; the lines before it were read.");
        return out;
    }
    if (!file.damaged.isEmpty()) {
        const bool one = file.damaged.size() == 1;
        out.told =
            whole + linesNamed(file.damaged) +
            (one ? QStringLiteral(" holds bytes that are not text. That line was left out, and its setting "
                                  "keeps what it had; the other lines were read.")
                 : QStringLiteral(" hold bytes that are not text. Those lines were left out, and their "
                                  "settings keep what they had; the other lines were read."));
        if (file.endsInsideALine)
            out.told +=
                QStringLiteral(" Its last line was cut short or bytes follow its last line end: those "
                               "bytes were left out too.");
        return out;
    }
    out.told = file.endsInsideALine ? lastLineText(path) : notWholeText(path);
    return out;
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
