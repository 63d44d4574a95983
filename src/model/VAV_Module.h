#pragma once

#include "model/ParamDefs.h"

#include <QString>

// Defines the program parameters, panel functions and mirrors of both layer
// panels in the parameter table, and rescales them when the zoom changes.
namespace VAV_Module
{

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
