#pragma once

#include <QByteArray>

#include "model/ProgramSession.h"

// Seams between the files of MIDI_Module; not for other modules.
namespace MIDI_Module::detail
{

// Hands a complete SysEx message to the receive dispatcher.
void deliverSysex(const QByteArray &message);
// Bank select, mode and layer controllers (32, 119, 95) from the instrument.
void receivedController(int controller, int value);
void receivedProgramChange(int program);
// The banks, edit buffers and choices the MIDI files work on: the program
// session start-up installed, reached in this one place.
inline ProgramSession &session()
{
    return ProgramSession::current();
}

} // namespace MIDI_Module::detail
