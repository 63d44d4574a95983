#include "JackSuite.h"

#include "base/Dialogs.h"
#include "base/FloorContext.h"
#include "midi/BoundedCalls.h"
#include "midi/JackServerWatch.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "midi/RtMidiPortLayer.h"

#include <QStringList>
#include <QTest>

#include <iostream>

void JackSuite::SetUpTestSuite()
{
    // Which way the run took, for whoever reads the suite's output.
    if (JackServer::inOwnShm())
        std::cerr << "JACK: this suite's servers run in a /dev/shm of its own\n";
    else
        std::cerr << "JACK: this suite's servers share the machine's /dev/shm and JACK's registry of "
                     "servers, under this user's slot locks in "
                  << JackServer::lockFolder().toStdString() << "\n";
    retriesInSuite_ = 0;
    server = new JackServer;
    serverStarted = startCounted();
}

void JackSuite::TearDownTestSuite()
{
    // In the running editor a client the server refuses at start means no
    // MIDI for the whole run, so a retry here stands for a user's failed
    // start. One in a suite is the machine's load; more are a fault.
    if (retriesInSuite_ > 0)
        std::cerr << "JACK: " << retriesInSuite_ << " attempt(s) made again in this suite\n";
    EXPECT_LE(retriesInSuite_, MostRetriesInSuite)
        << "starting the server and connecting the instrument needed " << retriesInSuite_
        << " attempts made again in this suite";
    delete server;
    server = nullptr;
}

void JackSuite::SetUp()
{
    // The editor's clients too (see JackServer::clientName).
    MIDI_Port_Module::setLayerFactory([] {
        // A server taken for one that hangs leaves the editor's ports
        // closed until its next look, which a test's own clock never
        // brings (JackServer::SlowServerMs).
        std::shared_ptr<JackServerWatch> &watch = MidiSession::current().serverWatch;
        if (!watch)
            watch = JackServer::slowWatch();
        return MIDI_Port_Module::makeSystemLayer(JackServer::clientName(QStringLiteral("VA-Z8 Editor")));
    });
    if (!serverStarted || !server->running())
        restartServer();
    ASSERT_TRUE(serverStarted) << server->error().toStdString();
}

bool JackSuite::restartServer()
{
    server->stop();
    serverStarted = startCounted();
    return serverStarted;
}

bool JackSuite::startCounted()
{
    if (server->start())
        return true;
    countRetry(QStringLiteral("starting the JACK server failed (%1)").arg(server->error()));
    server->stop();
    return server->start();
}

void JackSuite::countRetry(const QString &what)
{
    ++retriesInSuite_;
    std::cerr << what.toStdString() << ": attempt made again, " << retriesInSuite_
              << " so far in this suite\n";
}

void JackSuite::connectWithRetries(const Connection &connection)
{
    // With the fixture's real message boxes what the editor tells would open
    // a modal box in the next attempt's wait, which nothing closes.
    InstalledSession<DialogSession> connecting;
    QStringList told;
    Dialogs::Hooks &asked = connecting.hooks;
    asked.message = [&told](const QString &t) { told << t; };
    asked.confirm = [&told](const QString &t) {
        told << QStringLiteral("asked: ") + t;
        return false;
    };
    asked.confirmDefaultNo = [&told](const QString &t) {
        told << QStringLiteral("asked: ") + t;
        return false;
    };
    asked.choose = [&told](const QString &t, bool, bool, bool) {
        told << QStringLiteral("asked to choose: ") + t;
        return int(Dialogs::Cancel);
    };
    asked.saveFile = [&told](const QString &title, const QString &, const QString &) {
        told << QStringLiteral("a save dialog: ") + title;
        return QString();
    };
    asked.openFile = [&told](const QString &title, const QString &) {
        told << QStringLiteral("an open dialog: ") + title;
        return QString();
    };
    constexpr int Attempts = 3;
    QString why;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        attemptsMade = attempt;
        told.clear();
        // A server that hung or died since it started (in this test, or in
        // an earlier one that left it so) is started again under its name.
        if (!server->running()) {
            connection.letGoOfGoneServer();
            if (!restartServer()) {
                why = server->error();
                break;
            }
        }
        const bool connected = connection.attempt(why);
        // What the editor handed on to be told or asked after the step that
        // caused it, however many turns of the event loop it takes.
        const bool settled = QTest::qWaitFor([] { return Dialogs::stepsWaiting() == 0; }, 20000);
        if (connected) {
            EXPECT_TRUE(settled) << Dialogs::stepsWaiting()
                                 << " step(s) the editor deferred while connecting did not run";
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
                countRetry(QStringLiteral("connecting the instrument"));
            }
        }
        if (const QString words = server->lastWords(); !words.isEmpty())
            std::cerr << "the JACK server's last words:\n" << words.toStdString() << '\n';
        // A client refused by a server that runs no cycle: the server hung,
        // and the next attempt starts it anew.
        const bool stoppedHere = serverStoppedByTest != 0 && server->processId() == serverStoppedByTest;
        if (server->running() && !server->cycling(stoppedHere ? 1000 : 25000))
            server->killAsHung();
        if (!server->running())
            connection.letGoOfGoneServer();
        connection.dropAttempt();
    }
    FAIL() << "the editor could not reach the simulated instrument over JACK: " << why.toStdString();
}
