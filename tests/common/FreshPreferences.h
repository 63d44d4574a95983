#pragma once

#include "setup/Preferences.h"

// Fresh preferences (nothing read from a settings file), current while they
// live: a test that starts the program again in its middle holds one from
// that point, and the preferences before come back when it goes.
class FreshPreferences : public Preferences
{
  private:
    Installed installed_{*this};
};
