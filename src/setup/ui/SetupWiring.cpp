#include "setup/ui/SetupWiring.h"

#include "midi/MIDI_Module.h"
#include "model/Global_Module.h"
#include "setup/ConnectionWatch.h"
#include "setup/ui/MIDI_IO.h"
#include "sysex/SysexHooks.h"

void installSetup()
{
    SysexHooks::hooks().mainDump = &Global_Module::Main_Dump;
    MIDI_Module::hooks().mainParameter = &Global_Module::MAIN_Parameter;

    // The link to the instrument is watched from here on, whether MIDI Setup
    // was ever opened or not; the start of the MIDI layer arms its search.
    ConnectionWatch::install();
    MIDI_Module::hooks().showMIDISetup = [] {
        MIDI_IO &window = MIDI_IO::instance();
        window.show();
        window.raise();
        window.activateWindow();
    };
}
