/*
 * Ends the program through qFatal, so callers need no error path.
 */
#include "base/FloorContext.h"

#include <QtGlobal>

void noneInstalled(const char *what)
{
    qFatal("No %s is installed: main() or the test installs one before it is used", what);
}
