/*
 * Plugs ModuleNew's two send functions into the hooks of CwkBut and EnvClass, assigning through
 * the reference each accessor returns.
 */
#include "app/ui/Wiring.h"

#include "app/StartUp.h"
#include "editor/ui/EnvClass.h"
#include "model/ModuleNew.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/CwkVirContPainter.h"

namespace Wiring
{

void installControls()
{
    CwkVirContPainter::install();
    CwkBut::SendCommandMessage() = &ModuleNew::SendCommandMessage;
    EnvClass::SendParamChange() = &ModuleNew::SendParamChange;
}

} // namespace Wiring
