/*
 * Hands out the installed editor views; with none installed, qFatal ends the program.
 */
#include "editor/ui/EditViews.h"

#include <QtGlobal>

EditViews &EditViews::current()
{
    if (!installed_)
        qFatal("No editor views are installed: main() or the test installs them before the editor is built");
    return *installed_;
}
