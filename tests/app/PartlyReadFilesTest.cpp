#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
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
// Every file of settings the editor keeps, and of the tools: how its last
// line (or last block of a file of blocks) begins, the byte put after its
// end, and how the user changes it. The user makes every change in every
// run; each file is looked at alone.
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
};

qsizetype lastLineStart(const QByteArray &whole)
{
    return whole.lastIndexOf('\n', whole.size() - 2) + 1;
}

// A template added to the filter templates' grid, as the user adds one; of
// the same bytes in every run (the edit buffer the window's Add takes
// depends on what the instrument answered by then).
void addFilterTemplate(char fill)
{
    Flt_Lib_Win::made().FltGrid->FltTemp_Add(QByteArray(VAV_Program::ImageSize, fill));
}

std::vector<Kind> fileKinds()
{
    return {
        // Ctrl+H, as the user turns the panels.
        {"vaz8pro.ini", lastLineStart, true, true, [] { EditX::instance().runCommand("ViewHorizontal"); }},
        // An IN port picked in MIDI Setup.
        {"cwkdsivaz8.ini", lastLineStart, true, true, [] { ASSERT_TRUE(MIDISetup_Module::chooseInput(1)); }},
        {"vaz8rf.ini", lastLineStart, true, true, [] { Preferences::current().Pref_Control[1] = 1; }},
        {"soundGenK7.prfn", [](const QByteArray &w) { return w.size() - 100; }, false, true,
         [] { ToolEngines::generator().GF_FILTER[20] = 1; }},
        {"soundMorphK7.prfn", [](const QByteArray &w) { return w.size() - 100; }, false, true,
         [] { ToolEngines::morpher().GF_FILTER[30] = 1; }},
        // One record: a cut leaves nothing whole.
        {"Vaz8soundPadT.prfn", [](const QByteArray &) { return qsizetype(0); }, false, true,
         [] { MousePad::made().PadC->Set_PadY_B(40); }},
        // Its last thirteen bytes are the end tag.
        {"vaz8fltlib.ini", [](const QByteArray &w) { return w.size() - 13; }, false, false,
         [] { addFilterTemplate('\x2A'); }},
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
            EXPECT_TRUE(MIDISetup_Module::chooseOutput(0));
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

// A file cut inside its last line, or with one byte after its last line end,
// is told and held, and what reads whole is used: the user's first change
// (Ctrl+H, an IN port picked, a row excluded, ...) writes every value that
// was read with that change, never the defaults over them. Only the line cut
// short is lost; a byte after the end is dropped with nothing lost.
TEST(PartlyReadFiles, TheUsersFirstChangeKeepsEveryValueThatReadWhole)
{
    QTemporaryDir home;
    const std::map<QString, QString> paths = makeHome(home.path());
    for (const Kind &kind : fileKinds())
        ASSERT_TRUE(paths.count(kind.name)) << kind.name;
    // The home's files with the user's change.
    std::map<QString, QByteArray> changed;
    {
        const HomeCopy copy(home.path());
        runTheEditor(copy.root(), everyChange);
        for (const auto &[name, path] : paths)
            changed[name] = fileBytes(copy.there(path));
    }
    for (const Kind &kind : fileKinds()) {
        const QString path = paths.at(kind.name);
        const QByteArray whole = fileBytes(path);
        const QByteArray withChange = changed.at(kind.name);
        const qsizetype unit = kind.lastUnit(withChange);
        ASSERT_NE(withChange, whole) << kind.name << ": the user's change changed nothing";
        if (kind.text)
            ASSERT_GE(whole.size() - 1 - lastLineStart(whole), 2)
                << kind.name << ": no last line to cut inside";
        struct Damage {
            const char *what;
            QByteArray bytes;
            bool byteAfter;
        };
        const Damage damages[] = {
            {"cut inside its last line", whole.left(whole.size() - (kind.text ? 2 : 1)), false},
            {"one byte after its last line end", whole + (kind.text ? '7' : '\0'), true},
        };
        for (const Damage &d : damages) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << d.what);
            const HomeCopy copy(home.path());
            putDamaged(copy.there(path), d.bytes);
            const QStringList said = runTheEditor(copy.root(), everyChange);
            EXPECT_EQ(said.filter(QStringLiteral("\"") + kind.name + "\"").size(), 1)
                << said.join("\n---\n").toStdString();
            const QByteArray written = fileBytes(copy.there(path));
            if (d.byteAfter) {
                EXPECT_EQ(written, withChange) << "a value that read whole was lost";
                continue;
            }
            // Everything before the line cut short is as the user's change
            // made it on the whole file.
            EXPECT_EQ(written.left(unit), withChange.left(unit)) << "a value that read whole was lost";
            // The line cut short comes back with the store's default in it.
            if (kind.text)
                EXPECT_EQ(written.count('\n'), withChange.count('\n'));
            else
                EXPECT_EQ(written.size(), withChange.size());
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
    for (const Kind &kind : fileKinds()) {
        if (!kind.settings)
            continue;
        SCOPED_TRACE(kind.name);
        std::size_t allocated[2] = {};
        QStringList said;
        QByteArray after;
        for (const bool large : {false, true}) {
            const HomeCopy copy(home.path());
            const QString damaged = copy.there(paths.at(kind.name));
            putDamaged(damaged, large ? feeds : QByteArray());
            {
                const CountedAllocations counted;
                said = runTheEditor(copy.root(), [] {});
                allocated[large] = counted.bytes();
            }
            after = fileBytes(damaged);
        }
        EXPECT_LT(allocated[true], allocated[false] + std::size_t(feeds.size()) / 4)
            << "empty " << allocated[false] << " bytes, of line feeds " << allocated[true];
        const QStringList told = said.filter(QStringLiteral("\"") + kind.name + "\"");
        ASSERT_EQ(told.size(), 1) << said.join("\n---\n").toStdString();
        EXPECT_TRUE(told[0].contains("could not be read: it is 33.6 MB")) << told[0].toStdString();
        EXPECT_TRUE(after == feeds) << "the file changed";
    }
}
