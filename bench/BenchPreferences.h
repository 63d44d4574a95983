#pragma once

#include "base/PrefStore_Module.h"

#include <QString>

#include <optional>

// Points the preferences store at a folder of the bench's own from here on:
// the benches of one run go on in it until one points it elsewhere. One
// place for the whole run, so that the folders of two bench files never
// end out of the order they were made in.
inline void benchPreferencesIn(const QString &folder)
{
    static std::optional<PrefStore_Module::PreferencesRoot> root;
    root.emplace(folder);
}
