#pragma once

#include <gtest/gtest.h>

#include "JackServer.h"

#include <QString>

#include <functional>

// One private JACK server for a whole test suite, and the one way every
// end-to-end suite starts it and connects the editor over it. A server that
// does not start is a failure of every test, never a skip: these suites are
// the proof that the editor works over a real MIDI stack. The suite's output
// says whether its servers ran in a /dev/shm of its own or shared the
// machine's (JackServer.h).
//
// On a loaded machine a start or a connection may fail once: the server or
// a client that did not answer in time. Each is tried again, and every
// attempt made again is counted for the suite; more than MostRetriesInSuite
// fail it (TearDownTestSuite), as they are a fault of the server or of the
// editor's ports, not noise to ride out.
class JackSuite : public ::testing::Test
{
  public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static constexpr int MostRetriesInSuite = 1;
    static constexpr int SlowServerMs = JackServer::SlowServerMs;

  protected:
    // A server that hung, died, shut this process out or did not start
    // (in an earlier test, or at the suite's start) is started anew: every
    // test begins on a live one.
    void SetUp() override;

    // The suite's server stopped and started again, a start that fails once
    // tried again (counted); false, with server->error() saying why, when it
    // did not come up. What the test holds on the old one must be let go
    // before.
    static bool restartServer();

    // One way of connecting the editor with the instrument over the server.
    struct Connection {
        // One attempt: true once the editor and the instrument reach each
        // other; false with why it did not.
        std::function<bool(QString &why)> attempt;
        // Lets go, unclosed, of what the fixture holds on a server that
        // hung or died (see JackServer::letGo).
        std::function<void()> letGoOfGoneServer;
        // Drops what a failed attempt made, before the next one.
        std::function<void()> dropAttempt;
    };
    // Made again a few times when an attempt fails: on a loaded machine
    // JACK may drop a client that did not answer in time, and a port opened
    // just before may not be listed yet. A server found hung or gone is
    // started anew first. Each failed attempt is reported; the last one
    // fails the test. Attempts made again are counted for the suite, except
    // as many as the test planted failures (refusalsPlanted).
    //
    // Everything the editor tells or asks during an attempt (a message, a
    // question, a file dialog) belongs to that attempt, also what it defers
    // until after the step that caused it: the attempt's report holds it,
    // and the attempt that connects fails the test when the editor told or
    // asked anything, as the user would have seen it over a working
    // connection. Questions are answered No or Cancel.
    void connectWithRetries(const Connection &connection);
    int refusalsPlanted = 0;
    // The process of a server the test stopped itself: it runs no cycle at
    // all, so a short quiet tells that it hangs. Any other server that
    // refused a client is given longer than its client time-out, for which
    // a real one pauses while it waits for a slow client.
    qint64 serverStoppedByTest = 0;
    // The attempts the last connectWithRetries() made.
    int attemptsMade = 0;

    static inline JackServer *server = nullptr;
    static inline bool serverStarted = false;

    // The attempts made again in this suite so far; a test that planted a
    // failure takes back the retry it caused.
    static int retriesInSuite() { return retriesInSuite_; }
    static void takeBackPlantedRetry() { --retriesInSuite_; }

  private:
    // Starts the server; a start that fails is made once more, counted.
    static bool startCounted();
    static void countRetry(const QString &what);
    static inline int retriesInSuite_ = 0;
};
