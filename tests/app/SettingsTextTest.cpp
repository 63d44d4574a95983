#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <optional>

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/SettingsText.h"
#include "common/CountedAllocations.h"

namespace
{
Q_LOGGING_CATEGORY(lcSettingsTextTest, "vaz8.test.settings", QtCriticalMsg)

// A settings file of at most five lines, each a value kept as it is.
constexpr int FiveLines = 5;

Parsed<QStringList> parseFive(const QByteArray &bytes)
{
    return SettingsText::parseLines(bytes, FiveLines);
}

QByteArray serialiseFive(const QStringList &lines)
{
    return SettingsText::serialiseLines(lines);
}
} // namespace

// The lines before the last line end are read; what follows it (a last line
// cut short, a byte after the last line end, whatever it holds) is dropped
// and said to be there. A control character inside a line, or a line too
// many, refuses the file.
TEST(SettingsText, TheLinesBeforeTheLastLineEndAreRead)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        std::optional<QStringList> lines; // none: refused
        FormatError error;
        bool endsInsideALine;
    };
    const Case cases[] = {
        {"as the editor writes it", "250\n0.75\n", QStringList{"250", "0.75"}, FormatError::None, false},
        {"cut inside its last line", "250\n0.7", QStringList{"250"}, FormatError::None, true},
        {"one byte after its last line end", "250\n0.75\n7", QStringList{"250", "0.75"}, FormatError::None,
         true},
        {"a control byte after its last line end", QByteArray("250\n0.75\n\0", 10),
         QStringList{"250", "0.75"}, FormatError::None, true},
        {"no line end at all", "250", QStringList{}, FormatError::None, true},
        {"no line end and a control byte",
         QByteArray("2\x00"
                    "50",
                    4),
         std::nullopt, FormatError::WrongMarker, true},
        {"empty", "", QStringList{}, FormatError::None, false},
        {"line ends of another system", "250\r\n0.75\r\n", QStringList{"250", "0.75"}, FormatError::None,
         false},
        {"a CR ending the last line", "250\r\n0.75\r", QStringList{"250", "0.75"}, FormatError::None, false},
        {"five lines and a sixth cut short", "1\n2\n3\n4\n5\n6", QStringList{"1", "2", "3", "4", "5"},
         FormatError::None, true},
        {"a line too many", "1\n2\n3\n4\n5\n6\n", std::nullopt, FormatError::WrongSize, false},
        {"a control byte inside a line",
         QByteArray("2\x00"
                    "50\n0.75\n",
                    10),
         std::nullopt, FormatError::WrongMarker, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed<QStringList> parsed = parseFive(c.bytes);
        EXPECT_EQ(parsed.value, c.lines);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(SettingsText::endsInsideALine(c.bytes), c.endsInsideALine);
    }
}

// A file of many line ends is refused by its count of lines, or by its
// size, before one line is made: the parse allocates nothing, where
// splitting it first took gigabytes.
TEST(SettingsText, ManyLineEndsAreRefusedBeforeALineIsMade)
{
    if (!CountedAllocations::available())
        GTEST_SKIP() << "the allocations are counted by the sanitizers' allocator";
    for (const qsizetype size : {qsizetype(SettingsText::Largest), qsizetype(32) * 1024 * 1024}) {
        SCOPED_TRACE(size);
        const QByteArray feeds(size, '\n');
        const CountedAllocations counted;
        const Parsed<QStringList> parsed = SettingsText::parseLines(feeds, 101);
        EXPECT_EQ(counted.bytes(), 0u);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.error, FormatError::WrongSize);
    }
}

// The settings of the three-line files below, as the user knows them: a
// send interval (a whole number), a zoom (a decimal) and a velocity of at
// most 127.
SettingsText::Layout threeSettings()
{
    SettingsText::Layout layout;
    layout.settings = {"the send interval", "the zoom", "the velocity"};
    layout.takes = [](int line, const QString &text) {
        bool number = false;
        const int whole = text.toInt(&number);
        if (line == 1)
            return text.contains('.');
        return number && (line != 2 || whole <= 127);
    };
    return layout;
}

// What the user hears of a settings file the editor would not write back as
// it is says what is true of it, and what was read is applied: a value from
// each line the file holds whole and that is its setting's own, and for
// every other line (damaged, out of its setting's range, cut short,
// missing, or after a damaged line where line ends were lost, or any line
// of a file of another count of lines with nothing to tell where they moved)
// what the settings held before; the text names the lines, the counts and
// the settings that start with what they had. A file of megabytes is
// refused by its size without being read (the read allocates a few
// kilobytes of texts), and every such file is held.
TEST(SettingsText, EachFileThatDidNotReadWholeIsToldWhatIsTrue)
{
    QTemporaryDir root;
    const QString path = root.filePath("vaz8pro.ini");
    const QByteArray whole = "250\n0.75\n7\n";
    const QString file = "The settings file \"vaz8pro.ini\" could not be read whole: ";
    const QString lastLine = file +
                             "it does not end with a line end, so its last line was cut short or bytes "
                             "follow its last line end. Those bytes were left out; the lines before them "
                             "were read.";
    const QStringList before{"was 1", "was 2", "was 3"};
    struct Case {
        const char *what;
        QByteArray bytes;
        std::optional<QStringList> applied;
        QString told; // empty: nothing
    };
    const Case cases[] = {
        {"as the editor writes it", whole, QStringList{"250", "0.75", "7"}, {}},
        {"cut inside a line", "250\n0.7", QStringList{"250", "was 2", "was 3"},
         lastLine + " These settings start with what they had: the zoom and the velocity."},
        {"one byte after its last line end", whole + "7", QStringList{"250", "0.75", "7"}, lastLine},
        {"line ends of another system", "250\r\n0.75\r\n7\r\n", QStringList{"250", "0.75", "7"},
         file + "its lines are not written as the editor writes them (other line ends, other characters, or "
                "a value in other digits), though each holds its setting's value. Every line was read."},
        {"a NUL byte inside a line",
         QByteArray("250\n0.\0"
                    "5\n7\n",
                    11),
         QStringList{"250", "was 2", "7"},
         file +
             "line 2 holds bytes that are not text. That line was left out; the other lines were read. This "
             "setting starts with what it had: the zoom."},
        {"a block of zeros over a line end", QByteArray("250\n0.\0\0\0\0\n", 11),
         QStringList{"250", "was 2", "was 3"},
         file +
             "line 2 holds bytes that are not text, and the file has 2 lines where the editor writes 3, so "
             "the lines after it may stand where others did. Line 2 and every line after it were left out; "
             "the lines before it were read. These settings start with what they had: the zoom and the "
             "velocity."},
        // The lines after the zeros read, but may be others' own.
        {"zeros over the first line end", QByteArray(whole).replace(1, 5, QByteArray(5, '\0')), before,
         file +
             "line 1 holds bytes that are not text, and the file has 2 lines where the editor writes 3, so "
             "the lines after it may stand where others did. Line 1 and every line after it were left out. "
             "These settings start with what they had: the send interval, the zoom and the velocity."},
        {"two damaged lines and a byte after the end",
         "2\x01"
         "50\n0.75\n\x7f\n9",
         QStringList{"was 1", "0.75", "was 3"},
         file +
             "lines 1 and 3 hold bytes that are not text. Those lines were left out; the other lines were "
             "read. Its last line was cut short or bytes follow its last line end: those bytes were left out "
             "too. These settings start with what they had: the send interval and the velocity."},
        // Taken out anywhere but before the velocity's line, the 7 would
        // stand at a setting that takes no whole number.
        {"a line end taken out", "2500.75\n7\n", QStringList{"was 1", "was 2", "7"},
         file +
             "it has 2 lines where the editor writes 3, so line ends were taken out (two lines made one) or "
             "lines at a place nothing in it tells. A setting was read only where every place that fits "
             "what its lines hold gives it the same line; any other line may stand where another setting's "
             "did. These settings start with what they had: the send interval and the zoom."},
        // Wherever the line was put in, each line fits one setting alone.
        {"a line doubled", "250\n250\n0.75\n7\n", QStringList{"250", "0.75", "7"},
         file +
             "it has 4 lines where the editor writes 3, so lines were put in (a line doubled, or a line end "
             "put in) at a place nothing in it tells. Each setting was read: every place that fits what its "
             "lines hold gives it the same line."},
        // Put in first or second, the 7 or the 250 is the send interval.
        {"a line put in where two places fit", "250\n7\n0.75\n7\n", QStringList{"was 1", "0.75", "7"},
         file +
             "it has 4 lines where the editor writes 3, so lines were put in (a line doubled, or a line end "
             "put in) at a place nothing in it tells. A setting was read only where every place that fits "
             "what its lines hold gives it the same line; any other line may stand where another setting's "
             "did. This setting starts with what it had: the send interval."},
        // The line at the place may be two made one: the 0.5 may be the
        // zoom's and the velocity's.
        {"a line taken out", "250\n0.5\n", QStringList{"250", "was 2", "was 3"},
         file +
             "it has 2 lines where the editor writes 3, so line ends were taken out (two lines made one) or "
             "lines at a place nothing in it tells. A setting was read only where every place that fits "
             "what its lines hold gives it the same line; any other line may stand where another setting's "
             "did. These settings start with what they had: the zoom and the velocity."},
        {"a value out of its range", "250\n0.75\n99999999\n", QStringList{"250", "0.75", "was 3"},
         file +
             "line 3 holds what its setting cannot take. That line was left out; the other lines were read. "
             "This setting starts with what it had: the velocity."},
        {"nothing but damaged lines", "\x01\n\x02\n\x03\n", std::nullopt,
         "The settings file \"vaz8pro.ini\" could not be read: it is not a settings file. The settings it "
         "holds start with their defaults."},
        {"megabytes of line feeds", QByteArray(32 * 1024 * 1024, '\n'), std::nullopt,
         "The settings file \"vaz8pro.ini\" could not be read: it is 32 MiB, and the editor reads no such "
         "file larger than 64 KiB."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogSession dialogs;
        const DialogSession::Installed installed(dialogs);
        QStringList told;
        Dialogs::hooks().confirmDefaultNo = [&told](const QString &text) {
            told << text;
            return false;
        };
        ASSERT_TRUE(AtomicFile::write(path, c.bytes));
        Keeper kept;
        std::optional<QStringList> applied;
        std::size_t allocated = 0;
        {
            const CountedAllocations counted;
            // The settings before the file is read, as the editor writes them.
            applied = SettingsText::read(
                path, &parseFive, &serialiseFive, lcSettingsTextTest, kept,
                [] { return QByteArray("was 1\nwas 2\nwas 3\n"); }, threeSettings());
            allocated = counted.bytes();
        }
        EXPECT_EQ(applied, c.applied);
        if (CountedAllocations::available() && c.bytes.size() > SettingsText::Largest)
            EXPECT_LT(allocated, 64u * 1024) << "the file was read";
        QCoreApplication::processEvents();
        EXPECT_EQ(kept.held(), !c.told.isEmpty());
        if (c.told.isEmpty()) {
            EXPECT_TRUE(told.isEmpty());
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        const QString problem = told[0].section(QStringLiteral("\n\n"), 0, 0);
        EXPECT_EQ(problem.toStdString(), c.told.toStdString());
    }
}
