#pragma once

#include <QLoggingCategory>

// Port choices that failed and value menus that could not open.
Q_DECLARE_LOGGING_CATEGORY(lcSetup)
