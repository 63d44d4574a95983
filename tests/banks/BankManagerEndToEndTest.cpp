#include "WiredOverJack.h"
#include "common/BankEdits.h"

#include "app/ui/Wiring.h"
#include "banks/ui/P_BANK.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/TestOutput.h"
#include "editor/ui/ModPop.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "sysex/BankReceive.h"
#include "sysex/SysexSession.h"
#include "sysex/ui/M_REC.h"
#include "transfer/ui/WinSend.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The Program Bank Manager over the editor's real port layer, against the
// simulated instrument on a private JACK server.
class BankManagerEndToEnd : public WiredOverJack
{
  protected:
    void SetUp() override
    {
        if (!startWired())
            return;
        SysexSession::current().TimerSpoolPeriod = 2;
        recordDialogs();
        Dialogs::hooks().choose = [this](const QString &t, bool, bool, bool) {
            questions << t;
            return int(Dialogs::Cancel);
        };

        ASSERT_NO_FATAL_FAILURE(connectInstrument());
    }

    bool bankEquals(int bank) const
    {
        for (int slot = 0; slot < 128; ++slot)
            if (ProgramSession::current().programBanks()[size_t(bank)][size_t(slot)]->Data !=
                sim->programs[bank][size_t(slot)])
                return false;
        return true;
    }
};

// The user's journey: the bank received into the manager, a program taken
// into the library and written back into another slot, then the whole bank
// written to the instrument through the paced write window.
TEST_F(BankManagerEndToEnd, ABankReceivedMovesThroughTheLibraryAndIsWrittenBackPaced)
{
    const int bank = 2;
    ASSERT_FALSE(bankEquals(bank));
    ASSERT_TRUE(ModPop::AccessPRO(libraries, 501));
    ASSERT_TRUE(P_BANK::exists());
    P_BANK &w = P_BANK::instance(libraries);
    ASSERT_TRUE(w.isVisible());
    w.ButB_Changed(bank);

    // Receive: the instrument's 128 programs of the bank arrive slot by slot.
    w.but_Bank_REC_Changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bankEquals(bank); }, 60000));
    EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join('|'));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return !M_REC::instance().session() || M_REC::instance().session()->isFinished(); }, 5000));

    // Slot 5 into the library, under its own category, shown at once.
    w.PrgGrid->setListindex(5);
    w.but_ARROW_toLib_Action();
    Library_Class &lib = *libraries.PLIB;
    const qint64 category = lib.Current_Cat;
    ASSERT_EQ(lib.getCatSize(category), 1);
    const QByteArray entry = lib.getItem(0, category);
    EXPECT_EQ(entry.mid(VAV_Program::NameOffset, VAV_Program::NameLength),
              sim->programs[bank][5].mid(VAV_Program::NameOffset, VAV_Program::NameLength));
    ASSERT_EQ(w.LibGrid->count(), 1);

    // And back into slot 40, through the Send window: nothing before its OK.
    w.PrgGrid->setListindex(40);
    w.LibGrid->item(0)->setSelected(true);
    const qsizetype heard = sim->sysexIn.size();
    w.but_ARROW_toBank_Action();
    ASSERT_TRUE(WinSend::exists());
    EXPECT_EQ(sim->sysexIn.size(), heard);
    WinSend::instance().PushOK_Action();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[bank][40] == entry; }, 5000));
    EXPECT_EQ(ProgramSession::current().programBanks()[bank][40]->Data, entry);
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinSend::exists(); }, 5000));

    // The whole bank, changed in the editor, written back paced: copied and
    // pasted over itself from slot 0, one store message per interval.
    for (int slot = 0; slot < 128; ++slot)
        BankEdits::changeProgram(bank, slot, [&](VAV_Program &program) {
            program.SetNameA(QStringLiteral("Edited %1").arg(slot));
        });
    ASSERT_FALSE(bankEquals(bank));
    // Selected as a block, without choosing each row on the instrument.
    w.PrgGrid->blockSignals(true);
    for (int slot = 0; slot < 128; ++slot)
        w.PrgGrid->item(slot)->setSelected(true);
    w.PrgGrid->blockSignals(false);
    w.Bank_Copy_Action();
    ASSERT_EQ(lib.COPY_COUNT, 128);
    w.PrgGrid->setListindex(0);
    w.Bank_Paste_Action();
    ASSERT_TRUE(WinSend::exists());
    WinSend::instance().PushOK_Action();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bankEquals(bank); }, 20000));
    EXPECT_EQ(sim->programs[bank][127].mid(VAV_Program::NameOffset, VAV_Program::NameLength),
              QByteArray("Edited 127          "));
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinSend::exists(); }, 5000));
    EXPECT_TRUE(w.grab().save(testOutputPath(QStringLiteral("bank_manager_e2e.png"))));
}
