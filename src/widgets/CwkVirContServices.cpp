// Binds the panel control to the editor's modules. Services whose module is
// not built yet stay empty (the control then skips them).

#include "widgets/CwkVirCont.h"

#include "keyboard/Key_Piano_Module.h"
#include "model/VAV_Mode_Module.h"

CwkVirContHooks CwkVirCont::editorServices()
{
    CwkVirContHooks h;
    h.Change_Edit_SD = &VAV_Mode_Module::Change_Edit_SD;
    h.Change_Edit_LU = &VAV_Mode_Module::Change_Edit_LU;
    h.EDIT_B = &VAV_Mode_Module::EDIT_B;
    h.MIDI_CH = [] { return Key_Piano_Module::MIDI_CH; };
    return h;
}
