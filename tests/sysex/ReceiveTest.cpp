/*
 * Runs a BankReceive against a simulated instrument in the same process. Each request the receive
 * sends through the sendSysex hook is logged by Instrument, which queues the dump of that slot for
 * Rec_Midi_Module::MIDIExclRec; the arriving dump is stored and moves the sequence on. Timer1
 * paces the next request and TimerREC runs out when no proper answer comes. Nothing moves unless
 * the event loop turns, so tests either spin it with runUntil or feed dumps and call timer actions
 * by hand, with Timer1 set so long that it cannot fire.
 */
#include "SysexFixture.h"

#include "model/ProgramSession.h"
#include "sysex/BankReceive.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

using namespace SysexMessage;

namespace
{

// A stand-in instrument: answers every program or stack request it is sent
// with the dump of that slot, after the event loop turns, as a port would.
// `script` may change or drop an answer.
struct Instrument {
    // Holds what was sent in order, logged before the script runs, so a request whose answer is
    // dropped still counts.
    QList<QByteArray> requests;
    std::function<QByteArray(const QByteArray &request, QByteArray answer)> script;

    void receive(const QByteArray &request)
    {
        requests.append(request);
        // Program and stack requests are seven bytes long, with the bank at byte 4 and the slot at
        // byte 5. A message of another length is logged and gets no answer.
        if (request.size() != 7)
            return;
        const int bank = quint8(request[4]);
        const int slot = quint8(request[5]);
        QByteArray answer = request[3] == char(ProgramRequest)
                                ? programDump(bank, slot, testImage(bank, slot))
                                : stackDump(bank, slot, testStack(2, bank, slot));
        if (script)
            answer = script(request, answer);
        // An empty answer means silence and leaves the receive to its time-out. The lambda keeps
        // its own copy because it runs after this call has returned; answering directly would
        // re-enter the receive while it is still sending.
        if (!answer.isEmpty())
            QTimer::singleShot(0, [answer] { Rec_Midi_Module::MIDIExclRec(answer); });
    }
};

// Turns the event loop in slices of up to 5 ms until the condition holds or the time is up. With a
// condition that is never true it becomes a plain wait, used to show that nothing further happens.
bool runUntil(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, so a condition met during the last slice still counts as success.
    return done();
}

class ReceiveTest : public SysexTest
{
  protected:
    void SetUp() override
    {
        SysexTest::SetUp();
        // Clears the log and the script. Tests that call SetUp again for each case rely on this.
        instrument = Instrument();
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { instrument.receive(m); };
        receive = std::make_unique<BankReceive>();
        // The pacing itself is not under test here; keep the cycle quick.
        receive->Timer1.setInterval(0);
        // An answer is only one turn of the loop away, so 60 ms is ample for it and keeps the
        // tests of missing answers short.
        receive->TimerREC.setInterval(60);
    }
    void TearDown() override
    {
        // The receive goes first, so answers delivered below find no sequence to advance.
        receive.reset();
        // Answers still on their way must not reach the next test.
        instrument.script = [](const QByteArray &, QByteArray) { return QByteArray(); };
        // Answers already queued carry their own bytes and are beyond the script's reach; this
        // delivers them while the base fixture is still set up.
        QCoreApplication::processEvents();
        SysexTest::TearDown();
    }

    Instrument instrument;
    std::unique_ptr<BankReceive> receive;
};

} // namespace

// Which banks a receive walks, and that it closes after the last slot.
TEST_F(ReceiveTest, EachReceiveKindRequestsItsBanksSlotBySlotAndCloses)
{
    // A type that is a bank number walks that one bank, while the two named kinds walk six banks
    // in one run.
    struct Case {
        qint64 type;
        int firstBank;
        int lastBank;
    } cases[] = {{3, 3, 3},
                 {8, 8, 8},
                 {19, 19, 19},
                 {BankReceive::UserBanks, 0, 5},
                 {BankReceive::FactoryBanks, 6, 11}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Each case needs a fresh receive and an empty log. The first pass undoes the framework's
        // own SetUp, and the framework's TearDown matches the last one here.
        TearDown();
        SetUp();
        receive->ShowREC(c.type);
        ASSERT_TRUE(runUntil([&] { return receive->isFinished(); }));
        // For banks 0 to 5 this is 128 * 6 = 768 requests; request 300 must then ask for bank 2
        // (300 / 128), slot 44 (300 % 128).
        const int expected = 128 * (c.lastBank - c.firstBank + 1);
        ASSERT_EQ(instrument.requests.size(), expected);
        for (int i = 0; i < expected; ++i)
            ASSERT_EQ(instrument.requests[i], programRequest(c.firstBank + i / 128, i % 128)) << i;
        for (int bank = c.firstBank; bank <= c.lastBank; ++bank)
            for (int slot : {0, 64, 127})
                EXPECT_EQ(programData(bank, slot), testImage(bank, slot)) << bank << " " << slot;
        EXPECT_FALSE(SysexSession::current().Receive_ON);
        EXPECT_EQ(MidiSession::current().Receive_TYPE, 0);
        // This is 128 after six banks too, not 768: the count covers a single bank.
        EXPECT_EQ(receive->done(), 128);
    }
}

TEST_F(ReceiveTest, StackBankReceiveRequestsTheCurrentStackBank)
{
    // The type StackBank names no bank, so mode and stack bank must be set before ShowREC.
    ModeControls::setMode(1);
    newStackModule::set_STK_B(2);
    receive->ShowREC(BankReceive::StackBank);
    EXPECT_EQ(receive->caption(), QStringLiteral("Receive ") + Declaration_Module::BankStackName(true, 2) +
                                      QStringLiteral("  Bank"));
    ASSERT_TRUE(runUntil([&] { return receive->isFinished(); }));
    ASSERT_EQ(instrument.requests.size(), 128);
    EXPECT_EQ(instrument.requests.front(), stackRequest(2, 0));
    EXPECT_EQ(instrument.requests.back(), stackRequest(2, 127));
    // A stack dump does not bring back bytes 133 to 149 of its record, so the whole test stack
    // would not compare equal.
    EXPECT_EQ(stackData(true, 2, 77), carried(testStack(2, 2, 77)));
    EXPECT_TRUE(receive->status().startsWith(QStringLiteral("Receiving  ")));
}

TEST_F(ReceiveTest, TheNextRequestFollowsTheSlotThatArrived)
{
    // Slot 37 is answered with the dump of slot 40. The sequence goes by the slot in the dump, so
    // 41 comes next and 38 and 39 are never asked for.
    instrument.script = [](const QByteArray &req, QByteArray answer) {
        if (req == programRequest(2, 37))
            return programDump(2, 40, testImage(2, 40));
        return answer;
    };
    receive->ShowREC(2);
    ASSERT_TRUE(runUntil([&] { return receive->isFinished(); }));
    const int at = int(instrument.requests.indexOf(programRequest(2, 37)));
    ASSERT_GE(at, 0);
    EXPECT_EQ(instrument.requests[at + 1], programRequest(2, 41));
    EXPECT_EQ(programData(2, 40), testImage(2, 40));
}

TEST_F(ReceiveTest, StatusAndProgressReportTheSlotJustStored)
{
    instrument.script = [this](const QByteArray &req, QByteArray answer) {
        if (req == programRequest(0, 9)) {
            QByteArray image = testImage(0, 9);
            // The program's name is the 20 bytes from 102 on, padded with spaces that the status
            // text leaves out.
            image.replace(102, 20, QByteArray("Brass").leftJustified(20, ' '));
            // Set before the answer is delivered, so the wait that follows slot 9 is already the
            // long one and the status stays put for the checks.
            receive->Timer1.setInterval(100000); // hold the sequence here
            return programDump(0, 9, image);
        }
        return answer;
    };
    receive->ShowREC(0);
    EXPECT_EQ(receive->status(),
              QStringLiteral("Requesting Program Bank+ ") + Declaration_Module::BankProgName(0));
    ASSERT_TRUE(runUntil([&] { return receive->done() == 10; }));
    // Slot 9 shows as G 2 P 2: groups hold eight programs and both numbers count from 1, so 9 / 8
    // + 1 = 2 and 9 % 8 + 1 = 2.
    EXPECT_EQ(receive->status(), QStringLiteral("Receiving Programs: 1 VA-Z8: G 2 P 2 Brass"));
}

TEST_F(ReceiveTest, AMissingAnswerAsksAndOkRequestsTheSameSlotAgain)
{
    int dropped = 0;
    instrument.script = [&dropped](const QByteArray &req, QByteArray answer) {
        // The counter only moves for slot 50, so its first request is dropped and the repeated one
        // is answered.
        if (req == programRequest(1, 50) && dropped++ == 0)
            return QByteArray();
        return answer;
    };
    mokAnswer = 1;
    receive->ShowREC(1);
    ASSERT_TRUE(runUntil([&] { return receive->isFinished(); }));
    EXPECT_EQ(questions, QStringList{"Data not received or received incomplete - request again?"});
    EXPECT_EQ(instrument.requests.count(programRequest(1, 50)), 2);
    // 128 slots and the one repeat.
    EXPECT_EQ(instrument.requests.size(), 129);
}

TEST_F(ReceiveTest, CancelHaltsUntilStartBeginsAgainFromTheFirstRequest)
{
    instrument.script = [](const QByteArray &req, QByteArray answer) {
        return req == programRequest(4, 5) ? QByteArray() : answer;
    };
    mokAnswer = 0;
    receive->ShowREC(4);
    ASSERT_TRUE(runUntil([&] { return !questions.isEmpty(); }));
    const qsizetype asked = instrument.requests.size();
    // Five time-outs' worth of waiting, enough for an unwanted repeat to show.
    runUntil([] { return false; }, 300);
    EXPECT_EQ(instrument.requests.size(), asked);
    // Declining the question only halts the receive: it is not finished and Receive_ON stays set,
    // so it can be started again.
    EXPECT_FALSE(receive->isFinished());
    EXPECT_TRUE(SysexSession::current().Receive_ON);

    instrument.script = nullptr;
    receive->REC_Action();
    EXPECT_EQ(instrument.requests.back(), programRequest(4, 0));
}

TEST_F(ReceiveTest, WrongLengthAnswersDoNotAdvanceTheSequence)
{
    instrument.script = [](const QByteArray &req, QByteArray answer) {
        // Gives 597 + 1 = 598 bytes, one short of a program dump's 599 but still ending in F7, so
        // only the length tells it from a good answer.
        return req == programRequest(5, 3) ? answer.left(597) + QByteArray(1, '\xF7') : answer;
    };
    mokAnswer = 0;
    receive->ShowREC(5);
    ASSERT_TRUE(runUntil([&] { return !questions.isEmpty(); }));
    EXPECT_EQ(instrument.requests.back(), programRequest(5, 3));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ReceiveTest, ClosingStopsAllFurtherRequests)
{
    instrument.script = [this](const QByteArray &req, QByteArray answer) {
        // Cancels from inside the receive's own send. The answer to slot 10 is still delivered
        // afterwards and must not set the sequence going again.
        if (req == programRequest(3, 10))
            receive->cancel();
        return answer;
    };
    receive->Timer1.setInterval(5);
    receive->ShowREC(3);
    ASSERT_TRUE(runUntil([&] { return receive->isFinished(); }));
    runUntil([] { return false; }, 200);
    EXPECT_EQ(instrument.requests.back(), programRequest(3, 10));
    EXPECT_FALSE(SysexSession::current().Receive_ON);
    EXPECT_EQ(MidiSession::current().Receive_TYPE, 0);
}

TEST_F(ReceiveTest, ProgramDumpDuringAStackReceiveIsStoredButDoesNotAdvance)
{
    ModeControls::setMode(1);
    // With so long an interval, whether Timer1 is active tells if a dump scheduled a next request,
    // without that request going out.
    receive->Timer1.setInterval(100000);
    receive->ShowREC(BankReceive::StackBank);
    instrument.requests.clear();
    Rec_Midi_Module::MIDIExclRec(programDump(7, 3, testImage(7, 3)));
    EXPECT_EQ(programData(7, 3), testImage(7, 3));
    EXPECT_FALSE(receive->Timer1.isActive());
    // A stack dump during a program-bank receive asks for the next stack.
    receive->cancel();
    BankReceive programs;
    programs.Timer1.setInterval(100000);
    programs.ShowREC(0);
    Rec_Midi_Module::MIDIExclRec(stackDump(0, 12, testStack(2, 0, 12)));
    EXPECT_TRUE(programs.Timer1.isActive());
    // The next request takes its kind, bank and slot from the dump that arrived, not from the type
    // the receive was opened with.
    EXPECT_EQ(programs.FireRequest, stackRequest(0, 13));
}

TEST_F(ReceiveTest, CaptionsAndTheIntervalSetting)
{
    receive->ShowREC(3);
    EXPECT_EQ(receive->caption(),
              QStringLiteral("Receive Program Bank ") + Declaration_Module::BankProgName(3));
    receive->Event_Activate();
    EXPECT_EQ(receive->caption(), QStringLiteral("Receive Program Bank U4"));
    EXPECT_EQ(receive->TimeIntRP, 1);
    EXPECT_EQ(receive->intervalText(), QStringLiteral("10 mS"));
    receive->HScroll1_ValueChanged(100);
    EXPECT_EQ(receive->intervalText(), QStringLiteral("1000 mS"));
    // The setting counts steps of 10 ms and the timer gets one millisecond more: 100 * 10 + 1 =
    // 1001.
    EXPECT_EQ(receive->Timer1.interval(), 1001);

    // A type outside the table sends nothing and keeps the caption.
    instrument.requests.clear();
    BankReceive other;
    other.ShowREC(20);
    EXPECT_TRUE(instrument.requests.isEmpty());
    EXPECT_EQ(other.status(), QStringLiteral("Check MIDI Communication"));
    EXPECT_EQ(other.caption(), QStringLiteral(":"));
}

// The request-again question is a modal box: it must not open inside the
// time-out's own action, where the receive's state is half way.
TEST_F(ReceiveTest, TheTimeOutAsksOnlyAfterItsActionReturnedAndOkSendsThePendingRequestAgain)
{
    instrument.script = [](const QByteArray &, QByteArray) { return QByteArray(); };
    receive->Timer1.setInterval(100000);
    receive->ShowREC(1);
    Rec_Midi_Module::MIDIExclRec(programDump(1, 0, testImage(1, 0)));
    // The pending request moves to slot 1 as soon as slot 0 is stored, though Timer1 has not yet
    // let it out.
    ASSERT_EQ(receive->FireRequest, programRequest(1, 1));
    mokAnswer = 1;
    receive->TimerREC_Action();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(instrument.requests, QList<QByteArray>{programRequest(1, 0)});
    // The question opens on this turn of the loop, and OK sends the pending slot 1 rather than
    // slot 0, the last one sent.
    QCoreApplication::processEvents();
    EXPECT_EQ(questions, QStringList{"Data not received or received incomplete - request again?"});
    EXPECT_EQ(instrument.requests, (QList<QByteArray>{programRequest(1, 0), programRequest(1, 1)}));
    EXPECT_TRUE(receive->TimerREC.isActive());
}

// While the question is up, the late answer arrives: the sequence has moved
// on, and OK must not send the old request once more.
TEST_F(ReceiveTest, AnAnswerArrivingWhileTheQuestionIsUpMakesOkSendNothing)
{
    instrument.script = [](const QByteArray &, QByteArray) { return QByteArray(); };
    receive->Timer1.setInterval(100000);
    receive->ShowREC(1);
    Rec_Midi_Module::MIDIExclRec(programDump(1, 0, testImage(1, 0)));
    Dialogs::Hooks &d = Dialogs::hooks();
    // Delivers slot 1 from within the open question, then answers OK, so the request being asked
    // about is out of date by the time OK takes effect.
    d.choose = [this](const QString &text, bool, bool, bool) {
        questions.append(text);
        Rec_Midi_Module::MIDIExclRec(programDump(1, 1, testImage(1, 1)));
        return int(Dialogs::OK);
    };
    receive->TimerREC_Action();
    QCoreApplication::processEvents();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(instrument.requests, QList<QByteArray>{programRequest(1, 0)});
    EXPECT_EQ(receive->FireRequest, programRequest(1, 2));
    // Slot 2 is left to the normal pacing and is not sent by OK.
    EXPECT_TRUE(receive->Timer1.isActive());
    EXPECT_EQ(receive->done(), 2);
}

// The receive ends exactly once, with what ended it, and reports each slot.
TEST_F(ReceiveTest, FinishedAndProgressTellHowTheReceiveWent)
{
    struct Case {
        const char *what;
        bool cancelAtSlot10;
        Transfer::Result result;
        int lastDone;
    } cases[] = {{"all slots in", false, Transfer::Result::Done, 128},
                 {"cancelled at slot 10", true, Transfer::Result::Cancelled, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        QList<Transfer::Result> results;
        QList<std::pair<int, int>> reports;
        QObject::connect(receive.get(), &Transfer::finished, [&](Transfer::Result r, const QString &reason) {
            results.append(r);
            EXPECT_TRUE(reason.isEmpty());
        });
        QObject::connect(receive.get(), &Transfer::progress, [&](int done, int total) {
            reports.append({done, total});
            // Cancels from within the progress signal, while the receive is still reporting slot
            // 9, the tenth.
            if (c.cancelAtSlot10 && done == 10)
                receive->cancel();
        });
        receive->ShowREC(4);
        ASSERT_TRUE(runUntil([&] { return receive->isFinished(); }));
        // Nothing more arrives or goes out after the end.
        runUntil([] { return false; }, 100);
        // Cancelling an ended receive must not emit finished again, so the list below still holds
        // one result.
        receive->cancel();
        EXPECT_EQ(results, QList<Transfer::Result>{c.result});
        EXPECT_FALSE(receive->running());
        EXPECT_EQ(Rec_Midi_Module::listener(), nullptr);
        EXPECT_FALSE(SysexSession::current().Receive_ON);
        ASSERT_FALSE(reports.isEmpty());
        // The bar keeps its last value at the start, then counts the slots.
        EXPECT_EQ(reports.front(), (std::pair<int, int>{0, 128}));
        EXPECT_EQ(reports.back(), (std::pair<int, int>{c.lastDone, 128}));
        // One report at the start and one for each slot stored: 129 for a full bank, 11 when
        // cancelled at ten.
        EXPECT_EQ(reports.size(), c.lastDone + 1);
        EXPECT_EQ(receive->done(), c.lastDone);
    }
}
