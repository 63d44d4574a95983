#include "TransferFixture.h"
#include "common/TestOutput.h"
#include "common/WindowPicture.h"

#include "sysex/SysexClass.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/M_GrpTRN.h"
#include "transfer/ui/SysexWindows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

struct GroupTransmitWindowTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        SysexSession::current().TimerSpoolPeriod = 5;
    }
    void TearDown() override
    {
        M_GrpTRN::destroyInstance();
        TransferTest::TearDown();
    }
    // Runs action on the window once it is shown, then opens a bank's send.
    void transmit(std::function<void(M_GrpTRN &)> action)
    {
        QTimer::singleShot(0, [action] { action(M_GrpTRN::instance()); });
        ZZZZZ::Transmit_Program_Bank(3, 3, false);
    }
};

// A program bank: its caption and list, nothing sent before "Start", then
// every group in order; the window closes by itself after the last.
TEST_F(GroupTransmitWindowTest, StartSendsEveryGroupAndTheWindowCloses)
{
    QString caption, firstLines;
    int maximum = 0;
    transmit([&](M_GrpTRN &w) {
        caption = w.SType->text();
        firstLines = w.ED->toPlainText().left(3);
        maximum = w.PBar->maximum();
        EXPECT_TRUE(sysex().isEmpty());
        checkWindowPicture(w, QStringLiteral("M_GrpTRN"));
        QTest::mouseClick(w.StartCom, Qt::LeftButton);
        EXPECT_FALSE(w.StartCom->isEnabled());
    });
    EXPECT_EQ(caption, QStringLiteral("VA-Z8 Program Group SysEx (16)"));
    EXPECT_EQ(firstLines, QStringLiteral("\n\n\n"));
    EXPECT_EQ(maximum, 16);
    EXPECT_EQ(sysex().size(), 16);
    EXPECT_FALSE(M_GrpTRN::exists());
}

// "Close" while sending stops it for good ("Start" stays off); a second
// "Close" closes the window. The interval rule keeps 1 to 1000 or takes 250.
TEST_F(GroupTransmitWindowTest, CloseStopsASendAndTheIntervalStaysInRange)
{
    SysexSession::current().TimerSpoolPeriod = 1001;
    int slider = 0, sentAtStop = -1, sentLater = -1;
    transmit([&](M_GrpTRN &w) {
        slider = w.TM->value();
        SysexSession::current().TimerSpoolPeriod = 50;
        QTest::mouseClick(w.StartCom, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sysex().size() >= 2; }, 5000));
        QTest::mouseClick(w.PushClose, Qt::LeftButton);
        sentAtStop = int(sysex().size());
        // Nothing is left to send the other groups later, nor to close the
        // window by itself.
        EXPECT_FALSE(w.transmit()->running());
        EXPECT_FALSE(w.TimerClose->isActive());
        QCoreApplication::processEvents();
        sentLater = int(sysex().size());
        EXPECT_TRUE(M_GrpTRN::exists());
        EXPECT_FALSE(w.StartCom->isEnabled());
        EXPECT_EQ(w.PBar->value(), sentAtStop);
        QTest::mouseClick(w.PushClose, Qt::LeftButton);
    });
    EXPECT_EQ(slider, 250);
    EXPECT_GE(sentAtStop, 2);
    EXPECT_LT(sentAtStop, 16);
    EXPECT_EQ(sentLater, sentAtStop);
    EXPECT_FALSE(M_GrpTRN::exists());
}

// Groups aimed at slots the instrument does not keep are listed with their
// bank as the lists name it, and the window says before any start that they
// cannot be written: "Start" stays off and nothing is sent or asked.
TEST_F(GroupTransmitWindowTest, AFactoryTargetIsRefusedBeforeStart)
{
    struct Case {
        const char *what;
        QVector<QByteArray> groups;
        const char *firstLine;
        const char *told;
    } cases[] = {
        {"a factory program bank", ZZZZZ::FormatGroup_Arr_Program_Bank(4, 8), "Bank 9: G 1 P 1 ",
         "Programs can only be written into the user banks."},
        {"a factory stack bank", ZZZZZ::FormatGroup_Arr_Stack_Bank(false, 0, 3), nullptr,
         "Stacks can only be written into the user stack banks."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto collection = std::make_shared<SysexClass>();
        for (const QByteArray &group : c.groups)
            collection->additem(group);
        SysexSession::current().SysexC = collection;
        boxes.clear();
        QString status, firstLine;
        bool startOn = true;
        QTimer::singleShot(0, [&] {
            M_GrpTRN &w = M_GrpTRN::instance();
            status = w.Stat->text();
            startOn = w.StartCom->isEnabled();
            firstLine = w.ED->toPlainText().section(QLatin1Char('\n'), 3, 3);
            EXPECT_LE(w.Stat->fontMetrics().horizontalAdvance(w.Stat->text()), w.Stat->width());
            QImage image(w.size(), QImage::Format_ARGB32);
            w.render(&image);
            image.save(testOutputPath(QStringLiteral("M_GrpTRN-refused.png")));
            QTest::mouseClick(w.StartCom, Qt::LeftButton);
            w.PushClose_Action();
        });
        M_GrpTRN::instance().ShowAndSend(QStringLiteral("file.syx"), false);
        EXPECT_EQ(status, QString::fromLatin1(c.told));
        EXPECT_FALSE(startOn);
        if (c.firstLine)
            EXPECT_TRUE(firstLine.startsWith(QString::fromLatin1(c.firstLine))) << qPrintable(firstLine);
        EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
        EXPECT_TRUE(sysex().isEmpty());
        EXPECT_FALSE(M_GrpTRN::exists());
    }
}
