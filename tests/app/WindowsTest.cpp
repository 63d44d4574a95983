/*
 * Drives the small windows directly: the message box MesQ, the preferences window, the splash and
 * about panel, and the main window's refusal to close. MesQ::ask() returns only after its dialog
 * is answered, so each test first puts its clicks or keys into the static MesQ::whenShown and
 * clears it afterwards. The splash tests call the timer actions by hand instead of waiting for the
 * timers. Windows reached through instance() are dropped with destroyInstance() at the end of a
 * test. Several tests also compare a window with a stored picture or save a rendering of it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/ui/MesQ.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/ui/BundlePictures.h"
#include "base/ui/FitText.h"
#include "common/TestOutput.h"
#include "common/WindowPicture.h"
#include "editor/ui/EditX.h"
#include "editor/ui/IntroCon.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "setup/Preferences.h"
#include "setup/ui/PrefWin.h"

TEST(MesQ, EachButtonStoresItsIndexWhicheverAreHidden)
{
    struct Case {
        bool showCancel, showOK, showNO;
        int press;
    };
    // The answer is the button's fixed index, not its place among the visible ones. In the last
    // case OK is hidden and NO is pressed: the answer is still 2, not 1.
    const Case cases[] = {
        {true, true, true, 2}, {true, true, false, 1}, {true, true, false, 0}, {true, false, true, 2}};
    for (const Case &c : cases) {
        // The hook has to be in place before ask(), which calls it with the dialog already up; the
        // click inside it is what lets ask() return.
        MesQ::whenShown = [&](MesQ &dialog) {
            EXPECT_EQ(dialog.cmdOK[2]->isVisible(), c.showNO);
            // Hidden buttons leave their neighbours where they were.
            EXPECT_EQ(dialog.cmdOK[0]->x(), 43);
            EXPECT_EQ(dialog.cmdOK[1]->x(), 217);
            dialog.cmdOK[size_t(c.press)]->click();
        };
        EXPECT_EQ(
            MesQ::ask("Would you like to save changes to the library?", c.showCancel, c.showOK, c.showNO),
            c.press);
    }
    // The hook is static and holds a reference to the loop's case, which is gone by now, so it
    // must not stay for a later question.
    MesQ::whenShown = nullptr;
}

TEST(MesQ, ClosedWithoutAButtonAnswersWithTheSafeButton)
{
    // An earlier OK must not answer a later question closed by the window manager.
    struct Case {
        // Closing answers 0 where Cancel is shown. With Cancel hidden, as in the third case, the
        // answer is 2, the NO button.
        bool showCancel, showOK, showNO;
        int answer;
    } cases[] = {{true, true, true, 0}, {true, true, false, 0}, {false, true, true, 2}};
    for (const Case &c : cases) {
        MesQ::whenShown = [](MesQ &dialog) { dialog.cmdOK[1]->click(); };
        // Leaves 1 as the latest answer. No case expects 1, so a stale answer carried into the
        // next question would show up.
        ASSERT_EQ(MesQ::ask("Would you like to save changes to the VA-Z8 Bank?", true, true, true), 1);
        MesQ::whenShown = [](MesQ &dialog) { dialog.close(); };
        EXPECT_EQ(
            MesQ::ask("Would you like to save changes to the VA-Z8 Bank?", c.showCancel, c.showOK, c.showNO),
            c.answer);
    }
    MesQ::whenShown = nullptr;
}

TEST(MesQ, ReturnPressesOKAndEscapeNothing)
{
    MesQ::whenShown = [](MesQ &dialog) {
        // Escape goes first, as the dialog must still be open for the picture and for Return,
        // which ends it with OK's index 1.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        checkWindowPicture(dialog, QStringLiteral("window_message"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    };
    EXPECT_EQ(
        MesQ::ask(
            "Sort programs into corresponding library categories? A long question wraps onto more lines.",
            true, true, true),
        1);
    MesQ::whenShown = nullptr;
}

TEST(PrefWin, ChoicesTakeEffectAtOnceAndShowAgainOnReopening)
{
    // For control 0 the stored value is not the row: 1 is shown as row 0, and choosing row 1
    // stores -1. Control 1 stores the row number itself.
    Preferences::current().Pref_Control[0] = 1;
    PrefWin &w = PrefWin::instance();
    w.Event_Activate();
    EXPECT_EQ(w.ECcom[0]->currentIndex(), 0);
    w.ECcom[0]->setCurrentIndex(1);
    EXPECT_EQ(Preferences::current().Pref_Control[0], -1);
    w.ECcom[1]->setCurrentIndex(1);
    EXPECT_EQ(Preferences::current().Pref_Control[1], 1);
    // Index -1 means that no row is selected. It must not be stored as a choice, so the 1 chosen
    // before stays.
    w.ECcom[1]->setCurrentIndex(-1);
    EXPECT_EQ(Preferences::current().Pref_Control[1], 1);
    // Changed behind the window's back: the next activation has to bring the boxes in line with
    // the stored values, and filling them must not write anything else back, which the last check
    // on control 1 covers.
    Preferences::current().Pref_Control[1] = 2;
    w.Event_Activate();
    EXPECT_EQ(w.ECcom[0]->currentIndex(), 1);
    EXPECT_EQ(w.ECcom[1]->currentIndex(), 2);
    EXPECT_EQ(Preferences::current().Pref_Control[1], 2);
    checkWindowPicture(w, QStringLiteral("window_preferences"));
    PrefWin::destroyInstance();
}

namespace
{
// Gives the panel a 900 by 640 host and replaces its two callbacks with counters, so a test can
// tell when the splash would show the main window and when it would arm the request.
struct IntroTest : ::testing::Test {
    QWidget host;
    IntroCon *panel = nullptr;
    int shown = 0, armed = 0;
    void SetUp() override
    {
        host.resize(900, 640);
        panel = new IntroCon(&host);
        panel->showMainWindow = [this] { ++shown; };
        panel->armEditBufferRequest = [this] { ++armed; };
    }
};
} // namespace

TEST_F(IntroTest, SplashRunsItsSixTicksThenArmsTheRequestAndGoes)
{
    panel->ShowIntro(900, 640);
    EXPECT_TRUE(panel->AboutOn);
    EXPECT_EQ(panel->Picleft, (900 - panel->BackPic.width()) / 2);
    // The credits sit at a fixed offset from the picture's corner, 10 to the right and 190 down,
    // so they follow the picture when it is centred.
    EXPECT_EQ(panel->Credlab->pos(), QPoint(int(panel->Picleft + 10), int(panel->Pictop + 190)));
    // Twelve ticks bring the scroll position to 36, three a tick, which also fixes the credits'
    // place for the picture below.
    for (int i = 0; i < 12; ++i)
        panel->TimerCredit_Action();
    EXPECT_EQ(panel->Credlab->CR, 36);
    checkWindowPicture(host, QStringLiteral("window_splash"),
                       {placeIn(host, *panel->SplImg), placeIn(host, *panel->Credlab)});
    // Five ticks must not show the main window yet. The sixth shows it once, stops TimerStart and
    // hands over to TimerClose, whose action arms the request and hides the panel.
    for (int i = 0; i < 5; ++i)
        panel->TimerStart_Action();
    EXPECT_EQ(shown, 0);
    panel->TimerStart_Action();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(panel->TimerStart.isActive());
    EXPECT_TRUE(panel->TimerClose.isActive());
    panel->TimerClose_Action();
    EXPECT_EQ(armed, 1);
    EXPECT_FALSE(panel->AboutOn);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(IntroTest, TwoPressesHideTheSplashButItsSequenceStillEnds)
{
    panel->ShowIntro(900, 640);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(panel->AboutOn);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(panel->AboutOn);
    EXPECT_TRUE(panel->isHidden());
    // The start timer has to outlive the hidden splash, because its ticks are what lead on to
    // showing the main window and arming the request.
    EXPECT_TRUE(panel->TimerStart.isActive());
}

TEST_F(IntroTest, AboutWorksBeforeAnySplashAndItsOKButtonClosesIt)
{
    // No ShowIntro() came before, so ShowAbout() has to see to the background picture itself.
    panel->ShowAbout(900, 640);
    EXPECT_TRUE(panel->AboutOn);
    EXPECT_FALSE(panel->CwkButOK->isHidden());
    EXPECT_FALSE(panel->URLCAP->isHidden());
    EXPECT_EQ(panel->TimerCredit.interval(), 150);
    EXPECT_FALSE(panel->BackPic.isNull());
    for (int i = 0; i < 4; ++i)
        panel->TimerCredit_Action();
    checkWindowPicture(host, QStringLiteral("window_about"),
                       {placeIn(host, *panel->SplImg), placeIn(host, *panel->Credlab)});
    panel->CwkButOK->click();
    EXPECT_FALSE(panel->AboutOn);
    EXPECT_TRUE(panel->isHidden());
}

TEST(CreditClass, LinesStartAtTheirBaselinesAndScrollWithoutWrapping)
{
    const QStringList credits = CreditClass::GetCredits();
    ASSERT_EQ(credits.size(), 16);
    EXPECT_EQ(credits[0], "Special thanks to:");
    EXPECT_TRUE(credits[1].isEmpty() && credits[14].isEmpty() && credits[15].isEmpty());
    CreditClass c;
    c.InitCredit(10, 190);
    // With no lines at all, one MakeCredit() still moves the position from the start to 3: the
    // step does not depend on the text.
    c.NSS.clear();
    c.MakeCredit();
    EXPECT_EQ(c.CR, 3);
    c.NSS = credits;
    // Set just below the end of the scroll: one step reaches 225, and the next starts again at 0.
    c.CR = 224;
    c.FireBlack();
    EXPECT_EQ(c.CR, 225);
    c.FireBlack();
    EXPECT_EQ(c.CR, 0);
}

TEST(EditXStandIn, ANoKeepsTheWindowAndItsReactivationAsksTheInstrumentNothing)
{
    Dialogs::Hooks &no = Dialogs::hooks();
    int asked = 0;
    // Answers No to every question and counts them, so that a refused close can be told from one
    // that never asked.
    no.confirm = [&asked](const QString &) {
        ++asked;
        return false;
    };
    EditX &w = EditX::instance();
    w.Event_Open();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.isVisible());
    // After the refused close a skip must be waiting for the window's next activation.
    EXPECT_TRUE(Miscellenous::takeActivationSkip());
    // The splash is shown in the window's client area, then the window
    // reaches its own face.
    w.IntroPanel->ShowIntro(w.centralWidget()->width(), w.centralWidget()->height());
    checkWindowPicture(w, QStringLiteral("window_main_stand_in_splash"), {placeIn(w, *w.IntroPanel->SplImg)});
    w.IntroPanel->HideMe();
    checkWindowPicture(w, QStringLiteral("window_main_stand_in"));
    EditX::destroyInstance();
}

TEST(PrefWin, TheControlsReadTheChoiceAtTheirNextEvent)
{
    installAppWindows();
    // No message box of the editor's: every question gets the safe answer.
    DialogSession noBoxes;
    // Declared after the session it is built from, so it is destroyed before it.
    const DialogSession::Installed noBoxesInstalled(noBoxes);
    Preferences::current().Pref_Control[0] = 1;
    PrefWin &w = PrefWin::instance();
    w.Event_Activate();
    w.ECcom[0]->setCurrentIndex(1);
    // An unset hook would only give its default answer, so the test stops here rather than compare
    // that with the choice.
    ASSERT_TRUE(CwkVirCont::hooks().Pref_Control.installed());
    EXPECT_EQ(CwkVirCont::hooks().Pref_Control(0), -1);
    w.ECcom[1]->setCurrentIndex(2);
    EXPECT_EQ(CwkVirCont::hooks().Pref_Control(1), 2);
    PrefWin::destroyInstance();
}

// At the screen's 96 dpi no text of these windows may be cut: the layouts'
// point sizes are pixel sizes, and a text that still would not fit is made
// smaller. Each is rendered for a look as well.
TEST_F(IntroTest, NoTextOfTheAboutPreferencesAndMessageWindowsIsCut)
{
    panel->ShowAbout(900, 640);
    for (const QLabel *label : {panel->SoftSupCap, panel->URLCAP})
        EXPECT_TRUE(FitText::fits(label)) << label->text().toStdString();

    PrefWin &w = PrefWin::instance();
    w.Event_Activate();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(FitText::fits(w.ST[size_t(i)])) << w.ST[size_t(i)]->text().toStdString();
        // A closed box shows just its current row, so each row is made current in turn to have its
        // text measured.
        for (int row = 0; row < w.ECcom[size_t(i)]->count(); ++row) {
            w.ECcom[size_t(i)]->setCurrentIndex(row);
            EXPECT_TRUE(FitText::fits(w.ECcom[size_t(i)])) << row;
        }
    }
    for (int ratio : {1, 2}) {
        for (QWidget *window : {static_cast<QWidget *>(&w), &host}) {
            // At ratio 2 the 900 by 640 host needs 1800 by 1280 pixels. The device pixel ratio is
            // set before rendering, so the window is drawn at double density and fills the image.
            QImage img(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(ratio);
            // A new QImage holds uninitialised pixels, which would show wherever the window paints
            // nothing.
            img.fill(Qt::transparent);
            window->render(&img);
            const QString name = window == &host ? QStringLiteral("about") : QStringLiteral("preferences");
            EXPECT_TRUE(img.save(testOutputPath(QStringLiteral("window_%1_%2x.png").arg(name).arg(ratio))));
        }
    }
    PrefWin::destroyInstance();

    MesQ::whenShown = [](MesQ &dialog) {
        EXPECT_TRUE(FitText::fits(dialog.Label));
        EXPECT_TRUE(dialog.grab().save(testOutputPath("window_message_three_lines.png")));
        // The answer does not matter here; the click is needed to end ask().
        dialog.cmdOK[0]->click();
    };
    MesQ::ask("Data not received or received incomplete - request again? The instrument did not answer "
              "the last request in time; check the MIDI cable and the ports chosen in MIDI Setup.",
              true, true, false);
    MesQ::whenShown = nullptr;
}
