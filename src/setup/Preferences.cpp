/*
 * Hands out the installed preferences, or ends the program when none are.
 */
#include "setup/Preferences.h"

#include <QtGlobal>

Preferences &Preferences::current()
{
    if (!installed_)
        qFatal("No preferences are installed: main() or the test installs them before the settings are used");
    return *installed_;
}
