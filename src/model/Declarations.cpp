/*
 * Sets the session's GONOT for a scope, then restores the earlier value, so guards nest.
 */
#include "model/Declarations.h"

#include "model/ProgramSession.h"

namespace Declarations
{

GonotGuard::GonotGuard() : saved(ProgramSession::current().GONOT)
{
    ProgramSession::current().GONOT = true;
}

GonotGuard::~GonotGuard()
{
    ProgramSession::current().GONOT = saved;
}

} // namespace Declarations
