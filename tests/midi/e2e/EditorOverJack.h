#pragma once

#include "InstrumentOverJack.h"
#include "app/ui/Wiring.h"
#include "editor/ui/EditX.h"
#include "library/Libraries.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "setup/ui/GlbWarning.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The editor wired as main() wires it, its main window shown, its MIDI OUT
// and IN on the simulated instrument's JACK ports.
class EditorOverJack : public InstrumentOverJack
{
  protected:
    void SetUp() override
    {
        if (!startFresh())
            return;
        Stack_Module::make_STACK();
        ProgramSession::current().MACX = true;
        GlbWarning::GlbNoShow = true;
        Wiring::install(stores);
        window = &EditX::instance();
        window->resize(1200, 700);
        window->show();
        tap = [this](const QByteArray &b) { received += b; };
        ASSERT_NO_FATAL_FAILURE(connectInstrument());
    }

    void TearDown() override
    {
        disconnectInstrument();
        Wiring::tearDown(libraries);
        GlbWarning::GlbNoShow = false;
    }

    // Whether the instrument has received these bytes, in this order, within five seconds.
    bool receivedInTime(const QByteArray &wanted)
    {
        return QTest::qWaitFor([&] { return received.contains(wanted); }, 5000);
    }

    // Every byte the instrument received, in arrival order.
    QByteArray received;
    EditX *window = nullptr;
};
