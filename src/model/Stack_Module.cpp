/*
 * Lays out the stack panel's controls from constant tables and routes stack parameter changes to
 * them. The controls live in the current session's ParK table, indexed by stack byte or panel
 * function number, and the code here reaches them through at() once they are built. make_STACK
 * fills that table first; the scale functions, limit, showValue and show then work on what it left
 * there. An incoming NRPN takes another path: receive_stack_param turns it into an index, limits
 * the value and hands both to the session as an edit, without calling show itself.
 */
#include "model/Stack_Module.h"

#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include <QVector>
#include <array>

namespace Stack_Module
{

namespace
{

using K = CwkVirCont;

// One line of a layout table. The tables below fill it by position, so a member added or moved in
// the middle shifts the meaning of the values after it; the last three have defaults so that rows
// can leave them off.
struct Row {
    qint64 index;
    qint64 section;
    const char *caption;
    qint64 left, top, width, height;
    qint64 min, max;
    qint64 kind;
    qint64 valueText;
    qint64 nrpn;
    const char *altLabel = "";
    qint64 group = 0;
    bool swLab = false;
};

constexpr qint64 Knob = K::Knob;
constexpr qint64 Field = K::ValueLabel;
constexpr qint64 Switch = K::PushSwitch;
constexpr qint64 Double = K::DoubleSwitch;

// The stack section; the last three rows hold bytes 98, 68 and 67 off the panel.
const Row StackRows[] = {
    {66, 20, "BALANCE", 44, 64, 116, 122, 0, 63, Knob, 283, 1090},
    {69, 20, "LOWER", 204, 84, 54, 54, 0, 72, Switch, 281, 1093, "LOWER TRANSPOSE", 0, true},
    {101, 20, "UPPER", 304, 84, 54, 54, 0, 72, Switch, 281, 1125, "UPPER TRANSPOSE", 0, true},
    {70, 20, "LOWER DETUNE", 404, 64, 116, 122, 0, 63, Knob, 280, 1094, "LOWER DETUNE"},
    {99, 20, "SPLIT POINT", 560, 64, 160, 34, 0, 127, Field, 0, 1123},
    {52, 20, "PAN MODE", 20, 196, 160, 34, 0, 4, Field, 380, 1190, "PAN MODE"},
    {53, 20, "PAN WIDTH", 200, 196, 160, 34, 0, 2, Field, 381, 1191, "PAN WIDTH"},
    {48, 20, "HOLD/CHORD PARAMS", 380, 196, 160, 34, 0, 2, Field, 333, 1072},
    {37, 20, "BOX MOD PARAMS", 560, 196, 160, 34, 0, 2, Field, 333, 1061},
    {23, 20, "ARP PARAMS", 740, 196, 160, 34, 0, 2, Field, 333, 1047},
    {98, 20, "BALANCE 2", -380, -308, 116, 122, 0, 63, Knob, 0, 1122},
    {68, 20, "SPLIT 2", -380, -308, 116, 122, 0, 63, Knob, 0, 1123},
    {67, 20, "START NOTE", -20, -196, 160, 34, 0, 127, Field, 0, -1},
};

// These two indexes lie past the 150 stack bytes, so they are panel functions and not part of the
// stack image. Their nrpn repeats the index, and receive_stack_param maps neither number to a
// control.
const Row KeyboardRows[] = {
    {2010, 21, "SPLIT", 28, 58, 138, 54, 0, 2, Double, 12, 2010},
    {2012, 21, "LOWER", 180, 58, 138, 54, 0, 2, Double, 12, 2012},
};

const Row ProgrammerRows[] = {
    {2020, 22, "MANUAL", 28, 58, 54, 54, 0, 1, Switch, 12, 2020},
    {2021, 22, "PAGE 2", 118, 58, 54, 54, 0, 1, Switch, 12, 2021},
    {2022, 22, "BANK", 208, 58, 54, 54, 0, 4, Switch, 4261, 2022, "", 0, true},
    {2023, 22, "GROUP", 728, 58, 54, 54, 0, 15, Switch, 4262, 2023, "", 0, true},
    {2030, 22, "1", 818, 58, 54, 54, 0, 1, Switch, 12, 2030},
    {2031, 22, "2", 894, 58, 54, 54, 0, 1, Switch, 12, 2031},
    {2032, 22, "3", 970, 58, 54, 54, 0, 1, Switch, 12, 2032},
    {2033, 22, "4", 1046, 58, 54, 54, 0, 1, Switch, 12, 2033},
    {2034, 22, "5", 1122, 58, 54, 54, 0, 1, Switch, 12, 2034},
    {2035, 22, "6", 1198, 58, 54, 54, 0, 1, Switch, 12, 2035},
    {2036, 22, "7", 1274, 58, 54, 54, 0, 1, Switch, 12, 2036},
    {2037, 22, "8", 1350, 58, 54, 54, 0, 1, Switch, 12, 2037},
    {2040, 22, "GLOBAL", 1440, 58, 54, 54, 0, 1, Switch, 12, 2040},
    {2041, 22, "WRITE", 1530, 58, 54, 54, 0, 1, Switch, 12, 2041},
};

// Here nrpn is index + 1141 in each row, which is the offset Do_Arp_param undoes: SPEED is byte 26
// and 1167. A row that broke the pattern would be shown under one index and received under
// another.
const Row ArpRows[] = {
    {25, 23, "ARP ON", 40, 84, 54, 54, 0, 1, Switch, 12, 1166, "ARP ON", 16},
    {27, 23, "LOWER", 154, 84, 54, 54, 0, 1, Switch, 12, 1168, "ARP LOWER", 16},
    {28, 23, "UPPER", 268, 84, 54, 54, 0, 1, Switch, 12, 1169, "ARP UPPER", 16},
    {29, 23, "HOLD", 40, 216, 138, 54, 0, 2, Double, 0, 1170, "ARP HOLD", 16},
    {30, 23, "DOWN/UP", 190, 216, 138, 54, 0, 3, Double, 0, 1171, "ARP DOWN/UP", 16},
    {26, 23, "SPEED", 360, 64, 116, 122, 0, 127, Knob, 0, 1167, "ARP SPEED", 16},
    {31, 23, "INTERVAL", 500, 64, 116, 122, 0, 5, Knob, 0, 1172, "ARP INTERVAL NUM", 16},
    {32, 23, "1", 350, 196, 40, 34, 0, 127, Field, 0, 1173, "ARP NOTE 1", 17},
    {33, 23, "2", 406, 196, 40, 34, 0, 127, Field, 0, 1174, "ARP NOTE 2", 17},
    {34, 23, "3", 462, 196, 40, 34, 0, 127, Field, 0, 1175, "ARP NOTE 3", 17},
    {35, 23, "4", 518, 196, 40, 34, 0, 127, Field, 0, 1176, "ARP NOTE 4", 17},
    {36, 23, "5", 574, 196, 40, 34, 0, 127, Field, 0, 1177, "ARP NOTE 5", 17},
};

// Here nrpn is index + 1024, matching Do_LFO2_param. Bytes 39 and 43 have no row, and that
// function leaves out their numbers too.
const Row LfoRows[] = {
    {38, 24, "LFO 2 RATE", 30, 64, 116, 122, 0, 127, Knob, 0, 1062, "LFO 2 RATE", 10},
    {44, 24, "LOWER", 186, 84, 54, 54, 0, 1, Switch, 12, 1068, "LFO 2 LOWER", 10},
    {45, 24, "UPPER", 264, 84, 54, 54, 0, 1, Switch, 12, 1069, "LFO 2 UPPER", 10},
    {42, 24, "LFO 2 DEPTH", 360, 64, 116, 122, 0, 127, Knob, 0, 1066, "LFO 2 DEPTH", 10},
    {40, 24, "OSC 1", 30, 216, 54, 54, 0, 1, Switch, 12, 1064, "LFO 2 DEST  OSC 1", 10},
    {41, 24, "OSC 2", 108, 216, 54, 54, 0, 1, Switch, 12, 1065, "LFO 2 DEST  OSC 2", 10},
    {46, 24, "OSC 2 ONLY", 186, 216, 54, 54, 0, 1, Switch, 12, 1070, "LFO 2  BEND OSC 2 ONLY", 10},
    {54, 24, "AMOUNT", 264, 216, 54, 54, 0, 1, Switch, 12, 1078, "LFO 2 BEND AMOUNT", 10},
};

// Sets up one control for each row of a table, whose length the template takes from the array
// itself. The index goes into ParK unchecked, so a row's index has to lie inside that table.
template <size_t N> void build(const Row (&rows)[N])
{
    for (const Row &r : rows) {
        // A reference to the owning pointer, so that the assignment below fills the table itself.
        // Running a section again replaces its panel controls, and a pointer got earlier from at()
        // would then dangle.
        auto &slot = ProgramSession::current().ParK[size_t(r.index)];
        // The panel functions get their control here; the byte controls exist already.
        if (r.index >= CwkVirCont::FirstPanelIndex || !slot)
            slot = std::make_unique<Cwk_STK_Cont>();
        Cwk_STK_Cont &c = *slot;
        c.InitializeMe(r.index, r.section, QString::fromLatin1(r.caption), r.left, r.top, r.width, r.height,
                       r.min, r.max, r.kind, r.valueText, r.nrpn);
        c.altLabel = QString::fromLatin1(r.altLabel);
        c.Group = r.group;
        c.is_swLab = r.swLab;
    }
}

// Applies the current zoom to the listed controls; an index with no control behind it is skipped.
void rescale(std::initializer_list<qint64> indexes)
{
    const float f = CwkVirCont::hooks().ScaleED();
    for (const qint64 i : indexes)
        if (Cwk_STK_Cont *c = at(i))
            c->ScaleMe(f);
}

} // namespace

Cwk_STK_Cont *at(qint64 index)
{
    // ParKLast itself is a valid index. Inside the range the result can still be null, since
    // places without a control, such as those between the stack bytes and 2010, stay empty.
    if (index < 0 || index > ParKLast)
        return nullptr;
    return ProgramSession::current().ParK[size_t(index)].get();
}

void make_STACK()
{
    auto &controls = ProgramSession::current().ParK;
    // Each stack byte gets a control, even one without a row, so that it has somewhere to hold its
    // value. This has to come before the section calls: done afterwards, it would replace the
    // controls they had laid out.
    for (int i = 0; i < StackBytes; ++i)
        controls[size_t(i)] = std::make_unique<Cwk_STK_Cont>();
    sectST_01_stack();
    sectST_02_keyboard();
    sectST_03_prog();
    sectST_04_arp();
    sectST_05_LFO();
}

void sectST_01_stack()
{
    build(StackRows);
}

void sectST_02_keyboard()
{
    build(KeyboardRows);
}

void sectST_03_prog()
{
    build(ProgrammerRows);
}

void sectST_04_arp()
{
    build(ArpRows);
}

void sectST_05_LFO()
{
    build(LfoRows);
}

// The three controls off the panel keep the geometry of the start-up zoom.
void scaleST_01_stack()
{
    rescale({66, 99, 69, 101, 70, 52, 53, 48, 37, 23});
}

void scaleST_02_keyboard()
{
    rescale({2010, 2012});
}

void scaleST_03_prog()
{
    rescale({2020, 2021, 2022, 2023, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2040, 2041});
}

void scaleST_04_arp()
{
    rescale({25, 27, 28, 29, 30, 26, 31, 32, 33, 34, 35, 36});
}

void scaleST_05_LFO()
{
    rescale({38, 44, 45, 42, 40, 41, 46, 54});
}

// Holds the same indexes in the same order as the scale functions above. A new panel control needs
// its row, its place here and its place in the scale list; bytes 98, 68 and 67 are in neither
// list.
QVector<qint64> sectionList(qint64 section)
{
    switch (section) {
    case 20:
        return {66, 99, 69, 101, 70, 52, 53, 48, 37, 23};
    case 21:
        return {2010, 2012};
    case 22:
        return {2020, 2021, 2022, 2023, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2040, 2041};
    case 23:
        return {25, 27, 28, 29, 30, 26, 31, 32, 33, 34, 35, 36};
    case 24:
        return {38, 44, 45, 42, 40, 41, 46, 54};
    default:
        return {};
    }
}

qint64 limit(qint64 index, qint64 value)
{
    const Cwk_STK_Cont *c = at(index);
    // A control counts as set up when its range is not empty. BALANCE (66) runs from 0 to 63, so
    // 100 becomes 63 and -5 becomes 0; without a usable range, 300 becomes 255.
    if (c && c->Max > c->Min)
        return qBound(c->Min, value, c->Max);
    return qBound(qint64(0), value, qint64(255));
}

void showValue(qint64 index, qint64 value)
{
    Cwk_STK_Cont *c = at(index);
    if (!c)
        return;
    // A negative CntType marks a byte that was given no kind of control; its value is stored as it
    // comes, with no limiting here.
    if (c->CntType >= 0)
        c->takeValue(value);
    else
        c->xValue = value;
}

void show(qint64 index, qint64 value)
{
    const Cwk_STK_Cont *c = at(index);
    if (!c)
        return;
    showValue(index, value);
    // Sends what the control now holds, not the argument, so listeners get the value after any
    // limiting in takeValue.
    emit ModelEvents::instance().stackParameterChanged(int(index), c->xValue);
}

// Maps 1166 to 1177 onto bytes 25 to 36, for example 1173 - 1141 = 32, the first arpeggiator note.
// Like the two functions after it, it returns 0 for a number outside its group.
qint64 Do_Arp_param(qint64 nrpn, qint64)
{
    return nrpn >= 1166 && nrpn <= 1177 ? nrpn - 1141 : 0;
}

// Covers bytes 51 to 53: 1190 - 1138 = 52, PAN MODE. Byte 51 has no row in the layout tables, yet
// its number 1189 is accepted here.
qint64 Do_Pan_param(qint64 nrpn, qint64)
{
    return nrpn >= 1189 && nrpn <= 1191 ? nrpn - 1138 : 0;
}

// The numbers are listed one by one because the group has gaps: 1063 and 1067 fall inside its span
// but return 0. 1078 - 1024 gives 54, the bend amount.
qint64 Do_LFO2_param(qint64 nrpn, qint64)
{
    switch (nrpn) {
    case 1062:
    case 1064:
    case 1065:
    case 1066:
    case 1068:
    case 1069:
    case 1070:
    case 1078:
        return nrpn - 1024;
    default:
        return 0;
    }
}

// Reader of outside input: a stack parameter changed on the instrument.
void receive_stack_param(qint64 nrpn, qint64 value)
{
    // Pairs of NRPN and byte index for the stack section. 1123 leads to byte 99, the split point
    // on the panel, although the row of byte 68 carries the same number.
    static constexpr qint64 direct[][2] = {{1090, 66}, {1093, 69}, {1125, 101}, {1094, 70}, {1123, 99},
                                           {1190, 52}, {1191, 53}, {1072, 48},  {1061, 37}, {1047, 23}};
    qint64 index = 0;
    for (const auto &d : direct)
        if (d[0] == nrpn)
            index = d[1];
    // A zero result leaves the index found so far alone, so the lookups can follow one another.
    // Where the pan group overlaps the table above, at 1190 and 1191, both give the same byte.
    if (const qint64 i = Do_Arp_param(nrpn, value))
        index = i;
    if (VAV_Mode_Module::is_GlobalArp())
        ModuleNew::Send_ArpChange(index, value, false);
    if (const qint64 i = Do_Pan_param(nrpn, value))
        index = i;
    if (VAV_Mode_Module::is_GlobalPan())
        ModuleNew::Send_PanChange(index, value, false, ModuleNew::ParamKind::Stack);
    if (const qint64 i = Do_LFO2_param(nrpn, value))
        index = i;
    if (VAV_Mode_Module::is_GlobalBoxMod())
        ModuleNew::Send_LFO2Change(index, value, false, ModuleNew::ParamKind::Stack);
    // Zero stands for "no such parameter" throughout this function, so byte 0 cannot be edited by
    // this route.
    if (index == 0)
        return;
    // The value is 14 bits wide: it is limited to what the control can show
    // (a byte without a control to a byte).
    value = limit(index, value);
    // The edit goes to the stack that getSM() names at this moment, with the value already
    // limited: a PAN MODE of 9 arrives as 4.
    ProgramSession::current().editStackParameter(int(newStackModule::getSM()), index, value);
}

} // namespace Stack_Module
