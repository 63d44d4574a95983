#pragma once

#include "FreshSessions.h"
#include "HangReport.h"

#include <gtest/gtest.h>

#include "base/QuitState.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <tuple>

// An object of a kind that is installed as its floor's context, made and
// installed for as long as this lives.
template <typename Context> struct OwnInstalled {
    OwnInstalled() : installed(own) {}
    Context own;
    const typename Context::Installed installed;
};

// The main of a suite: the program session, the panel layout, preferences
// and the quit state, and the contexts More, for what runs outside a test
// (each test has fresh Sessions); an application object of the kind
// Application, since timers, QSaveFile and queued calls all run through its
// event loop; and the watch for hangs, with watchMore's own beside it.
template <typename Application, typename Sessions, typename... More>
int runSuite(int argc, char **argv, void (*watchMore)() = nullptr)
{
    const OwnInstalled<ProgramSession> programs;
    const OwnInstalled<PanelLayout> layout;
    const OwnInstalled<Preferences> prefs;
    const OwnInstalled<QuitState> quit;
    [[maybe_unused]] const std::tuple<OwnInstalled<More>...> more;
    Application app(argc, argv);
    // No test writes into the user's own settings: the standard folders point
    // at the test location, also for a test that forgets to set its own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    freshSessionsForEveryTest<Sessions>();
    watchForHangs();
    if (watchMore)
        watchMore();
    return RUN_ALL_TESTS();
}
