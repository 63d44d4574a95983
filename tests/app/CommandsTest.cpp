#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "base/ui/SingleWindow.h"
#include "common/PanelFaces.h"
#include "common/WiredEditor.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/ModPop.h"
#include "editor/ui/TopFrame.h"
#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModuleNew.h"
#include "model/VAV_Mode_Module.h"
#include "setup/ui/GlbWarning.h"
#include "sysex/SysexHooks.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"

namespace
{

// The running editor's main window with its panels and views, as main()
// wires it, with the SysEx messages it sends caught.
class CommandsTest : public ::testing::Test, protected WiredEditor
{
  protected:
    void SetUp() override
    {
        // Leaving the generator or morpher view writes its settings file.
        startWiredEditor(prefsRoot.path());
        makePanelFaces();
        EditorWiring::hostPanels(libraries);
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        // The instrument's output is open; messages are recorded, never shown.
        auto layer = std::make_unique<LoopbackPortLayer>();
        loop = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        loop->openOutput(0);
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &text) { messages << text; };
        // Leaving the global view would remind of its settings in a modal box.
        GlbWarning::GlbNoShow = true;
        EditX &w = EditX::instance();
        w.resize(1400, 800);
        w.show();
        EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    }
    void TearDown() override
    {
        GlbWarning::GlbNoShow = false;
        Wiring::tearDown(libraries);
    }
    // The commands (byte 3) of the SysEx messages sent.
    QList<int> commands() const
    {
        QList<int> out;
        for (const QByteArray &m : sent)
            if (m.size() > 4)
                out << quint8(m.at(3));
        return out;
    }
    // Panels of their own for the views that show empty stand-ins today.
    static void builtViews()
    {
        QWidget *face = EditX::instance().centralWidget();
        for (const qint64 view : {EditViewModule::MorpherView, EditViewModule::GeneratorView})
            EditViewModule::registerView(view, new QWidget(face));
    }
    QTemporaryDir prefsRoot;
    QList<QByteArray> sent;
    LoopbackPortLayer *loop = nullptr;
    QStringList messages;
};

// The named commands switch the main views, ask for and send the edit
// program; letter case does not count.
TEST_F(CommandsTest, NamedCommandsSwitchViewsAndReachTheInstrument)
{
    // The views as their subsystems will build them.
    builtViews();
    struct Case {
        const char *name;
        qint64 view;
    } views[] = {{"Banks", EditViewModule::BankView},         {"voice", EditViewModule::EditorView},
                 {"GLOBAL", EditViewModule::GlobalView},      {"Morpher", EditViewModule::MorpherView},
                 {"Genetics", EditViewModule::GeneratorView}, {"Voice", EditViewModule::EditorView}};
    for (const Case &c : views) {
        EXPECT_TRUE(ModPop::EditorsListMenu(libraries, QLatin1String(c.name))) << c.name;
        EXPECT_EQ(EditViews::current().Display_Type, c.view) << c.name;
    }
    // "Voice" only brings the editor back; it does not rebuild a shown editor.
    EditViews::current().Display_Type = EditViewModule::EditorView;
    EXPECT_TRUE(ModPop::EditorsListMenu(libraries, QStringLiteral("Voice")));

    sent.clear();
    EXPECT_TRUE(ModPop::EditorsListMenu(libraries, QStringLiteral("Receive")));
    EXPECT_EQ(commands(), QList<int>{0x06});
    sent.clear();
    EXPECT_TRUE(ModPop::EditorsListMenu(libraries, QStringLiteral("Send")));
    EXPECT_EQ(commands(), QList<int>{0x03});

    // Without the instrument's output nothing can go: the user is told at once.
    loop->closeOutput();
    sent.clear();
    for (const char *name : {"Receive", "Send"}) {
        messages.clear();
        EXPECT_TRUE(ModPop::EditorsListMenu(libraries, QLatin1String(name))) << name;
        EXPECT_EQ(messages, QStringList{QStringLiteral("Check connection.")}) << name;
    }
    EXPECT_TRUE(sent.isEmpty());

    // Nothing and no command.
    sent.clear();
    EXPECT_TRUE(ModPop::EditorsListMenu(libraries, QStringLiteral("Controls")));
    EXPECT_FALSE(ModPop::EditorsListMenu(libraries, QStringLiteral("Nonsense")));
    EXPECT_TRUE(sent.isEmpty());
}

// A snapshot is taken of the layer in use in the normal mode only.
TEST_F(CommandsTest, SnapshotCommandTakesTheEditProgramInTheNormalModeOnly)
{
    EXPECT_TRUE(ModPop::EditorsListMenu(libraries, QStringLiteral("Snap")));
    EXPECT_EQ(libraries.SnapPrgCount, 1);
    VAV_Mode_Module::Change_Edit_SD(1, false);
    EXPECT_TRUE(ModPop::AccessPRO(libraries, 800));
    EXPECT_EQ(libraries.SnapPrgCount, 1);
}

// The commands whose windows are not built do nothing, say so in the log,
// and their menu items stay disabled; the others are offered. A main view
// whose panel is still the empty stand-in waits as a window does, and the
// views a whole stack refuses are not offered while one is edited.
TEST_F(CommandsTest, CommandsWaitingForTheirWindowsAreNotOffered)
{
    EditX &window = EditX::instance();
    // The sound generator's and the morpher's panels are built into the window.
    for (const char *item : {"OptionsProgramGenetics", "OptionsMorpher"})
        EXPECT_TRUE(window.commandAvailable(QLatin1String(item))) << item;
    for (const char *name : {"Morpher", "Genetics"})
        EXPECT_FALSE(Wiring::waitingForWindows().contains(QStringLiteral("command \"%1\"").arg(name)))
            << name;
    // The bank browser is built: offered from the start, in the menu and on BANKS.
    EXPECT_TRUE(window.commandAvailable(QStringLiteral("FileProgramBanks")));
    window.DSPL->showEditMode();
    EXPECT_TRUE(window.DSPL->BUTB->isEnabled());
    EXPECT_FALSE(Wiring::waitingForWindows().contains(QStringLiteral("command \"Banks\"")));
    builtViews();
    EXPECT_TRUE(window.commandAvailable(QStringLiteral("OptionsMorpher")));
    VAV_Mode_Module::Change_Edit_SD(1, false);
    EXPECT_FALSE(window.commandAvailable(QStringLiteral("OptionsMorpher")));
    EXPECT_FALSE(window.DSPL->BUTB->isEnabled());
    VAV_Mode_Module::Change_Edit_SD(0, false);

    EXPECT_FALSE(ModPop::AccessPRO(libraries, 777));
    EditX &w = EditX::instance();
    struct Case {
        const char *item;
        bool offered;
    } cases[] = {{"OptionsVPiano", true},
                 {"OptionsXYPad", true},
                 {"SoundGeneratorsPatchMaker", true},
                 {"FilePhantomBanks", true},
                 {"FileVAZ8BankManagerLibrarian", true},
                 {"MIDIReceiveCurrentProgram", true},
                 {"MIDITransmitCurrentProgram", true},
                 {"OptionsMorpher", true},
                 {"OptionsProgramGenetics", true}};
    for (const Case &c : cases)
        EXPECT_EQ(w.commandAvailable(QLatin1String(c.item)), c.offered) << c.item;
    const QStringList waiting = Wiring::waitingForWindows();
    EXPECT_FALSE(waiting.contains(QStringLiteral("command \"Pad\"")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("EditX menu OptionsXYPad")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("EditX menu OptionsVPiano")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("EditX menu MIDIReceiveCurrentProgram")));
}

// The top bar's bank and global buttons pass their command numbers on: the
// bank button toggles between the bank browser and the editor.
TEST_F(CommandsTest, TopBarButtonsSwitchTheMainViews)
{
    builtViews();
    TopFrame &bar = *EditX::instance().DSPL;
    bar.BUTB->Clicked();
    EXPECT_EQ(EditViews::current().Display_Type, EditViewModule::BankView);
    EXPECT_EQ(bar.BUTB->Caption, QStringLiteral("VOICE"));
    bar.BUTB->Clicked();
    EXPECT_EQ(EditViews::current().Display_Type, EditViewModule::EditorView);
    EXPECT_EQ(bar.BUTB->Caption, QStringLiteral("BANKS"));
    bar.BUTG->Clicked();
    EXPECT_EQ(EditViews::current().Display_Type, EditViewModule::GlobalView);
    // The arrangement codes of drawn buttons reach the editor area too.
    ModuleNew::SendCommandMessage(0, 1000, 0, 0);
    EXPECT_EQ(EditViews::current().Display_Type, EditViewModule::EditorView);
}

} // namespace
