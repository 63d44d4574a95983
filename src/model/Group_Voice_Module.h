#pragma once

#include <QtGlobal>

#include <array>

// Where every section of the program and stack panels lies on the unscaled
// panel face, in the two arrangements of the program panel, and the view
// state every editor part reads: zoom, arrangement and the two scroll anchors.
// Everything here is in panel units (pixels of the face at zoom 1.0).
namespace Group_Voice_Module
{

inline constexpr int KindCount = 31;

// Indexed by section kind: 1..14 the program sections, 20..24 the stack sections.
extern std::array<float, KindCount> GR_L;
extern std::array<float, KindCount> GR_T;
extern std::array<float, KindCount> GR_W;
extern std::array<float, KindCount> GR_H;

// 0.5 at start; 0.5, 0.75 or 1.0 from the menus, or (zoom bar + 50) / 100.
extern float ScaleED;
// The panel halves stand side by side (true) or the second half below the first.
extern bool is_HOR;
// The section kind aligned to the left edge of the editor view.
extern qint64 DispIndexL;
// The vertical offset of the editor view, unscaled; only ever reset to 0.
extern qint64 DispIndexT;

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

void reset();

} // namespace Group_Voice_Module
