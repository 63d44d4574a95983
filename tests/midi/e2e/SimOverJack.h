#pragma once

#include "../sim/SimInstrument.h"
#include "JackServer.h"
#include "midi/MidiPortLayer.h"
#include "midi/RtMidiPortLayer.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

// The simulated instrument on JACK ports of its own ("VA-Z8 SIM ..."), answering
// on the GUI thread. What reaches its MIDI IN goes first to `tap`, when given.
// The lambdas hold the caller's members, not their objects, so they always
// reach what the members hold at the time.
inline bool openSimulatedInstrument(std::unique_ptr<SimInstrument> &sim,
                                    std::unique_ptr<MidiPortLayer> &simPorts,
                                    std::function<void(const QByteArray &)> tap = {})
{
    sim = std::make_unique<SimInstrument>();
    sim->fillWithPatterns();
    simPorts = JackServer::slowLayer(JackServer::clientName(QStringLiteral("VA-Z8 SIM")));
    if (!simPorts->openVirtualOutput(QStringLiteral("out")) ||
        !simPorts->openVirtualInput(MidiInputRole::In, QStringLiteral("in")))
        return false;
    simPorts->setReceiver([&sim, tap](MidiInputRole, const QByteArray &b) {
        if (tap)
            tap(b);
        sim->receive(b);
    });
    // A request that reaches it after its ports were let go (its server
    // stopped) gets no answer.
    sim->transmit = [&simPorts](const QByteArray &m) {
        if (simPorts)
            simPorts->send(m);
    };
    return true;
}

// The simulated instrument's ports as the editor lists them: its output among
// the editor's inputs and its input among the outputs; empty when not there.
// A probe of a server that went while it was being made is let go unclosed
// (see JackServer::letGo).
inline std::pair<QString, QString> simulatedInstrumentPorts(const JackServer *server = nullptr)
{
    auto probe = JackServer::slowLayer(JackServer::clientName(QStringLiteral("vaz8-names")));
    const auto named = [](const QStringList &names) {
        for (const QString &n : names)
            if (n.contains(QLatin1String("VA-Z8 SIM")))
                return n;
        return QString();
    };
    std::pair<QString, QString> ports{named(probe->inputNames()), named(probe->outputNames())};
    if (server && !server->running())
        JackServer::letGo(probe);
    return ports;
}

// The same, waiting up to timeoutMs for both to be listed: a port registered
// a moment ago may not be in another client's list yet on a loaded machine.
// The wait ends at once when the server goes: no probe is made on it then.
inline std::pair<QString, QString> waitForSimulatedInstrumentPorts(const JackServer *server = nullptr,
                                                                   int timeoutMs = 10000)
{
    std::pair<QString, QString> ports;
    (void)QTest::qWaitFor(
        [&ports, server] {
            if (server && !server->running())
                return true;
            ports = simulatedInstrumentPorts(server);
            return !ports.first.isEmpty() && !ports.second.isEmpty();
        },
        timeoutMs);
    return ports;
}

// The MIDI settings file an earlier run that chose these ports left behind.
inline bool writeSavedPorts(const QString &path, const QString &out, const QString &in)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QStringLiteral("0\n0\n-1\n%1\n\n%2\noff\non\noff\noff\n").arg(out, in).toUtf8();
    return f.write(text) == text.size();
}
