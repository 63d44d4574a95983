#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>

#include "base/FormatResult.h"
#include "base/Keeper.h"

#include <functional>
#include <optional>

// The settings text files keep one value a line. Their readers all split the
// bytes the same way and their writers all end every line with a line feed,
// so that what one writes the other reads.
namespace SettingsText
{

// No settings file of the editor's comes near this: its longest, 101 lines,
// would each have to hold a whole JACK port name (at most 320 bytes) to
// take half of it. A larger file is refused by its size before any of it is
// read or split (Keeper), and parseLines refuses one too.
constexpr qint64 Largest = 64 * 1024;

// A settings file's lines, each read on its own: a line that holds a byte
// no settings file holds (a control character other than a tab or a line
// ending: a damaged file, overwritten with other bytes or with the zeros a
// crash left, almost always has one) is not read, and the others are.
struct Lines {
    // Every line before the last line end; a damaged one empty.
    QStringList lines;
    // The damaged lines, counted from 0, in order.
    QList<int> damaged;
    // Whether bytes go on after the last line end: a last line cut short, or
    // a byte after the last line end. They are no line.
    bool endsInsideALine = false;
};
// The lines of a settings file, decoded as UTF-8; bytes that are not UTF-8
// (files that earlier versions wrote as Latin-1) are taken as Latin-1, as the
// lines that read tell. Every line the editor writes ends with a line
// ending; CR LF counts as one and CRs at a line's end are dropped. What
// follows the last line ending is dropped (endsInsideALine). More lines than
// `capacity`, or more bytes than Largest, is WrongSize, found before any line
// is made: such a file is not applied at all. Bytes without any line end
// that hold a damaged byte are WrongMarker: no settings file cut short.
Parsed<Lines> splitLines(const QByteArray &bytes, int capacity);

// The same lines where every one reads: a damaged line is WrongMarker.
Parsed<QStringList> parseLines(const QByteArray &bytes, int capacity);

// Whether bytes go on after their last line ending: what parseLines drops.
bool endsInsideALine(const QByteArray &bytes);

// Every line in UTF-8 followed by a line feed.
QByteArray serialiseLines(const QStringList &lines);

// Line i, or the empty text for a line the file did not have.
QString lineAt(const QStringList &lines, int i);

// A value as one line of a file: a line break inside it becomes a space, so
// that it cannot shift the lines after it, and so does any other control
// character but the tab, which would make the file read as damaged.
QString oneLine(QString value);

// The records a file's lines make: parseLines(bytes, capacity) handed to
// build, or the error of a file with too many lines.
template <typename Records, typename Build>
Parsed<Records> parseWith(const QByteArray &bytes, int capacity, Build build)
{
    const Parsed<QStringList> lines = parseLines(bytes, capacity);
    if (!lines)
        return Parsed<Records>::fail(lines.error);
    return Parsed<Records>::ok(build(*lines.value));
}

// What the lines of a settings file hold, for what the user hears of one
// that did not read whole.
struct Layout {
    // The setting line i holds as the user knows it ("the send interval"),
    // one for each line the editor writes; empty for a line that holds none.
    // Lines of one setting (the colours) share its name.
    QStringList settings;
    // Whether the text of line i is a value its setting takes; none: every
    // text the reader takes is.
    std::function<bool(int line, const QString &text)> takes;
    // Whether the text of line i holds the value the editor writes as back
    // (a zoom of "0.8" where the editor writes the same value to nine
    // digits); none: only the same text does.
    std::function<bool(int line, const QString &text, const QString &back)> same;
};

// What a settings file that did not read whole gives, and what the user
// hears of it. bytes: the file's lines that read, and for every other line
// the one now gives (the settings as they stand before the file is
// applied). Not read: a damaged line; a line the editor would not write
// back as it is (readBack, the bytes the editor writes from what it reads of
// the given ones, gives it otherwise) or whose value its setting does not
// take (layout); the line cut short and the lines the file lacks. A file
// with another count of lines than the editor writes, not explained by a
// cut inside its last line, has had lines put in or line ends taken out
// somewhere, and every line after that place stands where another
// setting's did: a damaged line tells the place (the lines before it are
// read). Without one, the lines are placed again where that is without
// doubt: of every place where lines may have been put in or taken out (the
// file's line at a place of lines taken out may be two made one, and is
// read for no setting), those that leave each other line at a setting that
// takes it and writes it back as it is fit, and a setting is read only
// where every place that fits gives it the same line. So a setting is taken
// only from a line that is its own and read whole, and every other starts
// with what it had; the text names the lines, the counts and those
// settings. Nothing when every line is damaged, or for what splitLines
// refuses.
struct Salvaged {
    QByteArray bytes;
    QString told;
};
std::optional<Salvaged> salvage(const QString &path, const QByteArray &bytes, const QByteArray &now,
                                const std::function<QByteArray(const QByteArray &)> &readBack,
                                const Layout &layout);

// What the user hears of a settings file that was not read: which one, why,
// and that its settings start with their defaults.
QString refusedText(const QString &path, FormatError error);
// What the user hears of a settings file whose values were read but that
// the editor would not write back as it is.
QString notWholeText(const QString &path);
// The same for a file that does not end with a line end: whether its last
// line was cut or a byte follows the last line end, that part was dropped.
QString lastLineText(const QString &path);

// Whether a file has as many lines as the editor writes (now) and each
// holds a value its setting takes (Layout::takes).
bool holdsItsOwn(const QByteArray &bytes, const QByteArray &now, const Layout &layout);

// The subsystem's logging category (a function that Q_LOGGING_CATEGORY made).
using LogCategory = const QLoggingCategory &(*)();

// How the user knows the settings file at path: "The settings file \"name\"".
QString namedFile(const QString &path);

// The settings file at path becomes kept's, its store the bytes collect
// gives, watched (Keeper::ofWatchedBytes): its values are set in many places.
void keep(const QString &path, Keeper &kept, std::function<QByteArray()> collect);

// The records of the settings file at path, kept by kept (Keeper), whose
// lines hold what layout says. Nothing
// when there is no file (every value keeps what it had), when it could not
// be read, is empty or larger than Largest, when it has more lines than parse
// takes, or when no line of it reads: such a file changes nothing. A file the
// editor would not write back byte for byte from what was read (serialise of
// the records differs from its bytes: a damaged line, a line more or fewer
// than the editor writes, a blank or a line ending of another system, a last
// line cut short or bytes after the last line end, a value out of its
// setting's range) gives the records of what salvage keeps of it: every
// value from a line that read and is its own, every other as collect gives
// it now. The user's first change writes them with it. A file
// refused or not read whole is logged and held: the user is told, once the
// start-up has returned, which file it was and what was read, and it is kept
// as it is (Keeper). A file the editor wrote itself reads whole.
// Reader of outside input: a settings file the editor keeps.
template <typename Records>
std::optional<Records> read(const QString &path, Parsed<Records> (*parse)(const QByteArray &),
                            QByteArray (*serialise)(const Records &), LogCategory log, Keeper &kept,
                            std::function<QByteArray()> collect, const Layout &layout)
{
    keep(path, kept, collect);
    const std::optional<QByteArray> bytes = kept.read();
    if (!bytes)
        return std::nullopt;
    Parsed<Records> parsed = parse(*bytes);
    if (parsed && serialise(*parsed.value) == *bytes && holdsItsOwn(*bytes, collect(), layout)) {
        kept.readWhole(*bytes);
        return std::move(parsed.value);
    }
    // parse counts a file's lines before it looks inside one: a file of too
    // many is refused here, and salvage splits no more than parse takes.
    std::optional<Salvaged> salvaged;
    if (parsed || parsed.error != FormatError::WrongSize) {
        const auto readBack = [parse, serialise](const QByteArray &given) {
            const Parsed<Records> records = parse(given);
            return records ? serialise(*records.value) : QByteArray();
        };
        salvaged = salvage(path, *bytes, collect(), readBack, layout);
        parsed = salvaged ? parse(salvaged->bytes) : Parsed<Records>::fail(FormatError::WrongMarker);
    }
    if (!parsed) {
        qCWarning(log) << path << "not applied:" << formatErrorText(parsed.error);
        kept.refused(refusedText(path, parsed.error));
        return std::nullopt;
    }
    qCWarning(log) << path << "does not read back as it is: what could be read is applied";
    kept.refused(salvaged->told);
    return std::move(parsed.value);
}

// What collect gives written to path through kept, unless it says the file
// holds them already or is held; a failed save is logged and leaves the
// previous file as it was. A file not read in this run is kept from here on.
bool write(const QString &path, std::function<QByteArray()> collect, LogCategory log, Keeper &kept);

} // namespace SettingsText
