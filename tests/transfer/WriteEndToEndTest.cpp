#include "MainWindowOverJack.h"
#include "WireMark.h"
#include "common/BankEdits.h"

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "editor/ui/EditX.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/MainWindowWiring.h"
#include "library/Libraries.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "stacks/PATCH_Class.h"
#include "sysex/DumpWait.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/M_GrpTRN.h"
#include "transfer/ui/M_UP.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/WinPatchSend.h"
#include "transfer/ui/WinSend.h"
#include "transfer/ui/WinStackSend.h"
#include "transfer/ui/writePRG.h"
#include "widgets/ui/LedCheckClassStack.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <limits>
#include <memory>

// The editor's write windows over its real port layer, against the simulated
// instrument on a private JACK server.
class WriteEndToEnd : public MainWindowOverJack
{
  protected:
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        if (!startMainWindow())
            return;
        SysexWindows::install(phantoms);
        Dialogs::hooks().message = [this](const QString &t) { boxes << t; };
        ASSERT_NO_FATAL_FAILURE(connectInstrument());
    }

    void TearDown() override
    {
        writePRG::destroyInstance();
        WinSend::destroyInstance();
        WinPatchSend::destroyInstance();
        M_UP::destroyInstance();
        WinStackSend::destroyInstance();
        M_GrpTRN::destroyInstance();
        ProgramSession::current().STACK_SD = 0;
        disconnectInstrument();
        EditX::destroyInstance();
        CoreWiring::joinFloors(libraries);
    }

    QStringList boxes;
};

// Write Program (Ctrl+W) fetches the instrument's edit buffer, opens the
// dialog on it, and OK stores it, renamed, into the chosen slot: the
// instrument's bytes for that slot equal the edit buffer and the editor's
// copy of the slot.
TEST_F(WriteEndToEnd, WriteProgramStoresTheEditBufferIntoTheChosenSlotOfTheInstrument)
{
    window->runCommand(QStringLiteral("EditWriteProgram"));
    // The answer crosses a real server: the editor's 2 s wait for it is the
    // test's to end, not a race against a busy machine.
    ASSERT_TRUE(ZUR_MIDI_Module::waitingForDump());
    SysexSession::current().dumpWait->timeout().start(std::numeric_limits<int>::max());
    ASSERT_TRUE(QTest::qWaitFor([] { return writePRG::exists() && writePRG::made().isVisible(); }, 5000));
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
    auto edit = ProgramSession::current().programEdit(0);
    ASSERT_EQ(edit->Data, sim->editProgram[0]);

    writePRG &dialog = writePRG::made();
    dialog.WriteProg->sper->setText(QStringLiteral("E2E WRITE"));
    dialog.WriteProg->Combo_BNK->selectRow(3);
    dialog.WriteProg->Combo_PRG->selectRow(45);
    ASSERT_NE(sim->programs[3][45], edit->Data);
    QTest::mouseClick(dialog.oks, Qt::LeftButton);

    edit = ProgramSession::current().programEdit(0);
    EXPECT_EQ(edit->trimName(), QStringLiteral("E2E WRITE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[3][45] == edit->Data; }, 5000));
    EXPECT_EQ(ProgramSession::current().programBanks()[3][45]->Data, sim->programs[3][45]);
    // The instrument has the slot selected as well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == edit->Data; }, 5000));
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 3);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 45);
}

// The same while the start's splash shows, as a new user presses Write
// before it has gone: the instrument's answer crosses the server and is
// taken, the dialog opens on the instrument's edit buffer, nothing is told.
TEST_F(WriteEndToEnd, WriteProgramWhileTheSplashShowsOpensOnTheInstrumentsEditBuffer)
{
    // The splash as the start shows it, kept up by the test.
    window->IntroPanel->ShowIntro(window->centralWidget()->width(), window->centralWidget()->height());
    window->IntroPanel->TimerStart.stop();
    ASSERT_NE(ProgramSession::current().programEdit(0)->Data, sim->editProgram[0]);
    window->runCommand(QStringLiteral("EditWriteProgram"));
    ASSERT_TRUE(ZUR_MIDI_Module::waitingForDump());
    SysexSession::current().dumpWait->timeout().start(std::numeric_limits<int>::max());
    ASSERT_TRUE(QTest::qWaitFor([] { return writePRG::exists() && writePRG::made().isVisible(); }, 5000));
    EXPECT_TRUE(window->IntroPanel->AboutOn);
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, sim->editProgram[0]);
    EXPECT_EQ(writePRG::made().WriteProg->sper->text(), ProgramSession::current().programEdit(0)->trimName());
    window->IntroPanel->HideMe();
}

namespace
{

QList<QByteArray> newPrograms(int count)
{
    QList<QByteArray> out;
    for (int k = 0; k < count; ++k) {
        QByteArray image(VAV_Program::ImageSize, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char((i * 31 + k * 7) & 0xFF);
        image.replace(102, 20, QByteArray("Queued " + QByteArray::number(k)).leftJustified(20, ' '));
        out << image;
    }
    return out;
}

} // namespace

// Programs written through the queue reach the instrument paced: its bank
// equals the editor's bank for every slot written, and the slots around
// them keep what they had.
TEST_F(WriteEndToEnd, TheWriteQueueStoresItsProgramsInTheInstrumentsBank)
{
    SysexSession::current().TimerSpoolPeriod = 20;
    const QByteArray before = sim->programs[2][13];
    const QList<QByteArray> programs = newPrograms(3);
    ASSERT_TRUE(WinSend::writePrograms(2, {10, 11, 12}, programs, QStringLiteral("Write/Replace Programs: "),
                                       QStringLiteral("here in the Bank?")));
    QTest::mouseClick(WinSend::instance().PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinSend::exists(); }, 5000));
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[2][10 + k] == programs.at(k); }, 5000)) << k;
        EXPECT_EQ(ProgramSession::current().programBanks()[2][10 + k]->Data, sim->programs[2][10 + k]);
    }
    EXPECT_EQ(sim->programs[2][13], before);
}

// A send stopped after its first program leaves the editor's bank as the
// instrument has it: the program sent in both, the others as they were.
TEST_F(WriteEndToEnd, AStoppedWriteQueueLeavesEditorAndInstrumentAlike)
{
    SysexSession::current().TimerSpoolPeriod = 1000;
    const QList<QByteArray> programs = newPrograms(3);
    const QByteArray oldSecond = sim->programs[4][41];
    const QByteArray oldThird = sim->programs[4][42];
    const QByteArray editorSecond = ProgramSession::current().programBanks()[4][41]->Data;
    ASSERT_TRUE(WinSend::writePrograms(4, {40, 41, 42}, programs, QStringLiteral("Write/Replace Programs: "),
                                       QStringLiteral("here in the Bank?")));
    WinSend &window = WinSend::instance();
    const qsizetype heard = sim->sysexIn.size();
    QTest::mouseClick(window.PushOK, Qt::LeftButton);
    QTest::mouseClick(window.PushCAN, Qt::LeftButton);
    // Stopped, the box has nothing left armed to send the others later; all
    // it sent has reached the instrument once a mark sent after it has.
    EXPECT_FALSE(window.queue()->running());
    EXPECT_TRUE(window.idle());
    ASSERT_TRUE(editorOutputReached(*sim));
    qsizetype stores = 0;
    for (const QByteArray &m : takenSince(*sim, heard))
        stores += m.size() == SysexMessage::ProgramDumpLength;
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(sim->programs[4][40], programs.at(0));
    EXPECT_EQ(sim->programs[4][41], oldSecond);
    EXPECT_EQ(sim->programs[4][42], oldThird);
    EXPECT_EQ(ProgramSession::current().programBanks()[4][41]->Data, editorSecond);
    EXPECT_EQ(ProgramSession::current().programBanks()[4][40]->Data, sim->programs[4][40]);
    QTest::mouseClick(window.PushCAN, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return !WinSend::exists(); }, 1000));
}

// A library stack written with its programs: the instrument's split bank
// holds the stack as the editor stored it, and its program slots hold the
// entry's programs; the instrument is back in split mode at the end.
TEST_F(WriteEndToEnd, ALibraryStackReachesTheInstrumentWithItsPrograms)
{
    ProgramSession::current().STACK_SD = 1;
    newStackModule::set_STK_B(0);
    PATCH_Class patch(PATCH_Class::InitialPatch());
    STK_Program stack(0);
    stack.Data.replace(STK_Program::NameOffset, 20, "E2E Library Stack   ");
    stack.Data[64] = char(1);
    stack.Data[65] = char(5);
    stack.Data[96] = char(1);
    stack.Data[97] = char(6);
    patch.set_STACK(stack.Data, 1);
    patch.set_LOWER(newPrograms(2).at(0));
    patch.set_UPPER(newPrograms(2).at(1));
    ASSERT_TRUE(WinPatchSend::EXE_WriteStack(patch.get_PATCH(), 7));
    WinPatchSend &window = WinPatchSend::instance();
    window.LO_P->SetValue(true);
    window.UP_P->SetValue(true);
    QTest::mouseClick(window.PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinPatchSend::exists(); }, 8000));
    const auto stored = newStackModule::stackAt(true, 0, 7);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->splits[0][7] == stored->Data; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim->programs[1][5] == ProgramSession::current().programBanks()[1][5]->Data; }, 5000));
    EXPECT_EQ(sim->programs[1][6], ProgramSession::current().programBanks()[1][6]->Data);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim->mode == 2; }, 5000));
}

// An operating-system update goes out in slices and arrives whole: the
// instrument takes every message of the file as it stands.
TEST_F(WriteEndToEnd, AnUpdateArrivesWholeThroughItsSlices)
{
    Dialogs::hooks().confirm = [](const QString &) { return true; };
    QByteArray file;
    for (int k = 0; k < 2; ++k) {
        QByteArray m(1500, '\0');
        for (int i = 0; i < m.size(); ++i)
            m[i] = char((i * 7 + k) & 0x7F);
        m[0] = char(0xF0);
        m[1] = char(0x10);
        m[2] = char(0x58);
        m[3] = char(0x70);
        m[m.size() - 1] = char(0xF7);
        file += m;
    }
    ASSERT_TRUE(M_UP::showSender(file));
    M_UP &sender = M_UP::instance();
    sender.settleMs = 1;
    sender.closeMs = 1;
    QTest::mouseClick(sender.StartCom, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return !M_UP::exists(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->sysexIn.size() >= 2; }, 5000));
    EXPECT_EQ(sim->sysexIn.at(sim->sysexIn.size() - 2) + sim->sysexIn.last(), file);
}

// Initialize in the stack bank list: the instrument's stacks in the chosen
// slots equal the editor's, the initial stack of the mode.
TEST_F(WriteEndToEnd, InitialisedStacksReachTheInstrument)
{
    SysexSession::current().TimerSpoolPeriod = 20;
    ProgramSession::current().STACK_SD = 1;
    newStackModule::set_STK_B(0);
    const QByteArray neighbour = sim->splits[0][4];
    ASSERT_TRUE(WinStackSend::EXE_Initialize_Stacks_In_Bank(QStringLiteral("Write/Replace Stack Programs: "),
                                                            QStringLiteral("here in the Bank?"), {2, 3}));
    QTest::mouseClick(WinStackSend::instance().PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinStackSend::exists(); }, 5000));
    for (int slot : {2, 3})
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return sim->splits[0][slot] == newStackModule::stackAt(true, 0, slot)->Data; }, 5000))
            << slot;
    EXPECT_EQ(sim->splits[0][4], neighbour);
}

// A bank sent through the Transmit window after "Start": the instrument's
// bank equals the editor's, and the window closes by itself.
TEST_F(WriteEndToEnd, TheTransmitWindowSendsABankToTheInstrument)
{
    SysexSession::current().TimerSpoolPeriod = 20;
    const int bank = 5;
    for (int slot = 0; slot < 128; ++slot) {
        QByteArray image(512, '\0');
        for (int i = 0; i < 512; ++i)
            image[i] = char((i * 17 + slot * 3 + 1) & 0xFF);
        BankEdits::changeProgram(bank, size_t(slot), [&](VAV_Program &r) { r.SetData(image); });
    }
    QTimer::singleShot(0, [] { QTest::mouseClick(M_GrpTRN::instance().StartCom, Qt::LeftButton); });
    ZZZZZ::Transmit_Program_Bank(bank, bank, false);
    EXPECT_FALSE(M_GrpTRN::exists());
    for (int slot = 0; slot < 128; ++slot)
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return sim->programs[bank][size_t(slot)] ==
                       ProgramSession::current().programBanks()[bank][size_t(slot)]->Data;
            },
            5000))
            << "slot " << slot;
}
