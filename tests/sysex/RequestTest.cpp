/*
 * Checks the requests sent to the instrument: their bytes, the on-line check they arm, the
 * operations that wait for an edit buffer, and the texts made from replies. A request goes through
 * Dump_Request into the fixture's sent list. The timers' actions are called directly in place of
 * waiting for them to expire, and sendPostedEvents then delivers what such an action left for
 * later. Cases in a table share one fixture, so the loops clear the recorders or flags they look
 * at before each case.
 */
#include "SysexFixture.h"

#include "base/QuitState.h"
#include "midi/MIDI_Port_Module.h"
#include "model/ProgramSession.h"
#include "sysex/SysexSession.h"

#include <QCoreApplication>
#include <QTimer>

using namespace SysexMessage;

TEST_F(SysexTest, RequestsAreSentAsBuilt)
{
    // The hex text may hold blanks, which the conversion skips; slot 127 appears as 7F.
    struct Case {
        const char *what;
        QByteArray request, bytes;
    } cases[] = {
        {"program 3/127", programRequest(3, 127), hex("F010580503 7FF7")},
        {"program 0/0", programRequest(0, 0), hex("F01058050000F7")},
        {"program edit buffer", programEditRequest(), hex("F0105806F7")},
        {"stack 1/2", stackRequest(1, 2), hex("F01058090102F7")},
        {"stack edit buffer", stackEditRequest(), hex("F010580AF7")},
        {"globals", globalRequest(), hex("F010580EF7")},
        {"bare", bareRequest(), hex("F0105851F7")},
        {"edit buffer of a stack mode", editBufferRequest(true), hex("F010580AF7")},
        {"edit buffer of normal mode", editBufferRequest(false), hex("F0105806F7")},
    };
    for (const Case &c : cases) {
        sent.clear();
        ZUR_MIDI_Module::Dump_Request(c.request);
        ASSERT_EQ(sent.size(), 1) << c.what;
        EXPECT_EQ(sent[0], c.bytes) << c.what;
    }
}

// Re-sending whatever went out last could write an old dump into the
// instrument's memory: an empty request sends nothing at all.
TEST_F(SysexTest, EmptyRequestSendsNothing)
{
    // A real request goes first, so that there is a last message which an empty one could wrongly
    // repeat.
    ZUR_MIDI_Module::Dump_Request(programRequest(0, 0));
    sent.clear();
    ZUR_MIDI_Module::Dump_Request(QByteArray());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(SysexTest, QuitFlagDropsExactlyOneRequest)
{
    // The flag is used up by the request it stops: the first one vanishes and the second goes out,
    // though the test does not reset the flag in between.
    QuitState::current().MIDI_DIS = true;
    ZUR_MIDI_Module::Dump_Request(globalRequest());
    EXPECT_TRUE(sent.isEmpty());
    ZUR_MIDI_Module::Dump_Request(globalRequest());
    EXPECT_EQ(sent, QList<QByteArray>{hex("F010580EF7")});
}

TEST_F(SysexTest, EditBufferRequestArmsTheOnLineCheck)
{
    // Starts as true so that the false below can only come from the request.
    SysexSession::current().LINE_ON = true;
    ZUR_MIDI_Module::Dump_Request(programEditRequest());
    EXPECT_FALSE(SysexSession::current().LINE_ON);
    EXPECT_TRUE(ZUR_MIDI_Module::TimerCjeckOnLine()->isActive());
    EXPECT_EQ(ZUR_MIDI_Module::TimerCjeckOnLine()->interval(), 2000);
    EXPECT_TRUE(onLine.isEmpty()); // the caption waits for the check

    // No reply has come in, so the check finds LINE_ON still false and reports off-line once.
    ZUR_MIDI_Module::TimerCjeckOnLine_Action();
    ASSERT_EQ(onLine.size(), 1);
    EXPECT_FALSE(onLine[0]);
}

// An instrument that went away shows OFF-LINE once any request it would
// answer goes unanswered; messages that expect no answer arm nothing.
TEST_F(SysexTest, EveryAnsweredRequestArmsTheOnLineCheck)
{
    const struct {
        QByteArray request;
        bool arms;
    } cases[] = {
        {programRequest(3, 127), true}, {programEditRequest(), true}, {stackRequest(1, 4), true},
        {stackEditRequest(), true},     {globalRequest(), true},      {bareRequest(), false},
    };
    for (const auto &c : cases) {
        // A timer still running from the case before would make a request that arms nothing look
        // as if it did.
        ZUR_MIDI_Module::TimerCjeckOnLine()->stop();
        SysexSession::current().LINE_ON = true;
        ZUR_MIDI_Module::Dump_Request(c.request);
        EXPECT_EQ(ZUR_MIDI_Module::TimerCjeckOnLine()->isActive(), c.arms) << c.request.toHex().constData();
        EXPECT_EQ(SysexSession::current().LINE_ON, !c.arms) << c.request.toHex().constData();
    }
}

TEST_F(SysexTest, WaitingOperationsAskForTheRightEditBuffer)
{
    // Stack-plus mode with the lower layer selected.
    ModeControls::setMode(1);
    newStackModule::set_STK_B(1);
    ModeControls::setLayer(1);
    ProgramSession::current().STACK_SD = 1;
    ASSERT_TRUE(VAV_Mode_Module::is_PLUS());
    ZUR_MIDI_Module::req_DUMP_toWRITE();
    ZUR_MIDI_Module::req_DUMP_toLIB();
    // The same state gives two different requests: the write asks for the stack edit buffer (0A),
    // the library for the single program's (06).
    EXPECT_EQ(sent, (QList<QByteArray>{hex("F010580AF7"), hex("F0105806F7")}));
    EXPECT_TRUE(ZUR_MIDI_Module::waitingForDump());
}

TEST_F(SysexTest, TimeOutOfWaitingOperationsTellsAfterItsActionAndClears)
{
    // One box is expected for each waiting operation, so copy and save together give 2; the write
    // window is expected only where a write was waiting.
    struct Case {
        std::function<void()> request;
        int boxes;
        bool writeWindow;
    } cases[] = {
        {[] { ZUR_MIDI_Module::req_DUMP_toWRITE(); }, 1, true},
        {[] {
             ZUR_MIDI_Module::req_DUMP_toCOPY();
             ZUR_MIDI_Module::req_DUMP_toSAVE();
         },
         2, false},
        {[] {
             ZUR_MIDI_Module::req_DUMP_toLIB();
             ZUR_MIDI_Module::req_DUMP_toWRITE();
         },
         2, true},
        {[] { ZUR_MIDI_Module::req_DUMP_toPHAN(); }, 1, false},
    };
    // A box runs an event loop of its own while it waits for its answer;
    // what opens in it opens above the box. The write window opens once the
    // box is answered.
    QStringList openedUnderABox;
    // Takes the place of the fixture's recorder, so it has to fill boxes itself. Delivering posted
    // events here plays the part of the box's event loop, and whatever has been opened by then is
    // noted.
    Dialogs::hooks().message = [&](const QString &t) {
        boxes.append(t);
        QCoreApplication::sendPostedEvents();
        openedUnderABox += actions;
    };
    for (const Case &c : cases) {
        boxes.clear();
        actions.clear();
        openedUnderABox.clear();
        c.request();
        ZUR_MIDI_Module::TimerED_Action();
        // Nothing opens inside the timer's action.
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_FALSE(actions.contains("writeProgram"));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(boxes.size(), c.boxes);
        for (const QString &b : boxes)
            EXPECT_EQ(b, QStringLiteral("Check connection."));
        EXPECT_EQ(actions.contains("writeProgram"), c.writeWindow);
        EXPECT_TRUE(openedUnderABox.isEmpty()) << openedUnderABox.join(", ").toStdString();
        EXPECT_FALSE(ZUR_MIDI_Module::waiting().any());
        EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump());
    }
}

// With no output to send through, an operation that waits for the edit
// buffer says "Check connection." once, at once, and waits for nothing: no
// time-out follows and no window opens.
TEST_F(SysexTest, AWaitingOperationWhoseRequestCannotGoOutSaysSoOnceAndWaitsForNothing)
{
    // Both ways out must be missing: no port is ready, and the hook that catches messages is taken
    // away in the next line.
    ASSERT_FALSE(MIDI_Port_Module::OutputReady());
    SysexHooks::hooks().sendSysex = nullptr;
    const struct {
        const char *what;
        void (*request)();
    } cases[] = {
        {"write", &ZUR_MIDI_Module::req_DUMP_toWRITE},  {"library", &ZUR_MIDI_Module::req_DUMP_toLIB},
        {"phantom", &ZUR_MIDI_Module::req_DUMP_toPHAN}, {"copy", &ZUR_MIDI_Module::req_DUMP_toCOPY},
        {"save", &ZUR_MIDI_Module::req_DUMP_toSAVE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        actions.clear();
        c.request();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump());
        const ZUR_MIDI_Module::Waiting w = ZUR_MIDI_Module::takeWaiting();
        EXPECT_FALSE(w.write || w.library || w.phantom || w.copy || w.save);
        // A time-out from an earlier request finds nothing of this one.
        ZUR_MIDI_Module::TimerED_Action();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_FALSE(actions.contains("writeProgram"));
    }
}

TEST_F(SysexTest, IdentityReplies)
{
    // Counted from 0, byte 6 picks the device name, and bytes 10 and 11 give the version in
    // decimal: 01 0C reads as 1.12. An unknown device still gets a text but does not count as
    // on-line; a reply too short for a version changes nothing.
    struct Case {
        QByteArray reply;
        QString text; // empty: ignored
        bool online;
    } cases[] = {
        {hex("F07E7F06021058000000020500F7"), " VA-Z8 :  OS version: 2.5", true},
        {hex("F07E7F0602105900000001 0C00F7"), " VA-Z8 Module :  OS version: 1.12", true},
        {hex("F07E7F060210420000000101F7"), "Connected - Device Unknown", false},
        {hex("F07E7F0602105800F7"), "", false},
        {hex("F07E7F06F7"), "", false},
    };
    for (const Case &c : cases) {
        // An ignored reply is known by the empty text, which must not be left over from the case
        // before.
        deviceStatus.clear();
        SysexSession::current().LINE_ON = false;
        ZUR_MIDI_Module::DeviceInq(c.reply);
        EXPECT_EQ(deviceStatus, c.text) << c.reply.toHex().constData();
        EXPECT_EQ(SysexSession::current().LINE_ON, c.online) << c.reply.toHex().constData();
    }
}

TEST_F(SysexTest, HexListing)
{
    // Bytes are parted by blanks and lose their leading zero: 03 becomes 3.
    EXPECT_EQ(ZUR_MIDI_Module::Display_Excl(hex("F0105803 00F7")), QStringLiteral("F0 10 58 3 0 F7"));
}
