#pragma once

#include "model/ProgramSession.h"

// A fresh program session (banks and edit buffers empty, nothing chosen),
// current while it lives, and the session before it current again when it
// goes. Every test already has one of its own; this one is for a program
// started again within a test, and for the fuzz harness, which has no test
// around its inputs.
class FreshProgramSession : public ProgramSession
{
  private:
    Installed installed_{*this};
};
