#pragma once

#include <QImage>

#include <array>

// The clean face of every panel section (the panel without its controls), in
// the section canvas's coordinates; the panel controls copy the piece under
// themselves from here before they paint their look.
namespace sryle_Module
{

extern std::array<QImage, 101> GrpBUFF;

void reset();

} // namespace sryle_Module
