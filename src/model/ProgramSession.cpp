#include "model/ProgramSession.h"

#include "model/ModelEvents.h"
#include "model/Program_Module.h"

namespace
{
// The model floor's one context reference: set only by
// ProgramSession::Installed.
ProgramSession *installed = nullptr;
} // namespace

ProgramSession::ProgramSession()
    : OB_PROG(Declaration_Module::OB_PROG), EVL_EDIT(Declaration_Module::EVL_EDIT),
      STK_EDIT(Declaration_Module::STK_EDIT), Cur_SBn(Program_Module::Cur_SBn),
      Cur_SPr(Program_Module::Cur_SPr)
{
}

ProgramSession &ProgramSession::current()
{
    if (!installed)
        qFatal("No program session is installed: main() or the test installs one before the model is used");
    return *installed;
}

ProgramSession::Installed::Installed(ProgramSession &session) : previous_(installed)
{
    installed = &session;
}

ProgramSession::Installed::~Installed()
{
    installed = previous_;
}

ProgramSession::ProgramRef ProgramSession::programAt(qint64 bank, qint64 place) const
{
    return Declaration_Module::programAt(bank, place);
}

void ProgramSession::selectionChanged(int layer) const
{
    emit ModelEvents::instance().selectionChanged(layer);
}
