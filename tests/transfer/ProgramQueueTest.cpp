#include "TransferFixture.h"
#include "common/BankEdits.h"

#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/SysexSession.h"
#include "sysex/WinSend_supportModule.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ProgramQueue.h"

#include <QCoreApplication>
#include <QTest>

struct ProgramQueueTest : TransferTest {
    void SetUp() override
    {
        TransferTest::SetUp();
        SysexSession::current().TimerSpoolPeriod = 5;
        for (int slot = 0; slot < 128; ++slot)
            putProgram(1, slot, namedImage("Old " + QByteArray::number(slot), 2, slot));
    }
    static VAV_Program program(const QByteArray &name, int seed)
    {
        VAV_Program p;
        p.Data = namedImage(name, 4, seed);
        return p;
    }
};

// Every queued program reaches the instrument in order, paced, and the
// editor's bank holds what was sent.
TEST_F(ProgramQueueTest, AQueueSendsEveryProgramInOrderAndTheBankFollows)
{
    ProgramQueue queue(1);
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(queue.add(program("New " + QByteArray::number(k), 50 + k), 20 + k));
    EXPECT_EQ(queue.nameAt(0), QStringLiteral("Transmitting... 2 VE-8: G 3 P 5  New 0"));
    EXPECT_EQ(queue.captionAt(0),
              QStringLiteral("To:  2 VE-8: G 3 P 5  Transmitting... 2 VE-8: G 3 P 5  New 0"));
    QList<int> progress;
    QList<Transfer::Result> results;
    QObject::connect(&queue, &Transfer::progress, [&](int done, int) { progress << done; });
    QObject::connect(&queue, &Transfer::finished, [&](Transfer::Result r, const QString &) { results << r; });
    queue.start();
    // The first message leaves at once, the rest one interval apart.
    EXPECT_EQ(sysex().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.isEmpty(); }, 5000));
    EXPECT_EQ(results, QList<Transfer::Result>{Transfer::Result::Done});
    EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(sysex().size(), 5);
    for (int k = 0; k < 5; ++k) {
        const VAV_Program expected = program("New " + QByteArray::number(k), 50 + k);
        EXPECT_EQ(sysex().at(k), ZZZZZ::Format_VAV_Program(expected, 1, 20 + k));
        EXPECT_EQ(ProgramSession::current().programBanks()[1][20 + k]->Data, expected.Data);
    }
}

// A stopped queue leaves the editor's bank as the instrument has it: the
// programs sent are stored, the others keep what they had.
TEST_F(ProgramQueueTest, AStoppedQueueKeepsTheBankAsTheInstrumentHasIt)
{
    SysexSession::current().TimerSpoolPeriod = 1000;
    ProgramQueue queue(1);
    for (int k = 0; k < 3; ++k)
        queue.add(program("New " + QByteArray::number(k), 60 + k), 40 + k);
    QList<Transfer::Result> results;
    QObject::connect(&queue, &Transfer::finished, [&](Transfer::Result r, const QString &) { results << r; });
    queue.start();
    queue.cancel();
    EXPECT_EQ(results, QList<Transfer::Result>{Transfer::Result::Cancelled});
    EXPECT_EQ(sysex().size(), 1);
    EXPECT_EQ(ProgramSession::current().programBanks()[1][40]->trimName(), QStringLiteral("New 0"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][41]->trimName(), QStringLiteral("Old 41"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][42]->trimName(), QStringLiteral("Old 42"));
    // Nothing is left armed to send the others later.
    EXPECT_FALSE(queue.running());
    QCoreApplication::processEvents();
    EXPECT_EQ(sysex().size(), 1);
}

// What cannot be written is never queued: a factory bank, a slot past the
// bank, an incomplete image. The queued copy is the queue's own.
TEST_F(ProgramQueueTest, OnlyCompleteProgramsForUserSlotsAreQueued)
{
    VAV_Program good = program("Good", 1);
    VAV_Program shortImage;
    shortImage.Data = QByteArray(100, '\x01');
    struct Case {
        qint64 bank;
        qint64 slot;
        const VAV_Program *program;
        bool queued;
    } cases[] = {{0, 0, &good, true},    {5, 127, &good, true}, {6, 0, &good, false},
                 {0, 128, &good, false}, {0, -1, &good, false}, {0, 3, &shortImage, false}};
    for (const Case &c : cases) {
        ProgramQueue queue(c.bank);
        EXPECT_EQ(queue.add(*c.program, c.slot), c.queued) << c.bank << " " << c.slot;
        EXPECT_EQ(queue.count(), c.queued ? 1 : 0);
    }
    ProgramQueue queue(1);
    queue.add(good, 7);
    good.SetNameA(QStringLiteral("Changed after"));
    VAV_Program queued;
    queued.SetData(ZUR_Zip::UnPackData(queue.messageAt(0)));
    EXPECT_EQ(queued.trimName(), QStringLiteral("Good"));
}

TEST_F(ProgramQueueTest, RangeTextsNameTheLocationsWithTheirPrograms)
{
    putProgram(0, 10, namedImage("Brass", 1));
    putProgram(0, 11, namedImage("Strings", 1));
    putProgram(0, 20, namedImage("Bells", 1));
    putProgram(0, 0, namedImage("", 1));
    putProgram(8, 3, namedImage("Factory Pad", 1));
    putProgram(5, 127, namedImage("Last", 1));
    struct Case {
        qint64 b1, p1, b2, p2;
        const char *text;
    } cases[] = {
        {0, 10, 0, 10, "1 VA-Z8: G 2 P 3  Brass"},
        {0, 10, 0, 11, "1 VA-Z8: G 2 P 3  Brass and 1 VA-Z8: G 2 P 4  Strings"},
        {0, 10, 0, 20, "1 VA-Z8: G 2 P 3  Brass... ...1 VA-Z8: G 3 P 5  Bells"},
        {0, 20, 0, 10, "1 VA-Z8: G 3 P 5  Bells... ...1 VA-Z8: G 2 P 3  Brass"},
        // An empty name keeps its two spaces when the location stands alone.
        {0, 0, 0, 0, "1 VA-Z8: G 1 P 1  "},
        {-1, -4, 0, 10, "1 VA-Z8: G 1 P 1... ...1 VA-Z8: G 2 P 3  Brass"},
        // A factory bank is named as what it is, not as the last user bank.
        {8, 3, 8, 3, "9: G 1 P 4  Factory Pad"},
        {5, 130, 5, 130, "6 USER: G 16 P 8  Last"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WinSend_supportModule::String_ProgramRange(c.b1, c.p1, c.b2, c.p2),
                  QString::fromLatin1(c.text));

    BankEdits::changeStack(false, 4, 17, [](STK_Program &stack) {
        stack.Initialize_Stack(1);
        stack.SetNameA(QStringLiteral("Pad Double"));
    });
    ProgramSession::current().STACK_SD = 2;
    ASSERT_FALSE(VAV_Mode_Module::is_SPLIT());
    EXPECT_EQ(WinSend_supportModule::String_StackRange(4, 17, 4, 17),
              QStringLiteral("G 3   P 2  Pad Double"));
}
