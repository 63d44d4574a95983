#pragma once

// The zoom of the program and stack panels. Only the factor lives here until
// the panels themselves are built; every control scales itself to it.
namespace Group_Voice_Module
{

// 0.5 at start; 0.5, 0.75 or 1.0 from the menus, or (zoom bar + 50) / 100.
extern float ScaleED;
// The panels stand side by side (true) or the second half below the first.
extern bool is_HOR;

void reset();

} // namespace Group_Voice_Module
