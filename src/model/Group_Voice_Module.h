#pragma once

#include <QtGlobal>

#include <array>

// Where every section of the program and stack panels lies on the unscaled
// panel face, in the two arrangements of the program panel. The places
// (GR_L, GR_T, GR_W, GR_H), the zoom and the arrangement every editor part
// reads are the panel layout's (PanelLayout).
// Everything here is in panel units (pixels of the face at zoom 1.0).
namespace Group_Voice_Module
{

inline constexpr int KindCount = 31;

void set_Group_LTWH();
void set_Group_VER();
void set_Group_HOR();
void set_STK_Group_HOR();

// A section's rectangle at the current zoom, multiplied in single precision.
// A kind outside 0..30 yields 0.
float sec_left(qint64 kind);
float sec_top(qint64 kind);
float sec_width(qint64 kind);
float sec_height(qint64 kind);

// A zoom read from the settings: 0.5..1.0 as it stands, anything else 0.5.
float acceptedZoom(double stored);

} // namespace Group_Voice_Module
