#pragma once
#include "model/ModelHooks.h"

// Shows the program model's pop-up menus (categories, banks, groups, the
// lists' command menus) as real menus: installs ModelHooks::hooks().popup.
namespace ModelPopups
{

void install();

} // namespace ModelPopups
