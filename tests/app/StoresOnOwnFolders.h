#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "base/PrefStore_Module.h"
#include "library/Libraries.h"
#include "model/BundleData.h"

// The stores a start opens, as main() starts them, on folders of the test's
// own: the preferences in "prefs" (preferencesFolder()), the factory data
// in "Resources", with the hooks start-up installs for them; the floors
// joined to the run's libraries before and after.
struct StoresOnOwnFolders : ::testing::Test {
    QTemporaryDir root;
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    std::optional<BundleData::ResourcesFolder> ownResources;
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ownResources.emplace(root.filePath("Resources"));
        ownPreferences.emplace(preferencesFolder());
        StartUp::installHooks(stores);
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
    virtual QString preferencesFolder() const { return root.filePath("prefs"); }
};
