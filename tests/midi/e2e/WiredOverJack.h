#pragma once

#include "InstrumentOverJack.h"
#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"

// The editor wired as main() wires it, its preferences in the suite's own
// folder; the suite then sets its answers and windows and connects the
// instrument.
class WiredOverJack : public InstrumentOverJack
{
  protected:
    bool startWired()
    {
        if (!startFresh())
            return false;
        PrefStore_Module::setPreferencesRoot(dir.path());
        Wiring::install();
        return true;
    }
};
