/*
 * Puts a simulated instrument and the editor on one JACK server and checks the link before a test
 * uses it. connectInstrument() hands the retry loop three steps: one attempt, the release of ports
 * on a server that is gone, and the clearing of the instrument. An attempt opens the instrument
 * first, since the names its ports are listed under are saved for the editor to open; a step that
 * fails leaves its reason in why.
 */
#include "InstrumentOverJack.h"

#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"

void InstrumentOverJack::connectInstrument()
{
    connectWithRetries({[this](QString &why) { return tryConnect(why); }, [this] { letGoOfGoneServer(); },
                        [this] {
                            simPorts.reset();
                            sim.reset();
                        }});
}

void InstrumentOverJack::letGoOfGoneServer()
{
    JackServer::letGo(simPorts);
    JackServer::letGo(MidiSession::current().layer);
}

bool InstrumentOverJack::tryConnect(QString &why)
{
    // tap is looked up at each message, so a fixture may set or change it after connecting.
    if (!openSimulatedInstrument(sim, simPorts, [this](const QByteArray &b) {
            if (tap)
                tap(b);
        })) {
        why = QStringLiteral("the instrument's ports did not open");
        return false;
    }
    std::tie(simOut, simIn) = waitForSimulatedInstrumentPorts(server);
    if (simOut.isEmpty() || simIn.isEmpty()) {
        why = QStringLiteral("the instrument's ports are not listed");
        return false;
    }
    const QString settings = dir.filePath(QStringLiteral("cwkdsivaz8.ini"));
    MIDISettings::setFilePathForTests(settings);
    if (!writeSavedPorts(settings, simOut, simIn)) {
        why = QStringLiteral("the saved ports could not be written");
        return false;
    }
    if (!openEditorPorts(why))
        return false;
    // A message sent before the connections joined the graph is lost.
    if (!server->waitForConnections({simOut, simIn})) {
        why = QStringLiteral("the connections did not join the server's graph");
        return false;
    }
    return true;
}

bool InstrumentOverJack::openEditorPorts(QString &why)
{
    MIDI_Port_Module::Initialize_MIDI();
    return savedPortsOpen(why);
}

bool InstrumentOverJack::savedPortsOpen(QString &why)
{
    // A number below 0 stands for a port that is not open; both must be.
    if (MidiSession::current().ports.MIDI_OUT_NUMBER < 0 || MidiSession::current().ports.MIDI_IN_NUMBER < 0) {
        why = QStringLiteral("the editor did not open the saved ports (out %1, in %2)")
                  .arg(MidiSession::current().ports.MIDI_OUT_NUMBER)
                  .arg(MidiSession::current().ports.MIDI_IN_NUMBER);
        return false;
    }
    return true;
}

void InstrumentOverJack::disconnectInstrument()
{
    // This comes before the resets, which would otherwise close ports on a server that no longer
    // runs.
    if (server && !server->running())
        letGoOfGoneServer();
    MidiSession::current().layer.reset();
    simPorts.reset();
    MIDISettings::setFilePathForTests(QString());
}
