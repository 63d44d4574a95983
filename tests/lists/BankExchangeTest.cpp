// Exchanging the programs of two bank slots: which pairs of slots are taken,
// what the instrument receives and what the editor's banks hold afterwards.
#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "common/BankEdits.h"
#include "library/Libraries.h"
#include "lists/Bank_Module.h"
#include "lists/ListsSession.h"
#include "model/ModelEvents.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"

#include <gtest/gtest.h>

namespace
{

// Each test starts from a newly started model in which a program's name tells its place. The
// dialog and sysex hooks record into lists, so a test names slot A and slot B, calls
// Exchange_P_Execute, and then compares told, sent and refreshed with what the banks hold.
class BankExchangeTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    QStringList told;
    QList<QByteArray> sent;
    QList<QPair<int, int>> refreshed;

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        // Both hooks capture this fixture, so they may only be called while it is alive.
        Dialogs::hooks().message = [this](const QString &t) { told << t; };
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        // After this loop a name read back shows where a program came from: bank 4, slot 120
        // starts as "b4s120", so finding that name in bank 1, slot 9 proves the move.
        for (int b = 0; b < 12; ++b)
            for (int s = 0; s < 128; ++s)
                BankEdits::changeProgram(size_t(b), size_t(s), [&](VAV_Program &r) {
                    r.SetNameA(QStringLiteral("b%1s%2").arg(b).arg(s));
                });
        // Connected after the naming loop, so nothing that loop announces gets into refreshed. The
        // last test compares the whole list and would fail on extra entries.
        QObject::connect(&ModelEvents::instance(), &ModelEvents::programBankChanged, &context,
                         [this](int bank, int slot) {
                             refreshed.append({bank, slot});
                         });
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    // The result of programAt is dereferenced unchecked, so call this only for a place the editor
    // keeps.
    static QString nameAt(qint64 bank, qint64 slot)
    {
        return ProgramSession::current().programAt(bank, slot)->trimName();
    }
    // Bank and slot of a stored-program write (F0 10 58 02 bank slot ...).
    static QPair<int, int> slotOf(const QByteArray &m) { return {quint8(m.at(4)), quint8(m.at(5))}; }

    // Receiver of the signal connection, which Qt drops when this object is destroyed. As the last
    // member it is destroyed first, before the refreshed list that the handler appends to.
    QObject context;
};

TEST_F(BankExchangeTest, TwoUserSlotsChangePlacesAndBothAreWrittenSlotBFirst)
{
    Bank_Module::Exchange_P_SetSource_A(1, 9);
    Bank_Module::Exchange_P_SetSource_B(4, 120);
    ASSERT_TRUE(Bank_Module::is_Exchange_Prog_Ready());
    EXPECT_TRUE(Bank_Module::Exchange_P_Execute());
    EXPECT_EQ(nameAt(1, 9), QStringLiteral("b4s120"));
    EXPECT_EQ(nameAt(4, 120), QStringLiteral("b1s9"));
    // An ASSERT, because the at() calls below need both messages to be there.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).size(), 599);
    EXPECT_EQ(quint8(sent.at(0).at(3)), 0x02);
    EXPECT_EQ(slotOf(sent.at(0)), qMakePair(4, 120));
    EXPECT_EQ(slotOf(sent.at(1)), qMakePair(1, 9));
    // Only the presence of both refreshes is checked here; their order is checked in the test on
    // two slots of one bank.
    EXPECT_TRUE(refreshed.contains(qMakePair(4, 120)));
    EXPECT_TRUE(refreshed.contains(qMakePair(1, 9)));
    EXPECT_TRUE(told.isEmpty());
    // Both slots are unset: a second exchange does nothing.
    EXPECT_FALSE(Bank_Module::is_Exchange_Prog_Ready());
    EXPECT_FALSE(Bank_Module::Exchange_P_Execute());
    EXPECT_EQ(sent.size(), 2);
    // What the slots hold now is the editor's own copy, not the one the
    // module kept of the exchange.
    EXPECT_NE(ProgramSession::current().programAt(4, 120).get(), ListsSession::current().EXCH_PRG_A.get());
}

// Slots that are unset, out of range, the same, or in a bank the instrument
// does not keep: nothing is swapped or sent, and the four values stay.
TEST_F(BankExchangeTest, PairsThatCannotBeExchangedChangeNothing)
{
    struct Case {
        const char *name;
        qint64 bankA, progA, bankB, progB;
        // Refusal happens at two levels. A slot that is unset, out of range or equal to the other
        // makes the pair not ready, and Execute then fails silently. A bank that is not kept by
        // the instrument still counts as ready, and Execute refuses it with one message.
        bool ready;
        bool toldWhy;
    };
    const Case cases[] = {
        {"both unset, as at start-up", -1, 0, -1, 0, false, false},
        {"slot A unset", -1, 0, 2, 5, false, false},
        {"slot B unset by a negative program", 2, 5, 3, -1, false, false},
        {"the same slot", 2, 5, 2, 5, false, false},
        {"a program past 127", 2, 5, 3, 128, false, false},
        {"a program far past the bank", 2, 5, 3, 100000, false, false},
        {"a bank the editor does not keep", 2, 5, 25, 4, false, false},
        {"a factory bank", 2, 5, 6, 4, true, true},
        {"a plus-stack layer bank as slot A", 15, 0, 0, 0, true, true},
    };
    // The model is not rebuilt between cases, which works because no case may change a bank. The
    // recorded lists do grow, so they are emptied each time.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        told.clear();
        Bank_Module::Exchange_P_SetSource_A(c.bankA, c.progA);
        Bank_Module::Exchange_P_SetSource_B(c.bankB, c.progB);
        EXPECT_EQ(Bank_Module::is_Exchange_Prog_Ready(), c.ready);
        EXPECT_FALSE(Bank_Module::Exchange_P_Execute());
        EXPECT_TRUE(sent.isEmpty());
        EXPECT_EQ(told.size(), c.toldWhy ? 1 : 0);
        EXPECT_EQ(ListsSession::current().Exch_PBn_A, c.bankA);
        EXPECT_EQ(ListsSession::current().Exch_PPr_A, c.progA);
        EXPECT_EQ(ListsSession::current().Exch_PBn_B, c.bankB);
        EXPECT_EQ(ListsSession::current().Exch_PPr_B, c.progB);
        // Only banks 0 to 11 with slots 0 to 127 were named in SetUp. Places such as bank 25 or
        // slot 128 have no expected name and must not reach nameAt.
        if (c.bankA >= 0 && c.bankA < 12 && c.progA >= 0 && c.progA < 128)
            EXPECT_EQ(nameAt(c.bankA, c.progA), QStringLiteral("b%1s%2").arg(c.bankA).arg(c.progA));
        if (c.bankB >= 0 && c.bankB < 12 && c.progB >= 0 && c.progB < 128)
            EXPECT_EQ(nameAt(c.bankB, c.progB), QStringLiteral("b%1s%2").arg(c.bankB).arg(c.progB));
    }
}

TEST_F(BankExchangeTest, TwoSlotsOfOneBankAreBothWrittenAndThatBankRefreshedTwice)
{
    Bank_Module::Exchange_P_SetSource_A(5, 0);
    Bank_Module::Exchange_P_SetSource_B(5, 127);
    EXPECT_TRUE(Bank_Module::Exchange_P_Execute());
    EXPECT_EQ(nameAt(5, 0), QStringLiteral("b5s127"));
    EXPECT_EQ(nameAt(5, 127), QStringLiteral("b5s0"));
    ASSERT_EQ(sent.size(), 2);
    // Slot B is announced before slot A, and each slot gets its own signal although the bank is
    // the same.
    EXPECT_EQ(refreshed, (QList<QPair<int, int>>{{5, 127}, {5, 0}}));
}

} // namespace
