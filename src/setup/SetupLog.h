#pragma once

#include <QLoggingCategory>

// Port choices that failed and value menus that could not open.
#include "base/Log.h"
