#include "../sim/SimInstrument.h"
#include "JackSuite.h"
#include "SimOverJack.h"

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "common/OwnMidiSession.h"
#include "common/OwnStackSession.h"
#include "common/OwnSysexSession.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Libraries.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/RtMidiPortLayer.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/BankReceive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// The whole life of stored data: the editor starts as a user starts it, with
// its settings folder and the instrument's ports saved from an earlier run,
// receives a bank from the simulated instrument over a private JACK server,
// quits with Yes, and finds the bank again at its next start.
class LibraryEndToEnd : public JackSuite
{
  protected:
    // What start-up opens, kept as the running editor keeps it.
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        bool opened = openSimulatedInstrument(sim, simPorts);
        // A server that runs no cycle refuses every client: it hung, and is
        // started anew once.
        if (!opened && !server->cycling()) {
            server->killAsHung();
            JackServer::letGo(simPorts);
            ASSERT_TRUE(restartServer()) << server->error().toStdString();
            opened = openSimulatedInstrument(sim, simPorts);
        }
        ASSERT_TRUE(opened);

        std::tie(simOut, simIn) = waitForSimulatedInstrumentPorts(server);
        ASSERT_FALSE(simOut.isEmpty());
        ASSERT_FALSE(simIn.isEmpty());
        ASSERT_TRUE(writeSavedPorts(dir.filePath("cwkdsivaz8.ini"), simOut, simIn));
    }

    void TearDown() override
    {
        timers.reset();
        program.reset();
        programSysex.reset();
        programStacks.reset();
        simPorts.reset();
        MIDISettings::setFilePathForTests(QString());
        CoreWiring::joinFloors(libraries);
    }

    // A start of the program: every module as before any start, then the
    // wiring's start-up share and the start-up sequence itself.
    void startProgram()
    {
        timers.reset();
        program.reset();
        programSysex.reset();
        programStacks.reset();
        program = std::make_unique<OwnMidiSession>();
        programSysex = std::make_unique<OwnSysexSession>();
        programStacks = std::make_unique<OwnStackSession>();
        CoreWiring::joinFloors(libraries);
        ownPreferences.emplace(dir.filePath("prefs"));
        MIDISettings::setFilePathForTests(dir.filePath("cwkdsivaz8.ini"));
        StartUp::installHooks(stores);
        timers = std::make_unique<MIDITimerSet>();
        EXPECT_EQ(StartUp::Event_Open(stores), QStringList());
        ASSERT_GE(MidiSession::current().ports.MIDI_OUT_NUMBER, 0);
        ASSERT_GE(MidiSession::current().ports.MIDI_IN_NUMBER, 0);
        ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
    }

    bool bankIsTheInstruments(int bank) const
    {
        for (int slot = 0; slot < 128; ++slot) {
            const auto &p = ProgramSession::current().programBanks()[size_t(bank)][size_t(slot)];
            if (!p || p->Data != sim->programs[size_t(bank)][size_t(slot)])
                return false;
        }
        return true;
    }

    QTemporaryDir dir;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    QString simOut, simIn;
    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<MidiPortLayer> simPorts;
    // The MIDI, SysEx and stack sessions of the program's current run.
    std::unique_ptr<OwnMidiSession> program;
    std::unique_ptr<OwnSysexSession> programSysex;
    std::unique_ptr<OwnStackSession> programStacks;
    std::unique_ptr<MIDITimerSet> timers;
};

TEST_F(LibraryEndToEnd, AReceivedBankIsThereAgainAfterQuitAndRestart)
{
    const int bank = 3;
    startProgram();
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(bankIsTheInstruments(bank));

    QStringList questions, told;
    Dialogs::Hooks &answers = Dialogs::hooks();
    answers.choose = [&](const QString &text, bool, bool, bool) {
        questions.append(text);
        return int(Dialogs::Cancel);
    };
    answers.confirm = [](const QString &) { return true; };
    answers.message = [&](const QString &text) { told.append(text); };
    {
        BankReceive receive;
        receive.HScroll1_ValueChanged(1);
        receive.ShowREC(bank);
        ASSERT_TRUE(QTest::qWaitFor([&] { return receive.isFinished() || !questions.isEmpty(); }, 60000))
            << receive.status().toStdString();
    }
    ASSERT_EQ(questions, QStringList());
    ASSERT_TRUE(bankIsTheInstruments(bank));

    // Quit with Yes: every file is written, none reported as failed.
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_EQ(told, QStringList());
    EXPECT_TRUE(
        QFile::exists(PrefStore_Module::PREFER_FOLDER() + Default_Load_Save_Module::ProgramBanksFile));

    startProgram();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(bankIsTheInstruments(bank));
    // The neighbouring user bank was never received: it is not the instrument's.
    EXPECT_FALSE(bankIsTheInstruments(bank + 1));
}
