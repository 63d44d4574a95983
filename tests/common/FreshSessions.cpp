/*
 * Hooks a listener into GoogleTest that builds a whole set of sessions as a test starts and
 * destroys it as the test ends, so that state kept in them does not pass to the next test.
 */
#include "FreshSessions.h"

#include "base/QuitState.h"
#include "common/OwnFloorSessions.h"
#include "midi/MidiSession.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"
#include "stacks/StackSession.h"
#include "sysex/SysexSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class FreshSessions : public ::testing::EmptyTestEventListener
{
    // Declaration order matters: a session must exist before its Installed is made from it, and
    // destruction runs in reverse, so each Installed goes first.
    struct Fresh {
        MidiSession midi;
        MidiSession::Installed installed{midi};
        ProgramSession programs;
        ProgramSession::Installed programsInstalled{programs};
        Preferences prefs;
        Preferences::Installed prefsInstalled{prefs};
        QuitState quit;
        QuitState::Installed quitInstalled{quit};
        OwnFloorSessions floors;
        SysexSession sysex;
        SysexSession::Installed sysexInstalled{sysex};
        StackSession stacks;
        StackSession::Installed stacksInstalled{stacks};
    };

    void OnTestStart(const ::testing::TestInfo &) override { fresh_ = std::make_unique<Fresh>(); }
    void OnTestEnd(const ::testing::TestInfo &) override { fresh_.reset(); }

    std::unique_ptr<Fresh> fresh_;
};

} // namespace

// Call before RUN_ALL_TESTS(); GoogleTest owns and deletes the appended listener.
void freshSessionForEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSessions);
}
