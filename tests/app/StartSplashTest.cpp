#include "EditorRun.h"

#include <QLineEdit>
#include <QTest>

#include "editor/ui/EditX.h"
#include "editor/ui/IntroCon.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "transfer/ui/WriteDialog.h"
#include "transfer/ui/writePRG.h"

// Write Program (Ctrl+W) while the start's splash is up, as a new user
// presses it: the instrument's answer is taken as after the splash, and
// the window opens on the instrument's edit buffer with nothing told. With
// no answer the user is told once to check the connection, and then, as
// after the splash, the window opens on the editor's own edit buffer.
TEST_F(EditorRun, WriteWhileTheStartSplashShowsHearsTheInstrument)
{
    // The test owns the splash's clock: it shows the splash as the start's
    // timer would, and keeps it up.
    start({}, [] { EditX::made().TimerIntr.stop(); });
    EditX &window = EditX::made();
    window.IntroPanel->ShowIntro(window.centralWidget()->width(), window.centralWidget()->height());
    window.IntroPanel->TimerStart.stop();
    ASSERT_TRUE(window.IntroPanel->AboutOn);
    if (!layer->outputOpen())
        ASSERT_TRUE(layer->openOutput(0));
    if (!layer->inputOpen(MidiInputRole::In))
        ASSERT_TRUE(layer->openInput(MidiInputRole::In, 0));

    QByteArray played = ProgramSession::current().programEdit(0)->Data;
    played.replace(102, 20, QByteArray("Played On The Synth").leftJustified(20, ' '));
    ASSERT_NE(played, ProgramSession::current().programEdit(0)->Data);
    // The instrument answers the request for its edit buffer as it comes.
    layer->answer = [&played](const QByteArray &request) {
        return request == SysexMessage::programEditRequest() ? SysexMessage::programEditDump(played)
                                                             : QByteArray();
    };
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    layer->sent.clear();
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(layer->sent.contains(SysexMessage::programEditRequest()));
    EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump()) << "the answer was not taken";
    ASSERT_TRUE(QTest::qWaitFor([] { return writePRG::exists() && writePRG::made().isVisible(); }, 5000));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, played);
    EXPECT_EQ(writePRG::made().WriteProg->sper->text(), QStringLiteral("Played On The Synth"));
    EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
    writePRG::destroyInstance();

    // Nobody answers; the time-out comes when the test says.
    layer->answer = nullptr;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(ZUR_MIDI_Module::waitingForDump());
    ZUR_MIDI_Module::TimerED_Action();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !said.isEmpty() && Dialogs::stepsWaiting() == 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(said, QStringList{QStringLiteral("Check connection.")});
    ASSERT_TRUE(QTest::qWaitFor([] { return writePRG::exists() && writePRG::made().isVisible(); }, 5000));
    writePRG::destroyInstance();
    EXPECT_TRUE(window.IntroPanel->AboutOn);
}
