#pragma once

#include "model/ProgramSession.h"

// The banks, edit buffers and choices the SysEx files work on: the program
// session start-up installed, reached in this one place.
namespace SysexSession
{

inline ProgramSession &programs()
{
    return ProgramSession::current();
}

} // namespace SysexSession
