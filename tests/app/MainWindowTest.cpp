/*
 * Drives the editor's main window through menu items, key and window events and top bar clicks,
 * and checks texts, enabled and visible states, dialogs, saved files and MIDI traffic. The fixture
 * wires the program, starts the model, then puts recorders in place of the port layer, the SysEx
 * sender and the dialog hooks, before a test first asks for the window. A test sets the global
 * model (session, panel layout, edit mode), runs a command, then reads the recorders. Control
 * changes are read from the loopback layer and SysEx from its own hook, so the two are checked
 * apart.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/ui/ScreenPlace.h"
#include "base/ui/SingleWindow.h"
#include "common/TestOutput.h"
#include "editor/MenuTable.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/TopFrame.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelState.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ui/M_REC.h"
#include "widgets/ui/CwkBut.h"

namespace
{
// The main window over a fresh model, with the instrument's wire and every
// question recorded.
class MainWindowTest : public ::testing::Test
{
  protected:
    // One object for the whole test: SetUp and TearDown both hand this same one to joinFloors.
    Libraries libraries;
    void SetUp() override
    {
        // The wiring comes before the recorders, so a hook that it sets cannot replace one of
        // them.
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        // The menu captions and the page positions depend on the layout, so each test starts from
        // the horizontal one. Tests of the other layout set it themselves.
        PanelLayout::current().is_HOR = true;
        auto layer = std::make_unique<LoopbackPortLayer>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // From then on the port module owns the layer, and loop only looks at it.
        loop = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        loop->openOutput(0);
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sysex.append(m); };
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { messages.append(t); };
        // The answer is read when the question is asked, not when the hook is set, so a test can
        // change answerYes at any point.
        d.confirm = [this](const QString &t) {
            questions.append(t);
            return answerYes;
        };
    }
    void TearDown() override
    {
        // The windows go while the fixture is still whole, since the recording hooks point into
        // it. The next test then works on a new window, with no handlers or timers left from this
        // one.
        SingleWindows::destroyAll();
        CoreWiring::joinFloors(libraries);
    }
    // Channel messages on the wire (status, data 1, data 2), SysEx left out.
    QList<QByteArray> controllers() const
    {
        QList<QByteArray> out;
        // The upper half of the status byte is the kind of message, the lower half the channel.
        // 0xB2 & 0xF0 gives 0xB0, a control change, and is kept; 0xC2 gives 0xC0 and is left out.
        // The empty check comes first because at(0) needs a byte.
        for (const QByteArray &m : loop->sent)
            if (!m.isEmpty() && (quint8(m.at(0)) & 0xF0) == 0xB0)
                out.append(m);
        return out;
    }
    // The commands of the SysEx requests sent (byte 3 of each).
    QList<int> requests() const
    {
        QList<int> out;
        // Messages of four bytes or fewer are passed over, which also keeps at(3) in range. The
        // result can therefore be shorter than sysex.
        for (const QByteArray &m : sysex)
            if (m.size() > 4)
                out.append(quint8(m.at(3)));
        return out;
    }
    // The name must be one the window knows: the action is used without a null check.
    static QString text(const QString &name) { return EditX::instance().menuItem(name)->text(); }
    // This is the action's own visible flag, so it can be true while the window itself has not
    // been shown.
    static bool visible(const QString &name) { return EditX::instance().menuItem(name)->isVisible(); }

    // Not owned; valid while the layer installed in SetUp stays installed.
    LoopbackPortLayer *loop = nullptr;
    QList<QByteArray> sysex;
    QStringList messages;
    QStringList questions;
    // No by default, so a test has to opt in before a command gets a Yes.
    bool answerYes = false;
};
} // namespace

// Checks the table's totals first, then one group in depth: lookup by name and index, captions,
// menu order and shortcuts.
TEST_F(MainWindowTest, TheBarHoldsEveryItemOnceByNameAndTheGroupsByIndex)
{
    EditX &w = EditX::instance();
    QSet<QString> names;
    int items = 0;
    for (const MenuTable::Item &row : MenuTable::items()) {
        names.insert(QString::fromLatin1(row.name));
        // A row in a group stands for six actions under one name, told apart by index.
        items += row.group == MenuTable::Group::None ? 1 : 6;
    }
    // A name used twice would count once here and miss the total. With 96 rows, 116 items means 92
    // single ones and 4 groups: 92 + 4 * 6 = 116.
    EXPECT_EQ(names.size(), 96);
    EXPECT_EQ(items, 116);
    QSet<QAction *> group;
    for (int i = 0; i < 6; ++i) {
        QAction *a = w.menuItem(QStringLiteral("TransmitBankProgramBank"), i);
        ASSERT_NE(a, nullptr);
        // Asking twice must give the same action, so a lookup finds and does not create. The set
        // then shows that the six indexes give six different actions.
        EXPECT_EQ(a, w.menuItem(QStringLiteral("TransmitBankProgramBank"), i));
        EXPECT_EQ(a->property("Index").toLongLong(), i);
        group.insert(a);
    }
    EXPECT_EQ(group.size(), 6);
    // Indexes count from 0 and captions from 1, so index 2 is Program Bank 3.
    EXPECT_EQ(w.menuItem(QStringLiteral("TransmitBankProgramBank"), 2)->text(),
              QStringLiteral("Program Bank 3 RO-Za"));
    EXPECT_EQ(w.menuItem(QStringLiteral("LoadProgramBankTo"), 5)->text(),
              QStringLiteral("Program Bank USER"));
    // The six items stand in their submenu in Index order.
    const QList<QAction *> inMenu = w.Menus->menu(QStringLiteral("MIDITransmitProgramBank"))->actions();
    // Were both actions missing from the menu, indexOf would give -1 twice, and -1 is not -1 + 3,
    // so the check fails then too.
    EXPECT_EQ(inMenu.indexOf(w.menuItem(QStringLiteral("TransmitBankProgramBank"), 3)),
              inMenu.indexOf(w.menuItem(QStringLiteral("TransmitBankProgramBank"), 0)) + 3);
    // Shortcuts follow the platform: the command key is Ctrl here.
    EXPECT_EQ(w.menuItem(QStringLiteral("ProgramSaveSingleProgram"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(w.menuItem(QStringLiteral("FilePhantomBanks"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+Alt+L")));
    EXPECT_EQ(w.menuItem(QStringLiteral("ModeSPLIT"))->shortcut(), QKeySequence(QStringLiteral("F5")));
}

TEST_F(MainWindowTest, AGroupItemReachesItsHandlerWithItsIndex)
{
    EditX &w = EditX::instance();
    answerYes = false;
    // Index 3 is the fourth bank, DO-RE. Its name in the question shows that the handler got the
    // index of the item triggered and not that of the group's first.
    w.menuItem(QStringLiteral("TransmitBankProgramBank"), 3)->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.at(0).contains(QStringLiteral("DO-RE"))) << questions.at(0).toStdString();
}

TEST_F(MainWindowTest, CommandsWithoutTheirWindowAreDisabledNotSilent)
{
    EditX &w = EditX::instance();
    // The enabled states are brought up to date by hand before they are read.
    w.Menus->refreshEnabled();
    const QStringList waiting = w.commandsWaiting();
    for (const QString &name : waiting) {
        // A single item is looked up with -1. For a group the first of its six items stands for
        // the rest.
        QAction *a = w.menuItem(name, MenuTable::find(name)->group == MenuTable::Group::None ? -1 : 0);
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_FALSE(a->isEnabled()) << name.toStdString();
    }
    // One name known to wait and one known not to: without them the loop above would also pass on
    // an empty list.
    EXPECT_TRUE(waiting.contains(QStringLiteral("EditSearch")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("ModeSPLIT")));
    // A window built later registers its command and the item comes alive.
    bool ran = false;
    // Registering must enable the item by itself, as no refreshEnabled follows. A disabled QAction
    // ignores trigger(), so ran also shows that it was really enabled.
    w.setHandler(QStringLiteral("EditSearch"), [&ran](qint64) {
        ran = true;
        return true;
    });
    EXPECT_TRUE(w.menuItem(QStringLiteral("EditSearch"))->isEnabled());
    w.menuItem(QStringLiteral("EditSearch"))->trigger();
    EXPECT_TRUE(ran);
}

// "Save Program Bank" writes the chosen or the current bank's file, named
// after the bank; a bank with an empty place is refused by name.
TEST_F(MainWindowTest, SaveProgramBankWritesTheBankFileNamedAfterTheBank)
{
    QTemporaryDir dir;
    QStringList suggested;
    QString path = dir.filePath(QStringLiteral("bank.vaz8_bank"));
    Dialogs::Hooks &d = Dialogs::hooks();
    // The hook captures path by reference, so assigning path later changes the file that the next
    // save is given.
    d.saveFile = [&](const QString &, const QString &, const QString &name) {
        suggested << name;
        return path;
    };
    EditX &w = EditX::instance();
    w.menuItem(QStringLiteral("SaveProgramBankFrom"), 2)->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), File_Manager::Program_Bank_File(2));
    file.close();

    // The first save took its bank from the item's index, 2; this one has no index and takes the
    // session's current bank. Using 4 keeps the two apart in the suggested names.
    ProgramSession::current().Cur_SBn[0] = 4;
    path = dir.filePath(QStringLiteral("current.vaz8_bank"));
    EXPECT_TRUE(w.menuItem(QStringLiteral("SaveProgramBankCurrentBank"))->isEnabled());
    w.menuItem(QStringLiteral("SaveProgramBankCurrentBank"))->trigger();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(suggested,
              (QStringList{Declaration_Module::VAV_Bank_Name(2), Declaration_Module::VAV_Bank_Name(4)}));

    // Empty bytes for program 7 make bank 4 incomplete.
    BankEdits::setProgram(4, 7, QByteArray());
    path = dir.filePath(QStringLiteral("incomplete.vaz8_bank"));
    w.menuItem(QStringLiteral("SaveProgramBankCurrentBank"))->trigger();
    // The refusal must come before anything is written. The exact list below also shows that the
    // two good saves gave no message.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Program Bank not complete!")});
}

// Every stored program bank can be received from the instrument; only the
// six user banks can be written into it.
TEST_F(MainWindowTest, CurrentBankReceiveIsOfferedForEveryStoredBankTransmitForUserBanks)
{
    EditX &w = EditX::instance();
    struct Case {
        qint64 bank;
        bool receive, transmit;
    };
    // The banks sit at the edges of the ranges: 0 and 5 are the first and last that can be
    // transmitted, 6 to 19 can only be received, and 20 is the first that allows neither.
    for (const Case c :
         {Case{0, true, true}, Case{5, true, true}, Case{6, true, false}, Case{11, true, false},
          Case{12, true, false}, Case{19, true, false}, Case{20, false, false}}) {
        ProgramSession::current().Cur_SBn[0] = c.bank;
        // The current bank was set straight in the session, so the menus are updated by hand
        // before their states are read.
        w.ManageMenus();
        w.Menus->refreshEnabled();
        EXPECT_EQ(w.menuItem(QStringLiteral("ReceiveBankReceiveCurrentBank"))->isEnabled(), c.receive)
            << c.bank;
        EXPECT_EQ(w.menuItem(QStringLiteral("TransmitBankTransmitCurrentBank"))->isEnabled(), c.transmit)
            << c.bank;
        questions.clear();
        // Run by name and not through the action, which would do nothing while disabled: the
        // command itself must refuse. Bank 6 must raise no question even when called this way.
        w.runCommand(QStringLiteral("TransmitBankTransmitCurrentBank"));
        EXPECT_EQ(questions.size(), c.transmit ? 1 : 0) << c.bank;
        // The receive window asks the instrument for that very bank.
        sysex.clear();
        w.runCommand(QStringLiteral("ReceiveBankReceiveCurrentBank"));
        if (c.receive) {
            ASSERT_FALSE(sysex.isEmpty()) << c.bank;
            // Only the last message is compared, so others may go before it. It must ask for
            // program 0 of the bank.
            EXPECT_EQ(sysex.last(), SysexMessage::programRequest(int(c.bank), 0)) << c.bank;
        } else {
            EXPECT_TRUE(sysex.isEmpty()) << c.bank;
        }
        // Closed in each round, so the next bank opens the receive window again.
        M_REC::instance().close();
    }
}

// Each row puts the model in one state and reads the captions and visibility that follow. The
// layer picks the program named: 0 the whole, 1 LOWER, 2 UPPER.
TEST_F(MainWindowTest, MenuTextsAndStatesFollowTheEditMode)
{
    EditX &w = EditX::instance();
    struct Case {
        qint64 mode, layer, stackBank;
        bool horizontal;
        const char *paste, *write, *save, *param2, *receiveStack;
        bool programBanks, stackItems;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0, true, "Paste Program", "Write Program", "Save Single Program", "Envelopes", nullptr, true, false},
        {0, 0, 0, false, "Paste Program", "Write Program", "Save Single Program", "Filter/Mixer", nullptr, true, false},
        {1, 1, 0, true, "Paste LOWER Program", "Write LOWER Program", "Save LOWER Program", "LFO 2", nullptr, true, false},
        {1, 0, 1, true, "Paste SPLIT", "Write SPLIT+", "Save Single SPLIT+ Program", "LFO 2", "Receive Split+  Bank", false, true},
        {2, 2, 1, true, "Paste UPPER Program", "Write DOUBLE +", "Save Single DOUBLE +", "LFO 2", nullptr, true, false},
        {2, 0, 2, true, "Paste DOUBLE", "Write DOUBLE", "Save Single DOUBLE Program", "LFO 2", "Receive Binaural  Bank", false, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The layout is set first, because the mode and layer changes after it are what bring the
        // captions up to date; nothing is refreshed by hand.
        PanelLayout::current().is_HOR = c.horizontal;
        VAV_Mode_Module::Change_Edit_SD(c.mode, false);
        newStackModule::set_STK_B(c.stackBank);
        VAV_Mode_Module::Change_Edit_LU(c.layer, false);
        const std::string at = "mode " + std::to_string(c.mode) + " layer " + std::to_string(c.layer);
        EXPECT_EQ(text(QStringLiteral("EditPasteProgram")), QLatin1String(c.paste)) << at;
        EXPECT_EQ(text(QStringLiteral("EditWriteProgram")), QLatin1String(c.write)) << at;
        EXPECT_EQ(text(QStringLiteral("ProgramSaveSingleProgram")), QLatin1String(c.save)) << at;
        EXPECT_EQ(text(QStringLiteral("Parameters2")), QLatin1String(c.param2)) << at;
        // A null caption means the stack item is hidden in that state, so its text is not checked.
        if (c.receiveStack) {
            EXPECT_EQ(text(QStringLiteral("MIDIReceiveBankStackBank")), QLatin1String(c.receiveStack)) << at;
        }
        EXPECT_EQ(visible(QStringLiteral("MIDIReceiveProgramBank")), c.programBanks) << at;
        EXPECT_EQ(visible(QStringLiteral("MIDITransmitCurrentProgram")), c.programBanks) << at;
        EXPECT_EQ(visible(QStringLiteral("MIDIReceiveBankStackBank")), c.stackItems) << at;
    }
    // The item is the same object after all those retitlings.
    EXPECT_EQ(w.menuItem(QStringLiteral("EditPasteProgram")),
              w.Menus->item(QStringLiteral("EditPasteProgram")));
    // The current-bank captions follow a program selection.
    VAV_Mode_Module::Change_Edit_SD(0, false);
    // Bank 3 counted from 0 appears in the caption as Program Bank 4.
    MIDI_Module::Select_VoiceBankProgram(0, 3, 5, false, false);
    EXPECT_EQ(text(QStringLiteral("ReceiveBankReceiveCurrentBank")),
              QStringLiteral("Receive Program Bank 4 DO-RE"));
}

// The four Parameters items are triggered in order and the positions they ask for are compared as
// one list, so a missing or extra scroll fails too.
TEST_F(MainWindowTest, TheParametersPagesScrollByModeAndLayout)
{
    EditX &w = EditX::instance();
    QList<qint64> positions;
    // The recorder goes in before refreshEnabled, so that the items are judged with the service
    // present. A disabled item would ignore trigger() and leave the list empty.
    w.services.setEditLeft = [&positions](qint64 p) { positions.append(p); };
    w.Menus->refreshEnabled();
    struct Case {
        qint64 mode, layer;
        bool horizontal;
        QList<qint64> expected;
    };
    // With one program, or one layer of a split, the horizontal pages start at 0, 3, 6 and 8. With
    // the whole split the same four items go to 0, 1, 2 and 3.
    const Case cases[] = {{0, 0, true, {0, 3, 6, 8}},
                          {0, 0, false, {0, 3, 4, 5}},
                          {1, 0, true, {0, 1, 2, 3}},
                          {1, 2, true, {0, 3, 6, 8}}};
    for (const Case &c : cases) {
        PanelLayout::current().is_HOR = c.horizontal;
        VAV_Mode_Module::Change_Edit_SD(c.mode, false);
        VAV_Mode_Module::Change_Edit_LU(c.layer, false);
        // Cleared after the mode and layer changes, so a scroll made by those does not count as a
        // page's.
        positions.clear();
        for (int page = 0; page < 4; ++page)
            w.menuItem(QStringLiteral("Parameters%1").arg(page))->trigger();
        EXPECT_EQ(positions, c.expected) << c.mode << " " << c.layer;
    }
}

TEST_F(MainWindowTest, KeysEndInTheKeyActionAndEscapeLeavesFullScreen)
{
    EditX &w = EditX::instance();
    QStringList played;
    w.services.playKey = [&played](const QString &k) { played.append(k); };
    EXPECT_TRUE(w.KeyAction(QStringLiteral("a")));
    // A control character is taken, as the true shows, but not played: only "a" reaches playKey.
    EXPECT_TRUE(w.KeyAction(QString(QChar(1))));
    EXPECT_EQ(played, QStringList{QStringLiteral("a")});
    // The window must be shown first: isVisible() on the menu bar is false while its window is
    // hidden, whatever the full screen state.
    w.show();
    w.runCommand(QStringLiteral("DisplayFullScreen"));
    EXPECT_TRUE(w.isFullScreen());
    EXPECT_FALSE(w.menuBar()->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // sendEvent delivers at once, so the accepted flag and the new state can be read on the next
    // lines.
    QApplication::sendEvent(&w, &esc);
    EXPECT_TRUE(esc.isAccepted());
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_TRUE(w.menuBar()->isVisible());
    // The menu item twice is the same round trip.
    w.runCommand(QStringLiteral("DisplayFullScreen"));
    w.runCommand(QStringLiteral("DisplayFullScreen"));
    EXPECT_FALSE(w.isFullScreen());
    EXPECT_TRUE(w.menuBar()->isVisible());
    // Still only the "a" from before: Escape left full screen without being played as a key.
    EXPECT_EQ(played.size(), 1);
}

TEST_F(MainWindowTest, OpeningSwitchesToNormalAsksForTheGlobalsAndArmsTheSplash)
{
    EditX &w = EditX::instance();
    w.Event_Open();
    // Normal mode goes out as CC 119 = 0, then CC 95 = 0.
    const QList<QByteArray> cc = controllers();
    // Stops the test here if too few messages came, since the next lines index the first two.
    ASSERT_GE(cc.size(), 2);
    EXPECT_EQ(quint8(cc.at(0).at(1)), 119);
    EXPECT_EQ(quint8(cc.at(1).at(1)), 95);
    // Exactly one SysEx request, with the same command byte that globalRequest() carries in a
    // later test.
    EXPECT_EQ(requests(), QList<int>{0x0E});
    EXPECT_TRUE(w.TimerIntr.isActive());
    EXPECT_FALSE(w.Timer1.isActive());
    EXPECT_FALSE(w.DSPL->MODE_RESET->isVisible());
    EXPECT_FALSE(w.DSPL->MODE_LOWER->isVisible());
    // isVisible() needs the window itself to be shown, so this also proves that opening shows it.
    EXPECT_TRUE(w.DSPL->MODE_SPLIT->isVisible());
    EXPECT_FALSE(w.DSPL->MODE_SPLIT->Value);
    EXPECT_EQ(text(QStringLiteral("Parameters0")), QStringLiteral("Master"));
    EXPECT_EQ(w.DSPL->height(), 62);
    EXPECT_GE(w.minimumWidth(), 380);
    EXPECT_EQ(w.maximumSize(), QSize(6000, 3000));
    // Stopped by hand so that it cannot fire if events are processed after the checks.
    w.TimerIntr.stop();
}

// The window opens centred across the screen, at the top of its area, with
// its frame (its title bar with it, where the window manager draws one)
// inside, so the window can be taken and moved: the one owner of where
// windows open, which the start makes, keeps the window's place and brings
// it inside.
TEST_F(MainWindowTest, TheWindowOpensCentredAcrossTheScreenWithItsFrameInside)
{
    // Made before the window and kept to the end of the test, so it is there when the window
    // opens.
    const ScreenPlace::Owner owner;
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EditX &w = EditX::instance();
    w.Event_Open();
    // Lets the show and move events run, so the frame is read where the window ended up.
    QApplication::processEvents();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(avail.contains(frame));
    // Centred to within the frame's borders, which the window manager adds.
    EXPECT_LE(std::abs(frame.center().x() - avail.center().x()), frame.width() - w.width());
    EXPECT_LE(frame.top() - avail.top(), 60) << "a title bar's height at most below the top";
    w.TimerIntr.stop();
}

TEST_F(MainWindowTest, OnlyLaterActivationsReRequestTheEditBuffer)
{
    EditX &w = EditX::instance();
    // The bank view can be built; the editor is shown.
    QWidget bankPanel;
    EditViewModule::registerView(EditViewModule::BankView, &bankPanel);
    // The first activation belongs to opening and must arm nothing; the second is a return to the
    // window and starts Timer1.
    w.Event_Activate();
    EXPECT_FALSE(w.Timer1.isActive());
    EXPECT_FALSE(w.Blocked);
    w.Event_Activate();
    EXPECT_TRUE(w.Timer1.isActive());
    // The timer is stopped and its action called directly, so the test need not wait for it. One
    // request in the list then shows that the activations sent none themselves.
    w.Timer1.stop();
    w.Timer1_Action();
    EXPECT_EQ(requests(), QList<int>{0x06});
    // With the bank browser shown nothing is asked.
    EditViews::current().Display_Type = EditViewModule::BankView;
    w.Timer1_Action();
    // The count stays at the one request made before the view changed.
    EXPECT_EQ(requests().size(), 1);
}

// A No must hold back one automatic request and nothing else, so the test tries an activation, a
// direct request and a second activation in that order.
TEST_F(MainWindowTest, NoToTheExitQuestionDropsOnlyTheReactivationsRequest)
{
    EditX &w = EditX::instance();
    w.Event_Activate(); // the first, after opening
    answerYes = false;
    // True means the close is cancelled and the window stays.
    EXPECT_TRUE(w.Event_CancelClose());
    EXPECT_EQ(questions, QStringList{QStringLiteral("Are you sure you want to exit?")});
    // Closing the question brings the window back: that activation asks nothing.
    w.Event_Activate();
    EXPECT_FALSE(w.Timer1.isActive());
    // A request made now from anywhere still goes out.
    ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
    // This list is also empty of any request from the activation just before.
    EXPECT_EQ(requests(), QList<int>{0x0E});
    // And the next return to the window re-reads the edit buffer again.
    w.Event_Activate();
    // The suppression is used up by one activation; this one arms the timer as usual.
    EXPECT_TRUE(w.Timer1.isActive());
    w.Timer1.stop();
    // Asking again asks again.
    EXPECT_TRUE(w.Event_CancelClose());
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(MainWindowTest, TheTopBarShowsTheModeTheOnLineStateAndTakesModeClicks)
{
    EditX &w = EditX::instance();
    TopFrame &bar = *w.DSPL;
    // The button's handler is called directly, so no mouse event or shown window is needed.
    bar.MODE_SPLIT->Clicked();
    EXPECT_TRUE(VAV_Mode_Module::is_SPLIT());
    EXPECT_TRUE(bar.MODE_SPLIT->Value);
    // isVisibleTo the bar asks whether the button would show if the bar did. isVisible() would be
    // false here, as this test does not show the window.
    EXPECT_TRUE(bar.MODE_RESET->isVisibleTo(&bar));
    EXPECT_TRUE(bar.MODE_LOWER->isVisibleTo(&bar));
    bar.MODE_UPPER->Clicked();
    // Choosing one layer releases the other, and the menu captions follow the same click.
    EXPECT_TRUE(bar.MODE_UPPER->Value);
    EXPECT_FALSE(bar.MODE_LOWER->Value);
    EXPECT_EQ(text(QStringLiteral("EditCopyProgram")), QStringLiteral("Copy UPPER Program"));
    bar.MODE_RESET->Clicked();
    EXPECT_FALSE(VAV_Mode_Module::EDIT_B());
    EXPECT_FALSE(bar.MODE_RESET->isVisibleTo(&bar));
    EXPECT_FALSE(bar.MODE_UPPER->isVisibleTo(&bar));
    // The label starts with a space in it and Set_OnOffLine writes a hyphen, so the last check
    // cannot pass on the starting text.
    EXPECT_EQ(bar.is_on_line->text(), QStringLiteral("OFF LINE"));
    ZUR_MIDI_Module::Set_OnOffLine(true);
    EXPECT_EQ(bar.is_on_line->text(), QStringLiteral("ON-LINE"));
    ZUR_MIDI_Module::Set_OnOffLine(false);
    EXPECT_EQ(bar.is_on_line->text(), QStringLiteral("OFF-LINE"));
}

TEST_F(MainWindowTest, AReceivedBankOutsideTheTablesIsIgnored)
{
    // The starting bank 2 and program 9 differ from what is received, so a partly applied
    // selection would show.
    ProgramSession::current().Cur_SBn[0] = 2;
    ProgramSession::current().Cur_SPr[0] = 9;
    for (const qint64 bank : {-1, 40, 127}) {
        MidiSession::current().input.recBank = bank;
        // The program number is an ordinary one, which leaves the bank as the reason to ignore the
        // message.
        MidiSession::current().input.recProg = 3;
        // The timer's action is called directly, as if the wait after the received bank had ended.
        MIDI_Module::BankProgTimer_Action();
        EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2) << bank;
        EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 9) << bank;
    }
    VAV_Mode_Module::Change_Edit_SD(1, false);
    // The stack bank is remembered and not assumed, so the test holds whichever one split mode
    // starts with.
    const qint64 stackBank = newStackModule::cur_STK_B();
    MidiSession::current().input.recBank = 40;
    MIDI_Module::BankStackTimer_Action();
    EXPECT_EQ(newStackModule::cur_STK_B(), stackBank);
}
