#pragma once

#include "ForgottenModal.h"
#include "FreshSessions.h"
#include "HangReport.h"

#include <gtest/gtest.h>

#include "app/ui/EditorRunSessions.h"
#include "base/QuitState.h"
#include "editor/ui/EditViews.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"
#include "widgets/ui/PanelPictures.h"

#include <QCoreApplication>
#include <QStandardPaths>

// The main of a suite of widget tests, under an application object of the
// kind Application: the suites' shared main makes a plain QApplication, the
// suite that tests how the editor delivers events makes the editor's own.
// Widget tests draw offscreen: no display exists on the build machines.
template <typename Application> int runWidgetTests(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    EditViews views;
    const EditViews::Installed viewsInstalled(views);
    PanelPictures pictures;
    const PanelPictures::Installed picturesInstalled(pictures);
    Application app(argc, argv);
    // No test writes into the user's own settings: the standard folders point
    // at the test location, also for a test that forgets to set its own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    freshSessionsForEveryTest<EditorRunSessions>();
    watchForHangs();
    watchForForgottenModals();
    return RUN_ALL_TESTS();
}
