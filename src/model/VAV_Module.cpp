#include "model/VAV_Module.h"

#include "editor/Group_Voice_Module.h"
#include "editor/Stack_Module.h"
#include "midi/MIDI_Module.h"
#include "model/Zov_2_Module.h"
#include "setup/Global_Module.h"

namespace VAV_Module {

using ParamDefs::LayerB;
using ParamDefs::Row;
using ParamDefs::Section;
using Zov_2_Module::ParV;

namespace {

// The 20 name characters and the category are parameters without a control.
constexpr int FirstNameChar = 102;
constexpr int LastNameChar = 121;
constexpr int CategoryByte = 124;
constexpr int NameSection = 100;
constexpr int CategorySection = 101;

void scaleEntry(qint64 index)
{
    if (CwkVirCont *control = ParV[index].get())
        control->ScaleMe(Group_Voice_Module::ScaleED);
}

} // namespace

void buildSection(const Section &section, qint64 a)
{
    for (const Row &row : section.rows) {
        const qint64 at = a + row.number;
        // Entries below 1024 exist already; panel functions and mirrors are made here.
        if (row.number >= ParamDefs::FirstPanelIndex)
            ParV[at] = std::make_unique<CwkVirCont>();
        CwkVirCont &control = *ParV[at];
        control.InitializeMe(a + row.index, section.number, QString::fromLatin1(row.caption), row.x, row.y, row.w,
                             row.h, row.min, row.max, row.kind, row.display,
                             row.nrpnFixed ? row.nrpn : a + row.nrpn);
        if (*row.longName)
            control.altLabel = QString::fromLatin1(row.longName);
        if (row.group != 0)
            control.Group = row.group;
        if (row.swLab)
            control.is_swLab = true;
    }
}

void scaleSection(const Section &section, qint64 a)
{
    if (section.scaleOrder.empty()) {
        for (const Row &row : section.rows)
            scaleEntry(a + row.number);
    } else {
        for (int number : section.scaleOrder)
            scaleEntry(a + number);
    }
}

void make_VAV()
{
    for (const Section &section : ParamDefs::sections())
        buildSection(section, 0);
    for (const Section &section : ParamDefs::sections())
        if (section.perLayer)
            buildSection(section, LayerB);
    Stack_Module::make_STACK();
}

void reset_VAV()
{
    Stack_Module::scaleST_01_stack();
    Stack_Module::scaleST_02_keyboard();
    Stack_Module::scaleST_03_prog();
    Stack_Module::scaleST_04_arp();
    Stack_Module::scaleST_05_LFO();
    for (const Section &section : ParamDefs::sections())
        scaleSection(section, 0);
    for (const Section &section : ParamDefs::sections())
        if (section.perLayer)
            scaleSection(section, LayerB);
}

void ConstructPar()
{
    // No NRPN number has been announced yet: 255 is outside both 7-bit halves.
    MIDI_Module::PAR_MSB = 255;
    MIDI_Module::PAR_LSB = 255;
    make_VAV();
    for (int i = FirstNameChar; i <= LastNameChar; ++i)
        ParV[i]->Reserved(i, NameSection, QStringLiteral("Name Char ") + QString::number(i - FirstNameChar + 1), 32,
                          126);
    // After the editor-byte section: entry 124 keeps its NRPN, kind, long name and group.
    ParV[CategoryByte]->Reserved(CategoryByte, CategorySection, QStringLiteral("Category"), 0, 127);
    Global_Module::ConstructGlobal();
}

QString ParGroupName(qint64 group)
{
    switch (group) {
    case 1: return QStringLiteral("MIXER");
    case 2: return QStringLiteral("OSCILLATORS");
    case 3: return QStringLiteral("OSCILLATOR 1");
    case 4: return QStringLiteral("OSCILLATOR 2");
    case 5: return QStringLiteral("FILTER");
    case 6: return QStringLiteral("FILTER ENVELOPE");
    case 7: return QStringLiteral("VOLUME ENVELOPE");
    case 8: return QStringLiteral("LFO");
    case 9: return QStringLiteral("LFO 1");
    case 10: return QStringLiteral("LFO 2");
    case 11: return QStringLiteral("VINTAGE");
    case 12: return QStringLiteral("PORTAMENTO");
    case 13: return QStringLiteral("UNISON");
    case 14: return QStringLiteral("CONTROLS");
    case 15: return QStringLiteral("CHORD");
    case 16: return QStringLiteral("ARP");
    case 17: return QStringLiteral("ARP NOTES");
    case 100: return QStringLiteral("PROGRAM NAME");
    case 101: return QStringLiteral("CATEGORY");
    default: return {};
    }
}

QString SectionName(qint64 section)
{
    switch (section) {
    case 1: return QStringLiteral("MASTER");
    case 2: return QStringLiteral("CONTROL");
    case 3: return QStringLiteral("MODULATION");
    case 4:
    case 12: return QStringLiteral("OSCILLATORS");
    case 5: return QStringLiteral("FILTER");
    case 6: return QStringLiteral("ENVELOPES");
    case 7: return QStringLiteral("KEYBOARD");
    case 8: return QStringLiteral("PROGRAMMER");
    case 9: return QStringLiteral("ARP");
    case 10: return QStringLiteral("PORTAMENTO");
    case 11: return QStringLiteral("LFO");
    case 13: return QStringLiteral("UNISON");
    case 15: return QStringLiteral("ARP NOTES");
    case 16: return QStringLiteral("MISCELLANEOUS");
    default: return QString::number(section);
    }
}

} // namespace VAV_Module
