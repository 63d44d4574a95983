/*
 * Defines two shared panel settings and puts back their starting values.
 */
#include "editor/Group_Voice_Module.h"

namespace Group_Voice_Module
{

float ScaleED = 0.5f;
bool is_HOR = false;

void reset()
{
    ScaleED = 0.5f;
    is_HOR = false;
}

} // namespace Group_Voice_Module
