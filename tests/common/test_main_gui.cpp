#include "HangReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

// Widget tests draw offscreen: no display exists on the build machines.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No test writes into the user's own settings: the standard folders point
    // at the test location, also for a test that forgets to set its own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    watchForHangs();
    return RUN_ALL_TESTS();
}
