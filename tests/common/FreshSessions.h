#pragma once

#include <gtest/gtest.h>

#include <memory>

// Every test runs on sessions of its own, made fresh before the test's
// fixture is built and gone after it: as the editor's main() keeps them for
// the run, a test keeps them for the test. Sessions is the logic floors'
// set (RunSessions) or, for the widget tests, that set with the main
// window's views (EditorRunSessions). A test that starts the program again
// in its middle installs fresh ones over them from that point
// (FreshProgramSession, FreshPreferences, OwnSysexSession, OwnStackSession).
// A fixture that must close the ports before something else goes (a JACK
// server) drops the MIDI session's layer in its TearDown.
template <class Sessions> class FreshSessions : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { fresh_ = std::make_unique<Sessions>(); }
    void OnTestEnd(const ::testing::TestInfo &) override { fresh_.reset(); }

    std::unique_ptr<Sessions> fresh_;
};

template <class Sessions> void freshSessionsForEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSessions<Sessions>);
}
