/*
 * Hands out the installed quit state; without one, qFatal ends the run.
 */
#include "base/QuitState.h"

#include <QtGlobal>

QuitState &QuitState::current()
{
    if (!installed_)
        qFatal("No quit state is installed: main() or the test installs one before the editor runs");
    return *installed_;
}
