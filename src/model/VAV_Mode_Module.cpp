#include "model/VAV_Mode_Module.h"

#include "model/Global_Module.h"
#include "model/ModeControls.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace VAV_Mode_Module
{

// A mode from outside 0-2 (received from the instrument) is kept as it came
// in STACK_SD; the queries read it as the mode control shows it.
static qint64 shownMode()
{
    return qBound(qint64(0), ProgramSession::current().STACK_SD, qint64(2));
}

bool is_SPLIT()
{
    return shownMode() == 1;
}
bool is_DOUBLE()
{
    return shownMode() == 2;
}
bool EDIT_B()
{
    return shownMode() > 0;
}
bool is_LOWER()
{
    return ModeControls::layer() == 1 && EDIT_B();
}
bool is_UPPER()
{
    return ModeControls::layer() == 2 && EDIT_B();
}
bool is_STACK()
{
    return EDIT_B() && !is_LOWER() && !is_UPPER();
}

qint64 CUR_LAYER()
{
    return EDIT_B() && !is_LOWER() && is_UPPER() ? 1 : 0;
}

qint64 CUR_BANK()
{
    return ProgramSession::current().Cur_SBn[size_t(CUR_LAYER())];
}

bool is_PLUS_S()
{
    const qint64 b = newStackModule::cur_STK_B();
    return ProgramSession::current().STACK_SD == 1 && (b == 1 || b == 3);
}

bool is_PLUS_D()
{
    const qint64 b = newStackModule::cur_STK_B();
    return ProgramSession::current().STACK_SD == 2 && (b == 1 || b == 4);
}

bool is_PLUS()
{
    return is_PLUS_S() || is_PLUS_D();
}

bool is_PLUS_Bank(bool isSplit, qint64 bank)
{
    return isSplit ? (bank == 1 || bank == 3) : (bank == 1 || bank == 4);
}

// 0 "Global", 1 "Per Preset"; a setting not set up yet counts as per preset.
static bool globalIsGlobal(int element)
{
    const auto &setting = ProgramSession::current().MprV[size_t(element)];
    return setting && setting->xValue == 0;
}

bool is_GlobalArp()
{
    return globalIsGlobal(Global_Module::ArpParams);
}
bool is_GlobalPan()
{
    return globalIsGlobal(Global_Module::VoicePanParam);
}
bool is_GlobalBoxMod()
{
    return globalIsGlobal(Global_Module::BoxModParams);
}

qint64 get_ValueLayer(qint64 v)
{
    switch (v) {
    case 0:
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return v;
    }
}

qint64 get_ValueStack(qint64 v)
{
    if (shownMode() == 0)
        return 0;
    switch (v) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return v;
    }
}

// --- switching ---

static void sendController(qint64 controller, qint64 value)
{
    ModelSend::Send_Controller(controller, value);
}

// Controls 2010 and 2012 on the keyboard sections of both layer panels and
// on the stack panel's mode section show the mode and layer; the stack
// panel's own copies follow the panels' one.
static void setStackPanelControl(qint64 index, qint64 value)
{
    if (const auto &control = ProgramSession::current().ParK[size_t(index)])
        control->xValue = qBound(qint64(0), value, qint64(2));
}

QVector<ModeButton> ModeButtons()
{
    const bool stack = ProgramSession::current().STACK_SD == 1 || ProgramSession::current().STACK_SD == 2;
    return {
        {"NORMAL", EDIT_B(), false},
        {"SPLIT", true, ProgramSession::current().STACK_SD == 1},
        {"DOUBLE", true, ProgramSession::current().STACK_SD == 2},
        {"LOWER", stack, ProgramSession::current().STACK_LU == 1},
        {"UPPER", stack, ProgramSession::current().STACK_LU == 2},
    };
}

void Change_Edit_SD(qint64 mode, bool send)
{
    // The mode lives here; the mode controls only show it. The main window
    // cleans up when the announced mode differs from the one it shows.
    ProgramSession::current().STACK_SD = mode;
    if (send) {
        if (mode == 0) {
            sendController(119, 0);
            sendController(95, 0);
            Change_Edit_LU(0, false);
        }
        if (mode == 1) {
            sendController(119, 2);
            Change_Edit_LU(0, true);
        }
        if (mode == 2) {
            sendController(119, 3);
            Change_Edit_LU(0, true);
        }
    }
    ModeControls::setMode(ProgramSession::current().STACK_SD);
    setStackPanelControl(2010, ProgramSession::current().STACK_SD);
    emit ModelEvents::instance().editModeSet();
    emit ModelEvents::instance().editModeChanged();
    set_Program(0, ProgramSession::current().Cur_SBn[0], ProgramSession::current().Cur_SPr[0], false);
    // A stack mode set anew loads the upper layer from the slot it shows:
    // that is no choice of a slot.
    if (ProgramSession::current().programEdit(0) &&
        (ProgramSession::current().STACK_SD == 1 || ProgramSession::current().STACK_SD == 2))
        set_Program(1, ProgramSession::current().Cur_SBn[1], ProgramSession::current().Cur_SPr[1], false);
    if (ProgramSession::current().STACK_SD != 0)
        ModelSend::Dump_Request(SysexMessage::stackEditRequest());
}

void Change_Edit_LU(qint64 layer, bool send)
{
    ProgramSession::current().STACK_LU = layer;
    if (send) {
        if (layer == 0)
            sendController(95, 2);
        if (layer == 1)
            sendController(95, 0);
        if (layer == 2)
            sendController(95, 1);
    }
    ModeControls::setLayer(ProgramSession::current().STACK_LU);
    setStackPanelControl(2012, ProgramSession::current().STACK_LU);
    emit ModelEvents::instance().editModeChanged();
}

void Change_Mode_NORMAL()
{
    Change_Edit_SD(0, true);
}
void Change_Mode_SPLIT()
{
    Change_Edit_SD(1, true);
}
void Change_Mode_DOUBLE()
{
    Change_Edit_SD(2, true);
}

void Change_Mode_LOWER()
{
    if (!EDIT_B())
        Change_Mode_SPLIT();
    Change_Edit_LU(1, true);
    ModelSend::Dump_Request(SysexMessage::programEditRequest());
}

void Change_Mode_UPPER()
{
    if (!EDIT_B())
        Change_Mode_SPLIT();
    Change_Edit_LU(2, true);
    ModelSend::Dump_Request(SysexMessage::programEditRequest());
}

void send_Change_Mode_LOWER()
{
    sendController(95, 0);
    ModeControls::storeLayer(1);
}

void send_Change_Mode_UPPER()
{
    sendController(95, 1);
    ModeControls::storeLayer(2);
}

void set_Program(qint64 layer, qint64 bank, qint64 program, bool chosen)
{
    // Numbers can come straight from the instrument (bank select, program
    // change, stack NRPNs): only a place that holds a program is loaded.
    if (layer < 0 || layer > 1 || program > 127)
        return;
    auto source = ProgramSession::current().programAt(bank, program);
    auto edit = ProgramSession::current().programEdit(layer);
    if (!source || !edit)
        return;
    if (chosen)
        ProgramSession::current().takeSlotIntoEdit(int(layer), bank, program, source->Data);
    else
        ProgramSession::current().reloadSlotIntoEdit(int(layer), bank, program, source->Data);
}

} // namespace VAV_Mode_Module
