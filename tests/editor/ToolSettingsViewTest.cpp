// The generator's and morpher's settings files as the view switching reads
// and writes them: each read on its view's first showing in a run; each
// written when its view is left after it was shown and a setting changed, and
// by the quit, never when it was not shown or nothing changed.
#include "EditorFixture.h"
#include "editor/ui/EditViews.h"

#include "app/StartUp.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/QuitState.h"
#include "library/Libraries.h"
#include "tools/ToolEngines.h"
#include "tools/ToolsSession.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <utility>

#include <QDir>
#include <QFile>

namespace
{

// A settings file whose blocks are told apart by their first bytes. The
// marks stand in the rows, group boxes and pad bytes that are read back, so
// a file read and written again comes out the same.
// A file of the given size whose rows' and group boxes' flags (each on or
// off) and pad set-up's name tell the mark's file.
QByteArray settingsFile(char mark, qsizetype size = 2100)
{
    QByteArray bytes(size, '\0');
    for (const qsizetype i : {0, 50, 124, 1000, 1050, 1120})
        if (i < size)
            bytes[i] = char(mark & 1);
    for (const qsizetype i : {2000, 2050, 2059})
        if (i < size)
            bytes[i] = mark;
    return bytes;
}

struct Tool {
    const char *name;
    qint64 view;
    qint64 code;
    GeneratParClass &(*engine)();
};

const Tool tools[] = {
    {"generator", EditViewModule::GeneratorView, 77, &ToolEngines::generator},
    {"morpher", EditViewModule::MorpherView, 88, &ToolEngines::morpher},
};

class ToolSettingsViewTest : public PanelTest
{
  protected:
    QString path(qint64 code) const
    {
        return PrefStore_Module::path_Preferences() + GeneratParClass::fileName(code);
    }
    void writeFile(qint64 code, const QByteArray &bytes) const
    {
        QDir().mkpath(PrefStore_Module::path_Preferences());
        QFile f(path(code));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray readFile(qint64 code) const
    {
        QFile f(path(code));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A tool panel's part as the test records it; an empty function leaves
    // its hook unset, as no panel made.
    static void installPanel(qint64 view, std::function<void()> loadPref,
                             std::function<void(const QByteArray &)> loadPad,
                             std::function<QByteArray()> savePad)
    {
        EditViewModule::Hooks &h = EditViewModule::hooks();
        const bool morph = view == EditViewModule::MorpherView;
        (morph ? h.morpherLoadPref : h.generatorLoadPref) = std::move(loadPref);
        (morph ? h.morpherLoadPad : h.generatorLoadPad) = std::move(loadPad);
        ToolEngines::Hooks &engines = ToolEngines::hooks();
        (morph ? engines.morpherPad : engines.generatorPad) = std::move(savePad);
    }
    // Fresh engines without panels, normal mode, the editor shown.
    void freshStart()
    {
        Dialogs::hooks().message = [this](const QString &text) { messages << text; };
        engineSessionInstalled.reset();
        engineSession.emplace();
        engineSessionInstalled.emplace(*engineSession);
        installPanel(EditViewModule::MorpherView, {}, {}, {});
        installPanel(EditViewModule::GeneratorView, {}, {}, {});
        VAV_Mode_Module::Change_Edit_SD(0, false);
        EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    }
    // The engines of a fresh start: a tools session of its own.
    std::optional<ToolsSession> engineSession;
    std::optional<ToolsSession::Installed> engineSessionInstalled;
    QStringList messages;
    QStringList settingsFiles() const
    {
        return QDir(PrefStore_Module::path_Preferences()).entryList({"*.prfn"}, QDir::Files);
    }
};

TEST_F(ToolSettingsViewTest, AToolNeverShownNeverHasItsFileWritten)
{
    // Start-up's first switch hides every view; so do the later ones.
    using namespace EditViewModule;
    for (const qint64 v : {EditorView, BankView, GlobalView, EditorView, qint64(5), EditorView})
        EditViewModule::OrganizeEdit(v);
    // A stack mode refuses both tool views: they are not shown, so not read.
    VAV_Mode_Module::Change_Edit_SD(2, false);
    EditViewModule::OrganizeEdit(EditViewModule::GeneratorView);
    EditViewModule::OrganizeEdit(EditViewModule::MorpherView);
    EditViewModule::CleanEverything();
    EditViewModule::OrganizeEdit(EditViewModule::GlobalView);
    EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    EXPECT_FALSE(ToolEngines::generator().Pref_Loaded);
    EXPECT_FALSE(ToolEngines::morpher().Pref_Loaded);
    EXPECT_TRUE(settingsFiles().isEmpty()) << settingsFiles().join(',').toStdString();
}

// Each tool reads its file the first time its view is shown and keeps what
// it has after that: a later showing never reads an older file over what the
// user set. Every leaving writes what the engine holds, and only that tool's
// file.
TEST_F(ToolSettingsViewTest, ShowingReadsAndLeavingWritesTheToolsFile)
{
    for (const Tool &tool : tools) {
        SCOPED_TRACE(tool.name);
        freshStart();
        writeFile(tool.code, settingsFile('A'));
        const qint64 otherCode = tool.code == 77 ? 88 : 77;
        QFile::remove(path(otherCode));

        EditViewModule::OrganizeEdit(tool.view);
        GeneratParClass &engine = tool.engine();
        EXPECT_TRUE(engine.Pref_Loaded);
        EXPECT_EQ(engine.GF_FILTER[0], settingsFile('A').at(0));
        EXPECT_EQ(engine.GF_BUTSET[0], settingsFile('A').at(1000));
        EXPECT_EQ(engine.GF_PADSET[0], 'A');

        // What the user changed while the view was shown is written on leaving.
        engine.GF_FILTER[7] = 1;
        EditViewModule::OrganizeEdit(EditViewModule::BankView);
        QByteArray expected = settingsFile('A');
        expected[7] = 1;
        EXPECT_EQ(readFile(tool.code), expected);
        EXPECT_FALSE(QFile::exists(path(otherCode)));

        // The next showing, after the file changed on disk.
        writeFile(tool.code, settingsFile('B'));
        EditViewModule::OrganizeEdit(tool.view);
        EXPECT_EQ(engine.GF_FILTER[0], settingsFile('A').at(0));
        EXPECT_EQ(engine.GF_FILTER[7], 1);

        // A change of edit mode leaves the view as well, and writes a change.
        writeFile(tool.code, QByteArray("stale"));
        engine.GF_PADSET[5] = 9;
        VAV_Mode_Module::Change_Edit_SD(1, false);
        EXPECT_EQ(EditViews::current().Display_Type, EditViewModule::EditorView);
        EXPECT_EQ(readFile(tool.code), engine.GF_FILTER + engine.GF_BUTSET + engine.GF_PADSET);
    }
}

// A file cut short gives the engine the blocks before the cut, and the pad
// set-up as far as the cut left its name and assignments whole; one that
// ends inside its first block gives nothing: what it did not give keeps what
// it had. Leaving the view untouched keeps the file as it is, and leaving after
// a change writes a whole file: what was read, with the change.
TEST_F(ToolSettingsViewTest, AFileCutShortGivesItsWholeBlocksAndIsKeptUntilASettingChanges)
{
    for (const Tool &tool : tools) {
        for (const auto &[size, wholeBlocks] :
             {std::pair<qsizetype, int>{999, 0}, {1000, 1}, {1999, 1}, {2099, 2}}) {
            SCOPED_TRACE(std::string(tool.name) + " " + std::to_string(size));
            freshStart();
            int loadPref = 0;
            int loadPad = 0;
            installPanel(
                tool.view, [&] { ++loadPref; }, [&](const QByteArray &) { ++loadPad; }, {});
            EditViewModule::OrganizeEdit(EditViewModule::EditorView);
            const QByteArray file = settingsFile('S', size);
            writeFile(tool.code, file);
            QByteArray read(2100, '\0');
            if (wholeBlocks > 0)
                read.replace(0, 1000, file.left(1000));
            if (wholeBlocks > 1)
                read.replace(1000, 1000, file.mid(1000, 1000));
            // Cut by one byte, the pad set-up lost a zero after its last
            // assignment: all of it reads.
            if (size == 2099)
                read.replace(2000, 99, file.mid(2000));

            EditViewModule::OrganizeEdit(tool.view);
            GeneratParClass &engine = tool.engine();
            EXPECT_TRUE(engine.Pref_Loaded);
            EXPECT_EQ(engine.GF_FILTER, read.left(1000));
            EXPECT_EQ(engine.GF_BUTSET, read.mid(1000, 1000));
            EXPECT_EQ(engine.GF_PADSET, read.mid(2000));
            EXPECT_EQ(loadPref, wholeBlocks > 0 ? 1 : 0);
            // The pad takes the set-up only where the file gave it.
            EXPECT_EQ(loadPad, size == 2099 ? 1 : 0);

            EditViewModule::OrganizeEdit(EditViewModule::EditorView);
            EXPECT_EQ(readFile(tool.code), file);

            EditViewModule::OrganizeEdit(tool.view);
            engine.GF_FILTER[2] = 1;
            EditViewModule::OrganizeEdit(EditViewModule::EditorView);
            read[2] = 1;
            EXPECT_EQ(readFile(tool.code), read);
        }
    }
}

// An empty view left without a change keeps its file byte for byte, the
// parent-slot record and what follows it included.
TEST_F(ToolSettingsViewTest, AViewLeftUntouchedKeepsItsFile)
{
    for (const Tool &tool : tools) {
        SCOPED_TRACE(tool.name);
        freshStart();
        const QByteArray file = settingsFile('M', 2100 + 100 + 7);
        writeFile(tool.code, file);
        EditViewModule::OrganizeEdit(tool.view);
        ASSERT_EQ(tool.engine().GF_PADSET[0], 'M');
        EditViewModule::OrganizeEdit(EditViewModule::EditorView);
        EXPECT_EQ(readFile(tool.code), file);
        // Nor does a file that was never there appear.
        QFile::remove(path(tool.code));
        freshStart();
        EditViewModule::OrganizeEdit(tool.view);
        EditViewModule::OrganizeEdit(EditViewModule::GlobalView);
        EXPECT_FALSE(QFile::exists(path(tool.code)));
    }
}

// The panels' part: after a successful read the exclusion panel and the pad
// take the engine's settings; before a write the pad gives its set-up.
TEST_F(ToolSettingsViewTest, ThePanelsTakeTheReadSettingsAndThePadGivesItsSetUp)
{
    for (const Tool &tool : tools) {
        SCOPED_TRACE(tool.name);
        freshStart();
        QStringList calls;
        QByteArray padGiven;
        const QByteArray padRecord(100, '\x2a');
        installPanel(
            tool.view, [&] { calls << QStringLiteral("LoadPref %1").arg(int(tool.engine().GF_PADSET[0])); },
            [&](const QByteArray &pad) {
                calls << QStringLiteral("LoadPad");
                padGiven = pad;
            },
            [&] {
                calls << QStringLiteral("SavePad");
                return padRecord;
            });
        EditViewModule::OrganizeEdit(EditViewModule::BankView);
        EXPECT_TRUE(calls.isEmpty()) << "nothing to save before the view was shown";
        writeFile(tool.code, settingsFile('P'));
        EditViewModule::OrganizeEdit(tool.view);
        // The pad is asked for its set-up whenever the settings are looked
        // at; what the panels take is what counts here.
        calls.removeAll(QStringLiteral("SavePad"));
        EXPECT_EQ(calls, (QStringList{"LoadPref 80", "LoadPad"}));
        EXPECT_EQ(padGiven, settingsFile('P').mid(2000, 100));

        calls.clear();
        EditViewModule::OrganizeEdit(EditViewModule::GlobalView);
        EXPECT_TRUE(calls.contains(QStringLiteral("SavePad")));
        calls.removeAll(QStringLiteral("SavePad"));
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(tool.engine().GF_PADSET, padRecord);
        EXPECT_EQ(readFile(tool.code).mid(2000), padRecord);
    }
}

// A write that fails is told once, not at every later switch of views; the
// settings stay as the user set them (the next showing reads no older file
// over them) and the next switch writes them once it can.
TEST_F(ToolSettingsViewTest, AFailedWriteIsToldOnceAndTheSettingsAreKept)
{
    for (const Tool &tool : tools) {
        SCOPED_TRACE(tool.name);
        freshStart();
        messages.clear();
        writeFile(tool.code, settingsFile('A'));
        EditViewModule::OrganizeEdit(tool.view);
        GeneratParClass &engine = tool.engine();
        engine.GF_FILTER[7] = 1;
        // A folder in the file's place: the write cannot replace it.
        ASSERT_TRUE(QFile::remove(path(tool.code)));
        ASSERT_TRUE(QDir().mkdir(path(tool.code)));

        EditViewModule::OrganizeEdit(EditViewModule::BankView);
        QCoreApplication::sendPostedEvents();
        const QString told =
            QStringLiteral("The settings could not be saved to %1; the previous copy is kept.")
                .arg(GeneratParClass::fileName(tool.code));
        EXPECT_EQ(messages, QStringList{told});
        EditViewModule::OrganizeEdit(EditViewModule::GlobalView);
        EditViewModule::OrganizeEdit(tool.view);
        EXPECT_EQ(engine.GF_FILTER[7], 1) << "what the user set stays";
        EditViewModule::OrganizeEdit(EditViewModule::EditorView);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(messages, QStringList{told}) << "told once";

        ASSERT_TRUE(QDir().rmdir(path(tool.code)));
        EditViewModule::OrganizeEdit(EditViewModule::BankView);
        QByteArray expected = settingsFile('A');
        expected[7] = 1;
        EXPECT_EQ(readFile(tool.code), expected);
        // A later failure is told again.
        engine.GF_FILTER[8] = 1;
        ASSERT_TRUE(QFile::remove(path(tool.code)));
        ASSERT_TRUE(QDir().mkdir(path(tool.code)));
        EditViewModule::OrganizeEdit(tool.view);
        EditViewModule::OrganizeEdit(EditViewModule::EditorView);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(messages, (QStringList{told, told}));
        ASSERT_TRUE(QDir().rmdir(path(tool.code)));
    }
}

// The editor may quit while a tool's view is shown: the quit writes what the
// user set there, and names the file among those not saved when it cannot.
TEST_F(ToolSettingsViewTest, TheQuitWritesTheSettingsOfAShownTool)
{
    StartUp::installQuitSteps(stores);
    Dialogs::hooks().confirm = [](const QString &) { return true; };
    for (const Tool &tool : tools) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::string(tool.name) + (fails ? " failing" : ""));
            freshStart();
            // The run's list as start-up makes it, with this start's engines.
            StartUp::listKeepers(stores);
            messages.clear();
            QuitState::current().QUITED = false;
            writeFile(tool.code, settingsFile('A'));
            EditViewModule::OrganizeEdit(tool.view);
            tool.engine().GF_BUTSET[3] = 1;
            if (fails) {
                ASSERT_TRUE(QFile::remove(path(tool.code)));
                ASSERT_TRUE(QDir().mkdir(path(tool.code)));
            }
            EXPECT_FALSE(Miscellenous::QuitApp());
            QCoreApplication::sendPostedEvents();
            if (fails) {
                ASSERT_EQ(messages.size(), 1);
                // A folder stands where the file was: no copy of it is kept.
                EXPECT_EQ(messages[0],
                          QStringLiteral("These files could not be saved, and there is no earlier "
                                         "copy of them:\n") +
                              GeneratParClass::fileName(tool.code));
                ASSERT_TRUE(QDir().rmdir(path(tool.code)));
            } else {
                EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
                QByteArray expected = settingsFile('A');
                expected[1003] = 1;
                EXPECT_EQ(readFile(tool.code), expected);
            }
        }
    }
    // The quit steps above are this test's own.
    AnyHook::clearAll("Miscellenous::");
}

} // namespace
