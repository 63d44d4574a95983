#include "MidiFixture.h"
#include "common/OwnMidiSession.h"

#include "midi/SysexPacer.h"

#include <QPointer>

// What one session holds stays with it: a message or an NRPN half received
// before another session was installed is neither finished nor spoiled by
// input to that session, and is finished once its own session is back.
TEST_F(MidiTest, HalfReceivedInputStaysWithItsSession)
{
    const QByteArray dump = hex("F0105803") + QByteArray(592, '\x21') + hex("F7");
    MIDI_Module::SysexFilter(hex("B06300"));
    MIDI_Module::SysexFilter(dump.left(300));
    {
        OwnMidiSession other;
        QList<QByteArray> elsewhere;
        MIDI_Module::setSysexReceiver([&](const QByteArray &m) { elsewhere.append(m); });
        MIDI_Module::SysexFilter(dump.mid(300));
        MIDI_Module::SysexFilter(hex("B06201"));
        EXPECT_TRUE(elsewhere.isEmpty());
        EXPECT_EQ(other.midi.input.PAR_MSB, 255);
        EXPECT_EQ(other.midi.input.PAR_LSB, 1);
    }
    EXPECT_TRUE(dispatched.isEmpty());
    EXPECT_EQ(MidiSession::current().input.PAR_MSB, 0);
    EXPECT_EQ(MidiSession::current().input.PAR_LSB, 255);
    MIDI_Module::SysexFilter(dump.mid(300));
    ASSERT_EQ(dispatched.size(), 1);
    EXPECT_EQ(dispatched[0], dump);
}

// A session that goes takes its ports and the updates it was sending: the
// rest of an update is never sent, and its caller is not told it ended.
TEST_F(MidiTest, ASessionGoingEndsItsUpdatesWithoutAWord)
{
    QPointer<SysexPacer> pacer;
    bool told = false;
    {
        OwnMidiSession other;
        other.midi.hooks.triggerOut = [] {};
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->openOutput(0);
        MIDI_Port_Module::installLayer(std::move(layer));
        QByteArray stream;
        for (int i = 0; i < 8; ++i)
            stream += hex("F00102F7");
        pacer = MIDI_Module::Send_sysex_os(stream, [&](bool) { told = true; });
        ASSERT_TRUE(pacer);
        ASSERT_TRUE(pacer->running());
    }
    EXPECT_TRUE(pacer.isNull());
    EXPECT_FALSE(told);
    // The session before it is back, with its own port untouched.
    EXPECT_EQ(MIDI_Port_Module::layer(), loop);
    EXPECT_TRUE(loop->sent.isEmpty());
}
