#pragma once

#include <QString>
#include <optional>

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"
#include "library/Libraries.h"
#include "model/ModelState.h"

// The editor wired as main() wires it, over stores of the test's own (the
// program session is the test's too); no phantom store unless a test opens
// one.
struct WiredEditor {
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;

    // A fresh start with the preferences in the test's folder, then the wiring.
    void startWiredEditor(const QString &preferences)
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        ownPreferences.emplace(preferences);
        Wiring::install(stores);
    }
};
