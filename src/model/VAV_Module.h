#pragma once

#include "model/ParamDefs.h"

#include <QString>

// Defines the program parameters, panel functions and mirrors of both layer
// panels in the parameter table, and rescales them when the zoom changes.
namespace VAV_Module
{

// Section kinds: the sections of a program panel (1 to 14) and of the stack
// panel (20 to 24). A control's Section and a section canvas's GroupType
// hold one of these.
enum SectionKind : qint64 {
    MasterSection = 1,
    ControlSection = 2,
    ModulationSection = 3,
    OscillatorsSection = 4,
    FilterSection = 5,
    EnvelopesSection = 6,
    KeyboardSection = 7,
    ProgrammerSection = 8,
    ArpSection = 9,
    PortamentoSection = 10,
    LfoSection = 11,
    SecondOscillatorsSection = 12,
    UnisonSection = 13,
    MiscSection = 14,
    FirstProgramSection = MasterSection,
    LastProgramSection = MiscSection,
    StackMainSection = 20,
    StackKeyboardSection = 21,
    StackProgrammerSection = 22,
    StackArpSection = 23,
    StackLfo2Section = 24,
    FirstStackSection = StackMainSection,
    LastStackSection = StackLfo2Section,
};

// The whole definition, run once while the parameter table is built.
void ConstructPar();
// Every panel section for layer A, then for layer B, then the stack parameters.
void make_VAV();
// Rescales every control of the stack and program panels to the current zoom.
void reset_VAV();

// Defines one section's controls for the layer offset a (0 or 512).
void buildSection(const ParamDefs::Section &section, qint64 a);
// Applies the current zoom to the controls buildSection defined.
void scaleSection(const ParamDefs::Section &section, qint64 a);

QString ParGroupName(qint64 group);
QString SectionName(qint64 section);

} // namespace VAV_Module
