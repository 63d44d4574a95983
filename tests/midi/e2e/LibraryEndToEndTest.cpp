#include "../sim/SimInstrument.h"
#include "InstrumentOverJack.h"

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

#include <limits>
#include <memory>
#include <optional>

// The whole life of stored data: the editor starts as a user starts it, with
// its settings folder and the instrument's ports saved from an earlier run,
// receives a bank from the simulated instrument over a private JACK server,
// quits with Yes, and finds the bank again at its next start.
class LibraryEndToEnd : public InstrumentOverJack
{
  protected:
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
    }

    void TearDown() override
    {
        disconnectInstrument();
        timers.reset();
        program.reset();
        programSysex.reset();
        programStacks.reset();
        CoreWiring::joinFloors(libraries);
    }

    // A start of the program on the instrument's saved ports: every module
    // as before any start, then the wiring's start-up share and the start-up
    // sequence itself.
    void startProgram() { ASSERT_NO_FATAL_FAILURE(connectInstrument()); }

    bool openEditorPorts(QString &why) override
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
        const QStringList problems = StartUp::Event_Open(stores);
        if (!problems.isEmpty()) {
            why = QStringLiteral("the start reported: ") + problems.join(QStringLiteral(" / "));
            return false;
        }
        return savedPortsOpen(why);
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
        // The answers cross a real server: the editor's 1.2 s time-out
        // never comes within the test's wait on a busy machine.
        receive.TimerREC.setInterval(std::numeric_limits<int>::max());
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
