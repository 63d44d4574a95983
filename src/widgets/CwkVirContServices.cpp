// Binds the panel control to the editor's modules. Services whose module is
// not built yet stay empty (the control then skips them).

#include "widgets/CwkVirCont.h"

#include "editor/Group_Voice_Module.h"
#include "keyboard/Key_Piano_Module.h"
#include "midi/MIDI_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"

CwkVirContHooks CwkVirCont::editorServices()
{
    CwkVirContHooks h;
    h.SndValDes = [](qint64 param, qint64 value) { return Zov_2_Module::SndValDes(param, value); };
    h.Menu_Parameter = [](qint64 param, qint64 x, qint64 y) { return Zov_2_Module::Menu_Parameter(param, x, y); };
    h.ScaleED = [] { return Group_Voice_Module::ScaleED; };
    h.ParV = [](qint64 index) -> CwkVirCont * {
        if (index < 0 || index > Zov_2_Module::ParVLast)
            return nullptr;
        return Zov_2_Module::ParV[size_t(index)].get();
    };
    h.Send_Volume = &MIDI_Module::Send_Volume;
    h.Change_Edit_SD = &VAV_Mode_Module::Change_Edit_SD;
    h.Change_Edit_LU = &VAV_Mode_Module::Change_Edit_LU;
    h.EDIT_B = &VAV_Mode_Module::EDIT_B;
    h.MIDI_CH = [] { return Key_Piano_Module::MIDI_CH; };
    return h;
}
