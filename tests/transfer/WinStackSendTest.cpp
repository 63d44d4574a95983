#include "TransferFixture.h"
#include "common/TestOutput.h"

#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/SysexSession.h"
#include "transfer/ui/WinStackSend.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

struct WinStackSendTest : TransferTest {
    void SetUp() override
    {
        TransferTest::SetUp();
        newStackModule::fillBanks();
        SysexSession::current().TimerSpoolPeriod = 5;
    }
    void TearDown() override
    {
        WinStackSend::destroyInstance();
        ProgramSession::current().STACK_SD = 0;
        TransferTest::TearDown();
    }
    static void setMode(bool split, qint64 bank)
    {
        ProgramSession::current().STACK_SD = split ? 1 : 2;
        newStackModule::set_STK_B(bank);
    }
    static bool closed() { return !WinStackSend::exists(); }
};

// "&OK" writes the initial stack of the mode into the chosen slots of the
// current stack bank, in the order given, one interval apart; each slot of
// the editor's bank follows as its message leaves.
TEST_F(WinStackSendTest, OkWritesTheInitialStackIntoEachSlotOfTheCurrentBank)
{
    struct Case {
        bool split;
        qint64 bank;
        int type;
    } cases[] = {{true, 0, 2}, {false, 2, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        setMode(c.split, c.bank);
        port->sent.clear();
        ASSERT_TRUE(WinStackSend::EXE_Initialize_Stacks_In_Bank(
            QStringLiteral("Write/Replace Stack Programs: "), QStringLiteral("G 1   P 6  . . . in the Bank?"),
            {5, 6, 9}));
        WinStackSend &window = WinStackSend::instance();
        EXPECT_TRUE(sysex().isEmpty());
        QTest::mouseClick(window.PushOK, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
        STK_Program fresh(c.split ? 0 : 1);
        fresh.Initialize_Stack(-1);
        const QList<QByteArray> out = sysex();
        ASSERT_EQ(out.size(), 3);
        const int places[] = {5, 6, 9};
        for (int k = 0; k < 3; ++k) {
            const QByteArray &m = out.at(k);
            EXPECT_EQ(quint8(m.at(4)), c.bank);
            EXPECT_EQ(quint8(m.at(5)), places[k]);
            const auto stored = newStackModule::stackAt(c.split, c.bank, places[k]);
            ASSERT_TRUE(stored);
            EXPECT_EQ(quint8(stored->Data.at(STK_Program::TypeOffset)), c.type);
            EXPECT_EQ(stored->trimNameCL(), fresh.trimNameCL());
        }
    }
}

// Cancel before "&OK" writes nothing; during a run it stops, and the bank
// keeps the stacks that did not go out. Factory banks are refused.
TEST_F(WinStackSendTest, CancelStopsAndFactoryBanksAreRefused)
{
    setMode(true, 0);
    const QString before = newStackModule::stackAt(true, 0, 11)->trimNameCL();
    SysexSession::current().TimerSpoolPeriod = 1000;
    ASSERT_TRUE(
        WinStackSend::EXE_Initialize_Stacks_In_Bank(QStringLiteral("a"), QStringLiteral("b"), {10, 11}));
    WinStackSend &window = WinStackSend::instance();
    QTest::mouseClick(window.PushOK, Qt::LeftButton);
    QTest::mouseClick(window.PushCAN, Qt::LeftButton);
    EXPECT_EQ(window.Label_A->text(), QStringLiteral("Stopped: 1 of 2 stacks were written."));
    // Nothing is left armed to send the second stack later.
    EXPECT_FALSE(window.queue()->running());
    EXPECT_TRUE(window.idle());
    QCoreApplication::processEvents();
    EXPECT_EQ(sysex().size(), 1);
    EXPECT_EQ(newStackModule::stackAt(true, 0, 11)->trimNameCL(), before);
    QTest::mouseClick(window.PushCAN, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 1000));

    setMode(false, 3);
    boxes.clear();
    EXPECT_FALSE(WinStackSend::EXE_Initialize_Stacks_In_Bank(QStringLiteral("a"), QStringLiteral("b"), {1}));
    EXPECT_EQ(boxes, QStringList{"Stacks can only be written into the user stack banks."});
    EXPECT_FALSE(WinStackSend::exists());
}

// Watched expanded, the run lists each message and waits for "DONE"; after
// the last message "&OK" sends nothing again.
TEST_F(WinStackSendTest, TheExpandedViewListsTheRun)
{
    setMode(true, 1);
    ASSERT_TRUE(
        WinStackSend::EXE_Initialize_Stacks_In_Bank(QStringLiteral("a"), QStringLiteral("b"), {3, 4}));
    WinStackSend &window = WinStackSend::instance();
    QTest::mouseClick(window.PushMORE, Qt::LeftButton);
    QTest::mouseClick(window.PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ButDone->isVisible(); }, 5000));
    ASSERT_EQ(window.LB->count(), 2);
    window.PushOK_Action();
    EXPECT_EQ(sysex().size(), 2);
    // Split+ keeps its stacks with their programs at the stack's own slot.
    EXPECT_EQ(sysex().at(0).size(), SysexMessage::StackPlusDumpLength);
    EXPECT_EQ(newStackModule::stackAt(true, 1, 4)->get_Bank_LOWER(), 12);
    EXPECT_EQ(newStackModule::stackAt(true, 1, 4)->get_Program_UPPER(), 4);
    EXPECT_TRUE(
        window.LB->item(1)->text().startsWith(QStringLiteral("To:  G 1   P 5  Transmitting... G 1   P 5")));
    QTest::mouseClick(window.ButDone, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(closed, 1000));
}

// Rendered compact and expanded at 1x and 2x: the lines and buttons fit.
TEST_F(WinStackSendTest, RendersItsLinesAndButtons)
{
    setMode(true, 0);
    ASSERT_TRUE(WinStackSend::EXE_Initialize_Stacks_In_Bank(
        QStringLiteral("Write/Replace Stack Programs: "),
        QStringLiteral("G 1   P 6  . . . G 2   P 2 in the Bank?"), {5, 9}));
    WinStackSend &window = WinStackSend::instance();
    // A title bar, as the other windows have: the user moves it off what it
    // writes into.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    for (const bool more : {false, true}) {
        window.a_More(more);
        for (const qreal ratio : {1.0, 2.0}) {
            QImage image(window.size() * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::magenta);
            window.render(&image);
            image.save(testOutputPath(
                QStringLiteral("WinStackSend-%1-%2x.png").arg(more ? "more" : "compact").arg(int(ratio))));
            EXPECT_NE(image.pixelColor(int(5 * ratio), int(5 * ratio)), QColor(Qt::magenta));
        }
        for (QLabel *l : {window.Label_A, window.Label_B, window.intTM})
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << qPrintable(l->text());
        for (QPushButton *b : {window.PushMORE, window.PushCAN, window.PushOK, window.ButTM})
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 8, b->width());
    }
}
