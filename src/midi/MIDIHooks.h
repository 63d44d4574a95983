#pragma once

#include <QString>

#include "base/Hook.h"

// The deferred-work timers of the main window that the MIDI input arms. The
// window owns the timers; the MIDI code only asks for one to be armed and
// offers the timers' actions (MIDI_Module::*_Action).
enum class MIDITimer { PArMIDI, CCMIDI, BankProg, BankStack, EditLayer, EditStack };

// What the MIDI logic needs done by windows it must not include: the top
// bar's activity lamps, the main window's timers, the virtual keyboard, the
// global settings and the MIDI Setup window. What changed (a volume, a
// selection, the on-line state) goes out through ModelEvents instead. The UI
// installs these in Wiring::install(); tests replace them with recorders.
struct MIDIHooks {
    // Activity lamps of the top bar.
    Hook<void()> triggerIn{"MIDI_Module::triggerIn"};
    Hook<void()> triggerOut{"MIDI_Module::triggerOut"};
    Hook<void()> triggerKbd{"MIDI_Module::triggerKbd"};

    // Arms a single-shot timer of the main window.
    Hook<void(MIDITimer)> armTimer{"MIDI_Module::armTimer"};

    // Virtual keyboard: light or release a key (the _R forms for the
    // controller keyboard). Only called once the keyboard window was opened.
    Hook<bool()> pianoOpen{"MIDI_Module::pianoOpen"};
    Hook<void(int note)> noteOn{"MIDI_Module::noteOn"};
    Hook<void(int note)> noteOff{"MIDI_Module::noteOff"};
    Hook<void(int note)> noteOnR{"MIDI_Module::noteOnR"};
    Hook<void(int note)> noteOffR{"MIDI_Module::noteOffR"};

    // The global-settings panel takes a received global parameter (NRPN
    // 1280 and above); it ignores numbers none of its elements carry.
    Hook<void(qint64 nrpn, qint64 value)> mainParameter{"MIDI_Module::mainParameter"};

    // The SysEx layer's on-line check, armed as the identity request goes out.
    Hook<void()> armOnlineCheck{"MIDI_Module::armOnlineCheck"};

    // MIDI Setup window: interface search timer, showing it.
    Hook<void()> armInterfaceSearch{"MIDI_Module::armInterfaceSearch"};
    Hook<void()> showMIDISetup{"MIDI_Module::showMIDISetup"};
};

namespace MIDI_Module
{
// The hooks of the installed MIDI session (MidiSession::current()).
MIDIHooks &hooks();
} // namespace MIDI_Module
