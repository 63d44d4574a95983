// Applying what the input filter collected: NRPN pairs, controller values,
// bank and program selections and mode changes from the instrument.
#include "midi/MIDI_Internal.h"
#include "midi/MIDI_Module.h"

namespace MIDI_Module {

void set_NRPNS()
{
    while (PRMC.Count >= 1) {
        const qint64 parameter = PRMC.A[0];
        const qint64 value = PRMC.B[0];
        PRMC.Remove();
        FirePar(parameter, value);
    }
}

void FirePar(qint64 parameter, qint64 value)
{
    (void)parameter;
    (void)value;
}

void set_CC()
{
    while (CC_MESS.Count >= 1) {
        if (CC_MESS.A[0] == 7)
            Send_Volume(midiChannel(), CC_MESS.B[0], false);
        CC_MESS.Remove();
    }
}

namespace detail {

void receivedController(int controller, int value)
{
    (void)controller;
    (void)value;
}

void receivedProgramChange(int program)
{
    (void)program;
}

} // namespace detail

} // namespace MIDI_Module
