#include "FreshSessions.h"
#include "HangReport.h"

#include <gtest/gtest.h>

#include "app/RunSessions.h"
#include "base/QuitState.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"

#include <QCoreApplication>
#include <QStandardPaths>

// Headless tests still need an application object: timers, QSaveFile and
// queued calls all run through its event loop.
int main(int argc, char **argv)
{
    // The program session, the panel layout, preferences and the quit state
    // for what runs outside a test; each test has fresh ones.
    ProgramSession programs;
    const ProgramSession::Installed programsInstalled(programs);
    PanelLayout layout;
    const PanelLayout::Installed layoutInstalled(layout);
    Preferences prefs;
    const Preferences::Installed prefsInstalled(prefs);
    QuitState quit;
    const QuitState::Installed quitInstalled(quit);
    QCoreApplication app(argc, argv);
    // No test writes into the user's own settings: the standard folders point
    // at the test location, also for a test that forgets to set its own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    freshSessionsForEveryTest<RunSessions>();
    watchForHangs();
    return RUN_ALL_TESTS();
}
