#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/ShownReport.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/QuitState.h"
#include "base/ui/ArtCache.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "files/FilesSession.h"
#include "keyboard/KeyboardSession.h"
#include "lists/ListsSession.h"
#include "midi/MidiSession.h"
#include "model/ProgramSession.h"
#include "phantom/PhantomClass.h"
#include "search/SearchSession.h"
#include "setup/Preferences.h"
#include "stacks/StackSession.h"
#include "sysex/SysexSession.h"
#include "tools/ToolsSession.h"
#include "widgets/ui/PanelPictures.h"

int main(int argc, char **argv)
{
    // The MIDI, SysEx and stack layers' sessions and the banks, edit buffers
    // and selection of the run: installed before anything reads them, and
    // kept past every window that shows them.
    MidiSession midi;
    const MidiSession::Installed midiInstalled(midi);
    SysexSession sysex;
    const SysexSession::Installed sysexInstalled(sysex);
    StackSession stacks;
    const StackSession::Installed stacksInstalled(stacks);
    ProgramSession programs;
    const ProgramSession::Installed programsInstalled(programs);
    // The preferences the settings files are read into and the editor reads.
    Preferences prefs;
    const Preferences::Installed prefsInstalled(prefs);
    // Where the run stands with the quit question.
    QuitState quit;
    const QuitState::Installed quitInstalled(quit);
    // The main window's views, kept past the window that shows them, and
    // the pictures its panels draw from.
    EditViews views;
    const EditViews::Installed viewsInstalled(views);
    PanelPictures pictures;
    const PanelPictures::Installed picturesInstalled(pictures);
    // The lists' drag controllers, exchange slots and view mode.
    ListsSession lists;
    const ListsSession::Installed listsInstalled(lists);
    // The files' staged set, last dialogs and template lists.
    FilesSession files;
    const FilesSession::Installed filesInstalled(files);
    // The tools' engines and morph steps, the keys held and the search
    // settings.
    ToolsSession tools;
    const ToolsSession::Installed toolsInstalled(tools);
    KeyboardSession keyboard;
    const KeyboardSession::Installed keyboardInstalled(keyboard);
    SearchSession search;
    const SearchSession::Installed searchInstalled(search);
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
