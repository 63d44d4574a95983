#pragma once

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelState.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Every test starts with fresh MIDI state, a loopback layer with OUT and IN
// open, and recorders in place of the windows. A fixture that passes
// started = true begins from the model as start-up builds it.
class MidiTest : public ::testing::Test
{
  protected:
    // What start-up opens (the libraries, the phantom store), kept as the
    // running editor keeps it; a fixture that wires the editor hands it over.
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;
    explicit MidiTest(bool started = false) : started_(started) {}

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        if (started_)
            ModelState::startUp();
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

    void TearDown() override { CoreWiring::joinFloors(libraries); }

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

  private:
    bool started_;
};

#include "model/Global_Module.h"
#include "model/ModelHooks.h"
#include "model/ModelState.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"

#include <QMap>

// The MIDI layer with the editor's model behind it: edit buffers, banks, the
// parameter table and the instrument's global modes (all "Per Preset" unless
// a test sets one to "Global").
class EditorMidiTest : public MidiTest
{
  protected:
    EditorMidiTest() : MidiTest(true) {}

    void SetUp() override
    {
        MidiTest::SetUp();
        CoreWiring::install(libraries);
        Stack_Module::make_STACK();
        setGlobal(Global_Module::ArpParams, 1);
        setGlobal(Global_Module::VoicePanParam, 1);
        setGlobal(Global_Module::BoxModParams, 1);
    }

    // 0 "Global", 1 "Per Preset".
    static void setGlobal(int element, qint64 value)
    {
        ProgramSession::current().MprV[size_t(element)]->xValue = value;
    }

    void TearDown() override { MidiTest::TearDown(); }

    quint8 editByte(int layer, int offset) const
    {
        return ProgramSession::current().programEdit(size_t(layer))->byteAt(offset);
    }
    qint64 shown(qint64 index) const { return ProgramSession::current().ParV[size_t(index)]->xValue; }
};
