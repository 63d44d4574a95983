#pragma once

#include <QString>

#include <functional>

// The deferred-work timers of the main window that the MIDI input arms. The
// window owns the timers; the MIDI code only asks for one to be armed and
// offers the timers' actions (MIDI_Module::*_Action).
enum class MIDITimer { PArMIDI, CCMIDI, BankProg, BankStack, EditLayer, EditStack };

// Everything the MIDI logic needs of windows it must not include: the top
// bar's activity lamps, the main window's timers, the panels, the virtual
// keyboard and the MIDI Setup window. The UI installs these; tests replace
// them with recorders. An empty hook does nothing.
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

    // Shows a value on the master volume control of both layer panels.
    std::function<void(int value)> showVolume;

    // Lists that show a selection: the bank browser's list of a program bank
    // (row -1 clears it), the Program Bank Manager's list, the stack list
    // beside the stack editor (laid out anew for the current stack), the
    // Stack Manager's list; and the main window's menus for the mode.
    std::function<void(qint64 bank, qint64 row)> selectBrowserRow;
    std::function<void(qint64 row)> selectProgramManagerRow;
    std::function<void()> stackListSetList;
    std::function<void(qint64 row)> selectStackManagerRow;
    std::function<void()> manageMenus;

    // The global-settings panel takes a received global parameter (NRPN
    // 1280 and above); it ignores numbers none of its elements carry.
    std::function<void(qint64 nrpn, qint64 value)> mainParameter;

    // MIDI Setup window: status label, interface search timer, showing it.
    std::function<void()> setOffLine;
    std::function<void()> armInterfaceSearch;
    std::function<void()> showMIDISetup;
};

namespace MIDI_Module {
MIDIHooks &hooks();
}
