#pragma once

#include <QString>

#include <functional>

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
    std::function<void()> triggerIn;
    std::function<void()> triggerOut;
    std::function<void()> triggerKbd;

    // Arms a single-shot timer of the main window.
    std::function<void(MIDITimer)> armTimer;

    // Virtual keyboard: light or release a key (the _R forms for the
    // controller keyboard). Only called once the keyboard window was opened.
    std::function<bool()> pianoOpen;
    std::function<void(int note)> noteOn;
    std::function<void(int note)> noteOff;
    std::function<void(int note)> noteOnR;
    std::function<void(int note)> noteOffR;

    // The global-settings panel takes a received global parameter (NRPN
    // 1280 and above); it ignores numbers none of its elements carry.
    std::function<void(qint64 nrpn, qint64 value)> mainParameter;

    // The SysEx layer's on-line check, armed as the identity request goes out.
    std::function<void()> armOnlineCheck;

    // MIDI Setup window: interface search timer, showing it.
    std::function<void()> armInterfaceSearch;
    std::function<void()> showMIDISetup;
};

namespace MIDI_Module
{
MIDIHooks &hooks();
}
