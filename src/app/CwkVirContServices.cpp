// Binds the panel control to the editor's modules.

#include "app/CoreWiring.h"

#include "midi/MIDI_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModuleNew.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "setup/Preferences_Module.h"
#include "sysex/ZUR_MIDI_Module.h"

// Builds a complete set of services for the panel control and returns it by value. Nothing is
// installed here: the caller has to assign the result. The lambdas capture nothing and read module
// variables when called, so a copy of the table keeps giving current values.
CwkVirContHooks CoreWiring::panelControlServices()
{
    CwkVirContHooks h;
    h.SndValDes = [](qint64 param, qint64 value) { return Zov_2_Module::SndValDes(param, value); };
    h.Menu_Parameter = [](qint64 param, qint64 x, qint64 y, qint64 min, qint64 max) {
        return Zov_2_Module::Menu_Parameter(param, x, y, min, max);
    };
    h.ScaleED = [] { return Group_Voice_Module::ScaleED; };
    // Null for an index outside 0 to ParVLast; otherwise a borrowed pointer that ParV still owns.
    h.ParV = [](qint64 index) -> CwkVirCont * {
        if (index < 0 || index > Zov_2_Module::ParVLast)
            return nullptr;
        return Zov_2_Module::ParV[size_t(index)].get();
    };
    h.SendParamChange = &ModuleNew::SendParamChange;
    // An element below zero or past the end of the array reads as 0, the same as a preference set
    // to 0.
    h.Pref_Control = [](int element) -> qint64 {
        if (element < 0 || size_t(element) >= Preferences_Module::Pref_Control.size())
            return 0;
        return Preferences_Module::Pref_Control[size_t(element)];
    };
    h.Send_Volume = &MIDI_Module::Send_Volume;
    h.Select_Bank = &MIDI_Module::Select_Bank;
    h.Select_Group = &MIDI_Module::Select_Group;
    h.Select_Prog = &MIDI_Module::Select_Prog;
    h.EditorsListMenu = [](const QString &command) {
        // Looked up at each call, so a menu installed later is found; while none is set, the
        // command is ignored.
        if (const auto &menu = ModuleNew::hooks().editorsListMenu)
            menu(command.toLatin1().constData());
    };
    h.req_DUMP_toWRITE = &ZUR_MIDI_Module::req_DUMP_toWRITE;
    h.Change_Edit_SD = &VAV_Mode_Module::Change_Edit_SD;
    h.Change_Edit_LU = &VAV_Mode_Module::Change_Edit_LU;
    h.EDIT_B = &VAV_Mode_Module::EDIT_B;
    h.MIDI_CH = [] { return Key_Piano_Module::MIDI_CH; };
    return h;
}
