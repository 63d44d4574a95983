#include "FreshSessions.h"
#include "HangReport.h"

#include <gtest/gtest.h>

#include "base/QuitState.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"

#include <QApplication>
#include <QStandardPaths>

// Widget tests draw offscreen: no display exists on the build machines.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The run's program session, as the editor's main() makes it; a fixture
    // installs a fresh one over it while the fixture lives.
    ProgramSession programs;
    const ProgramSession::Installed programsInstalled(programs);
    // Preferences and the quit state for what runs outside a test; each test
    // has fresh ones.
    Preferences prefs;
    const Preferences::Installed prefsInstalled(prefs);
    QuitState quit;
    const QuitState::Installed quitInstalled(quit);
    QApplication app(argc, argv);
    // No test writes into the user's own settings: the standard folders point
    // at the test location, also for a test that forgets to set its own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    freshSessionForEveryTest();
    watchForHangs();
    return RUN_ALL_TESTS();
}
