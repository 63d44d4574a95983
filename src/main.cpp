#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/EditorRunSessions.h"
#include "app/ui/ShownReport.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/ui/ArtCache.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "phantom/PhantomClass.h"

int main(int argc, char **argv)
{
    // Every floor's state for the run (the ports, the programs, the
    // settings, the requests, the lists, files, tools, keys and search, and
    // the main window's views and the pictures its panels draw from):
    // installed before anything reads it, and kept past every window that
    // shows it.
    EditorRunSessions sessions;
    // What start-up opens lives for the whole run, past the application's
    // windows that were handed it.
    StartUp::Stores stores;
    App app(argc, argv);
    // Pictures drawn at this start reach the cache once the window is up.
    ArtCache::holdWrites();
    Wiring::install(stores);
    const QStringList failed = app.Event_Open(stores);
    EditorWiring::hostPanels(stores.libraries);
    ShownReport::watch(EditX::instance());
    ShownReport::afterFirstFrame(EditX::instance(), [] { ArtCache::writeHeld(); });
    EditX::instance().Event_Open();
    // Each failed step was left at its defaults; the user should know which.
    if (!failed.isEmpty())
        Dialogs::message(QStringLiteral("Some parts could not be prepared and start with their defaults: ") +
                         failed.join(QStringLiteral(", ")));
    return app.exec();
}
