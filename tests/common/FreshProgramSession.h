#pragma once

#include "model/ProgramSession.h"

// A fresh program session (banks and edit buffers empty, nothing chosen),
// current while it lives: a test holds one ahead of everything that reaches
// the programs, and the session before it is current again when it goes.
class FreshProgramSession : public ProgramSession
{
  private:
    Installed installed_{*this};
};
