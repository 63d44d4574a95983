#include "WiredOverJack.h"

#include "app/ui/Wiring.h"
#include "banks/ui/S_BANK.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/TestOutput.h"
#include "editor/ui/ModPop.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/PATCH_Class.h"
#include "transfer/ui/WinPatchSend.h"
#include "widgets/ui/LedCheckClassStack.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The Stack Manager over the editor's real port layer, against the simulated
// instrument on a private JACK server.
class StackManagerEndToEnd : public WiredOverJack
{
  protected:
    void SetUp() override
    {
        if (!startWired())
            return;
        recordDialogs();
        S_BANK::ShowEditor() = [] {};

        ASSERT_NO_FATAL_FAILURE(connectInstrument());
    }
};

// A library stack moved into slot 12 of "Split" through the write window:
// the instrument takes the stack and the entry's two programs at the places
// the stack names, and the bank row names the new stack.
TEST_F(StackManagerEndToEnd, ALibraryStackMovedIntoABankSlotReachesTheInstrumentWithItsPrograms)
{
    VAV_Mode_Module::Change_Edit_SD(1, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim->mode == 2; }, 5000));

    QByteArray stack(STK_Program::ImageSize, '\x33');
    stack[STK_Program::TypeOffset] = char(2);
    stack[STK_Program::CategoryOffset] = char(4);
    stack[STK_Program::LowerBankOffset] = char(1);
    stack[STK_Program::LowerProgramOffset] = char(5);
    stack[STK_Program::UpperBankOffset] = char(1);
    stack[STK_Program::UpperProgramOffset] = char(6);
    PATCH_Class entry;
    entry.set_STACK(stack, 1);
    entry.set_Patch_Name(QStringLiteral("Moved Across"));
    entry.set_LOWER(QByteArray(512, '\x41'));
    entry.set_UPPER(QByteArray(512, '\x52'));
    libraries.SLIB->AddItem(entry.get_PATCH(), 4);
    libraries.SLIB->Current_Cat = 4;

    ASSERT_TRUE(ModPop::AccessPRO(libraries, 501));
    S_BANK &w = S_BANK::instance(libraries);
    ASSERT_TRUE(w.isVisible());
    // "SPLIT", then stack 12 chosen in the bank list: the instrument follows
    // and its stack there comes back for the editor's copy.
    w.BUT_BN_Changed(0);
    w.StkGrid()->selectRow(12);
    ASSERT_EQ(newStackModule::cur_STK_B(), 0);
    ASSERT_EQ(newStackModule::cur_STK_P(), 12);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return newStackModule::stackAt(true, 0, 12)->Data.left(60) == sim->splits[0][12].left(60); },
        5000));
    ASSERT_NE(sim->splits[0][12].mid(STK_Program::NameOffset, 20), QByteArray("Moved Across        "));

    w.LbList()->selectRow(0);
    w.ArrowToBank_Action();
    ASSERT_TRUE(WinPatchSend::exists());
    WinPatchSend &send = WinPatchSend::instance();
    ASSERT_TRUE(send.isVisible());
    send.LO_P->SetValue(true);
    send.UP_P->SetValue(true);
    send.PushOK_Action();
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinPatchSend::exists(); }, 8000));

    const auto stored = newStackModule::stackAt(true, 0, 12);
    // The stack's parameters, as far as the instrument keeps them (133 bytes).
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sim->splits[0][12].left(133) == stored->Data.left(133); }, 5000));
    EXPECT_EQ(sim->splits[0][12].mid(STK_Program::NameOffset, 20), QByteArray("Moved Across        "));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim->programs[1][5].left(PATCH_Class::SliceSize) == entry.export_LOWER().left(149); },
        5000));
    EXPECT_EQ(sim->programs[1][6].left(PATCH_Class::SliceSize), entry.export_UPPER().left(149));
    EXPECT_EQ(sim->programs[1][5], ProgramSession::current().programBanks()[1][5]->Data);
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));

    // The bank row shows the stack now in the slot.
    EXPECT_EQ(ListBox_StackProg_Class::displayed(12)->trimName().trimmed(), QStringLiteral("Moved Across"));
    EXPECT_TRUE(w.grab().save(testOutputPath(QStringLiteral("stack_manager_e2e.png"))));
}
