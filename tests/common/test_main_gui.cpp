#include "FreshSessions.h"
#include "HangReport.h"

#include <gtest/gtest.h>

#include "base/QuitState.h"
#include "editor/ui/EditViews.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"
#include "widgets/ui/PanelPictures.h"

#include <QApplication>
#include <QStandardPaths>

#include <memory>

namespace
{

// Every widget test runs on main-window views and panel pictures of its
// own, made fresh before the test's fixture is built and gone after it.
class FreshEditViews : public ::testing::EmptyTestEventListener
{
    struct Fresh {
        EditViews views;
        EditViews::Installed installed{views};
        PanelPictures pictures;
        PanelPictures::Installed picturesInstalled{pictures};
    };

    void OnTestStart(const ::testing::TestInfo &) override { fresh_ = std::make_unique<Fresh>(); }
    void OnTestEnd(const ::testing::TestInfo &) override { fresh_.reset(); }

    std::unique_ptr<Fresh> fresh_;
};

} // namespace

// Widget tests draw offscreen: no display exists on the build machines.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program session, preferences and the quit state for what runs
    // outside a test; each test has fresh ones.
    ProgramSession programs;
    const ProgramSession::Installed programsInstalled(programs);
    Preferences prefs;
    const Preferences::Installed prefsInstalled(prefs);
    QuitState quit;
    const QuitState::Installed quitInstalled(quit);
    EditViews views;
    const EditViews::Installed viewsInstalled(views);
    PanelPictures pictures;
    const PanelPictures::Installed picturesInstalled(pictures);
    QApplication app(argc, argv);
    // No test writes into the user's own settings: the standard folders point
    // at the test location, also for a test that forgets to set its own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    freshSessionForEveryTest();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEditViews);
    watchForHangs();
    return RUN_ALL_TESTS();
}
