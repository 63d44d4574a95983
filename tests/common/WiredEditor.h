#pragma once

#include <QString>

#include "app/ResetAll.h"
#include "app/StartUp.h"
#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"
#include "common/FreshProgramSession.h"
#include "library/Libraries.h"

// The editor wired as main() wires it, over stores and a program session of
// the test's own; no phantom store unless a test opens one.
struct WiredEditor {
    FreshProgramSession programSession;
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;

    // A fresh start with the preferences in the test's folder, then the wiring.
    void startWiredEditor(const QString &preferences)
    {
        resetAndStartUp(libraries);
        PrefStore_Module::setPreferencesRoot(preferences);
        Wiring::install(stores);
    }
};
