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

// What JACK_DEFAULT_SERVER names in a suite that runs outside the wrapper
// of the suites (tests/midi/e2e/run-in-own-shm.sh); its presence in a
// suite's program tells the check of the launchers (own-shm-test.py) that
// the suite keeps the machine's MIDI out of its reach.
inline constexpr char NoServerOfTheMachine[] = "vaz8-suite-reaches-no-server-of-the-machine";

// Should a test of a suite make the system's port layer without meaning to,
// it must reach no MIDI system of the machine, where the musician's
// instrument may be connected: ALSA's configuration is empty, so it names
// no sequencer, and a JACK client that names no server finds none, unless
// the suite runs in a /dev/shm of its own, where no server of the
// machine's is in sight anyway.
inline void keepTheMachinesMidiOutOfReach()
{
    qputenv("ALSA_CONFIG_PATH", "/dev/null");
    if (!qEnvironmentVariableIsSet("VAZ8_OWN_SHM"))
        qputenv("JACK_DEFAULT_SERVER", NoServerOfTheMachine);
}

// The main of a suite: the program session, the panel layout, preferences
// and the quit state, and the contexts More, for what runs outside a test
// (each test has fresh Sessions); an application object of the kind
// Application, since timers, QSaveFile and queued calls all run through its
// event loop; and the watch for hangs, with watchMore's own beside it.
template <typename Application, typename Sessions, typename... More>
int runSuite(int argc, char **argv, void (*watchMore)() = nullptr)
{
    keepTheMachinesMidiOutOfReach();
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
