#include "midi/RtMidiPortLayer.h"

#include <gtest/gtest.h>

// On a machine with no MIDI system (no sound device, no JACK server) the
// real layer still comes up: no ports, nothing opens, sends fail quietly.
TEST(RtMidiLayer, StartsWithoutAnyMidiSystem)
{
    qunsetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", "vaz8-no-such-server");
    auto layer = makeRtMidiPortLayer(QStringLiteral("VA-Z8 Test"));
    ASSERT_TRUE(layer);
    // Whatever the machine has, enumeration and opening out of range are safe.
    const QStringList outs = layer->outputNames();
    EXPECT_FALSE(layer->openOutput(static_cast<int>(outs.size())));
    EXPECT_FALSE(layer->outputOpen());
    EXPECT_FALSE(layer->send(QByteArray::fromHex("F07E7F0601F7")));
    EXPECT_FALSE(layer->openInput(MidiInputRole::In, static_cast<int>(layer->inputNames().size())));
    qunsetenv("JACK_DEFAULT_SERVER");
}
