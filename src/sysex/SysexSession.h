#pragma once

#include "model/ProgramSession.h"

// The banks, edit buffers and choices the SysEx files work on: the one place
// they find the program session, until start-up hands it to them.
namespace SysexSession
{

inline ProgramSession &programs()
{
    return ProgramSession::current();
}

} // namespace SysexSession
