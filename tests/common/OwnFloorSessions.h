#pragma once

#include "lists/ListsSession.h"

// The state of the floors above the programs that main() keeps for a run
// (the lists' drag controllers, exchange slots and view mode), made fresh
// and installed while it lives; the sessions installed before come back
// when it goes. The shared test mains hold one for every test, the fuzz
// harness one for every input.
struct OwnFloorSessions {
    ListsSession lists;
    ListsSession::Installed listsInstalled{lists};
};
