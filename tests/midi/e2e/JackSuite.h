#pragma once

#include <gtest/gtest.h>

#include "JackServer.h"

// One private JACK server for a whole test suite. A server that does not
// start is a failure of every test, never a skip: these suites are the proof
// that the editor works over a real MIDI stack.
class JackSuite : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        server = new JackServer;
        serverStarted = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // A server that hung, died or shut this process out during an
        // earlier test is started anew: every test begins on a live one.
        if (serverStarted && !server->running())
            restartServer();
        ASSERT_TRUE(serverStarted) << server->error().toStdString();
    }
    // The suite's server stopped and started again; false, with
    // server->error() saying why, when it did not come up. What the test
    // holds on the old one must be let go before.
    static bool restartServer()
    {
        server->stop();
        serverStarted = server->start();
        return serverStarted;
    }

    static inline JackServer *server = nullptr;
    static inline bool serverStarted = false;
};
