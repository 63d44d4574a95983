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
    void SetUp() override { ASSERT_TRUE(serverStarted) << server->error().toStdString(); }

    static inline JackServer *server = nullptr;
    static inline bool serverStarted = false;
};
