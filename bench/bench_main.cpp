#include <benchmark/benchmark.h>

#include "BenchLibraries.h"
#include "BenchSessions.h"
#include "app/CoreWiring.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "editor/ui/EditViews.h"
#include "widgets/ui/PanelPictures.h"

#include <QByteArray>

// The application object belongs to main(), as in the editor: made before
// any case runs and gone, with the windows the cases left, before main()
// returns. One kept in a static would go after Qt's own statics, at exit,
// and take the process down with it.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "bench";
    char *qtArgv[] = {name, nullptr};
    // The run's sessions, made before the application as main() makes them
    // and let go after it.
    freshBenchSessions();
    // The main window's views and the panels' pictures for the cases that
    // show panels without starting the editor.
    EditViews views;
    const EditViews::Installed viewsInstalled(views);
    PanelPictures pictures;
    const PanelPictures::Installed picturesInstalled(pictures);
    {
        App app(qtArgc, qtArgv);
        benchmark::RunSpecifiedBenchmarks();
        Wiring::tearDown(benchLibraries());
        freshBenchSessions();
        CoreWiring::joinFloors(freshBenchLibraries());
    }
    benchSessions().reset();
    benchmark::Shutdown();
    return 0;
}
