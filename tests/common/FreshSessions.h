#pragma once

// Every test runs on a MIDI session, a SysEx session, a stack session, a program session,
// preferences, a quit state and the upper floors' sessions of its own, made
// fresh before the test's fixture is built and gone after it: as the
// editor's main() keeps them for the run, a test keeps them for the test. A
// test that starts the program again in its middle installs fresh ones over
// them from that point (FreshProgramSession, FreshPreferences,
// OwnSysexSession). A fixture that must close the ports before something
// else goes (a JACK server) drops the MIDI session's layer in its TearDown.
void freshSessionForEveryTest();
