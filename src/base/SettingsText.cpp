#include "base/SettingsText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <vector>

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
    // Reached only when every line reads back as it stands: what differs is
    // how the lines end or how their characters are written.
    return namedFile(path) + QStringLiteral(" could not be read whole: its lines are not written as the "
                                            "editor writes them (other line ends, other characters, or a "
                                            "value in other digits), though each holds its setting's value. "
                                            "Every line was read.");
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

// "a, b and c".
QString listed(const QStringList &items)
{
    if (items.size() < 2)
        return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

QString lines(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(count);
}
} // namespace

namespace
{
// Whether line i's text is a value its setting takes and the editor writes
// back as back.
bool readsBack(const Layout &layout, int i, const QString &text, const QString &back)
{
    if (back != text && !(layout.same && layout.same(i, text, back)))
        return false;
    return !layout.takes || layout.takes(i, text);
}
} // namespace

bool holdsItsOwn(const QByteArray &bytes, const QByteArray &now, const Layout &layout)
{
    const Parsed<Lines> split = splitLines(bytes, int(Largest));
    if (!split || split.value->lines.size() != now.count('\n'))
        return false;
    if (!layout.takes)
        return true;
    for (qsizetype i = 0; i < split.value->lines.size(); ++i)
        if (!layout.takes(int(i), split.value->lines.at(i)))
            return false;
    return true;
}

std::optional<Salvaged> salvage(const QString &path, const QByteArray &bytes, const QByteArray &now,
                                const std::function<QByteArray(const QByteArray &)> &readBack,
                                const Layout &layout)
{
    // The caller's parse has counted the file's lines already.
    const Parsed<Lines> split = splitLines(bytes, int(Largest));
    if (!split)
        return std::nullopt;
    const Lines &file = *split.value;
    const QStringList written = parseLines(now, int(Largest)).value.value_or(QStringList());
    const qsizetype has = file.lines.size();
    const qsizetype writes = written.size();
    // Lines as the editor reads them back after writing them.
    const auto writtenBack = [&](const QStringList &lines) {
        return parseLines(readBack(serialiseLines(lines)), int(Largest)).value.value_or(QStringList());
    };
    // A file with another count of lines than the editor writes had lines
    // put in, or line ends taken out (a block of zeros over several, a
    // line end lost), at some place: every line after it stands where
    // another did. A damaged line is that place; without one nothing tells
    // it, and no line is the setting's own without doubt. A file cut inside
    // a line lacks its last lines, and those before the cut are in place.
    const bool cut = file.endsInsideALine && has < writes;
    const bool moved = has > writes || (has < writes && (!cut || !file.damaged.isEmpty()));
    const int movedFrom = moved ? (file.damaged.isEmpty() ? 0 : file.damaged.first()) : -1;
    const auto inPlace = [&](qsizetype i) {
        return i < has && !file.damaged.contains(int(i)) && (movedFrom < 0 || i < movedFrom);
    };
    // The lines in place that the editor would not write back as they are,
    // or whose value its setting does not take: a stray byte in a value, a
    // value out of range. Each is told and left out as a damaged line is.
    QList<int> odd;
    {
        QStringList asRead = file.lines;
        for (int d : file.damaged)
            asRead[d] = lineAt(written, d);
        const QStringList back = writtenBack(asRead);
        for (qsizetype i = 0; i < qMin(has, writes); ++i)
            if (inPlace(i) && !readsBack(layout, int(i), file.lines.at(i), lineAt(back, int(i))))
                odd << int(i);
    }
    // Without a damaged line to tell the place, the lines may still be
    // placed again. A place where lines were put in (the file's lines there
    // are extra) or taken out (the settings there are lost, and so is the
    // one of the file's line at that place, which may be two lines made one)
    // fits when every other line then stands at a setting that takes its
    // value and writes it back as it is; a setting is read only where every
    // place that fits gives it the same line, and none where no place fits.
    const bool placing = moved && file.damaged.isEmpty();
    std::vector<std::optional<QString>> placed(size_t(writes), std::nullopt);
    if (placing) {
        QHash<QPair<qsizetype, qsizetype>, bool> known;
        const auto fits = [&](qsizetype setting, qsizetype line) {
            const auto key = qMakePair(setting, line);
            if (const auto it = known.constFind(key); it != known.constEnd())
                return *it;
            const QString &text = file.lines.at(line);
            QStringList alone = written;
            alone[setting] = text;
            const QStringList back = writtenBack(alone);
            const bool ok = readsBack(layout, int(setting), text, lineAt(back, int(setting)));
            known.insert(key, ok);
            return ok;
        };
        const qsizetype d = has - writes;
        std::vector<bool> doubt(size_t(writes), false);
        bool any = false;
        for (qsizetype k = 0; k <= (d > 0 ? writes : has); ++k) {
            const auto from = [k, d](qsizetype setting) -> qsizetype {
                if (setting < k)
                    return setting;
                return d < 0 && setting <= k - d ? -1 : setting + d;
            };
            bool fitsAll = true;
            for (qsizetype setting = 0; setting < writes && fitsAll; ++setting)
                fitsAll = from(setting) < 0 || fits(setting, from(setting));
            if (!fitsAll)
                continue;
            for (qsizetype setting = 0; setting < writes; ++setting) {
                const qsizetype line = from(setting);
                const std::optional<QString> value =
                    line < 0 ? std::nullopt : std::optional<QString>(file.lines.at(line));
                if (!any)
                    placed[size_t(setting)] = value;
                else if (placed[size_t(setting)] != value)
                    doubt[size_t(setting)] = true;
            }
            any = true;
        }
        for (qsizetype setting = 0; setting < writes; ++setting)
            if (!any || doubt[size_t(setting)])
                placed[size_t(setting)].reset();
    }
    const auto read = [&](qsizetype i) {
        return placing ? i < writes && placed[size_t(i)].has_value() : inPlace(i) && !odd.contains(int(i));
    };
    Salvaged out;
    QStringList kept;
    bool anyRead = false;
    QStringList startAsTheyWere;
    for (qsizetype i = 0; i < qMax(has, writes); ++i) {
        // A line past those the editor writes is kept only where it read.
        if (i >= writes && !read(i))
            continue;
        anyRead = anyRead || read(i);
        kept << (!read(i) ? lineAt(written, int(i)) : placing ? *placed[size_t(i)] : file.lines.at(i));
        const QString setting = layout.settings.value(i);
        if (i < writes && !read(i) && !setting.isEmpty() && !startAsTheyWere.contains(setting))
            startAsTheyWere << setting;
    }
    // Nothing but damaged lines: no settings file at all.
    if (!file.damaged.isEmpty() && !anyRead && file.damaged.size() == has)
        return std::nullopt;
    out.bytes = serialiseLines(kept);
    const QString whole = namedFile(path) + QStringLiteral(" could not be read whole: ");
    const QString counts =
        QStringLiteral("%1 where the editor writes %2").arg(lines(has), QString::number(writes));
    QStringList parts;
    if (placing) {
        parts << QStringLiteral("it has ") + counts +
                     (has > writes
                          ? QStringLiteral(", so lines were put in (a line doubled, or a line end put "
                                           "in) at a place nothing in it tells")
                          : QStringLiteral(", so line ends were taken out (two lines made one) or "
                                           "lines at a place nothing in it tells")) +
                     (anyRead && startAsTheyWere.isEmpty()
                          ? QStringLiteral(
                                ". Each setting was read: every place that fits what its lines hold "
                                "gives it the same line.")
                      : anyRead
                          ? QStringLiteral(". A setting was read only where every place that fits what "
                                           "its lines hold gives it the same line; any other line may "
                                           "stand where another setting's did.")
                          : QStringLiteral(": any of its lines may stand where another setting's did. None "
                                           "of its lines was read."));
    } else if (moved) {
        const QString line = linesNamed({movedFrom});
        parts << line + QStringLiteral(" holds bytes that are not text, and the file has ") + counts +
                     QStringLiteral(", so the lines after it may stand where others did. ") +
                     line.at(0).toUpper() + line.mid(1) +
                     QStringLiteral(" and every line after it were left out") +
                     (odd.isEmpty() && movedFrom > 0 ? QStringLiteral("; the lines before it were read.")
                                                     : QStringLiteral("."));
    } else if (!file.damaged.isEmpty()) {
        const bool one = file.damaged.size() == 1;
        parts << linesNamed(file.damaged) +
                     (one ? QStringLiteral(" holds bytes that are not text. That line was left out")
                          : QStringLiteral(" hold bytes that are not text. Those lines were left out")) +
                     (odd.isEmpty() ? QStringLiteral("; the other lines were read.") : QStringLiteral("."));
    }
    if (!odd.isEmpty()) {
        const bool one = odd.size() == 1;
        parts << (parts.isEmpty() ? QString() : QStringLiteral("And ")) + linesNamed(odd) +
                     (one ? QStringLiteral(" holds what its setting cannot take. That line was left out")
                          : QStringLiteral(
                                " hold what their settings cannot take. Those lines were left out")) +
                     (moved ? QStringLiteral(".") : QStringLiteral("; the other lines were read."));
    }
    if (file.endsInsideALine)
        parts << (parts.isEmpty()
                      ? QStringLiteral("it does not end with a line end, so its last line was cut "
                                       "short or bytes follow its last line end. Those bytes were "
                                       "left out; the lines before them were read.")
                      : QStringLiteral("Its last line was cut short or bytes follow its last line "
                                       "end: those bytes were left out too."));
    if (parts.isEmpty())
        return Salvaged{out.bytes, notWholeText(path)};
    if (!startAsTheyWere.isEmpty())
        parts << (startAsTheyWere.size() == 1 ? QStringLiteral("This setting starts with what it had: ")
                                              : QStringLiteral("These settings start with what they had: ")) +
                     listed(startAsTheyWere) + QLatin1Char('.');
    out.told = whole + parts.join(QLatin1Char(' '));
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
