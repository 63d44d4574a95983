#include "editor/Group_Voice_Module.h"

namespace Group_Voice_Module
{

float ScaleED = 0.5f;

void reset()
{
    ScaleED = 0.5f;
}

} // namespace Group_Voice_Module
