/*
 * Defines the shared receive kind, -1 until something sets it.
 */
#include "sysex/ReceiveState.h"

namespace MIDI_Module {
qint64 Receive_TYPE = -1;
}
