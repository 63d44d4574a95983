#pragma once

#include <QString>

#include "base/Hook.h"

// Why a message to the instrument did not leave, in the words the user is
// told. A port that is not there or broke asks the user to check the
// connection; a MIDI system that takes nothing in (a server that hangs) has a
// connection that is fine, and the user is told that instead. The MIDI layer
// answers (the wiring installs it). Whoever tells the user this reason has
// told the refusal: the MIDI layer does not tell it a second time.
namespace SendRefusal
{

// What the user is told when no port takes a message, or one broke.
inline QString checkConnection()
{
    return QStringLiteral("Check connection.");
}

struct Hooks {
    Hook<QString()> reason{"SendRefusal::reason", checkConnection()};
};

Hooks &hooks();

// The reason of the last refusal, for a caller that tells the user.
QString reason();
// What a send that stopped after sent of total messages tells: how far it
// came (nothing, when none went) and why.
QString stopped(int sent, int total);

} // namespace SendRefusal
