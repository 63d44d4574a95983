/*
 * Feeds raw MIDI buffers to MIDI_Module::SysexFilter and checks what comes out of it. System
 * exclusive data is gathered in sMIDIMes across buffers until its F7 and then dispatched once,
 * while controllers, program changes and notes are picked out between the messages. Some
 * controller input is applied at once, and some is queued or parked until runTimer runs the timer
 * it armed. The MidiTest cases look at assembly, the length limit, the lamp and the queue; the
 * EditorMidiTest cases follow the input into the edit buffers, the pending mode and layer, and the
 * virtual keyboard.
 */
#include "MidiFixture.h"
#include "common/BankEdits.h"
#include "common/EventLog.h"

#include "midi/MIDI_Module.h"
#include "model/ModeControls.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"

namespace
{
// A message of 597 bytes: 4 of header, 592 of data and the F7. The filler 0x21 is below 0x80, so
// no data byte can be taken for a status.
QByteArray editDump()
{
    return hex("F0105803") + QByteArray(592, '\x21') + hex("F7");
}
// Hands over each list element as one separate buffer. How a test splits its bytes matters: a
// parameter sent as four buffers is applied at once, the same bytes in one buffer wait for a
// timer.
void feed(std::initializer_list<QByteArray> buffers)
{
    for (const QByteArray &b : buffers)
        MIDI_Module::SysexFilter(b);
}
} // namespace

TEST_F(MidiTest, SysexAssembledFromSeveralBuffersIsDispatchedOnce)
{
    const QByteArray dump = editDump();
    // Cut into 200, 300 and 97 bytes; only the last piece holds the F7, so nothing may be
    // dispatched before it.
    feed({dump.left(200), dump.mid(200, 300), dump.mid(500)});
    ASSERT_EQ(dispatched.size(), 1);
    EXPECT_EQ(dispatched[0], dump);
    EXPECT_EQ(lampIn, 1); // the first buffer only

    feed({dump});
    EXPECT_EQ(dispatched.size(), 2);
}

TEST_F(MidiTest, StrayContinuationsNeverReachTheDispatcher)
{
    // Before any F0 ...
    feed({hex("0102F7")});
    EXPECT_TRUE(dispatched.isEmpty());
    EXPECT_EQ(lampIn, 0);
    // ... and after a dispatched message: the old message is not sent again.
    feed({editDump(), hex("05F7")});
    EXPECT_EQ(dispatched.size(), 1);
}

TEST_F(MidiTest, NewStartDropsAHalfMessage)
{
    const QByteArray dump = editDump();
    feed({dump.left(100), hex("F0105806F7")});
    ASSERT_EQ(dispatched.size(), 1);
    EXPECT_EQ(dispatched[0], hex("F0105806F7"));
    // A status byte in the middle ends an open message as well.
    feed({dump.left(100), hex("B00705"), dump.mid(100)});
    // The controller closed the half message, so the rest of the dump is a stray continuation. Its
    // F7 must not bring the first 100 bytes back, and the count stays at 1.
    EXPECT_EQ(dispatched.size(), 1);
}

TEST_F(MidiTest, RealTimeBytesDoNotDisturbAnAssembly)
{
    const QByteArray dump = editDump();
    QByteArray withClock = dump.left(50) + hex("F8") + dump.mid(50, 50);
    // Clock and active sensing bytes come both inside a buffer and as buffers of their own. They
    // must neither end the open message, nor end up in it, nor light the lamp again.
    feed({withClock, hex("F8"), hex("FE"), dump.mid(100)});
    ASSERT_EQ(dispatched.size(), 1);
    EXPECT_EQ(dispatched[0], dump);
    EXPECT_EQ(lampIn, 1);
}

TEST_F(MidiTest, UnterminatedSysexIsCappedAndDiscarded)
{
    QByteArray open = hex("F0105817") + QByteArray(MIDI_Module::MaxSysexLength, '\x01');
    // The first buffer is 4 bytes over the limit without an F7. It has to be given up there, so
    // that the F7 arriving later finds nothing to finish.
    feed({open, hex("01F7")});
    EXPECT_TRUE(dispatched.isEmpty());
    EXPECT_TRUE(MidiSession::current().input.sMIDIMes.isEmpty());
    // The largest message the instrument sends still goes through.
    QByteArray group = hex("F0105817") + QByteArray(MIDI_Module::MaxSysexLength - 5, '\x01') + hex("F7");
    // 4 header bytes, MaxSysexLength - 5 of data and the F7 make exactly MaxSysexLength.
    feed({group.left(4000), group.mid(4000)});
    ASSERT_EQ(dispatched.size(), 1);
    EXPECT_EQ(dispatched[0].size(), MIDI_Module::MaxSysexLength);
}

TEST_F(MidiTest, LongestMessageIsKeptToTheByteWhereverItsBuffersBreak)
{
    // F0, data bytes, F7: with the longest message's data the message goes
    // through, with one data byte more it is dropped, however the bytes are
    // cut into buffers and wherever a clock byte falls among them.
    constexpr int longest = MIDI_Module::MaxSysexLength - 1;
    struct Case {
        int data;
        qsizetype cut;   // the second buffer starts here (0: one buffer)
        qsizetype clock; // a clock byte is put before this byte (0: none)
        bool kept;
    } cases[] = {
        {longest, 0, 0, true},
        {longest + 1, 0, 0, false},
        {longest, longest + 1, 0, true},      // the F7 alone in the second buffer
        {longest + 1, longest + 1, 0, false}, // the byte too many alone with the F7
        {longest + 1, longest, 0, false},
        {longest, 4000, 4001, true},
        {longest + 1, 4000, 6000, false},
        {longest, 1, longest, true},
        {100, 50, 60, true},
    };
    for (const Case &c : cases) {
        dispatched.clear();
        MidiSession::current().input.sMIDIMes.clear();
        // With the longest data this is MaxSysexLength + 1 bytes, F0 and F7 included. The limit
        // therefore covers the F0 and the data but leaves out the closing F7.
        const QByteArray message = hex("F0") + QByteArray(c.data, '\x01') + hex("F7");
        QByteArray stream = message;
        if (c.clock > 0)
            stream.insert(c.clock, char(0xF8));
        // The cut is made after the clock byte went in, so it counts bytes of the stream, not of
        // the message. In the cases with both, the clock falls in the second buffer.
        if (c.cut > 0)
            feed({stream.left(c.cut), stream.mid(c.cut)});
        else
            feed({stream});
        const QString which = QStringLiteral("data %1, cut %2, clock %3").arg(c.data).arg(c.cut).arg(c.clock);
        if (c.kept) {
            ASSERT_EQ(dispatched.size(), 1) << which.toStdString();
            EXPECT_EQ(dispatched[0], message) << which.toStdString();
        } else {
            EXPECT_TRUE(dispatched.isEmpty()) << which.toStdString();
        }
        // Kept or dropped, a message must leave nothing behind that the next one could be joined
        // to.
        EXPECT_TRUE(MidiSession::current().input.sMIDIMes.isEmpty()) << which.toStdString();
    }
}

TEST_F(MidiTest, SeveralMessagesInOneBufferAreEachRead)
{
    feed({hex("F0105806F7 B00764 F0105805 0001F7")});
    ASSERT_EQ(dispatched.size(), 2);
    EXPECT_EQ(dispatched[1], hex("F01058050001F7"));
    // The volume controller between the two messages is queued, not lost.
    EXPECT_EQ(MidiSession::current().input.CC_MESS.Count, 1);
}

TEST_F(MidiTest, ASystemMessageCutShortByAStatusLeavesTheNextMessageWhole)
{
    // Song position (two data bytes), song select and time code (one each),
    // each cut short by the next status byte.
    const char *streams[] = {"F8 F2 F0105806F7", "F8 F2 01 F0105806F7", "F8 F2 D0 F0105806F7",
                             "F8 F3 F0105806F7", "F8 F1 B0 F0105806F7", "F8 F5 F0105806F7"};
    for (const char *stream : streams) {
        dispatched.clear();
        feed({hex(stream)});
        // Taking two data bytes after F2 without looking at them would swallow the F0 and the 10
        // of the next message, and nothing would be dispatched. A byte of 0x80 or more has to end
        // the wait for data.
        ASSERT_EQ(dispatched.size(), 1) << stream;
        EXPECT_EQ(dispatched[0], hex("F0105806F7")) << stream;
    }
    // Whole ones still take their data bytes.
    dispatched.clear();
    // Here F2 takes 01 02, C0 takes 05 and F3 takes 03, which leaves the F0 to start its message.
    feed({hex("F8 F2 0102 C0 05 F3 03 F0105806F7")});
    EXPECT_EQ(dispatched.size(), 1);
}

TEST_F(MidiTest, InLampFollowsTheFirstByte)
{
    // One message, or the start of a system exclusive one, lights the lamp. Two controllers in one
    // buffer do not, though they begin with B0 too, and neither do real-time bytes or an empty
    // buffer.
    struct Case {
        const char *buffer;
        int lamp;
    } cases[] = {
        {"B00764", 1},       {"F0105806", 1}, {"C005", 1}, {"903C40", 1}, {"E00040", 1},
        {"B06300B06201", 0}, {"F8", 0},       {"FA", 0},   {"FC", 0},     {"", 0},
    };
    for (const Case &c : cases) {
        lampIn = 0;
        // The F0105806 case has no F7 and leaves a message open, which must not reach into the
        // next case.
        MidiSession::current().input.sMIDIMes.clear();
        feed({hex(c.buffer)});
        EXPECT_EQ(lampIn, c.lamp) << c.buffer;
    }
}

TEST_F(MidiTest, QueueDropsPairsBeyondItsRoom)
{
    ColClass q;
    for (int i = 0; i < ColClass::Capacity + 5; ++i)
        q.Add(i, -i);
    EXPECT_EQ(q.Count, ColClass::Capacity);
    // The oldest pairs are kept and the last five refused. Remove then moves the rest down, so the
    // pair added second stands at index 0; on an empty queue it must not take Count below 0.
    EXPECT_EQ(q.A[ColClass::Capacity - 1], ColClass::Capacity - 1);
    q.Remove();
    EXPECT_EQ(q.A[0], 1);
    EXPECT_EQ(q.Count, ColClass::Capacity - 1);
    ColClass empty;
    empty.Remove();
    EXPECT_EQ(empty.Count, 0);
}

// NRPN assembly against the real edit buffers.
TEST_F(EditorMidiTest, SingleControllerBuffersApplyTheNrpnAtOnce)
{
    // Number 0 * 128 + 7 and value 0 * 128 + 5. Controller 38 comes last and completes the pair,
    // which goes straight to byte 7 without queue or timer.
    feed({hex("B06300"), hex("B06207"), hex("B00600"), hex("B02605")});
    EXPECT_EQ(editByte(0, 7), 5);
    EXPECT_EQ(MidiSession::current().input.PRMC.Count, 0);
    EXPECT_TRUE(armed.isEmpty());
    EXPECT_EQ(lampIn, 4);
    EXPECT_TRUE(loop->sent.isEmpty()); // nothing echoed
}

TEST_F(EditorMidiTest, BuffersOfSeveralMessagesAreQueuedForTheTimer)
{
    const char *forms[] = {
        "B06300 B06207 B00600 B02605",    // full status bytes
        "B0 6300 6207 0600 2605",         // running status
        "B06300 F8 B06207 B00600 B02605", // a clock byte in between
    };
    for (const char *form : forms) {
        armed.clear();
        lampIn = 0;
        // Puts byte 7 back to 0, or the 5 written by the form before would let this one pass
        // unapplied.
        BankEdits::ProgramEditBuffer(0).setByte(7, 0);
        feed({hex(form)});
        ASSERT_EQ(MidiSession::current().input.PRMC.Count, 1) << form;
        EXPECT_EQ(MidiSession::current().input.PRMC.A[0], 7) << form;
        EXPECT_EQ(MidiSession::current().input.PRMC.B[0], 5) << form;
        EXPECT_EQ(armed, QList<MIDITimer>{MIDITimer::PArMIDI}) << form;
        EXPECT_EQ(lampIn, 0) << form;
        MIDI_Module::runTimer(MIDITimer::PArMIDI);
        EXPECT_EQ(editByte(0, 7), 5) << form;
        EXPECT_EQ(MidiSession::current().input.PRMC.Count, 0);
    }
}

TEST_F(EditorMidiTest, ControllerThirtyEightAloneUsesTheRegistersAsTheyStand)
{
    // Nothing received since start-up: number 255 * 128 + 255 goes to the
    // global panel, which knows no such number.
    QList<qint64> globalsSeen;
    // The highest number that two 7-bit halves can give is 127 * 128 + 127 = 16383, so 32895 can
    // only come from registers nothing has written yet.
    MIDI_Module::hooks().mainParameter = [&](qint64 n, qint64) { globalsSeen.append(n); };
    feed({hex("B02603")});
    EXPECT_EQ(globalsSeen, QList<qint64>{32895});
}

TEST_F(EditorMidiTest, SelectionAndModeControllersAreParkedForTheTimers)
{
    feed({hex("B02001 C005")});
    EXPECT_EQ(MidiSession::current().input.recBank, 1);
    EXPECT_EQ(MidiSession::current().input.recProg, 5);
    // The bank and the program change each arm the same timer, hence the two entries.
    EXPECT_EQ(armed, (QList<MIDITimer>{MIDITimer::BankProg, MIDITimer::BankProg}));

    armed.clear();
    feed({hex("B07702"), hex("B05F01")});
    EXPECT_EQ(ModeControls::pendingMode(), 1);
    // Converted against the mode shown now (normal): always 0.
    EXPECT_EQ(ModeControls::pendingLayer(), 0);
    EXPECT_EQ(armed, (QList<MIDITimer>{MIDITimer::EditLayer, MIDITimer::EditStack}));
}

TEST_F(EditorMidiTest, ModeAndLayerValuesTheSwitchesCannotShowAreIgnored)
{
    // Both start from 0, a value the switches can show, so any of the refused bytes getting
    // through would be seen.
    ModeControls::setPendingMode(0);
    ModeControls::setPendingLayer(0);
    for (const char *bytes : {"B07705", "B0777F", "B05F03", "B05F7F"}) {
        armed.clear();
        feed({hex(bytes)});
        EXPECT_TRUE(armed.isEmpty()) << bytes;
        EXPECT_EQ(ModeControls::pendingMode(), 0) << bytes;
        EXPECT_EQ(ModeControls::pendingLayer(), 0) << bytes;
    }
    EXPECT_EQ(ProgramSession::current().STACK_SD, 0);
}

TEST_F(EditorMidiTest, VolumeIsShownAfterItsTimerAndNeverSentBack)
{
    EventLog events;
    feed({hex("B0075A")});
    EXPECT_EQ(armed, QList<MIDITimer>{MIDITimer::CCMIDI});
    EXPECT_TRUE(events.lines.isEmpty());
    MIDI_Module::runTimer(MIDITimer::CCMIDI);
    // One received volume is announced under two numbers, 512 apart, both with 0x5A = 90.
    EXPECT_EQ(events.lines, (QStringList{"PARAM 2000 90", "PARAM 2512 90"}));
    EXPECT_TRUE(loop->sent.isEmpty());
    EXPECT_EQ(MidiSession::current().input.CC_MESS.Count, 0);
}

TEST_F(EditorMidiTest, NotesLightTheVirtualKeyboardOnTheEditorsChannelOnly)
{
    QStringList keys;
    auto &h = MIDI_Module::hooks();
    bool pianoOpen = true;
    h.pianoOpen = [&] { return pianoOpen; };
    h.noteOn = [&](int n) { keys << QStringLiteral("on %1").arg(n); };
    h.noteOff = [&](int n) { keys << QStringLiteral("off %1").arg(n); };
    MIDI_Module::set_MIDI_cH(3);
    feed({hex("933C64"), hex("903D64"), hex("833C00"), hex("933E00"), hex("93 3F40 3F00")});
    // Channel 3 is the low half of status 93 and 83, so the note sent with 90 is missing here,
    // though its buffer still lights the lamp. A note on with velocity 0 counts as a note off: 3E
    // gives "off 62". The last buffer uses running status for its second note.
    EXPECT_EQ(keys, (QStringList{"on 60", "off 60", "off 62", "on 63", "off 63"}));
    EXPECT_EQ(lampIn, 5);
    // The hook reads this variable on each call, so closing the keyboard takes effect with the
    // next note.
    pianoOpen = false;
    keys.clear();
    feed({hex("933C64")});
    EXPECT_TRUE(keys.isEmpty());
}
