#include "common/ForgottenModal.h"
#include "common/FreshSessions.h"
#include "common/HangReport.h"

#include <gtest/gtest.h>

#include "app/ui/App.h"
#include "app/ui/EditorRunSessions.h"
#include "base/QuitState.h"
#include "editor/ui/EditViews.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"
#include "widgets/ui/PanelPictures.h"

#include <QCoreApplication>
#include <QStandardPaths>

// The suites' shared main makes a plain QApplication. This one makes the
// editor's own application object, as the editor's main() does, so that
// every event a test sends is delivered as the editor delivers it: in the
// hand it belongs to, with no error crossing the event loop.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What runs outside a test has its sessions, as in the shared main; each
    // test has fresh ones.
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
    App app(argc, argv);
    // No test writes into the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    freshSessionsForEveryTest<EditorRunSessions>();
    watchForHangs();
    watchForForgottenModals();
    return RUN_ALL_TESTS();
}
