#pragma once

#include "InstrumentOverJack.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MainWindowWiring.h"
#include "midi/MIDITimerSet.h"
#include "model/Stack_Module.h"

// The main window made and wired on a fresh editor with its stacks, its MIDI
// timers running, before the suite's own set-up connects the instrument.
class MainWindowOverJack : public InstrumentOverJack
{
  protected:
    bool startMainWindow()
    {
        if (!startFresh())
            return false;
        Stack_Module::make_STACK();
        installMainWindow();
        window = &EditX::instance();
        MIDITimerSet::install();
        return true;
    }

    EditX *window = nullptr;
};
