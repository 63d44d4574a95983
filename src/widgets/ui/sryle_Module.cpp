/*
 * Holds the shared section faces; reset replaces each with a null picture.
 */
#include "widgets/ui/sryle_Module.h"

namespace sryle_Module
{

std::array<QImage, 101> GrpBUFF;

void reset()
{
    GrpBUFF.fill(QImage());
}

} // namespace sryle_Module
