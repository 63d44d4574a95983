/*
 * Fills the session's parameter table, ParV, from the section and row tables in ParamDefs, and
 * later rescales the controls it defined there. Building takes each section once at offset 0 and
 * the per-layer ones again at LayerB, so one row can define a control for both layers. The stack
 * parameters, name characters, category and global settings follow. Rescaling walks the same
 * sections with the same offsets, so it relies on the table having been built. Two small lookup
 * tables turn group and section numbers into display text.
 */
#include "model/VAV_Module.h"

#include "model/Global_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/Zov_2_Module.h"

namespace VAV_Module
{

using ParamDefs::LayerB;
using ParamDefs::Row;
using ParamDefs::Section;

namespace
{

// The 20 name characters and the category are parameters without a control.
constexpr int FirstNameChar = 102;
constexpr int LastNameChar = 121;
constexpr int CategoryByte = 124;
constexpr int NameSection = 100;
constexpr int CategorySection = 101;

// An empty entry is skipped here, whereas buildSection needs the entries below the panel range to
// be present. The zoom is read at each call, so a new ScaleED must be set before rescaling starts.
void scaleEntry(qint64 index)
{
    if (CwkVirCont *control = ProgramSession::current().ParV[index].get())
        control->ScaleMe(PanelLayout::current().ScaleED);
}

} // namespace

// Running this again replaces the panel entries with new objects, so a pointer kept to an old one
// would dangle.
void buildSection(const Section &section, qint64 a)
{
    for (const Row &row : section.rows) {
        const qint64 at = a + row.number;
        // Entries below 1024 exist already; panel functions and mirrors are made here.
        if (row.number >= ParamDefs::FirstPanelIndex)
            ProgramSession::current().ParV[at] = std::make_unique<CwkVirCont>();
        CwkVirCont &control = *ProgramSession::current().ParV[at];
        // The layer offset moves the index and, unless nrpnFixed is set, the NRPN too: with a =
        // 512, a row NRPN of 40 becomes 552, while a fixed one stays 40 for both layers.
        control.InitializeMe(a + row.index, section.number, QString::fromLatin1(row.caption), row.x, row.y,
                             row.w, row.h, row.min, row.max, row.kind, row.display,
                             row.nrpnFixed ? row.nrpn : a + row.nrpn);
        if (*row.longName)
            control.altLabel = QString::fromLatin1(row.longName);
        // Group 0 in a row means none given, and leaves the control's Group as it stands after
        // InitializeMe.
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
        // A scaleOrder replaces the row walk entirely: a row missing from it is not rescaled here.
        // Its numbers are row numbers without the layer offset.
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
    make_VAV();
    // Labels count from 1: entry 102 becomes "Name Char 1" and 121 "Name Char 20". The range 32 to
    // 126 is printable ASCII.
    for (int i = FirstNameChar; i <= LastNameChar; ++i)
        ProgramSession::current().ParV[i]->Reserved(
            i, NameSection, QStringLiteral("Name Char ") + QString::number(i - FirstNameChar + 1), 32, 126);
    // After the editor-byte section: entry 124 keeps its NRPN, kind, long name and group.
    ProgramSession::current().ParV[CategoryByte]->Reserved(CategoryByte, CategorySection,
                                                           QStringLiteral("Category"), 0, 127);
    Global_Module::ConstructGlobal();
}

namespace
{

struct Name {
    qint64 number;
    const char *text;
};

constexpr Name GroupNames[] = {
    {1, "MIXER"},      {2, "OSCILLATORS"},     {3, "OSCILLATOR 1"},    {4, "OSCILLATOR 2"},
    {5, "FILTER"},     {6, "FILTER ENVELOPE"}, {7, "VOLUME ENVELOPE"}, {8, "LFO"},
    {9, "LFO 1"},      {10, "LFO 2"},          {11, "VINTAGE"},        {12, "PORTAMENTO"},
    {13, "UNISON"},    {14, "CONTROLS"},       {15, "CHORD"},          {16, "ARP"},
    {17, "ARP NOTES"}, {100, "PROGRAM NAME"},  {101, "CATEGORY"},
};

constexpr Name SectionNames[] = {
    {1, "MASTER"},    {2, "CONTROL"},      {3, "MODULATION"}, {4, "OSCILLATORS"}, {5, "FILTER"},
    {6, "ENVELOPES"}, {7, "KEYBOARD"},     {8, "PROGRAMMER"}, {9, "ARP"},         {10, "PORTAMENTO"},
    {11, "LFO"},      {12, "OSCILLATORS"}, {13, "UNISON"},    {15, "ARP NOTES"},  {16, "MISCELLANEOUS"},
};

// Searches by number because the tables have gaps (groups jump from 17 to 100), so a number can't
// serve as an index. Callers must handle the null returned for an unknown number.
const char *lookUp(std::span<const Name> names, qint64 number)
{
    for (const Name &name : names)
        if (name.number == number)
            return name.text;
    return nullptr;
}

} // namespace

QString ParGroupName(qint64 group)
{
    const char *name = lookUp(GroupNames, group);
    return name ? QString::fromLatin1(name) : QString();
}

// Unlike ParGroupName, which gives an empty string, an unnamed section shows its number: 14 gives
// "14". The text is no unique key, since 4 and 12 both give "OSCILLATORS".
QString SectionName(qint64 section)
{
    const char *name = lookUp(SectionNames, section);
    return name ? QString::fromLatin1(name) : QString::number(section);
}

} // namespace VAV_Module
