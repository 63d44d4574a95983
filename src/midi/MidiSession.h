#pragma once

#include "base/FloorContext.h"
#include "base/Hook.h"
#include "base/Keeper.h"
#include "midi/ColClass.h"
#include "midi/MIDIHooks.h"
#include "midi/MidiPortLayer.h"
#include "midi/SendRefusals.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class JackServerWatch;
class MIDITimerSet;

// The port model: the ports chosen and what the MIDI settings file carries
// between runs, and the last enumeration of the ports.
struct MidiPorts {
    // 0-based numbers into the current enumeration; -1 = no port.
    qint64 MIDI_IN_NUMBER = 0;
    qint64 MIDI_OUT_NUMBER = 0;
    qint64 MIDI_KBD_NUMBER = 0;
    // Display names of the last ports that worked (or as read at start-up).
    QString MIDI_IN_STRING;
    QString MIDI_OUT_STRING;
    QString MIDI_KBD_STRING;
    // Port i of the last enumeration is at entry i + 1; entry 0 is unused.
    // The lists are sized to the ports found.
    QStringList MIDIPORT_IN_NAME{QString()};
    QStringList MIDIPORT_OUT_NAME{QString()};
    qint64 MIDIPORT_IN_COUNT = 0;
    qint64 MIDIPORT_OUT_COUNT = 0;
    // Pass clock and other system real-time bytes from the keyboard to OUT.
    bool ClockOn = false;
    // Check boxes of the MIDI Setup window, kept in the MIDI settings file.
    bool RealTmCnt = false;
    bool VsysexOn = false;
    // Kept only in the settings file; nothing else reads it.
    bool XP_ON = false;
};

// The input filter's running state between two buffers from the port.
struct MidiInput {
    // The SysEx message being assembled; empty when none is open.
    QByteArray sMIDIMes;
    // The NRPN being assembled; 255: nothing received yet (the parameter
    // table is built before any input).
    qint64 PAR_MSB = 255;
    qint64 PAR_LSB = 255;
    qint64 VAL_MSB = 0;
    qint64 VAL_LSB = 0;
    // Bank select (controller 32) and program change last received; applied
    // together once both have had their moment to arrive.
    qint64 recBank = 0;
    qint64 recProg = 0;
    // Received NRPN pairs (number, value) and controller values (7 only),
    // waiting for their timers.
    ColClass PRMC;
    ColClass CC_MESS;
};

// What the MIDI layer keeps for a run: the port layer and the port model,
// the input filter's state, the hooks into the windows, the timers that
// carry received work a moment later and the updates under way. Start-up
// builds one for the run and installs it; a test installs a fresh one.
// Going, it closes its ports first, so nothing arrives while the rest goes.
class MidiSession : public FloorContext<MidiSession>
{
  public:
    MidiSession();
    ~MidiSession();
    MidiSession(const MidiSession &) = delete;
    MidiSession &operator=(const MidiSession &) = delete;

    // The MIDI floor's context: the session start-up installed for the run
    // (a test installs its own). The free functions of the floor work on it.
    static MidiSession &current() { return installed("MIDI session"); }

    MidiPorts ports;
    MidiInput input;
    // Which bank receive the SysEx layer is waiting for (BankReceive's types).
    qint64 Receive_TYPE = 0;
    // The MIDI Setup window's controller-map check box, kept while the
    // window comes and goes.
    bool CCMapActive = false;

    MIDIHooks hooks;
    // Where complete SysEx messages go (MIDI_Module::setSysexReceiver).
    Hook<void(const QByteArray &)> sysexReceiver{"MIDI_Module::sysexReceiver"};

    // Makes the port layer each start-up uses; the real system when unset.
    std::function<std::unique_ptr<MidiPortLayer>()> layerFactory;
    // The one client the session's layers keep on a JACK server that runs,
    // which hears its end and lists its ports: made with the first layer on
    // the real system (MIDI_Port_Module::makeSystemLayer) and shared by
    // every layer after, so a Reset adds no client to the server.
    std::shared_ptr<JackServerWatch> serverWatch;
    // The layer in use; null before the first start-up.
    std::unique_ptr<MidiPortLayer> layer;
    // What the instrument lacks of the messages the output refused.
    SendRefusals refusals;
    // Layers made on a MIDI system that ended while the editor ran: their
    // clients are never closed (MidiPortLayer::systemEnded()), and they are
    // kept for the run, since such a client may still call in. So are
    // layers dropped while their server hung in a call made for them
    // (MidiPortLayer::serverHangs()).
    std::vector<std::unique_ptr<MidiPortLayer>> endedLayers;
    // Where the MIDI settings file is read and written; empty: the
    // preferences folder's copy.
    QString settingsPath;
    // The MIDI settings file as this run knows it.
    Keeper settingsFile;

    // The main window's MIDI timers, made by the wiring; and the set whose
    // arm hook is installed, so that a set going later leaves another's alone.
    std::unique_ptr<MIDITimerSet> timers;
    MIDITimerSet *armOwner = nullptr;
    // The parent of the operating-system updates under way, made with the
    // first one.
    std::unique_ptr<QObject> updates;
    // The watch of the link to the instrument that the setup floor makes for
    // the run (its search, its look at the output and the device lists): it
    // works on these ports and goes with them. The setup floor finds it as
    // its own context (ConnectionWatch::current()).
    std::unique_ptr<QObject> connection;
};
