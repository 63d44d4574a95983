#pragma once

#include "../StderrCapture.h"
#include "EditorOnLineOverJack.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/SysexMessage.h"
#include "setup/ConnectionWatch.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "transfer/ui/writePRG.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <jack/jack.h>

#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>

// The editor on line with the simulated instrument, MIDI Setup closed; every
// message shown is kept and every question answered yes. The test stops the
// suite's JACK server under it, and owns the clock of the editor's link to
// the instrument (WatchClock).
class ServerGoneEndToEnd : public EditorOnLineOverJack
{
  protected:
    void SetUp() override
    {
        EditorOnLineOverJack::SetUp();
        Dialogs::hooks().confirm = [](const QString &) { return true; };
    }

    void TearDown() override
    {
        // Clients of the server that ended are never closed (the library
        // crashes closing them); they stay reachable to the end.
        MidiSession &midi = MidiSession::current();
        for (auto &ended : midi.endedLayers)
            JackServer::letGo(ended);
        // Stopped before the editor made its layer anew.
        if (midi.layer && midi.layer->endedSeen())
            JackServer::letGo(midi.layer);
        writePRG::destroyInstance();
        EditorOnLineOverJack::TearDown();
    }

    // The suite's server stopped under the running editor; the instrument's
    // clients on it are let go unclosed.
    void stopServer()
    {
        server->stop();
        JackServer::letGo(simPorts);
    }

    // The watch looks at the output, as its timer would once a second,
    // until the editor goes off line; and the editor takes in the server's
    // end, as the watch's next look would. The JACK library's thread tells
    // it of the end, which may come after a look found the output gone.
    void offLineWithTheServerEnded()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                clock->runOutputLook();
                return topBar() == QLatin1String("OFF-LINE");
            },
            10000));
        ASSERT_TRUE(QTest::qWaitFor([] { return MIDI_Port_Module::SystemEnded(); }, 10000));
    }

    // The suite's server and the instrument started again under the same
    // names, the instrument's ports listed as before.
    void serverAndInstrumentRunAgain()
    {
        ASSERT_TRUE(restartServer()) << server->error().toStdString();
        // What reaches the instrument goes to the tap first, as at the
        // suite's connection.
        ASSERT_TRUE(openSimulatedInstrument(sim, simPorts, [this](const QByteArray &b) {
            if (tap)
                tap(b);
        }));
        EXPECT_EQ(waitForSimulatedInstrumentPorts(server), std::make_pair(simOut, simIn));
    }

    // The editor, back on line, asked the instrument for its globals and
    // its edit buffer.
    bool askedForGlobalsAndEdit()
    {
        return QTest::qWaitFor(
            [this] {
                return sim->sysexIn.contains(SysexMessage::globalRequest()) &&
                       sim->sysexIn.contains(SysexMessage::programEditRequest());
            },
            5000);
    }

    // The server and the instrument run again: the editor comes back on
    // line by itself (below) and asks the instrument what it holds.
    void serverAndInstrumentBack()
    {
        ASSERT_NO_FATAL_FAILURE(serverAndInstrumentRunAgain());
        ASSERT_NO_FATAL_FAILURE(backOnLineByItself());
        EXPECT_TRUE(askedForGlobalsAndEdit());
    }

    // The server and the instrument run again, and the watch goes on by
    // itself: its next look makes the MIDI layer anew on the new server and
    // opens the saved ports by their names; an on-line check armed by a
    // request that went unanswered ends, and the search that start armed
    // finds none of the instrument's known port names (the simulated one
    // has names of its own). Once the new connections have joined the
    // server's graph, as the watch's period lets them, the look after asks
    // the instrument who it is, and it answers: the editor is on line.
    void backOnLineByItself()
    {
        ASSERT_TRUE(clock->runLook()) << "nothing looks";
        clock->runOnLineCheck();
        clock->runSearch();
        ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
        ASSERT_TRUE(clock->runLook()) << "nothing looks again";
        ASSERT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("ON-LINE"); }, 20000));
    }

    // The editor's MIDI layer started while no server runs, as a run started
    // before its server (the server was stopped before): the start says
    // that it found no MIDI system, and once the check its first request
    // armed has ended, the editor is off line.
    void startWhileNoServerRuns()
    {
        // Every client of the old server has heard its end before a client
        // is opened again: the JACK library frees them at that opening.
        ASSERT_NO_FATAL_FAILURE(offLineWithTheServerEnded());
        // The run ends as at a quit, saving the ports' names; a new run's
        // watches of the link and of the servers have seen none. The test
        // owns the new watch's clock.
        MIDI_Port_Module::KillMIDI();
        MidiSession::current().serverWatch.reset();
        clock.reset();
        ConnectionWatch::install();
        clock.emplace(ConnectionWatch::current());
        boxes.clear();
        MIDI_Port_Module::Initialize_MIDI();
        // The main window's first request, as the start makes it.
        ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.isEmpty(); }, 10000));
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Couldn't create a MIDI Client...")});
        // The search the start armed comes round and finds nothing; then
        // the check the request armed ends unanswered.
        EXPECT_TRUE(clock->runSearch());
        ASSERT_TRUE(clock->runOnLineCheck());
        ASSERT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("OFF-LINE"); }, 10000));
    }
};

// The editor's clients on the suite's server, as the server knows them by
// name, and which of them have ports. JACK tells clients of one name apart
// by a number, "NAME-01" to "NAME-99"; the watch of the server is named
// "NAME watch". The census asks through a client of its own, never
// activated and never closed (as the editor's watch is not).
class EditorClients
{
  public:
    // The clients of the editor whose port clients are named editor (this
    // process's by default).
    explicit EditorClients(const QString &editor = JackServer::clientName(QStringLiteral("VA-Z8 Editor")))
        : editor_(editor)
    {
        client_ = JackServer::openClient(QStringLiteral("vaz8-census"));
    }
    ~EditorClients() { JackServer::keepUnclosed(client_); }
    bool isOpen() const { return client_ != nullptr; }

    struct Census {
        QStringList withPorts;
        QStringList withoutPorts;
        qsizetype count() const { return withPorts.size() + withoutPorts.size(); }
        std::string portless() const { return withoutPorts.join(QStringLiteral(", ")).toStdString(); }
        // For a failure's report.
        std::string text() const
        {
            return QStringLiteral("with ports: %1; without: %2")
                .arg(withPorts.join(QStringLiteral(", ")), withoutPorts.join(QStringLiteral(", ")))
                .toStdString();
        }
    };

    // Whether the server lists the port (client:port).
    bool lists(const QString &port) const
    {
        return client_ && jack_port_by_name(client_, port.toUtf8().constData()) != nullptr;
    }

    Census take() const
    {
        Census census;
        if (!client_)
            return census;
        QSet<QString> owners;
        if (const char **ports = jack_get_ports(client_, nullptr, nullptr, 0)) {
            for (const char **port = ports; *port; ++port)
                owners << QString::fromUtf8(*port).section(QLatin1Char(':'), 0, 0);
            jack_free(ports);
        }
        for (const QString &stem : {editor_, editor_ + QStringLiteral(" watch")})
            for (int number = 0; number < 100; ++number) {
                const QString name =
                    number == 0 ? stem : stem + QStringLiteral("-%1").arg(number, 2, 10, QLatin1Char('0'));
                char *uuid = jack_get_uuid_for_client_name(client_, name.toUtf8().constData());
                if (!uuid)
                    continue;
                jack_free(uuid);
                (owners.contains(name) ? census.withPorts : census.withoutPorts) << name;
            }
        return census;
    }

  private:
    QString editor_;
    jack_client_t *client_ = nullptr;
};

// Every client that joins the suite's server, as the server tells a client
// of the test's own.
class ClientsJoining
{
  public:
    ClientsJoining()
    {
        client_ = JackServer::openClient(QStringLiteral("vaz8-joins"));
        if (!client_)
            return;
        jack_set_client_registration_callback(client_, &ClientsJoining::onClient, seen_);
        if (jack_activate(client_) != 0) {
            jack_client_close(client_);
            client_ = nullptr;
        }
    }
    // The client is never closed, as the editor's watch is not (closing a
    // client while the library takes the news of another can leave its
    // lock held): it and what its thread writes stay for the process.
    ~ClientsJoining()
    {
        JackServer::keepUnclosed(client_);
        JackServer::keepUnclosed(seen_);
    }
    bool isOpen() const { return client_ != nullptr; }

    // Those that joined until a client of the given name did: the server
    // tells a client of the others in the order they joined.
    QStringList until(const char *marker)
    {
        const QString name = JackServer::clientName(QString::fromLatin1(marker));
        jack_client_t *last = JackServer::openClient(QString::fromLatin1(marker));
        if (!last)
            return {QStringLiteral("the marker did not join")};
        jack_client_close(last);
        const bool told = QTest::qWaitFor([this, &name] { return joined().contains(name); }, 20000);
        QStringList names = joined();
        names.removeAll(name);
        if (!told)
            names << QStringLiteral("the marker was not told");
        return names;
    }

  private:
    QStringList joined()
    {
        std::lock_guard<std::mutex> hold(seen_->mutex);
        return seen_->names;
    }
    // The library's own thread.
    struct Seen {
        std::mutex mutex;
        QStringList names;
    };
    static void onClient(const char *name, int joined, void *seen)
    {
        auto *to = static_cast<Seen *>(seen);
        if (!joined)
            return;
        std::lock_guard<std::mutex> hold(to->mutex);
        to->names << QString::fromUtf8(name);
    }

    jack_client_t *client_ = nullptr;
    Seen *seen_ = new Seen;
};

// What the terminal showed of the server: each of the editor's lines given
// as many times as given, and nothing of the JACK library's or RtMidi's.
inline void expectTold(StderrCapture &terminal, std::initializer_list<std::pair<const char *, int>> told)
{
    const QStringList lines = terminal.lines();
    const std::string all = lines.join('\n').toStdString();
    for (const auto &[line, times] : told)
        EXPECT_EQ(lines.filter(QLatin1String(line)).size(), times) << line << "\n" << all;
    EXPECT_EQ(terminal.jackLibraryLines().join(QLatin1Char('\n')).toStdString(), "");
}

// The server that runs has the editor's clients of a start: the output and
// the instrument's input, each with its port, and the watch, without.
inline void expectTheClientsOfAStart()
{
    EditorClients clients;
    ASSERT_TRUE(clients.isOpen());
    const EditorClients::Census census = clients.take();
    EXPECT_EQ(census.withPorts.size(), 2) << census.text();
    EXPECT_EQ(census.withoutPorts.size(), 1) << census.text();
}
