#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/PanelFaces.h"
#include "common/WiredEditor.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/MenuEdit.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "setup/ui/GlbWarning.h"
#include "stacks/PATCH_Class.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"

namespace
{

// The running editor's main window, wired as main() wires it, with the SysEx
// messages it sends and every message box and file dialog recorded.
class EditMenuTest : public ::testing::Test, protected WiredEditor
{
  protected:
    void SetUp() override
    {
        startWiredEditor(prefsRoot.path());
        makePanelFaces();
        EditorWiring::hostPanels(libraries);
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        GlbWarning::GlbNoShow = true;
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { messages << t; };
        d.confirm = [this](const QString &t) {
            messages << t;
            return false;
        };
        d.saveFile = [this](const QString &title, const QString &, const QString &) {
            fileDialogs << title;
            return QString();
        };
        d.openFile = [this](const QString &title, const QString &) {
            fileDialogs << title;
            return QString();
        };
        EditX &w = EditX::instance();
        w.resize(1400, 800);
        w.show();
        EditViewModule::OrganizeEdit(2);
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
    // Chooses an item as the user does, through its action.
    static bool choose(const char *name)
    {
        EditX &w = EditX::instance();
        w.Menus->refreshEnabled();
        QAction *a = w.menuItem(QLatin1String(name));
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    // What the events just handled left to run afterwards.
    static void settle() { QApplication::processEvents(); }

    QTemporaryDir prefsRoot;
    QList<QByteArray> sent;
    QStringList messages;
    QStringList fileDialogs;
};

} // namespace

// While a stack itself is edited, Copy asks the instrument for its stack edit
// buffer into the stack copy buffer and Paste makes the copied stack the edit
// stack and sends it; a paste from an empty copy buffer says so.
TEST_F(EditMenuTest, CopyAndPasteTakeTheWholeStackWhileAStackIsEdited)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    ASSERT_TRUE(VAV_Mode_Module::is_STACK());
    Library_StackClass &lib = *libraries.SLIB;
    lib.COPY_COUNT = 0;
    sent.clear();

    ASSERT_TRUE(choose("EditPasteProgram"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Nothing to paste!")});
    EXPECT_TRUE(sent.isEmpty());

    ASSERT_TRUE(choose("EditCopyProgram"));
    EXPECT_EQ(commands(), QList<int>{SysexMessage::StackEditRequest});
    EXPECT_TRUE(ZUR_MIDI_Module::waitingForDump());
    STK_Program stack(0);
    stack.SetNameA(QStringLiteral("Copied Split"));
    Rec_Midi_Module::MIDIExclRec(SysexMessage::stackEditDump(stack.Data));
    ASSERT_EQ(lib.COPY_COUNT, 1);
    EXPECT_EQ(lib.sCOPY[0].get_Patch_Name().trimmed(), QStringLiteral("Copied Split"));

    BankEdits::StackEditBuffer(0).SetNameA(QStringLiteral("Something Else"));
    sent.clear();
    ASSERT_TRUE(choose("EditPasteProgram"));
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->trimName(), QStringLiteral("Copied Split"));
    ASSERT_EQ(commands(), QList<int>{SysexMessage::StackEditDump});
}

// Save Single Program is offered in every mode. It asks for the edit buffer
// (the stack's while a stack is edited) and offers the arriving dump for a
// file; when nothing arrives the time-out says so and drops the request, so
// that a later, unrelated dump opens no save dialog.
TEST_F(EditMenuTest, SaveSingleProgramAsksForTheEditBufferAndGivesUpAfterItsTimeOut)
{
    ASSERT_TRUE(choose("ProgramSaveSingleProgram"));
    EXPECT_EQ(commands(), QList<int>{SysexMessage::ProgramEditRequest});
    Rec_Midi_Module::MIDIExclRec(
        SysexMessage::programEditDump(ProgramSession::current().programEdit(0)->Data));
    // The dialog opens once the MIDI input has been handled, not inside it.
    EXPECT_TRUE(fileDialogs.isEmpty());
    settle();
    EXPECT_EQ(fileDialogs, QStringList{QStringLiteral("Save VA-Z8 Program")});

    VAV_Mode_Module::Change_Edit_SD(1, false);
    sent.clear();
    fileDialogs.clear();
    ASSERT_TRUE(choose("ProgramSaveSingleProgram"));
    EXPECT_EQ(commands(), QList<int>{SysexMessage::StackEditRequest});
    ASSERT_TRUE(ZUR_MIDI_Module::waitingForDump());
    ZUR_MIDI_Module::TimerED_Action();
    settle();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Check connection.")});
    // The layer's own program arrives later, asked for by something else.
    VAV_Mode_Module::Change_Edit_LU(1, false);
    Rec_Midi_Module::MIDIExclRec(
        SysexMessage::programEditDump(ProgramSession::current().programEdit(0)->Data));
    Rec_Midi_Module::MIDIExclRec(SysexMessage::stackEditDump(ProgramSession::current().stackEdit(0)->Data));
    settle();
    EXPECT_TRUE(fileDialogs.isEmpty());
}

// Snapshots live for the run: as wired, the quit's question counts those the
// user took and did not save, and a No keeps the editor and the list.
TEST_F(EditMenuTest, QuittingWithSnapshotsNotSavedSaysHowManyWillBeLost)
{
    ASSERT_FALSE(VAV_Mode_Module::is_STACK());
    EditX &w = EditX::instance();
    w.runCommand("SnapShotAddSnapshot");
    w.runCommand("SnapShotAddSnapshot");
    ASSERT_EQ(libraries.SnapPrgCount, 2);
    messages.clear();
    w.menuItem("FileQuit")->trigger();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("2 snapshots not saved with Save Programs will be lost.\n\n"
                                         "Are you sure you want to exit?")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(libraries.SnapPrgCount, 2);
}
