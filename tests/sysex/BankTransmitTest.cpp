#include "SysexFixture.h"

#include "model/ProgramSession.h"
#include "sysex/SysexSession.h"
#include "transfer/GroupTransmit.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// A bank transmission end to end: the sixteen groups are described, sent one
// per tick, and each is stored locally just before it leaves.
TEST_F(SysexTest, BankTransmissionSendsEveryGroupInOrder)
{
    for (int slot = 0; slot < 128; ++slot)
        putProgram(4, slot, testImage(4, slot));
    ZZZZZ::Transmit_Program_Bank(4, 4, false);

    GroupTransmit transmit;
    EXPECT_EQ(transmit.caption(), QStringLiteral("VA-Z8 Program Group SysEx (16)"));
    const QStringList lines = transmit.describe(QString());
    // Title, empty line, the reset's empty line, then 16 x (8 slots + 1 empty).
    ASSERT_EQ(lines.size(), 3 + 16 * 9);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Bank ") + Declaration_Module::FormatBankProg(4, 0)));

    bool done = false;
    QObject::connect(&transmit, &Transfer::finished, [&done](Transfer::Result result) {
        EXPECT_EQ(result, Transfer::Result::Done);
        done = true;
    });
    transmit.setPeriod(0);
    transmit.start();
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(done);
    ASSERT_EQ(sent.size(), 16);
    for (int g = 0; g < 16; ++g)
        EXPECT_EQ(sent[g], SysexSession::current().SysexC->SYX[g]);
    EXPECT_EQ(programData(4, 100), testImage(4, 100));

    SysexSession::current().Receive_ON = true;
    refreshed.clear();
    transmit.Event_Close();
    EXPECT_FALSE(SysexSession::current().Receive_ON);
    EXPECT_EQ(MidiSession::current().Receive_TYPE, 0);
    // Each slot was said by its store as its group left: closing says
    // nothing more.
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(SysexTest, StoppedTransmissionSendsNoMore)
{
    ZZZZZ::Transmit_All_Program_Banks(false);
    GroupTransmit transmit;
    QList<Transfer::Result> results;
    QObject::connect(&transmit, &Transfer::finished, [&results](Transfer::Result r) { results.append(r); });
    // Stopped from its own progress report, so the count does not depend on
    // how many ticks a busy machine fits into one turn of the event loop.
    QObject::connect(&transmit, &GroupTransmit::progress, &transmit, [&transmit](int sentSoFar, int) {
        if (sentSoFar == 3)
            transmit.cancel();
    });
    transmit.setPeriod(0);
    transmit.start();
    QElapsedTimer clock;
    clock.start();
    while (transmit.running() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(transmit.running());
    clock.restart();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(sent.size(), 3);
    EXPECT_EQ(results, QList<Transfer::Result>{Transfer::Result::Cancelled});
    EXPECT_EQ(transmit.done(), 3);
    EXPECT_EQ(transmit.total(), 96);
}

// The transmission sends what the window listed, even when the current
// collection is replaced (a SysEx file loaded meanwhile), and counts it.
TEST_F(SysexTest, TransmissionSendsItsOwnCopyAndReportsEachMessage)
{
    ZZZZZ::Transmit_Program_Bank(2, 2, false);
    const QVector<QByteArray> listed = SysexSession::current().SysexC->SYX.mid(0, 16);
    GroupTransmit transmit;
    ZZZZZ::Transmit_Program_Bank(5, 5, false);
    SysexSession::current().SysexC->SYX[0] = QByteArray("changed");

    QList<std::pair<int, int>> reports;
    QObject::connect(&transmit, &Transfer::progress, [&](int done, int total) {
        reports.append({done, total});
    });
    transmit.setPeriod(0);
    transmit.start();
    QElapsedTimer clock;
    clock.start();
    while (transmit.running() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(transmit.running());
    EXPECT_EQ(sent, QList<QByteArray>(listed.begin(), listed.end()));
    ASSERT_EQ(reports.size(), 17);
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(reports[i], (std::pair<int, int>{i, 16}));
}
