#include "model/ModuleNew.h"

#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/Stack_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"

#include <array>

namespace ModuleNew
{

namespace
{

Hooks s_hooks;

// One linked parameter: its layer-A, layer-B and stack numbers and the NRPN
// the instrument knows the shared value by.
struct Link {
    qint64 a, b, s, nrpn;
};

constexpr std::array<Link, 12> ArpLinks{{{80, 592, 25, 1166},
                                         {81, 593, 26, 1167},
                                         {82, 594, 29, 1170},
                                         {83, 595, 30, 1171},
                                         {84, 596, 27, 1168},
                                         {85, 597, 28, 1169},
                                         {86, 598, 31, 1172},
                                         {87, 599, 32, 1173},
                                         {88, 600, 33, 1174},
                                         {89, 601, 34, 1175},
                                         {90, 602, 35, 1176},
                                         {91, 603, 36, 1177}}};

constexpr std::array<Link, 2> PanLinks{{{100, 612, 52, 1190}, {101, 613, 53, 1191}}};

constexpr std::array<Link, 8> LfoLinks{{{54, 566, 38, 1062},
                                        {78, 590, 44, 1068},
                                        {79, 591, 45, 1069},
                                        {58, 570, 42, 1066},
                                        {56, 568, 40, 1064},
                                        {57, 569, 41, 1065},
                                        {92, 604, 46, 1070},
                                        {128, 640, 54, 1078}}};

template <size_t N>
const Link *findLink(const std::array<Link, N> &table, qint64 index, bool program, bool stack)
{
    for (const Link &l : table)
        if ((program && (l.a == index || l.b == index)) || (stack && l.s == index))
            return &l;
    return nullptr;
}

CwkVirCont *programControl(qint64 index)
{
    if (index < 0 || index > Zov_2_Module::ParVLast)
        return nullptr;
    return ProgramSession::current().ParV[static_cast<size_t>(index)].get();
}

Cwk_STK_Cont *stackControl(qint64 index)
{
    if (index < 0 || index > Stack_Module::ParKLast)
        return nullptr;
    return ProgramSession::current().ParK[static_cast<size_t>(index)].get();
}

qint64 programSection(qint64 index)
{
    const CwkVirCont *c = programControl(index);
    return c ? c->Section : 0;
}

// The stack panel's arpeggiator section; the stack controls of 25..36 belong
// to it even before the stack panel has set up their sections.
bool isStackArp(qint64 index)
{
    const Cwk_STK_Cont *c = stackControl(index);
    if (c && c->Section != 0)
        return c->Section == 23;
    return index >= 25 && index <= 36;
}

// The number sent for a linked group: the stack control's own NRPN once the
// stack panel has set it up, the group's number until then.
qint64 linkNrpn(const Link &l)
{
    const Cwk_STK_Cont *c = stackControl(l.s);
    return c && c->NRPN >= 0 ? c->NRPN : l.nrpn;
}

void applyLink(const Link *l, qint64 value, bool send)
{
    if (!l)
        return;
    const qint64 nrpn = linkNrpn(*l);
    // The linked values are shown, never stored in an edit buffer.
    ParamAccess::show(l->a, value);
    ParamAccess::show(l->b, value);
    Stack_Module::show(l->s, value);
    if (!send || ProgramSession::current().filling())
        return;
    ModelSend::Send_NRPN(nrpn, value);
}

// The stack edit buffer of the current mode takes the byte and its control shows it.
void storeStack(qint64 index, qint64 value)
{
    // The record holds what the control shows: a value from outside the
    // control's range is limited before it is stored.
    ProgramSession::current().editStackParameter(int(newStackModule::getSM()), index,
                                                 Stack_Module::limit(index, value));
}

// The value menu offers only values of the control's range; a choice is
// limited to it all the same.
qint64 menuChoice(qint64 valueType, qint64 min, qint64 max)
{
    const qint64 chosen = max > min ? Zov_2_Module::Menu_Parameter(valueType, 0, 0, min, max)
                                    : Zov_2_Module::Menu_Parameter(valueType, 0, 0);
    if (chosen < 0)
        return -1;
    return max > min ? qBound(min, chosen, max) : chosen;
}

} // namespace

Hooks &hooks()
{
    return s_hooks;
}

bool is_vParamPan(qint64 index)
{
    return findLink(PanLinks, index, true, false) != nullptr;
}

bool is_vParamModBox(qint64 index)
{
    return findLink(LfoLinks, index, true, false) != nullptr;
}

bool is_sParamPan(qint64 index)
{
    return findLink(PanLinks, index, false, true) != nullptr;
}

bool is_sParamModBox(qint64 index)
{
    return findLink(LfoLinks, index, false, true) != nullptr;
}

void Send_ArpChange(qint64 index, qint64 value, bool send)
{
    applyLink(findLink(ArpLinks, index, true, true), value, send);
}

void Send_PanChange(qint64 index, qint64 value, bool send, ParamKind kind)
{
    applyLink(findLink(PanLinks, index, kind == ParamKind::Program, kind == ParamKind::Stack), value, send);
}

void Send_LFO2Change(qint64 index, qint64 value, bool send, ParamKind kind)
{
    applyLink(findLink(LfoLinks, index, kind == ParamKind::Program, kind == ParamKind::Stack), value, send);
}

void SendParamChange(qint64 source, qint64 index, qint64 valueType, qint64 nrpn, qint64 value, bool)
{
    if (index < 0 || index > 1023)
        return;
    if (source == 99) {
        // The menu offers what the byte may hold: a mirror's wider range too.
        const bool ranged = programControl(index) != nullptr;
        value = menuChoice(valueType, ranged ? ParamAccess::byteMin(index) : 0,
                           ranged ? ParamAccess::byteMax(index) : 0);
        if (value < 0)
            return;
    }
    if (programSection(index) == 9 && VAV_Mode_Module::is_GlobalArp()) {
        Send_ArpChange(index, value, true);
        return;
    }
    if (VAV_Mode_Module::is_GlobalPan() && is_vParamPan(index)) {
        Send_PanChange(index, value, true, ParamKind::Program);
        return;
    }
    if (VAV_Mode_Module::is_GlobalBoxMod() && is_vParamModBox(index)) {
        Send_LFO2Change(index, value, true, ParamKind::Program);
        return;
    }
    // The buffer follows the number alone, whatever layer is shown.
    ProgramSession::current().editParameter(index, value);
    if (!ProgramSession::current().filling())
        ModelSend::Send_NRPN(nrpn, value);
}

void SendStackParChange(qint64 source, qint64 index, qint64 valueType, qint64 nrpn, qint64 value, bool)
{
    if (index < 0 || index >= Stack_Module::StackBytes)
        return;
    if (source == 99) {
        const Cwk_STK_Cont *c = stackControl(index);
        value = menuChoice(valueType, c ? c->Min : 0, c ? c->Max : 0);
        if (value < 0)
            return;
    }
    if (isStackArp(index) && VAV_Mode_Module::is_GlobalArp()) {
        Send_ArpChange(index, value, true);
        return;
    }
    if (is_sParamPan(index) && VAV_Mode_Module::is_GlobalPan()) {
        Send_PanChange(index, value, true, ParamKind::Stack);
        return;
    }
    if (is_sParamModBox(index) && VAV_Mode_Module::is_GlobalBoxMod()) {
        Send_LFO2Change(index, value, true, ParamKind::Stack);
        return;
    }
    storeStack(index, value);
    if (ProgramSession::current().filling())
        return;
    ModelSend::Send_NRPN(nrpn, value);
    // Companions the instrument expects beside two stack parameters; keyed
    // by the number sent, and never stored.
    if (nrpn == 1123)
        ModelSend::Send_NRPN(1092, value == 0 ? 0 : value - 1);
    if (nrpn == 1090)
        ModelSend::Send_NRPN(1222, 63 - value);
}

void SendCommandMessage(qint64, qint64 code, qint64, qint64)
{
    auto menu = [](const char *name) { s_hooks.editorsListMenu(name); };
    auto access = [](qint64 c) { s_hooks.accessPRO(c); };
    switch (code) {
    case 70:
        menu("Send");
        return;
    case 71:
        menu("Receive");
        return;
    case 99:
        menu("Banks");
        return;
    case 104:
        menu("Write");
        return;
    case 106:
        menu("Global");
        return;
    case 200:
        menu("Piano");
        return;
    case Access::Genetics:
    case Access::Morpher:
    case Access::PhantomBanks:
    case Access::AddSnapshot:
        access(code);
        return;
    case 992:
        menu("Voice");
        return;
    case 1061:
        s_hooks.showMIDISetup();
        return;
    default:
        break;
    }
    if (code >= 1000 && code <= 1020)
        s_hooks.setArrangement(code - 1000);
}

void SendChangeMessage(qint64, qint64, qint64, qint64) {}

} // namespace ModuleNew
