#include "app/CoreWiring.h"

#include "library/Patch_Man_Module.h"
#include "midi/MIDI_Module.h"
#include "model/Cwk_STK_Cont.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ModuleNew.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/STP_Class.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

namespace CoreWiring
{

namespace
{

void installModelSend()
{
    ModelSend::Hooks &send = ModelSend::hooks();
    send.Send_CC = &MIDI_Module::Send_CC;
    send.Send_Controller = &MIDI_Module::Send_Controller;
    send.Send_NRPN = &MIDI_Module::Send_NRPN;
    send.Send_BankProg_Change = &MIDI_Module::Send_BankProg_Change;
    // Whole messages take the SysEx layer's way out, where a test that
    // watches the instrument's messages finds every one of them.
    send.Send_sysex = &SysexHooks::Send_sysex;
    send.Send_R_Sysex = &SysexHooks::Send_R_Sysex;
    send.Dump_Request = &ZUR_MIDI_Module::Dump_Request;
    send.Send_Write_Program = &ZZZZZ::Send_Write_Program;
    send.Write_Stack = [](const QByteArray &stack, const QByteArray &lower, const QByteArray &upper,
                          qint64 bank, qint64 slot) {
        STP_Class transfer;
        transfer.write_STACK_ROM_DATA(stack, lower, upper, bank, slot, true);
    };
}

void installPanelControls()
{
    CwkVirContHooks &h = CwkVirCont::hooks();
    // The painter and the screens' ratio belong to the windows, which may
    // have installed them already.
    auto painter = std::move(h.PaintCnt);
    auto ratio = std::move(h.DevicePixelRatio);
    h = panelControlServices();
    h.PaintCnt = std::move(painter);
    h.DevicePixelRatio = std::move(ratio);

    Cwk_STK_Cont::ControlHooks &s = Cwk_STK_Cont::controlHooks();
    s.SendStackParChange = &ModuleNew::SendStackParChange;
    s.Select_STACK_Group = &MIDI_Module::Select_STACK_Group;
    s.Select_STACK_Prog = &MIDI_Module::Select_STACK_Prog;
}

} // namespace

void install()
{
    installModelSend();
    installPanelControls();
    ModelHooks::hooks().categoryLabel = &Patch_Man_Module::categoryLabel;
    MIDI_Module::setSysexReceiver(&Rec_Midi_Module::MIDIExclRec);
    MIDI_Module::hooks().armOnlineCheck = &ZUR_MIDI_Module::Set_CheckOffLine;
    ModuleNew::hooks().showMIDISetup = &MIDI_Module::Show_MIDI_Setup;
}

} // namespace CoreWiring
