#pragma once

#include "JackSuite.h"
#include "SimOverJack.h"
#include "app/ResetAll.h"
#include "app/ui/Wiring.h"
#include "editor/ui/EditX.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Declarations.h"
#include "model/Stack_Module.h"
#include "setup/ui/GlbWarning.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The editor wired as main() wires it, its main window shown, its MIDI OUT
// and IN on the simulated instrument's JACK ports; every byte the
// instrument receives is kept.
class EditorOverJack : public JackSuite
{
  protected:
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        resetAndStartUp();
        Stack_Module::make_STACK();
        Declarations::MACX = true;
        GlbWarning::GlbNoShow = true;
        ASSERT_TRUE(openSimulatedInstrument(sim, simPorts, [this](const QByteArray &b) { received += b; }));
        const auto [simOut, simIn] = simulatedInstrumentPorts();
        ASSERT_FALSE(simOut.isEmpty());
        ASSERT_FALSE(simIn.isEmpty());
        MIDISettings::setFilePathForTests(dir.filePath("cwkdsivaz8.ini"));
        ASSERT_TRUE(writeSavedPorts(dir.filePath("cwkdsivaz8.ini"), simOut, simIn));

        Wiring::install();
        window = &EditX::instance();
        window->resize(1200, 700);
        window->show();
        MIDI_Port_Module::Initialize_MIDI();
        ASSERT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0);
        ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
    }

    void TearDown() override
    {
        MIDI_Port_Module::reset();
        Wiring::tearDown();
        simPorts.reset();
        MIDISettings::setFilePathForTests(QString());
        GlbWarning::GlbNoShow = false;
    }

    // Whether the instrument has received these bytes, in this order, within five seconds.
    bool receivedInTime(const QByteArray &wanted)
    {
        return QTest::qWaitFor([&] { return received.contains(wanted); }, 5000);
    }

    QTemporaryDir dir;
    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<MidiPortLayer> simPorts;
    QByteArray received;
    EditX *window = nullptr;
};
