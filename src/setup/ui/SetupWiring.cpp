#include "setup/ui/SetupWiring.h"

#include "midi/MIDI_Module.h"
#include "model/Global_Module.h"
#include "model/ModelEvents.h"
#include "setup/ui/MIDI_IO.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <QLabel>

void installSetup()
{
    SysexHooks::hooks().mainDump = &Global_Module::Main_Dump;
    MIDI_Module::hooks().mainParameter = &Global_Module::MAIN_Parameter;

    // The MIDI Setup window is reached through its single instance, which
    // creates it hidden: its search and watch timers run from the first
    // start of the MIDI layer on, shown or not.
    auto &midi = MIDI_Module::hooks();
    midi.armInterfaceSearch = [] { MIDI_IO::instance().SearchForIF.start(); };
    midi.showMIDISetup = [] {
        MIDI_IO &window = MIDI_IO::instance();
        window.show();
        window.raise();
        window.activateWindow();
    };
    // The on-line state reaches the open window through its own connection.
    // A new search for the instrument (the check timer just armed) shows
    // "Not Connected" and watches again, open or not.
    QObject::connect(&ModelEvents::instance(), &ModelEvents::onlineChanged, &MIDI_IO::instance(),
                     [](bool online) {
                         if (!online && ZUR_MIDI_Module::TimerCjeckOnLine()->isActive())
                             MIDI_IO::instance().SetOffLine();
                     });
    QObject::connect(&ModelEvents::instance(), &ModelEvents::deviceStatusChanged, &MIDI_IO::instance(),
                     [](const QString &text) { MIDI_IO::instance().StatC->setText(text); });
}
