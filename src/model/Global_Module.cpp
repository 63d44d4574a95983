/*
 * Runs the list of global instrument settings: one table gives each its position, NRPN, range and
 * place, and ConstructGlobal turns the rows into controls. Edits by menu or wheel pass through
 * SendGlobalChange, which shows the value and then sends it. Values from the instrument come as a
 * whole dump or as one NRPN, are stored in the session's MAIN_PAR and shown without being sent
 * back. Both directions keep the editor's MIDI channel in step. ConstructGlobal has to run first,
 * since values are shown only in controls that exist.
 */
#include "model/Global_Module.h"

#include "base/Log.h"
#include "model/CwkVirCont.h"
#include "model/Declarations.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"

#include <QVector>

namespace
{

// The editor's channel counts from 0; the instrument's global channel setting
// has 0 for all channels, on which the editor sends on the first channel.
void followChannel(qint64 globalChannel)
{
    // Setting 1 gives channel 0 and setting 16 gives 15; setting 0 shares channel 0 with setting
    // 1.
    Key_Piano_Module::setChannel(globalChannel == 0 ? 0 : globalChannel - 1);
}

} // namespace

// ---- VirMainCont ----

void VirMainCont::InitializeMe(qint64 index, qint64 group, const QString &caption, qint64 left, qint64 top,
                               qint64 width, qint64 height, qint64 min, qint64 max, qint64 kind, qint64 nrpn)
{
    // A control without an area is left as it was, so it gets no group and stays out of the listed
    // settings.
    if (width < 1 || height < 1)
        return;
    Visible = true;
    Group = group;
    NRPN = nrpn;
    Width = width;
    Height = height;
    Left = left;
    Top = top;
    xIndex = index;
    Caption = caption;
    Min = min;
    Max = max;
    CntType = kind;
    xValue = 0;
    mWidth = float(width);
}

// Holds the value within Min and Max while the caption keeps the raw one: 30 on a control with
// range 0 to 24 and the Tune Note texts stores 24 but reads "18".
void VirMainCont::setValue(qint64 value, bool send)
{
    xValue = value > Max ? Max : value;
    if (xValue < Min)
        xValue = Min;
    // The text names the value as it came, also one beyond the range.
    xCaption = Global_Module::MainValDes(xIndex, value);
    // This cannot loop: SendGlobalChange comes back through Par_SetValue, which passes send as
    // false.
    if (send)
        SendGlobalChange(1, xIndex, NRPN, value, true);
}

bool VirMainCont::MouseDown(qint64, qint64 y)
{
    // Only the top 18 units react, out of the 22 that ConstructGlobal gives a control.
    if (y < 18) {
        DownOn = true;
        return true;
    }
    return false;
}

void VirMainCont::MouseUp(qint64, qint64 y)
{
    // The menu opens on release, and only if the press also began in the strip. Max is a mere
    // filler here, because call type 99 replaces it with the menu's choice.
    if (CntType == 0 && DownOn && y < 18)
        SendGlobalChange(99, xIndex, NRPN, Max, true);
    DownOn = false;
}

void VirMainCont::MouseDrag(qint64, qint64) {}

bool VirMainCont::MouseWheel(qint64 delta)
{
    // 1 or -1: which way of the wheel raises values is the user's choice.
    const auto &pref = CwkVirCont::hooks().Pref_Control;
    // Only an exact -1 reverses the wheel; another value, or no installed preference, counts as 1.
    const qint64 step = (pref.installed() ? pref(0) : 1) == -1 ? -1 : 1;
    // The size of delta is ignored, so one event moves one step. With step -1, a positive delta
    // takes 5 to 4.
    if (delta < 0)
        chValue = xValue - step;
    else if (delta > 0)
        chValue = xValue + step;
    else
        return false;
    Send_Change();
    return false;
}

void VirMainCont::Send_Change()
{
    if (chValue > Max)
        chValue = Max;
    if (chValue < Min)
        chValue = Min;
    // After clamping, a wheel turn at the end of the range equals the held value, so nothing is
    // sent again.
    if (chValue != xValue)
        SendGlobalChange(1, xIndex, NRPN, chValue, true);
}

// The common way out for edits. Call type 99 first asks the value menu; other types use the value
// passed in.
void VirMainCont::SendGlobalChange(qint64 callType, qint64 index, qint64 nrpn, qint64 value, bool send)
{
    if (callType == 99) {
        value = Global_Module::Main_Menu_Parameter(index, 0, 0);
        // Menu values start at 0, so a negative result can only mean that nothing was chosen.
        if (value < 0)
            return;
    }
    // The instrument is never sent a value outside the setting's range.
    value = qBound(Min, value, Max);
    Global_Module::Par_SetValue(index, value);
    // The control already shows the new value by now; while the session is filling, or for a
    // DontChange setting, it goes no further and the channel is not followed either.
    if (ProgramSession::current().filling() || DontChange || !send)
        return;
    ModelSend::Send_NRPN(nrpn, value);
    // The NRPN for a new channel goes out on the channel in use before it.
    if (index == Global_Module::MidiChannel)
        followChannel(value);
}

namespace Global_Module
{

namespace
{

// One row per setting. The position indexes both the controls in MprV and the values in MAIN_PAR,
// and it has gaps (7, 13 and 15, for example), so it is not the row number.
struct Setting {
    int position;
    const char *caption;
    qint64 nrpn;
    qint64 max;
    qint64 left;
    qint64 top;
    bool dontChange;
};

// "Alt. Tunings" takes every tuning the instrument names (0 to 64), the range
// its dumps and NRPNs carry.
constexpr Setting Table[] = {
    {0, "Tune Note", 1280, 24, 160, 30, false},
    {1, "Local Control", 1281, 2, 160, 94, false},
    {2, "MIDI Channel", 1282, 16, 160, 62, false},
    {3, "Pot Mode", 1283, 2, 160, 350, false},
    {4, "Key Aftertouch", 1284, 1, 440, 126, false},
    {5, "Aftertouch Curve", 1285, 7, 440, 158, false},
    {6, "Velocity Curve", 1286, 7, 440, 190, false},
    {8, "Page2 Edit Mode", 1287, 1, 440, 222, false},
    {9, "Arp Params", 1288, 1, 440, 286, false},
    {10, "Arp Clock", 1289, 4, 440, 318, false},
    {11, "MIDI Arp Notes", 1290, 1, 440, 350, false},
    {12, "Voice Pan Param", 1291, 1, 440, 30, false},
    {14, "Alt. Tunings", 1293, 64, 720, 30, false},
    {16, "Hold/ChordParams", 1294, 1, 440, 62, false},
    {17, "Box Mod Params", 1295, 1, 440, 94, false},
    {18, "Sustain Pedal Mode", 1296, 1, 720, 94, false},
    {19, "Filter Pedal Mode", 1297, 1, 720, 126, false},
    {20, "Volume Pedal Pol", 1298, 1, 720, 158, false},
    {21, "Stereo/Mono Out", 1299, 2, 720, 286, false},
    {22, "Pitch Lever Direction", 1300, 1, 720, 190, false},
    {24, "MIDI Param Send", 1301, 2, 160, 126, true},
    {25, "MIDI Param Recv", 1302, 2, 160, 158, true},
    {26, "MIDI Controller Enable", 1303, 1, 160, 190, true},
    {27, "MIDI Preset Change", 1304, 3, 160, 222, false},
    {28, "MIDI SysEx Cable", 1305, 2, 160, 286, true},
    {29, "MIDI Output", 1306, 6, 160, 318, true},
    {33, "ScreenSaver", 1309, 1, 720, 350, false},
};

// Indexed by the tuning value itself, so the order must stay as the instrument counts.
const char *const Tunings[] = {
    "Equal Temperam.",
    "HrmA1-60",
    "HrmA-12T",
    "Meantone",
    "1/4 Tone Equal Temp.",
    "19 Tone Equal Temp.",
    "31 Tone Equal Temp.",
    "Pythagorean C",
    "JI A7/5D",
    "3-5 Latt A",
    "3-7 Latt A",
    "7 Lim Blk C",
    "Pel Slen B",
    "JI Maj Yam",
    "JI Min Yam",
    "Partch 11",
    "Arabian C",
    "12 of 19t ET",
    "12 of 31mean",
    "Rilay Albion C#",
    "Artusi Lute",
    "JS Bach WellTemp",
    "Bulgarian Pipes",
    "Carlos Alpha",
    "Carlos Beta",
    "Carlos Gamma",
    "Carlos SuperJust",
    "Carlos Jl-24",
    "Chalmers Jl-1",
    "Chalmers Jl-3",
    "Chalmers Jl-4",
    "Chinese 4th cent",
    "Chinese Lu Scale",
    "Colonna 1",
    "Colonna2",
    "Darreg Jl-19",
    "Dorian Diatonic",
    "Duodenarium 12t",
    "Ellis Jl Hrmnium",
    "Emp Slendro",
    "Emp Tibetan",
    "Erlangen Jl",
    "Euler MOnochord",
    "Fokker 7lim Jl",
    "Bagpipe G",
    "Gam UdanMas",
    "Grady 7lim Jl",
    "Harm+SubHarm",
    "Harrison M. Jl F",
    "Helmholtz Pure",
    "Indian Hindustan",
    "Indian Carnatic",
    "Indian Vina",
    "Jl 7 Lim 12.1",
    "Jl 7 Lim 12.2",
    "Jl 7 Lim 12.3",
    "Jl 3+7 lim 17t",
    "Johnston 11 lim",
    "Meantone Comma",
    "Rousseau 1768",
    "Santur 16y",
    "Valotti",
    "Young-LM Guitar",
    "Young-LM WTPnor",
    "Young-T WellTmp",
};
// Values 0 to 64 need 65 names; this ties the list to the maximum in the settings table.
static_assert(std::size(Tunings) == 65);

// Gives an empty text for a value without a name, which the value menu takes as the end of its
// list.
QString pick(qint64 value, std::initializer_list<const char *> texts)
{
    if (value < 0 || value >= qint64(texts.size()))
        return QString();
    return QString::fromLatin1(texts.begin()[value]);
}

// Null for a position out of range or a slot not yet constructed, so callers must check.
VirMainCont *element(qint64 index)
{
    if (index < 0 || index >= Positions)
        return nullptr;
    return ProgramSession::current().MprV[size_t(index)].get();
}

} // namespace

void ConstructGlobal()
{
    auto &elements = ProgramSession::current().MprV;
    // Slots without a table row get a blank control too. The old controls are destroyed here, so
    // pointers to them must not be kept across a call.
    for (auto &slot : elements)
        slot = std::make_unique<VirMainCont>();
    // Group 77 marks the controls that listedPositions and MAIN_Parameter look for. Position 14 is
    // wider, to fit the tuning names.
    for (const Setting &s : Table)
        elements[size_t(s.position)]->InitializeMe(s.position, 77, QString::fromLatin1(s.caption), s.left,
                                                   s.top, s.position == 14 ? 150 : 110, 22, 0, s.max, 0,
                                                   s.nrpn);
    for (const Setting &s : Table)
        elements[size_t(s.position)]->DontChange = s.dontChange;
}

QString MasterScale(qint64 n)
{
    if (n < 0 || n >= qint64(std::size(Tunings)))
        return QString();
    return QString::fromLatin1(Tunings[n]);
}

QString MainValDes(qint64 position, qint64 value)
{
    switch (position) {
    case 0:
        // Value 0 reads "-12", 12 reads "0" and 24 reads "12".
        return QString::number(value - 12);
    case 1:
        return pick(value, {"All Off", "Key/Levers Off", "ON"});
    case 2:
        if (value == 0)
            return QStringLiteral("All Channels");
        return value > 0 && value < 17 ? QStringLiteral("Channel ") + QString::number(value) : QString();
    case 3:
        return pick(value, {"Relative", "PassThru", "Jump"});
    case 4:
    case 11:
    case 26:
    case 33:
        return pick(value, {"Off", "On"});
    case 5:
    case 6:
        return value >= 0 && value < 8 ? QStringLiteral("Curve ") + QString::number(value + 1) : QString();
    case 8:
        return pick(value, {"Panel + Display", "Display Only"});
    case 9:
    case 12:
    case 16:
    case 17:
        return pick(value, {"Global", "Per Preset"});
    case 10:
        return pick(value, {"Internal", "Out", "Clock Input", "MIDI DIN Clock", "MIDI USB Clock"});
    case 14:
        // Counted from 1 for the reader: value 0 gives "1. Equal Temperam.".
        return QString::number(value + 1) + QStringLiteral(". ") + MasterScale(value);
    case 18:
        return pick(value, {"Normal (Release)", "Note On"});
    case 19:
    case 20:
    case 22:
        return pick(value, {"Normal", "Reverse"});
    case 21:
        return pick(value, {"Stereo", "Mono", "Auto"});
    case 24:
    case 25:
        return pick(value, {"OFF", "CC", "NRPN"});
    case 27:
        return pick(value, {"Off", "Transmit Only", "Receive Only", "Receive & Transmit"});
    case 28:
        return pick(value, {"Off", "MIDI", "USB"});
    case 29:
        return pick(value, {"Off", "MIDI DIN only", "USB only", "MIDI and USB", "USB + 1 MIDI Chain",
                            "USB + 2 MIDI Chain", "USB + 3 MIDI Chain"});
    default:
        return QString();
    }
}

// Offers the setting's named values in a pop-up and returns the chosen value, or -1 when none was
// chosen.
qint64 Main_Menu_Parameter(qint64 position, qint64 xOffset, qint64)
{
    (void)xOffset; // the only caller passes 0: the menu opens at the pointer
    const VirMainCont *e = element(position);
    // Only values the setting takes are offered, so none beyond its range is sent.
    const qint64 first = e ? qMax<qint64>(0, e->Min) : 0;
    const qint64 last = e ? qMin<qint64>(64, e->Max) : 0;
    QVector<ModelHooks::MenuItem> items;
    QVector<qint64> values;
    for (qint64 v = first; v <= last; ++v) {
        const QString text = MainValDes(position, v);
        if (text.isEmpty())
            break;
        ModelHooks::MenuItem item;
        item.text = text;
        item.tag = v;
        item.hasTag = true;
        items.append(item);
        values.append(v);
    }
    // The answer is a place in the list, not a value; the two differ when Min is above 0, hence
    // the lookup in values.
    const std::optional<int> chosen = ModelHooks::hooks().popup(items, std::nullopt, std::nullopt);
    if (!chosen || *chosen < 0 || *chosen >= values.size())
        return -1;
    return values.at(*chosen);
}

// Shows a value without sending it; an index without a control is ignored.
void Par_SetValue(qint64 index, qint64 value)
{
    if (VirMainCont *e = element(index))
        e->setValue(value, false);
}

QVector<qint64> listedPositions()
{
    const auto &elements = ProgramSession::current().MprV;
    QVector<qint64> list;
    for (qint64 p = 0; p < ListedPositions; ++p)
        if (elements[size_t(p)] && elements[size_t(p)]->Group == 77)
            list.append(p);
    return list;
}

void Display_Main()
{
    const auto &values = ProgramSession::current().MAIN_PAR;
    // Copies the stored values into the controls, where each is clamped to its own range; MAIN_PAR
    // itself is not changed.
    for (qint64 k : listedPositions())
        Par_SetValue(k, values[size_t(k)]);
}

void Main_Dump(const QByteArray &message)
{
    // The values run from byte 5 up to the closing F7, which is no value;
    // MAIN_PAR holds 101 of them and a longer dump's surplus is dropped.
    qsizetype end = message.size();
    if (end > 0 && quint8(message.back()) == 0xF7)
        --end;
    auto &values = ProgramSession::current().MAIN_PAR;
    // Byte 5 is position 0 and byte 7 is position 2. A short dump leaves the later positions at
    // their former values.
    for (qsizetype i = 5; i < end && i - 5 < Positions; ++i)
        values[size_t(i - 5)] = quint8(message.at(i));
    // Must come after the copy, since it reads the channel the dump has just brought.
    followChannel(values[MidiChannel]);
    Display_Main();
    emit ModelEvents::instance().globalsChanged();
}

void SetMidiChan(qint64 channel)
{
    // Sent before the editor switches, in the same order as in SendGlobalChange.
    ModelSend::Send_NRPN(FirstNRPN + MidiChannel, channel);
    followChannel(channel);
}

void MAIN_Parameter(qint64 nrpn, qint64 value)
{
    if (nrpn < FirstNRPN)
        return;
    ProgramSession &session = ProgramSession::current();
    qint64 found = -1;
    // The position is searched for, because the numbers do not run in parallel: NRPN 1293 belongs
    // to position 14, not 13.
    for (qint64 p = 0; p < ListedPositions; ++p)
        if (session.MprV[size_t(p)] && session.MprV[size_t(p)]->NRPN == nrpn)
            found = session.MprV[size_t(p)]->xIndex;
    if (found == MidiChannel) {
        session.MAIN_PAR[MidiChannel] = value;
        followChannel(value);
    }
    if (found < 0 || found >= Positions)
        return;
    // Stored as received, while the control below clamps what it holds.
    session.MAIN_PAR[size_t(found)] = value;
    // The first listed control of the parameter shows the value. The list
    // is walked in place: this runs for every global value received.
    for (qint64 k = 0; k < ListedPositions; ++k) {
        const auto &control = session.MprV[size_t(k)];
        if (control && control->Group == 77 && control->NRPN == nrpn) {
            Par_SetValue(k, value);
            break;
        }
    }
    emit ModelEvents::instance().globalChanged(int(found));
}

} // namespace Global_Module
