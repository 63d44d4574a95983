#include "stacks/ui/StackWiring.h"

#include "editor/ui/EditX.h"
#include "stacks/StackHooks.h"

void installStacks()
{
    // After a timed stack write the main window's next activation asks the
    // instrument for its edit buffer again.
    StackHooks::hooks().unblockActivation = [] {
        if (EditX::exists())
            EditX::instance().Blocked = false;
    };
}

QStringList stacksWaiting()
{
    return {QStringLiteral("StackHooks::closeWriteStack"), QStringLiteral("StackHooks::writePatch"),
            QStringLiteral("StackHooks::loadSysexToBanks")};
}
