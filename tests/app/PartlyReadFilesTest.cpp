#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EditorHome.h"
#include "EditorRun.h"
#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/EditorRunSessions.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "base/SettingsText.h"
#include "common/CountedAllocations.h"
#include "common/FileBytes.h"
#include "editor/ui/EditX.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/BundleData.h"
#include "model/VAV_Program.h"
#include "setup/MIDISetup_Module.h"
#include "setup/Preferences.h"
#include "sysex/SysexSession.h"
#include "tools/ToolEngines.h"
#include "tools/ui/FltGridCont.h"
#include "tools/ui/Flt_Lib_Win.h"
#include "tools/ui/MousePad.h"
#include "tools/ui/PadControl.h"

namespace
{
// Damage done to a kept file that reads whole, and what is read of it: the
// units (lines of a text file, bytes of a file of blocks) that come back as
// the user's change made them on the whole file; every other unit comes back
// as a run with no file there writes it, with the same change (the store's
// defaults).
struct Damage {
    const char *what;
    std::function<QByteArray(const QByteArray &whole)> make;
    std::function<bool(qsizetype unit)> read;
    // What the user is told of the file begins with the file's name and
    // holds this; none: not looked at.
    QString told;
    // Where lines may have moved: each line written is the one the change
    // wrote on the whole file or the store's default, never another's.
    bool eachLineItsOwn = false;
    // Of those, the lines (from 0) that read all the same.
    QList<int> placed = {};
};

// Every file of settings the editor keeps, and of the tools: how its last
// line (or last block of a file of blocks) begins, the byte put after its
// end, and how the user changes it. The user makes every change in every
// run; each file is read by its own store, so a run may damage several
// and look at each.
struct Kind {
    const char *name;
    // Where the last line or block of a whole file begins.
    std::function<qsizetype(const QByteArray &whole)> lastUnit;
    bool text;
    // A file of settings, never more than a few kB, has a bound of its own
    // (SettingsText::Largest); a store of templates grows with the user's
    // and is bound as every file is (WholeFile::Largest).
    bool settings;
    // The user's change to the store, once it is open.
    std::function<void()> change;
    // Damage in the middle of the file, as a crash or another program
    // leaves it: each unit that still reads is kept alone.
    std::vector<Damage> inTheMiddle;
};

qsizetype lastLineStart(const QByteArray &whole)
{
    return whole.lastIndexOf('\n', whole.size() - 2) + 1;
}

// Where line i of a text file begins.
qsizetype lineStart(const QByteArray &whole, int i)
{
    qsizetype at = 0;
    for (int line = 0; line < i; ++line)
        at = whole.indexOf('\n', at) + 1;
    return at;
}

// A text file's damage inside line i, counted from 0, and what reads of it.
std::vector<Damage> damagedLine(int i)
{
    const QString line = QStringLiteral("line %1 holds bytes that are not text").arg(i + 1);
    return {
        // The issue's own case: one byte of a value overwritten with a NUL.
        {"a NUL byte inside a line in the middle",
         [i](const QByteArray &w) {
             QByteArray d = w;
             d[lineStart(w, i)] = '\0';
             return d;
         },
         [i](qsizetype unit) { return unit != i; }, line + QStringLiteral(". That line was left out")},
        // A crash's block of zeros over the end of the line and the next
        // two lines: the lines after it may stand where others did.
        {"a block of zeros over three line ends in the middle",
         [i](const QByteArray &w) {
             QByteArray d = w;
             const qsizetype from = lineStart(w, i) + 1;
             const qsizetype to = lineStart(w, i + 3) + 1;
             d.replace(from, to - from, QByteArray(to - from, '\0'));
             return d;
         },
         [i](qsizetype unit) { return unit < i; }, line + QStringLiteral(", and the file has ")},
        {"cut short inside a line in the middle",
         [i](const QByteArray &w) { return w.left(lineStart(w, i) + 1); },
         [i](qsizetype unit) { return unit < i; }, QStringLiteral("its last line was cut short")},
    };
}

// A text file of count lines with a line end taken out after line i, or
// line i doubled, counted from 0: every line written is its setting's own
// or its default, and the lines placed read (lines without doubt placed
// again: of vaz8pro.ini the zoom and the layout after a line end taken out
// after the send interval, which may itself be two lines made one, and the
// send interval too where it is doubled). And a value its setting cannot
// take put over line outOfRange.
std::vector<Damage> movedLines(int i, int count, QList<int> placedTakenOut, QList<int> placedDoubled,
                               int outOfRange, const char *value)
{
    const QString counts = QStringLiteral("it has %1 lines where the editor writes %2");
    const auto all = [](qsizetype) { return true; };
    return {
        {"a line end taken out in the middle",
         [i](const QByteArray &w) {
             QByteArray d = w;
             d.remove(lineStart(w, i + 1) - 1, 1);
             return d;
         },
         all, counts.arg(count - 1).arg(count), true, placedTakenOut},
        {"a line doubled in the middle",
         [i](const QByteArray &w) {
             return w.left(lineStart(w, i + 1)) +
                    w.mid(lineStart(w, i), lineStart(w, i + 1) - lineStart(w, i)) +
                    w.mid(lineStart(w, i + 1));
         },
         all, counts.arg(count + 1).arg(count), true, placedDoubled},
        {"a value out of its setting's range in the middle",
         [outOfRange, value](const QByteArray &w) {
             QByteArray d = w;
             const qsizetype at = lineStart(w, outOfRange);
             return d.replace(at, lineStart(w, outOfRange + 1) - 1 - at, value);
         },
         [outOfRange](qsizetype unit) { return unit != outOfRange; },
         QStringLiteral("line %1 holds what its setting cannot take. That line was left out")
             .arg(outOfRange + 1)},
    };
}

// The generator's or the morpher's settings file with a letter in one of its
// group boxes in use, put over a byte or put in (which shifts the pad set-up
// after it).
std::vector<Damage> damagedGroupBoxes()
{
    constexpr qsizetype box = 1010;
    return {
        {"a letter over a group box",
         [](const QByteArray &w) {
             QByteArray d = w;
             d[box] = 'A';
             return d;
         },
         [](qsizetype unit) { return unit < 1000 || unit >= 2000; },
         QStringLiteral(
             "its group boxes hold values its settings cannot take. The exclusions of its rows and "
             "its X-Y pad set-up were read. Its group boxes start with their defaults.")},
        {"a letter put in among the group boxes",
         [](const QByteArray &w) { return w.left(box) + 'A' + w.mid(box); },
         [](qsizetype unit) { return unit < 1000; },
         QStringLiteral(
             "its group boxes hold values its settings cannot take, so what follows may be shifted by "
             "bytes put in. The exclusions of its rows were read from its start. Its group boxes and "
             "its X-Y pad set-up start with their defaults.")},
    };
}

// A template added to the filter templates' grid, as the user adds one; of
// the same bytes in every run (the edit buffer the window's Add takes
// depends on what the instrument answered by then).
void addFilterTemplate(char fill)
{
    Flt_Lib_Win::made().FltGrid->FltTemp_Add(QByteArray(VAV_Program::ImageSize, fill));
}

// A file of blocks cut by one byte: the last byte is a zero between the pad
// set-up's fields, so every block and field reads.
qsizetype wholeFile(const QByteArray &w)
{
    return w.size();
}

std::vector<Damage> joined(std::vector<Damage> a, const std::vector<Damage> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Kind> fileKinds()
{
    return {
        // Ctrl+H, as the user turns the panels. Line 31 is the send
        // interval; the zoom follows.
        {"vaz8pro.ini", lastLineStart, true, true, [] { EditX::instance().runCommand("ViewHorizontal"); },
         joined(damagedLine(30), movedLines(30, 49, {34, 35}, {30, 34, 35}, 32, "99999999"))},
        // An IN port picked in MIDI Setup. Line 7 is the clock flag; the
        // real-time flag the home turned follows.
        {"cwkdsivaz8.ini", lastLineStart, true, true,
         [] { ASSERT_TRUE(MIDISetup_Module::chooseInput(QStringLiteral("Keyboard"))); },
         joined(damagedLine(6), movedLines(6, 10, {}, {}, 6, "maybe"))},
        // Line 7 is the first control setting, which the start sets to 1.
        {"vaz8rf.ini", lastLineStart, true, true, [] { Preferences::current().Pref_Control[1] = 1; },
         joined(damagedLine(6), movedLines(6, 34, {}, {}, 16, "99999999"))},
        {"soundGenK7.prfn", wholeFile, false, true, [] { ToolEngines::generator().GF_FILTER[20] = 1; },
         damagedGroupBoxes()},
        {"soundMorphK7.prfn", wholeFile, false, true, [] { ToolEngines::morpher().GF_FILTER[30] = 1; },
         damagedGroupBoxes()},
        {"Vaz8soundPadT.prfn", wholeFile, false, true, [] { MousePad::made().PadC->Set_PadY_B(40); }, {}},
        // Its last thirteen bytes are the end tag.
        {"vaz8fltlib.ini",
         [](const QByteArray &w) { return w.size() - 13; },
         false,
         false,
         [] { addFilterTemplate('\x2A'); },
         {}},
    };
}

void putDamaged(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A home whose values are none of the defaults: every store set by the
// user's hand and written by the quit. Its settings file keeps a last line
// as an older editor left it. The path of each kept file, under the home.
std::map<QString, QString> makeHome(const QString &home)
{
    std::map<QString, QString> paths;
    runTheEditor(
        home,
        [] {
            EditX::instance().runCommand("Scalex15");
            SysexSession::current().TimerSpoolPeriod = 250;
            Preferences &prefs = Preferences::current();
            prefs.MIDIVolume = 77;
            prefs.Pref_Control[2] = 1;
            prefs.PrefColor[3] = QStringLiteral("&h00FF00");
            EXPECT_TRUE(MIDISetup_Module::chooseOutput(QStringLiteral("VA-Z8")));
            MidiPorts &ports = MidiSession::current().ports;
            ports.RealTmCnt = !ports.RealTmCnt;
            ports.VsysexOn = true;
            ports.XP_ON = true;
            ToolEngines::generator().GF_FILTER[3] = 1;
            ToolEngines::generator().GF_BUTSET[5] = 1;
            ToolEngines::morpher().GF_FILTER[9] = 1;
            ToolEngines::morpher().GF_BUTSET[2] = 1;
            MousePad::made().PadC->Set_PadX_A(12);
            addFilterTemplate('\x11');
            addFilterTemplate('\x22');
        },
        &paths);
    const QString ini = paths["vaz8pro.ini"];
    QList<QByteArray> lines = fileBytes(ini).split('\n');
    EXPECT_EQ(lines.size(), 50);
    if (lines.size() > 48)
        lines[48] = "kept as it came";
    putDamaged(ini, lines.join('\n'));
    return paths;
}

// Every kind's change, as the user makes them.
void everyChange()
{
    for (const Kind &kind : fileKinds())
        kind.change();
}
} // namespace

namespace
{
// The units of a file: its lines, each with its line end, or its bytes.
QList<QByteArray> unitsOf(const QByteArray &bytes, bool text)
{
    QList<QByteArray> units;
    if (!text) {
        for (const char b : bytes)
            units << QByteArray(1, b);
        return units;
    }
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        units << bytes.mid(start, next - start);
        start = next;
    }
    return units;
}

// What the user's change writes over a damaged file: the units that read as
// the change wrote them on the whole file, the others as it wrote them with
// no file there.
QByteArray readWithTheChange(const QByteArray &withChange, const QByteArray &fromDefaults, bool text,
                             const std::function<bool(qsizetype)> &read)
{
    const QList<QByteArray> changed = unitsOf(withChange, text);
    const QList<QByteArray> defaults = unitsOf(fromDefaults, text);
    QByteArray out;
    for (qsizetype i = 0; i < qMax(changed.size(), defaults.size()); ++i)
        out += read(i) ? changed.value(i) : defaults.value(i);
    return out;
}
} // namespace

// A file damaged anywhere (cut inside its last line, one byte after its last
// line end, a damaged line or block in its middle, cut short in its middle)
// is told once, saying what was read, and held, and what reads whole is
// used: the user's first change (Ctrl+H, an IN port picked, a row
// excluded, ...) writes every value that was read with that change, and
// only what did not read comes back as the store's default. A byte after the
// end is dropped with nothing lost.
TEST(PartlyReadFiles, TheUsersFirstChangeKeepsEveryValueThatReadWhole)
{
    QTemporaryDir home;
    const std::map<QString, QString> paths = makeHome(home.path());
    for (const Kind &kind : fileKinds())
        ASSERT_TRUE(paths.count(kind.name)) << kind.name;
    // The home's files with the user's change, and the files the change
    // writes where there were none.
    std::map<QString, QByteArray> changed, fromDefaults;
    {
        const HomeCopy copy(home.path());
        runTheEditor(copy.root(), everyChange);
        for (const auto &[name, path] : paths)
            changed[name] = fileBytes(copy.there(path));
    }
    {
        const HomeCopy copy(home.path());
        for (const auto &[name, path] : paths)
            ASSERT_TRUE(QFile::remove(copy.there(path))) << name.toStdString();
        runTheEditor(copy.root(), everyChange);
        for (const auto &[name, path] : paths)
            fromDefaults[name] = fileBytes(copy.there(path));
    }
    // Each kind's damages, and what the user's change over each writes.
    struct Damaged {
        const Kind *kind;
        QByteArray whole, withChange;
        qsizetype unit;
        std::vector<Damage> damages;
    };
    const std::vector<Kind> kinds = fileKinds();
    std::vector<Damaged> all;
    std::size_t rounds = 0;
    for (const Kind &kind : kinds) {
        Damaged k{&kind, fileBytes(paths.at(kind.name)), changed.at(kind.name), 0, {}};
        k.unit = kind.lastUnit(k.withChange);
        ASSERT_NE(k.withChange, k.whole) << kind.name << ": the user's change changed nothing";
        if (kind.text)
            ASSERT_GE(k.whole.size() - 1 - lastLineStart(k.whole), 2)
                << kind.name << ": no last line to cut inside";
        const qsizetype lastLine = unitsOf(k.withChange, true).size() - 1;
        const qsizetype unit = k.unit;
        k.damages = {
            {"cut inside its last line",
             [&kind](const QByteArray &w) { return w.left(w.size() - (kind.text ? 2 : 1)); },
             // Everything before the line cut short is as the user's change
             // made it on the whole file; the line cut short comes back with
             // the store's default in it.
             [&kind, lastLine, unit](qsizetype u) { return kind.text ? u < lastLine : u < unit; },
             {}},
            {"one byte after its last line end",
             [&kind](const QByteArray &w) { return w + (kind.text ? '7' : '\0'); },
             [](qsizetype) { return true; },
             {}},
        };
        k.damages.insert(k.damages.end(), kind.inTheMiddle.begin(), kind.inTheMiddle.end());
        rounds = std::max(rounds, k.damages.size());
        all.push_back(std::move(k));
    }
    // A round damages every kind at once, each with its damage of that
    // round: each store reads its own file, so one start tells each file's
    // damage and writes each file as a start of its own would.
    for (std::size_t round = 0; round < rounds; ++round) {
        const HomeCopy copy(home.path());
        for (const Damaged &k : all)
            if (round < k.damages.size())
                putDamaged(copy.there(paths.at(k.kind->name)), k.damages[round].make(k.whole));
        const QStringList said = runTheEditor(copy.root(), everyChange);
        for (const Damaged &k : all) {
            if (round >= k.damages.size())
                continue;
            const Kind &kind = *k.kind;
            const Damage &d = k.damages[round];
            SCOPED_TRACE(testing::Message() << kind.name << ", " << d.what);
            const QStringList told = said.filter(QStringLiteral("\"") + kind.name + "\"");
            ASSERT_EQ(told.size(), 1) << said.join("\n---\n").toStdString();
            if (!d.told.isEmpty())
                EXPECT_TRUE(told[0].contains(d.told)) << told[0].toStdString();
            const QByteArray written = fileBytes(copy.there(paths.at(kind.name)));
            if (kind.settings && d.eachLineItsOwn) {
                const QList<QByteArray> lines = unitsOf(written, true);
                const QList<QByteArray> whole = unitsOf(k.withChange, true);
                const QList<QByteArray> defaults = unitsOf(fromDefaults.at(kind.name), true);
                ASSERT_EQ(lines.size(), whole.size()) << written.toStdString();
                for (qsizetype i = 0; i < lines.size(); ++i)
                    EXPECT_TRUE(lines[i] == whole.value(i) || lines[i] == defaults.value(i))
                        << "line " << i + 1 << " holds another's value: " << lines[i].toStdString();
                for (const int i : d.placed)
                    EXPECT_EQ(lines.value(i), whole.value(i)) << "line " << i + 1 << " was not read";
                continue;
            }
            if (kind.settings) {
                EXPECT_EQ(written,
                          readWithTheChange(k.withChange, fromDefaults.at(kind.name), kind.text, d.read))
                    << "a value that read whole was lost, or one that did not was kept";
                continue;
            }
            // A store of templates starts with none: what the cut left whole
            // is kept, and the template cut short comes back empty.
            EXPECT_EQ(written.left(k.unit), k.withChange.left(k.unit)) << "a value that read whole was lost";
            EXPECT_EQ(written.size(), k.withChange.size());
        }
    }
}

// A file of settings, the editor's or a tool's, of many megabytes of line
// feeds is refused by its size before any of it is read. Against a start
// with the same file empty (held and left to the defaults just as well),
// the start allocates no more than the timers of a busy machine vary by
// (kilobytes, at most a megabyte), not the file's 32 MiB that reading it
// alone would take; it is told, and it stays as it is.
TEST(PartlyReadFiles, AFileOfMegabytesOfLineFeedsIsRefusedBeforeItIsRead)
{
    if (!CountedAllocations::available())
        GTEST_SKIP() << "the allocations are counted by the sanitizers' allocator";
    QTemporaryDir home;
    const std::map<QString, QString> paths = makeHome(home.path());
    const QByteArray feeds(32 * 1024 * 1024, '\n');
    // Every settings file at once: empty in one start, of line feeds in the
    // other; each store reads its own file.
    std::vector<Kind> settings;
    for (const Kind &kind : fileKinds())
        if (kind.settings)
            settings.push_back(kind);
    std::size_t allocated[2] = {};
    QStringList said;
    std::map<std::string, QByteArray> after;
    for (const bool large : {false, true}) {
        const HomeCopy copy(home.path());
        for (const Kind &kind : settings)
            putDamaged(copy.there(paths.at(kind.name)), large ? feeds : QByteArray());
        {
            const CountedAllocations counted;
            said = runTheEditor(copy.root(), [] {});
            allocated[large] = counted.bytes();
        }
        for (const Kind &kind : settings)
            after[kind.name] = fileBytes(copy.there(paths.at(kind.name)));
    }
    EXPECT_LT(allocated[true], allocated[false] + std::size_t(feeds.size()) / 4)
        << "empty " << allocated[false] << " bytes, of line feeds " << allocated[true];
    for (const Kind &kind : settings) {
        SCOPED_TRACE(kind.name);
        const QStringList told = said.filter(QStringLiteral("\"") + kind.name + "\"");
        ASSERT_EQ(told.size(), 1) << said.join("\n---\n").toStdString();
        EXPECT_TRUE(told[0].contains("could not be read: it is 32 MiB")) << told[0].toStdString();
        EXPECT_TRUE(after[kind.name] == feeds) << "the file changed";
    }
}
