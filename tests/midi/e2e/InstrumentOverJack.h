#pragma once

#include "JackSuite.h"
#include "SimOverJack.h"
#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "base/PrefStore_Module.h"
#include "library/Libraries.h"
#include "model/ModelState.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// The simulated instrument on its own JACK ports of the suite's private
// server, and the editor's MIDI OUT and IN opened on them by the names an
// earlier run saved, as a start-up opens them. Each message the instrument's
// MIDI IN takes goes first to `tap`, when the fixture sets one.
//
// A fixture prepares the editor (start-up, hooks, windows, timers), then
// calls connectInstrument() (under ASSERT_NO_FATAL_FAILURE) and, in its
// TearDown, disconnectInstrument() before it resets the modules.
class InstrumentOverJack : public JackSuite
{
  protected:
    // What start-up opens (the libraries, the phantom store), kept as the
    // running editor keeps it; a fixture that wires the editor hands it over.
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;
    // The suite's server up and the editor's modules made fresh; false when
    // the server did not come up (the failure is reported) and the test
    // stops there.
    bool startFresh()
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return false;
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        return true;
    }

    // The instrument's ports opened, saved as an earlier run saved them, and
    // the editor's opened on them (openEditorPorts), through the suite's
    // connection with its retries (JackSuite::connectWithRetries).
    void connectInstrument();
    void disconnectInstrument();
    // How the editor opens the saved ports: here as a start of the MIDI
    // layer opens them; a fixture that starts the whole program does that
    // instead. False, with why, when they did not open.
    virtual bool openEditorPorts(QString &why);
    // Whether the editor opened both saved ports; false, with why, if not.
    static bool savedPortsOpen(QString &why);

    QTemporaryDir dir;
    // The preferences folder of the suite's own, where a test sets one.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<MidiPortLayer> simPorts;
    std::function<void(const QByteArray &)> tap;
    // The instrument's ports as the editor lists them: its MIDI OUT among
    // the editor's inputs, its MIDI IN among the outputs.
    QString simOut, simIn;

  private:
    bool tryConnect(QString &why);
    // The instrument's and the editor's ports on a server that hung or died
    // are let go unclosed (see JackServer::letGo).
    void letGoOfGoneServer();
};
