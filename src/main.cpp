#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/EditorRunSessions.h"
#include "app/ui/MesQ.h"
#include "base/Miscellenous.h"
#include "base/ui/ArtCache.h"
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
    // A second editor on the same settings folder reads nothing and writes
    // nothing: it says so (the message boxes are all it needs of the
    // wiring) and ends.
    installDialogs();
    if (!StartUp::holdSettingsFolder(stores))
        return 1;
    // Pictures drawn at this start reach the cache once the window is up.
    ArtCache::holdWrites();
    App::start(stores, [] { ArtCache::writeHeld(); });
    return Miscellenous::runEventLoop();
}
