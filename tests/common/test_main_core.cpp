#include <gtest/gtest.h>

#include <QCoreApplication>

// Headless tests still need an application object: timers, QSaveFile and
// queued calls all run through its event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
