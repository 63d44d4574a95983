#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/RunSessions.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"

// The bench process's sessions, which main() would make for the run: made
// anew, in place of the last ones, each time a case starts from a reset, so
// a case finds no port, input, program, setting, request, writer, drag,
// file, tool, key or search state an earlier case left; let go by the
// bench's main() at its end.
inline std::unique_ptr<RunSessions> &benchSessions()
{
    static std::unique_ptr<RunSessions> held;
    return held;
}

// Every case's MIDI goes through a loopback port: a case that starts the
// editor would otherwise open the machine's MIDI system, join a JACK server
// of the user's and time that, and leave JACK's files behind. The fresh
// sessions bring the loopback with them, so no case can forget it; a case
// that reached the system anyway (the sessions' server watch is made only
// for it) ends the run.
inline void freshBenchSessions()
{
    auto &held = benchSessions();
    if (held && held->midi.serverWatch) {
        std::fputs("ERROR OCCURRED: a bench case opened the machine's MIDI system\n", stderr);
        std::abort();
    }
    // The last ones go first, so that the guards end in order.
    held.reset();
    held = std::make_unique<RunSessions>();
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<LoopbackPortLayer>(); });
}
