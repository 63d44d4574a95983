#pragma once

#include "keyboard/Key_Piano_Module.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Declaration_Module.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Every test starts with fresh MIDI state, a loopback layer with OUT and IN
// open, and recorders in place of the windows.
class MidiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::reset();
        MIDI_Port_Module::reset();
        MIDISettings::reset();
        auto layer = std::make_unique<LoopbackPortLayer>();
        loop = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        loop->openOutput(0);
        loop->openInput(MidiInputRole::In, 0);
        auto &h = MIDI_Module::hooks();
        h.triggerIn = [this] { ++lampIn; };
        h.triggerOut = [this] { ++lampOut; };
        h.triggerKbd = [this] { ++lampKbd; };
        h.armTimer = [this](MIDITimer t) { armed.append(t); };
        MIDI_Module::setSysexReceiver([this](const QByteArray &m) { dispatched.append(m); });
    }

    void TearDown() override
    {
        MIDI_Module::reset();
        MIDI_Port_Module::reset();
        MIDISettings::reset();
    }

    // All bytes sent since the start, joined.
    QByteArray wire() const
    {
        QByteArray all;
        for (const QByteArray &m : loop->sent)
            all += m;
        return all;
    }

    LoopbackPortLayer *loop = nullptr;
    int lampIn = 0;
    int lampOut = 0;
    int lampKbd = 0;
    QList<MIDITimer> armed;
    QList<QByteArray> dispatched;
};
