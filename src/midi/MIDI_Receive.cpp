// Applying what the input filter collected: NRPN pairs, controller values,
// bank and program selections and mode changes from the instrument.
#include "midi/MIDI_Internal.h"
#include "midi/MIDI_Module.h"

#include "model/Stack_Module.h"

#include "model/ModeControls.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"

namespace MIDI_Module
{

using detail::session;

namespace
{
void armReceiveTimer(MIDITimer timer)
{
    hooks().armTimer(timer);
}

// A selection applies to a program or to a stack by the mode shown now.
void armSelection()
{
    armReceiveTimer(VAV_Mode_Module::is_STACK() ? MIDITimer::BankStack : MIDITimer::BankProg);
}
} // namespace

void set_NRPNS()
{
    MidiInput &input = MidiSession::current().input;
    while (input.PRMC.Count >= 1) {
        const qint64 parameter = input.PRMC.A[0];
        const qint64 value = input.PRMC.B[0];
        input.PRMC.Remove();
        FirePar(parameter, value);
    }
}

namespace
{

// NRPN 1088/1089 (layer A) and 1120/1121 (layer B): a program chosen on the
// instrument. Only a bank and place the editor holds are taken over.
void receivedLayerProgram(size_t layer, qint64 bank, qint64 program)
{
    if (program < 0 || program > 127 || !session().programAt(bank, program))
        return;
    session().Cur_SBn[layer] = bank;
    session().Cur_SPr[layer] = program;
    VAV_Mode_Module::set_Program(static_cast<qint64>(layer), bank, program);
}

} // namespace

// Reader of outside input: a parameter changed on the instrument.
void FirePar(qint64 parameter, qint64 value)
{
    if (parameter >= 0 && parameter < 1024) {
        const qint64 index = ProgramSession::current().PAMP[static_cast<size_t>(parameter)];
        if (index < 0 || index > 1023)
            return;
        session().editParameter(index, value);
        return;
    }
    switch (parameter) {
    case 1088:
        receivedLayerProgram(0, value, session().Cur_SPr[0]);
        return;
    case 1089:
        receivedLayerProgram(0, session().Cur_SBn[0], value);
        return;
    case 1120:
        receivedLayerProgram(1, value, session().Cur_SPr[1]);
        return;
    case 1121:
        receivedLayerProgram(1, session().Cur_SBn[1], value);
        return;
    default:
        break;
    }
    if (parameter >= 1280) {
        hooks().mainParameter(parameter, value);
        return;
    }
    if (parameter >= 1048 && parameter <= 1191)
        Stack_Module::receive_stack_param(parameter, value);
}

// Reader of outside input: the controllers received.
void set_CC()
{
    MidiInput &input = MidiSession::current().input;
    while (input.CC_MESS.Count >= 1) {
        if (input.CC_MESS.A[0] == 7)
            Send_Volume(midiChannel(), input.CC_MESS.B[0], false);
        input.CC_MESS.Remove();
    }
}

void PArMIDITimer_Action()
{
    set_NRPNS();
}

void CCMIDITimer_Action()
{
    set_CC();
}

// Reader of outside input: a program chosen on the instrument.
void BankProgTimer_Action()
{
    // A bank or program the editor does not hold is ignored there.
    const MidiInput &input = MidiSession::current().input;
    Program_Module::apply_Received_Program(input.recBank, input.recProg);
}

// Reader of outside input: a stack chosen on the instrument.
void BankStackTimer_Action()
{
    const MidiInput &input = MidiSession::current().input;
    if (newStackModule::apply_Received_Stack(input.recBank, input.recProg))
        Select_StackBankProgram(newStackModule::cur_STK_B(), newStackModule::cur_STK_P(), false, false);
}

void TimerEditLayer_Action()
{
    VAV_Mode_Module::Change_Edit_SD(ModeControls::pendingMode(), false);
}

void TimerEditStack_Action()
{
    VAV_Mode_Module::Change_Edit_LU(ModeControls::pendingLayer(), false);
}

void runTimer(MIDITimer timer)
{
    switch (timer) {
    case MIDITimer::PArMIDI:
        PArMIDITimer_Action();
        break;
    case MIDITimer::CCMIDI:
        CCMIDITimer_Action();
        break;
    case MIDITimer::BankProg:
        BankProgTimer_Action();
        break;
    case MIDITimer::BankStack:
        BankStackTimer_Action();
        break;
    case MIDITimer::EditLayer:
        TimerEditLayer_Action();
        break;
    case MIDITimer::EditStack:
        TimerEditStack_Action();
        break;
    }
}

int timerPeriod(MIDITimer timer)
{
    return timer == MIDITimer::CCMIDI ? 10 : 1;
}

namespace detail
{

// Reader of outside input: a controller from the instrument.
void receivedController(int controller, int value)
{
    switch (controller) {
    case 32:
        MidiSession::current().input.recBank = value;
        armSelection();
        break;
    // A mode or layer the switches cannot show is ignored, as an unknown
    // bank or program is: the editor keeps showing the mode it is in.
    case 119:
        if (value < 0 || value > 3)
            break;
        ModeControls::setPendingMode(VAV_Mode_Module::get_ValueLayer(value));
        armReceiveTimer(MIDITimer::EditLayer);
        break;
    case 95:
        if (value < 0 || value > 2)
            break;
        ModeControls::setPendingLayer(VAV_Mode_Module::get_ValueStack(value));
        armReceiveTimer(MIDITimer::EditStack);
        break;
    default:
        break;
    }
}

// Reader of outside input: a program change from the instrument.
void receivedProgramChange(int program)
{
    MidiSession::current().input.recProg = program;
    armSelection();
}

} // namespace detail

} // namespace MIDI_Module
