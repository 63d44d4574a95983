#include "InstrumentOverJack.h"

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "library/Libraries.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ModelState.h"
#include "model/Stack_Module.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "sysex/BankReceive.h"
#include "sysex/SysexHooks.h"
#include "transfer/GroupTransmit.h"
#include <optional>

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

// The phantom banks against the simulated instrument over a private JACK
// server: a phantom bank dumped into a user bank, and a received bank kept
// as a phantom bank.
class PhantomEndToEnd : public InstrumentOverJack
{
  protected:
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        ownPreferences.emplace(dir.path());
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        Stack_Module::make_STACK();
        Dialogs::hooks().confirm = [](const QString &) { return true; };
        // The transmit window is not needed: the test runs the transmission.
        SysexHooks::hooks().showGroupTransmit = [](const QString &, bool) {};
        timers = std::make_unique<MIDITimerSet>();
        ASSERT_NO_FATAL_FAILURE(connectInstrument());
        phantoms = std::make_shared<PhantomClass>();
    }

    void TearDown() override
    {
        phantoms.reset();
        disconnectInstrument();
        timers.reset();
        CoreWiring::joinFloors(libraries);
    }

    // A bank whose every byte tells its slot, all below 80 as SysEx needs.
    static QByteArray patternBank()
    {
        QByteArray bank(PhantomClass::BankSize, '\0');
        for (int i = 0; i < bank.size(); ++i)
            bank[i] = char((i * 13 + i / 512) & 0x7F);
        return bank;
    }

    // Runs the transmission of the editor's collection; cancelled after
    // cancelAfter groups when that is given.
    Transfer::Result transmit(int cancelAfter = -1)
    {
        GroupTransmit send;
        send.setPeriod(20);
        if (cancelAfter >= 0) {
            QObject::connect(&send, &GroupTransmit::progress, &send, [&send, cancelAfter](int sent, int) {
                if (sent == cancelAfter)
                    send.cancel();
            });
        }
        std::optional<Transfer::Result> result;
        QObject::connect(&send, &Transfer::finished, &send, [&result](Transfer::Result r) { result = r; });
        send.start();
        if (!QTest::qWaitFor([&result] { return result.has_value(); }, 30000))
            return Transfer::Result::Failed;
        return *result;
    }

    // Whether the instrument holds this program in the slot, once the bytes
    // sent have crossed JACK.
    bool arrives(int bank, int slot, const QByteArray &program)
    {
        return QTest::qWaitFor([&] { return sim->programs[bank][size_t(slot)] == program; }, 10000);
    }

    std::unique_ptr<MIDITimerSet> timers;
    std::shared_ptr<PhantomClass> phantoms;
};

TEST_F(PhantomEndToEnd, APhantomBankDumpedToAUserBankIsTheInstrumentsBankByteForByte)
{
    PhantomClass &store = *phantoms;
    const QByteArray bank = patternBank();
    ASSERT_TRUE(store.add_Bank(bank, QStringLiteral("Dumped")));
    ASSERT_TRUE(store.menu_MIDIDumpBanktoBank(5));
    ASSERT_EQ(transmit(), Transfer::Result::Done);
    ASSERT_TRUE(arrives(5, 127, bank.mid(127 * 512, 512)));
    for (int slot = 0; slot < 128; ++slot)
        ASSERT_EQ(sim->programs[5][size_t(slot)], bank.mid(slot * 512, 512)) << "slot " << slot;
}

TEST_F(PhantomEndToEnd, ACancelledDumpStopsAndWhatArrivedIsThePhantomBanks)
{
    PhantomClass &store = *phantoms;
    const QByteArray bank = patternBank();
    const QByteArray before = sim->programs[4][127];
    ASSERT_NE(before, bank.mid(127 * 512, 512));
    ASSERT_TRUE(store.add_Bank(bank, QStringLiteral("Dumped")));
    ASSERT_TRUE(store.menu_MIDIDumpBanktoBank(4));
    EXPECT_EQ(transmit(3), Transfer::Result::Cancelled);
    // The groups sent (8 programs each) arrived whole; the last slots did not.
    EXPECT_TRUE(arrives(4, 0, bank.left(512)));
    EXPECT_EQ(sim->programs[4][127], before);
}

TEST_F(PhantomEndToEnd, AReceivedBankIsKeptAsAPhantomBankByteForByte)
{
    const int bank = 2;
    QStringList questions;
    Dialogs::hooks().choose = [&questions](const QString &text, bool, bool, bool) {
        questions << text;
        return int(Dialogs::Cancel);
    };
    BankReceive receive;
    receive.HScroll1_ValueChanged(1);
    // The answers cross a real server: the editor's 1.2 s time-out never
    // comes within the test's wait on a busy machine.
    receive.TimerREC.setInterval(std::numeric_limits<int>::max());
    receive.ShowREC(bank);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receive.isFinished() || !questions.isEmpty(); }, 60000))
        << receive.status().toStdString();
    ASSERT_TRUE(questions.isEmpty()) << receive.status().toStdString();

    PhantomClass &store = *phantoms;
    store.menu_LoadFromProgramBank(bank);
    ASSERT_EQ(store.uCount, 0);
    EXPECT_EQ(store.BANK_NAME[0], QStringLiteral("VA-Z8 Bank ") + Declaration_Module::VAV_Bank_Name(bank));
    for (int slot = 0; slot < 128; ++slot)
        ASSERT_EQ(store.get_prgData(0, slot), sim->programs[bank][size_t(slot)]) << "slot " << slot;
}
