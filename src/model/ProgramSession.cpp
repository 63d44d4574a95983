#include "model/ProgramSession.h"

#include "model/ModelEvents.h"
#include "model/Program_Module.h"

ProgramSession::ProgramSession()
    : OB_PROG(Declaration_Module::OB_PROG), EVL_EDIT(Declaration_Module::EVL_EDIT),
      STK_EDIT(Declaration_Module::STK_EDIT), Cur_SBn(Program_Module::Cur_SBn),
      Cur_SPr(Program_Module::Cur_SPr)
{
}

ProgramSession &ProgramSession::current()
{
    // Holds no state of its own yet: only where the variables are.
    static ProgramSession session;
    return session;
}

ProgramSession::ProgramRef ProgramSession::programAt(qint64 bank, qint64 place) const
{
    return Declaration_Module::programAt(bank, place);
}

void ProgramSession::selectionChanged(int layer) const
{
    emit ModelEvents::instance().selectionChanged(layer);
}
