/*
 * Drives the receive window and the group transmit window through their own widgets and checks
 * what they send and show. Messages go to the fixture's recorders, so the instrument's answers are
 * fed in by hand. Both windows are reached through instance(), so what one test leaves in them
 * could reach the next.
 */
#include "SysexFixture.h"

#include "common/TestOutput.h"
#include "model/ProgramSession.h"
#include "sysex/BankReceive.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexSession.h"
#include "sysex/ui/M_REC.h"
#include "transfer/ui/M_GrpTRN.h"
#include "transfer/ui/SysexWindows.h"

#include <QTimer>

#include <algorithm>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

class ReceiveWindowTest : public SysexTest
{
  protected:
    // Where the wiring finds the phantom store; none here.
    std::shared_ptr<PhantomClass> phantoms;

    void TearDown() override
    {
        // The slider setting outlives closing the window, so the object itself has to go before
        // the next test.
        M_REC::destroyInstance();
        SysexTest::TearDown();
    }
};

TEST_F(ReceiveWindowTest, ShowsTheReceiveAndEndsItWhenClosed)
{
    M_REC *window = &M_REC::instance();
    window->ShowREC(3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Receive"));
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(window->Stat->text(),
              QStringLiteral("Requesting Program Bank+ ") + Declaration_Module::BankProgName(3));
    EXPECT_EQ(window->SSPanel1->text(), QStringLiteral("10 mS"));
    EXPECT_TRUE(SysexSession::current().Receive_ON);

    window->HScroll1->setValue(100);
    EXPECT_EQ(window->SSPanel1->text(), QStringLiteral("1000 mS"));
    EXPECT_EQ(window->session()->TimeIntRP, 100);
    // The answer for slot 40 arrives.
    Rec_Midi_Module::MIDIExclRec(SysexMessage::programDump(3, 40, testImage(3, 40)));
    // The bar counts slots from 1, so slot 40 shows as 41.
    EXPECT_EQ(window->PBar->value(), 41);
    window->grab().save(testOutputPath(QStringLiteral("receive-window.png")));

    window->PushButton1->click();
    EXPECT_FALSE(SysexSession::current().Receive_ON);
    EXPECT_EQ(MidiSession::current().Receive_TYPE, 0);
    EXPECT_FALSE(window->isVisible());

    // The interval survives closing and reopening.
    window->ShowREC(0);
    EXPECT_EQ(window->HScroll1->value(), 100);
    // Slider 100 stands for 1000 mS, and the timer gets one more: 100 * 10 + 1.
    EXPECT_EQ(window->session()->Timer1.interval(), 1001);
}

TEST_F(ReceiveWindowTest, TransmitWindowListsAndSendsTheBankWhenStarted)
{
    SysexWindows::install(phantoms);
    SysexSession::current().TimerSpoolPeriod = 1;
    QString caption;
    // Queued before the call below, because that call returns only after the transmission; the
    // click has to come from inside its event loop.
    QTimer::singleShot(0, [&caption] {
        M_GrpTRN *window = &M_GrpTRN::instance();
        caption = window->SType->text();
        window->grab().save(testOutputPath(QStringLiteral("transmit-window.png")));
        window->StartCom->click();
    });
    ZZZZZ::Transmit_Program_Bank(1, 1, false);
    EXPECT_EQ(caption, QStringLiteral("VA-Z8 Program Group SysEx (16)"));
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const QByteArray &m) { return m.size() == 4765; }),
              16);
    EXPECT_FALSE(M_GrpTRN::exists());
}
