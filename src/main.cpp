#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/EditorRunSessions.h"
#include "app/ui/MesQ.h"
#include "app/ui/RunningEditor.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "base/ui/ArtCache.h"
#include "editor/ui/EditX.h"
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
    // What the start has to tell waits for the main window.
    Dialogs::holdLater();
    // A second start brings the running editor to the front and ends.
    const QString call = RunningEditor::socketName(PrefStore_Module::app_Pref_Path());
    if (!StartUp::holdSettingsFolder(stores, [&call] { return RunningEditor::askToRaise(call, 5000); }))
        return 1;
    // Pictures drawn at this start reach the cache once the window is up.
    ArtCache::holdWrites();
    App::start(stores, [] { ArtCache::writeHeld(); });
    RunningEditor::Answerer answerer([] {
        EditX &window = EditX::instance();
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
    if (stores.folderLock)
        answerer.listen(call);
    return Miscellenous::runEventLoop();
}
