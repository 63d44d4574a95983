#pragma once

#include "ForgottenModal.h"
#include "TestMain.h"

#include "app/ui/EditorRunSessions.h"
#include "editor/ui/EditViews.h"
#include "widgets/ui/PanelPictures.h"

// The main of a suite of widget tests, under an application object of the
// kind Application: the suites' shared main makes a plain QApplication, the
// suite that tests how the editor delivers events makes the editor's own.
// Widget tests draw offscreen: no display exists on the build machines.
template <typename Application> int runWidgetTests(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runSuite<Application, EditorRunSessions, EditViews, PanelPictures>(argc, argv,
                                                                              &watchForForgottenModals);
}
