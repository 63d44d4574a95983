/*
 * Runs the RunSessions suite under a QCoreApplication, without widgets or a GUI.
 */
#include "TestMain.h"

#include "app/RunSessions.h"

int main(int argc, char **argv)
{
    return runSuite<QCoreApplication, RunSessions>(argc, argv);
}
