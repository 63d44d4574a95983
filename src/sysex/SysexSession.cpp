/*
 * Builds the session around a collection, and deletes at its end the request and timer it holds
 * through QPointers.
 */
#include "sysex/SysexSession.h"

#include "sysex/DumpWait.h"
#include "sysex/SysexClass.h"

SysexSession::SysexSession() : SysexSession(std::make_shared<SysexClass>()) {}

SysexSession::SysexSession(std::shared_ptr<SysexClass> collection) : SysexC(std::move(collection)) {}

SysexSession::~SysexSession()
{
    delete dumpWait.data();
    delete onLineTimer.data();
}
