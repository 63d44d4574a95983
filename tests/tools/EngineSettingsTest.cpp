// The generator's and morpher's settings file: its format in the table of
// every stored format, and the engine that reads and writes it.
#include "common/FormatRoundTrip.h"

#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolEngines.h"
#include "tools/ToolsSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using EngineSettingsFormat::ButsetSize;
using EngineSettingsFormat::FileSize;
using EngineSettingsFormat::FilterSize;
using EngineSettingsFormat::MomdadSize;
using EngineSettingsFormat::PadsetSize;

// A file whose every byte tells its offset apart from its neighbours: the
// blocks cannot be swapped, shifted or cut without a test seeing it.
QByteArray patterned(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(1 + (i * 7 + i / 251) % 255);
    return bytes;
}

// A pad set-up a pad gives back as it is: a name of 60 bytes, then four
// rows, zero bytes between them.
QByteArray padSetUp(char name)
{
    QByteArray pad(PadsetSize, '\0');
    pad.replace(0, 60, QByteArray(60, name));
    for (const int at : {60, 70, 80, 90})
        pad[at + 1] = char(at / 10);
    return pad;
}

// The same with every value one the settings can take: the rows' and the
// group boxes' flags on or off, the pad set-up one a pad writes. The bytes
// past what the engine holds keep the pattern.
QByteArray patternedWhole(qsizetype size)
{
    QByteArray bytes = patterned(size);
    for (qsizetype i = 0; i < 125 && i < size; ++i)
        bytes[i] = char(bytes[i] & 1);
    for (qsizetype i = FilterSize; i < FilterSize + 121 && i < size; ++i)
        bytes[i] = char(bytes[i] & 1);
    if (size > FilterSize + ButsetSize)
        bytes.replace(FilterSize + ButsetSize, qMin<qsizetype>(PadsetSize, size - FilterSize - ButsetSize),
                      padSetUp('\x3C').left(size - FilterSize - ButsetSize));
    return bytes;
}

int nonZero(const QByteArray &block)
{
    return int(std::count_if(block.begin(), block.end(), [](char c) { return c != 0; }));
}

QString summarise(const EngineSettingsFormat::Settings &s)
{
    return QStringLiteral("filter=%1 excluded=%2 butset=%3 on=%4 padset=%5 set=%6 parents=%7")
        .arg(s.filter.size())
        .arg(nonZero(s.filter))
        .arg(s.butset.size())
        .arg(nonZero(s.butset))
        .arg(s.padset.size())
        .arg(nonZero(s.padset))
        .arg(s.momdad ? QStringLiteral("yes") : QStringLiteral("no"));
}

std::vector<FormatCase> engineSettingsFormats()
{
    using namespace EngineSettingsFormat;
    QByteArray someSet(FileSize, '\0');
    for (int row : {0, 14, 21, 124})
        someSet[row] = 1;
    for (int box : {0, 16, 100})
        someSet[FilterSize + box] = 1;
    someSet[FilterSize + ButsetSize] = char(0xFF);
    someSet[FileSize - 1] = 3;
    return {
        formatCase("EngineSettingsAllClear", QByteArray(FileSize, '\0'),
                   "filter=1000 excluded=0 butset=1000 on=0 padset=100 set=0 parents=no", parse, serialise,
                   summarise),
        formatCase("EngineSettingsSomeRowsAndBoxes", someSet,
                   "filter=1000 excluded=4 butset=1000 on=3 padset=100 set=2 parents=no", parse, serialise,
                   summarise),
        formatCase("EngineSettingsEveryByteSet", patterned(FileSize),
                   "filter=1000 excluded=1000 butset=1000 on=1000 padset=100 set=100 parents=no", parse,
                   serialise, summarise),
        formatCase("EngineSettingsWithParentSlots", patterned(FileSize + MomdadSize),
                   "filter=1000 excluded=1000 butset=1000 on=1000 padset=100 set=100 parents=yes", parse,
                   serialise, summarise),
        formatRefusal("EngineSettingsEmpty", QByteArray(), FormatError::Truncated, parse),
        formatRefusal("EngineSettingsOf999Bytes", patterned(999), FormatError::Truncated, parse),
    };
}

// A file cut short gives the blocks before the cut whole, never a part of
// the block it ends in: those after it are zero bytes and not counted.
TEST(EngineSettingsFormatTest, AFileCutShortGivesItsWholeBlocks)
{
    const struct {
        qsizetype size;
        int wholeBlocks;
    } cases[] = {{1000, 1}, {1999, 1}, {2000, 2}, {FileSize - 1, 2}, {FileSize, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray file = patterned(c.size);
        const Parsed<EngineSettingsFormat::Settings> parsed = EngineSettingsFormat::parse(file);
        ASSERT_TRUE(parsed);
        const EngineSettingsFormat::Settings &s = *parsed.value;
        EXPECT_EQ(s.wholeBlocks, c.wholeBlocks);
        EXPECT_EQ(s.filter, file.left(FilterSize));
        EXPECT_EQ(s.butset,
                  c.wholeBlocks > 1 ? file.mid(FilterSize, ButsetSize) : QByteArray(ButsetSize, '\0'));
        EXPECT_EQ(s.padset,
                  c.wholeBlocks > 2 ? file.mid(FileSize - PadsetSize) : QByteArray(PadsetSize, '\0'));
        EXPECT_FALSE(s.momdad);
    }
}

class EngineSettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ownPreferences.emplace(root.path());
    }

    QString path(qint64 tool) const
    {
        return PrefStore_Module::path_Preferences() + GeneratParClass::fileName(tool);
    }
    void writeFile(qint64 tool, const QByteArray &bytes) const
    {
        QDir().mkpath(PrefStore_Module::path_Preferences());
        QFile f(path(tool));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(qint64 tool) const
    {
        QFile f(path(tool));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // An engine whose blocks all differ from zero and from any file here.
    static GeneratParClass marked()
    {
        GeneratParClass e;
        e.GF_FILTER.fill('\x55');
        e.GF_BUTSET.fill('\x66');
        e.GF_PADSET = padSetUp('\x77');
        e.GF_MOMDAD.fill('\x44');
        return e;
    }

    QTemporaryDir root;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
};

TEST_F(EngineSettingsTest, ANewEngineHoldsZeroBlocksAndHasNotTriedItsFile)
{
    const GeneratParClass e;
    EXPECT_FALSE(e.Pref_Loaded);
    EXPECT_EQ(e.GenPar_Count, 124);
    EXPECT_EQ(e.GF_FILTER, QByteArray(1000, '\0'));
    EXPECT_EQ(e.GF_BUTSET, QByteArray(1000, '\0'));
    EXPECT_EQ(e.GF_PADSET, QByteArray(100, '\0'));
    EXPECT_EQ(GeneratParClass::fileName(77), QStringLiteral("soundGenK7.prfn"));
    EXPECT_EQ(GeneratParClass::fileName(88), QStringLiteral("soundMorphK7.prfn"));
}

// A file cut short gives the engine the blocks it holds whole and nothing of
// the block it ends in, but for the pad set-up, whose name and assignments
// are taken each as the cut left them whole (none for one it cut); with not
// even the first block whole, or no file, the engine keeps every block as it
// was.
TEST_F(EngineSettingsTest, AFileCutShortGivesOnlyItsWholeBlocks)
{
    // The pad set-up with its name and its first assignment whole.
    QByteArray nameAndXa = padSetUp('\x3C');
    for (const int at : {70, 80, 90})
        nameAndXa[at] = nameAndXa[at + 1] = char(0xFF);
    const struct {
        const char *what;
        qsizetype size; // -1: no file at all
        int wholeBlocks;
        QByteArray pad; // empty: the engine's own
    } cases[] = {{"missing", -1, 0, {}},
                 {"empty", 0, 0, {}},
                 {"999 bytes", 999, 0, {}},
                 {"1000 bytes", 1000, 1, {}},
                 {"1120 bytes", 1120, 1, {}},
                 {"2000 bytes", 2000, 2, {}},
                 {"2059 bytes, the pad's name cut", 2059, 2, {}},
                 {"2071 bytes", 2071, 2, nameAndXa},
                 // What the cut took was a zero after the last field.
                 {"2099 bytes", FileSize - 1, 2, padSetUp('\x3C')}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path(77));
        const QByteArray file = c.size >= 0 ? patternedWhole(c.size) : QByteArray();
        if (c.size >= 0)
            writeFile(77, file);
        GeneratParClass e = marked();
        const GeneratParClass before = e;
        EXPECT_EQ(e.File_Load_Instance(77), c.wholeBlocks > 0);
        EXPECT_EQ(e.GF_FILTER,
                  c.wholeBlocks > 0 ? file.left(125) + QByteArray(875, '\x55') : before.GF_FILTER);
        EXPECT_EQ(e.GF_BUTSET,
                  c.wholeBlocks > 1 ? file.mid(1000, 121) + QByteArray(879, '\x66') : before.GF_BUTSET);
        EXPECT_EQ(e.GF_PADSET, c.pad.isEmpty() ? before.GF_PADSET : c.pad);
        EXPECT_EQ(e.GF_MOMDAD, before.GF_MOMDAD);
    }
}

// A block of a file that does not read (a value its settings cannot take)
// is left out alone: the others are taken, the engine keeps what it had in
// its place, and the user hears which was read. In a file longer than the
// editor writes, where a byte put in shifts what follows it, nothing after
// such a block is taken.
TEST_F(EngineSettingsTest, ABlockThatDoesNotReadIsLeftOutAlone)
{
    const auto over = [](qsizetype at, char byte, qsizetype size) {
        QByteArray file = patternedWhole(size);
        file[at] = byte;
        return file;
    };
    const auto putIn = [](qsizetype at, char byte, qsizetype size) {
        const QByteArray file = patternedWhole(size);
        return file.left(at) + byte + file.mid(at);
    };
    const QByteArray whole = patternedWhole(FileSize + MomdadSize);
    const QString named = "The generator settings file \"soundGenK7.prfn\" could not be read";
    const QByteArray pad = padSetUp('\x3C');
    QByteArray noXb = pad;
    noXb[80] = noXb[81] = char(0xFF);
    const struct {
        const char *what;
        QByteArray file;
        bool filter, butset;
        QByteArray pad; // empty: the engine's own
        bool momdad;
        QString told;
    } cases[] = {
        {"a letter over a group box", over(1010, 'A', FileSize + MomdadSize), true, false, pad, true,
         named + " whole: its group boxes hold values its settings cannot take. The exclusions of its rows "
                 "and its X-Y pad set-up were read. Its group boxes start with their defaults."},
        {"a letter over a row's flag", over(7, 'A', FileSize), false, true, pad, false,
         named + " whole: the exclusions of its rows hold values its settings cannot take. Its group boxes "
                 "and its X-Y pad set-up were read. The exclusions of its rows start with their defaults."},
        {"a letter put in among the group boxes",
         putIn(1010, 'A', FileSize + MomdadSize),
         true,
         false,
         {},
         false,
         named + " whole: it holds 2201 bytes, where its settings take 2100 or 2200, and its group boxes "
                 "hold values its settings cannot take, so what follows may be shifted by bytes put in. The "
                 "exclusions of its rows were read from its start. Its group boxes and its X-Y pad set-up "
                 "start with their defaults."},
        {"a letter put in among the rows' flags",
         putIn(7, 'A', FileSize),
         false,
         false,
         {},
         false,
         named + ": it holds values its settings cannot take. The generator starts with its default "
                 "settings."},
        {"a pad assignment no pad takes", over(FileSize - PadsetSize + 80, char(0x70), FileSize), true, true,
         noXb, false,
         named + " whole: its X-Y pad set-up holds what a pad does not write. The exclusions of its rows "
                 "and its group boxes were read. Of its X-Y pad set-up: Its name and three of its four "
                 "assignments were read; the other one could not be read and assigns nothing."},
        {"cut by one byte", whole.left(FileSize - 1), true, true, pad, false,
         named + " whole: it is cut short, 2099 of its 2100 bytes. The exclusions of its rows, its group "
                 "boxes and its X-Y pad set-up were read."},
    };
    QStringList asked;
    Dialogs::hooks().confirmDefaultNo = [&asked](const QString &text) {
        asked << text;
        return false;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(77, c.file);
        GeneratParClass e = marked();
        const GeneratParClass before = e;
        EXPECT_EQ(e.File_Load_Instance(77), c.filter || c.butset || !c.pad.isEmpty());
        EXPECT_EQ(e.GF_FILTER.left(125), c.filter ? c.file.left(125) : before.GF_FILTER.left(125));
        EXPECT_EQ(e.GF_BUTSET.left(121), c.butset ? c.file.mid(1000, 121) : before.GF_BUTSET.left(121));
        EXPECT_EQ(e.GF_PADSET, c.pad.isEmpty() ? before.GF_PADSET : c.pad);
        EXPECT_EQ(e.GF_MOMDAD, c.momdad ? whole.mid(FileSize, MomdadSize) : before.GF_MOMDAD);
        asked.clear();
        QCoreApplication::processEvents();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(c.told)) << asked[0].toStdString();
    }
}

// A whole file fills the rows in use, the group boxes up to 120 and the pad
// set-up; the flags after them keep their values. The parent-slot record is
// taken only when the file holds all of it; bytes after it are ignored.
TEST_F(EngineSettingsTest, AWholeFileFillsTheRangesTheReaderCopies)
{
    const struct {
        qsizetype size;
        bool parents;
    } cases[] = {{FileSize, false}, {FileSize + 99, false}, {FileSize + 100, true}, {FileSize + 500, true}};
    for (const auto &c : cases) {
        const QByteArray file = patternedWhole(c.size);
        writeFile(77, file);
        GeneratParClass e = marked();
        ASSERT_TRUE(e.File_Load_Instance(77)) << c.size;
        EXPECT_EQ(e.GF_FILTER, file.left(125) + QByteArray(875, '\x55')) << c.size;
        EXPECT_EQ(e.GF_BUTSET, file.mid(1000, 121) + QByteArray(879, '\x66')) << c.size;
        EXPECT_EQ(e.GF_PADSET, file.mid(2000, 100)) << c.size;
        EXPECT_EQ(e.GF_MOMDAD, c.parents ? file.mid(2100, 100) : QByteArray(100, '\x44')) << c.size;
    }
}

TEST_F(EngineSettingsTest, SavingWritesTheThreeBlocksAsOneFileOf2100Bytes)
{
    // Settings as they start, with no file read, are nothing to write.
    GeneratParClass e;
    e.File_Save_Instance(88);
    EXPECT_FALSE(QFile::exists(path(88)));

    e = marked();
    // Flags each on or off, as the views set them.
    e.GF_FILTER.fill('\x01');
    e.GF_BUTSET.fill('\x01');
    e.GF_FILTER[3] = 0;
    e.GF_PADSET[91] = 9;
    e.File_Save_Instance(88);
    const QByteArray written = readFile(88);
    EXPECT_EQ(written, e.GF_FILTER + e.GF_BUTSET + e.GF_PADSET);
    EXPECT_FALSE(QFile::exists(path(77))) << "saving the morpher's settings touches only its file";

    // What was saved reads back into a fresh engine in every range it copies.
    GeneratParClass back;
    ASSERT_TRUE(back.File_Load_Instance(88));
    EXPECT_EQ(back.GF_FILTER.left(125), e.GF_FILTER.left(125));
    EXPECT_EQ(back.GF_BUTSET.left(121), e.GF_BUTSET.left(121));
    EXPECT_EQ(back.GF_PADSET, e.GF_PADSET);
}

// Saving writes only what changed since the file was read or written: an
// engine left as it was keeps its file byte for byte, and a change keeps what
// the engine does not hold (the parent-slot record, the rows and group boxes
// past those read back).
TEST_F(EngineSettingsTest, SavingWritesOnlyAChangeAndKeepsWhatWasRead)
{
    const QByteArray file = patternedWhole(FileSize + MomdadSize + 5);
    writeFile(77, file);
    GeneratParClass e;
    ASSERT_TRUE(e.File_Load_Instance(77));
    e.File_Save_Instance(77);
    EXPECT_EQ(readFile(77), file) << "nothing changed: the file is not written";

    e.GF_FILTER[3] = char(0x7E);
    e.GF_MOMDAD[0] = char(0x11);
    e.File_Save_Instance(77);
    QByteArray expected = file.left(FileSize + MomdadSize);
    expected[3] = char(0x7E);
    expected[FileSize] = char(0x11);
    EXPECT_EQ(readFile(77), expected);

    // Once written, the same settings are not written again.
    writeFile(77, QByteArray("elsewhere"));
    e.File_Save_Instance(77);
    EXPECT_EQ(readFile(77), QByteArray("elsewhere"));
}

// A file there that cannot be read is named once, when the tool's view has
// opened, and kept while the settings are as they stood then: until they
// change, or the user agrees to have it replaced.
TEST_F(EngineSettingsTest, ADamagedFileIsNamedOnceAndKeptUntilTheSettingsChangeOrTheUserAgrees)
{
    QStringList asked;
    bool agree = false;
    // The question whether the file may be replaced has No as its default.
    Dialogs::hooks().confirmDefaultNo = [&](const QString &text) {
        asked << text;
        return agree;
    };
    const struct {
        qint64 code;
        bool agree;
        qsizetype cutAt;
        const char *named;
    } cases[] = {
        {77, false, 999,
         "The generator settings file \"soundGenK7.prfn\" could not be read: it is cut short."},
        {88, false, 999,
         "The morpher settings file \"soundMorphK7.prfn\" could not be read: it is cut short."},
        {88, true, 999,
         "The morpher settings file \"soundMorphK7.prfn\" could not be read: it is cut short."},
        // Its first block whole: read, and held all the same.
        {77, false, 1500,
         "The generator settings file \"soundGenK7.prfn\" could not be read whole: it is cut short, 1500 of "
         "its "
         "2100 bytes."},
        {88, true, 1500,
         "The morpher settings file \"soundMorphK7.prfn\" could not be read whole: it is cut short, 1500 of "
         "its "
         "2100 bytes."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cutAt);
        const bool morph = c.code == 88;
        ToolsSession fresh;
        const ToolsSession::Installed installed(fresh);
        const QByteArray cut = patternedWhole(c.cutAt);
        writeFile(c.code, cut);
        GeneratParClass &e = morph ? ToolEngines::morpher() : ToolEngines::generator();
        EXPECT_EQ(e.File_Load_Instance(c.code), c.cutAt >= FilterSize);
        e.Pref_Loaded = true;
        // The view sets what it shows as it opens: that is the start, no change.
        e.GF_FILTER[0] = 1;
        asked.clear();
        agree = c.agree;
        QCoreApplication::processEvents();
        ASSERT_EQ(asked.size(), 1) << c.code;
        EXPECT_TRUE(asked[0].startsWith(c.named)) << asked[0].toStdString();
        ASSERT_TRUE(ToolEngines::saveSettings(morph));
        if (c.agree) {
            EXPECT_EQ(readFile(c.code), EngineSettingsFormat::serialise(e.settings()));
            continue;
        }
        EXPECT_EQ(readFile(c.code), cut) << c.code;
        e.GF_FILTER[5] = 1;
        ASSERT_TRUE(ToolEngines::saveSettings(morph));
        EXPECT_EQ(readFile(c.code), EngineSettingsFormat::serialise(e.settings())) << c.code;
        EXPECT_EQ(readFile(c.code).at(5), 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.size(), 1);
    }
}

TEST_F(EngineSettingsTest, OnlyTheGeneratorAndMorpherCodesHaveAFile)
{
    writeFile(77, patterned(FileSize));
    writeFile(88, patterned(FileSize));
    GeneratParClass e = marked();
    for (const qint64 code : {0, 76, 78, 87, 89, -77}) {
        EXPECT_FALSE(e.File_Load_Instance(code)) << code;
        e.File_Save_Instance(code);
    }
    EXPECT_EQ(e.GF_FILTER, QByteArray(1000, '\x55'));
    EXPECT_EQ(QDir(PrefStore_Module::path_Preferences()).entryList(QDir::Files).size(), 2);
}

TEST_F(EngineSettingsTest, TheTwoToolsHaveEnginesOfTheirOwn)
{
    GeneratParClass &generator = ToolEngines::generator();
    GeneratParClass &morpher = ToolEngines::morpher();
    EXPECT_NE(&generator, &morpher);
    EXPECT_EQ(&generator, &ToolEngines::generator());
    writeFile(77, patternedWhole(FileSize));
    ASSERT_TRUE(generator.File_Load_Instance(77));
    EXPECT_EQ(morpher.GF_FILTER, QByteArray(1000, '\0'));
    generator.Pref_Loaded = true;
    // A new run makes engines of its own, empty and not loaded.
    ToolsSession next;
    const ToolsSession::Installed installed(next);
    EXPECT_FALSE(ToolEngines::generator().Pref_Loaded);
    EXPECT_EQ(ToolEngines::generator().GF_FILTER, QByteArray(1000, '\0'));
}

// The parent-slot record: each setter writes its own bytes and the key in
// byte 99, and nothing else; a key of 0 writes nothing at all.
TEST_F(EngineSettingsTest, TheParentSlotSettersWriteTheirBytesAndTheKey)
{
    const struct {
        const char *what;
        std::function<void(GeneratParClass &, qint64 key)> set;
        std::vector<std::pair<int, int>> bytes; // place, value
    } cases[] = {
        {"mom", [](GeneratParClass &e, qint64 k) { e.set_MOMDAD_mom(k, 3, 127); }, {{60, 3}, {61, 127}}},
        {"dad", [](GeneratParClass &e, qint64 k) { e.set_MOMDAD_dad(k, 255, 0); }, {{70, 255}, {71, 0}}},
        {"fun", [](GeneratParClass &e, qint64 k) { e.set_MOMDAD_fun(k, 2); }, {{80, 2}}},
        {"perc", [](GeneratParClass &e, qint64 k) { e.set_MOMDAD_perc(k, 41); }, {{90, 41}}},
        {"all",
         [](GeneratParClass &e, qint64 k) { e.set_MOMDAD(k, "AB", 1, 2, 3, 4, 5, 6); },
         {{0, 'A'}, {1, 'B'}, {60, 1}, {61, 2}, {70, 3}, {71, 4}, {80, 5}, {90, 6}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        GeneratParClass e;
        e.GF_MOMDAD.fill('\x44');
        const QByteArray before = e.GF_MOMDAD;
        c.set(e, 0);
        EXPECT_EQ(e.GF_MOMDAD, before) << "key 0";

        c.set(e, 7);
        QByteArray expected = before;
        if (std::string(c.what) == "all")
            expected.replace(0, 60, QByteArray(60, '\0'));
        for (const auto &[at, value] : c.bytes)
            expected[at] = char(value);
        expected[99] = 7;
        EXPECT_EQ(e.GF_MOMDAD, expected);
    }

    GeneratParClass e;
    e.set_MOMDAD(9, "Pair", 4, 2, 4, 3, 1, 41);
    EXPECT_EQ(e.get_MOMDAD_name(), "Pair");
    EXPECT_EQ(e.get_MOMDAD_BN_mom(), 4);
    EXPECT_EQ(e.get_MOMDAD_PR_mom(), 2);
    EXPECT_EQ(e.get_MOMDAD_BN_dad(), 4);
    EXPECT_EQ(e.get_MOMDAD_PR_dad(), 3);
    EXPECT_EQ(e.get_MOMDAD_fun(), 1);
    EXPECT_EQ(e.get_MOMDAD_perc(), 41);
    // Bytes read back unsigned.
    e.set_MOMDAD_dad(9, 200, 255);
    EXPECT_EQ(e.get_MOMDAD_BN_dad(), 200);
    EXPECT_EQ(e.get_MOMDAD_PR_dad(), 255);
}

TEST_F(EngineSettingsTest, TheParentSlotNameKeepsSixtyBytesAndInnerZeros)
{
    const struct {
        const char *what;
        QByteArray stored; // bytes 0 to 59 as written
        QString read;
    } cases[] = {
        {"short", QByteArray("Morph") + QByteArray(55, '\0'), "Morph"},
        {"70 bytes", QByteArray(60, 'x'), QString(60, 'x')},
        {"empty", QByteArray(60, '\0'), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        GeneratParClass e;
        e.GF_MOMDAD.fill('\x44');
        e.set_MOMDAD_name(1, std::string(c.what) == "70 bytes" ? QString(70, 'x') : c.read);
        EXPECT_EQ(e.GF_MOMDAD.left(60), c.stored);
        EXPECT_EQ(e.GF_MOMDAD.mid(60, 39), QByteArray(39, '\x44')) << "only the name and the key change";
        EXPECT_EQ(e.GF_MOMDAD.at(99), 1);
        EXPECT_EQ(e.get_MOMDAD_name(), c.read);
    }
    // A zero inside the name is part of it; zeros after it are not.
    GeneratParClass e;
    e.GF_MOMDAD.replace(0, 3, QByteArray("A\0B", 3));
    EXPECT_EQ(e.get_MOMDAD_name(), QString::fromUtf8(QByteArray("A\0B", 3)));
    // A name of more than one byte per character keeps its UTF-8 bytes.
    e.set_MOMDAD_name(1, QStringLiteral("Ch\u00F6r"));
    EXPECT_EQ(e.GF_MOMDAD.left(5), QByteArray("Ch\xC3\xB6r"));
    EXPECT_EQ(e.get_MOMDAD_name(), QStringLiteral("Ch\u00F6r"));
}

// A write that fails says so and keeps the previous file; the settings stay
// unsaved, so the next save writes them.
TEST_F(EngineSettingsTest, AFailedWriteIsReportedAndTriedAgain)
{
    QByteArray file = patternedWhole(FileSize);
    file[3] = 0;
    writeFile(77, file);
    GeneratParClass e;
    ASSERT_TRUE(e.File_Load_Instance(77));
    EXPECT_TRUE(e.File_Save_Instance(77)) << "nothing changed: nothing to write, nothing failed";
    e.GF_FILTER[3] = 1;
    // A folder in the file's place: the write cannot replace it.
    ASSERT_TRUE(QFile::remove(path(77)));
    ASSERT_TRUE(QDir().mkdir(path(77)));
    EXPECT_FALSE(e.File_Save_Instance(77));
    EXPECT_FALSE(e.File_Save_Instance(77)) << "still unsaved";
    ASSERT_TRUE(QDir().rmdir(path(77)));
    EXPECT_TRUE(e.File_Save_Instance(77));
    EXPECT_EQ(readFile(77).at(3), 1);
    EXPECT_FALSE(e.File_Save_Instance(76));
}

} // namespace

VAZ8_FORMAT_ROUND_TRIP(EngineSettingsFormatRoundTrip, engineSettingsFormats);
