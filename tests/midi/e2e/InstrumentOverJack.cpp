#include "InstrumentOverJack.h"

#include "base/Dialogs.h"
#include "base/FloorContext.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>

void InstrumentOverJack::connectInstrument()
{
    // What the editor tells while it is being connected belongs to the
    // attempt: the message of an editor whose client the server refused ("no
    // MIDI system") goes into the attempt's report. With the fixture's real
    // message boxes it would open a modal box in the next attempt's wait,
    // which nothing closes. The attempt that succeeds must tell nothing: a
    // box there ("Check connection." on a good connect, the start's "no
    // MIDI" after a retry) is what the user would see, and fails the test.
    InstalledSession<DialogSession> connecting;
    QStringList told;
    connecting.hooks.message = [&told](const QString &t) { told << t; };
    constexpr int Attempts = 3;
    QString why;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        attemptsMade = attempt;
        told.clear();
        // A server that hung or died since it started (in this test, or in
        // an earlier one that left it so) is started again under its name.
        if (!server->running()) {
            letGoOfGoneServer();
            if (!restartServer()) {
                why = server->error();
                break;
            }
        }
        const bool connected = tryConnect(why);
        // The editor's messages of this attempt, also those it hands on
        // after the step that told them.
        QCoreApplication::processEvents();
        if (connected) {
            EXPECT_TRUE(told.isEmpty())
                << "attempt " << attempt << " connected the instrument, but the editor told: "
                << told.join(QStringLiteral(" / ")).toStdString();
            return;
        }
        if (!told.isEmpty())
            why += QStringLiteral("; the editor said: ") + told.join(QStringLiteral(" / "));
        std::cerr << "connecting the instrument, attempt " << attempt << " of " << Attempts
                  << " failed: " << why.toStdString() << '\n';
        if (attempt < Attempts) {
            if (refusalsPlanted > 0) {
                --refusalsPlanted;
                std::cerr
                    << "connecting the instrument: attempt made again after a failure the test planted\n";
            } else {
                ++retriesInSuite_;
                std::cerr << "connecting the instrument: attempt made again, " << retriesInSuite_
                          << " so far in this suite\n";
            }
        }
        if (const QString words = server->lastWords(); !words.isEmpty())
            std::cerr << "the JACK server's last words:\n" << words.toStdString() << '\n';
        // A client refused by a server that runs no cycle: the server hung,
        // and the next attempt starts it anew.
        if (server->running() && !server->cycling())
            server->killAsHung();
        if (!server->running())
            letGoOfGoneServer();
        simPorts.reset();
        sim.reset();
    }
    FAIL() << "the editor could not reach the simulated instrument over JACK: " << why.toStdString();
}

void InstrumentOverJack::TearDownTestSuite()
{
    // In the running editor a client the server refuses at start means no
    // MIDI for the whole run, so a retry here stands for a user's failed
    // start. One in a suite is the machine's load; more are a fault of the
    // suite's server or of the editor's ports, not noise to ride out.
    if (retriesInSuite_ > 0)
        std::cerr << "connecting the instrument: " << retriesInSuite_
                  << " attempt(s) made again in this suite\n";
    EXPECT_LE(retriesInSuite_, MostRetriesInSuite)
        << "connecting the instrument needed " << retriesInSuite_ << " attempts made again in this suite";
    JackSuite::TearDownTestSuite();
}

void InstrumentOverJack::letGoOfGoneServer()
{
    JackServer::letGo(simPorts);
    JackServer::letGo(MidiSession::current().layer);
}

bool InstrumentOverJack::tryConnect(QString &why)
{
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
    MIDI_Port_Module::Initialize_MIDI();
    if (MidiSession::current().ports.MIDI_OUT_NUMBER < 0 || MidiSession::current().ports.MIDI_IN_NUMBER < 0) {
        why = QStringLiteral("the editor did not open the saved ports (out %1, in %2)")
                  .arg(MidiSession::current().ports.MIDI_OUT_NUMBER)
                  .arg(MidiSession::current().ports.MIDI_IN_NUMBER);
        return false;
    }
    // A message sent before the connections joined the graph is lost.
    if (!server->waitForConnections({simOut, simIn})) {
        why = QStringLiteral("the connections did not join the server's graph");
        return false;
    }
    return true;
}

void InstrumentOverJack::disconnectInstrument()
{
    if (server && !server->running())
        letGoOfGoneServer();
    MidiSession::current().layer.reset();
    simPorts.reset();
    MIDISettings::setFilePathForTests(QString());
}
