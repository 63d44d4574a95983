#include "JackSuite.h"
#include "SimOverJack.h"

#include "app/ResetAll.h"
#include "base/Dialogs.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MainWindowWiring.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Declaration_Module.h"
#include "model/Program_Module.h"
#include "model/Stack_Module.h"
#include "model/VAV_Program.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/writePRG.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The editor's write windows over its real port layer, against the simulated
// instrument on a private JACK server.
class WriteEndToEnd : public JackSuite
{
  protected:
    void SetUp() override
    {
        JackSuite::SetUp();
        if (HasFatalFailure())
            return;
        resetAndStartUp();
        Stack_Module::make_STACK();
        installMainWindow();
        SysexWindows::install();
        Dialogs::hooks().message = [this](const QString &t) { boxes << t; };

        ASSERT_TRUE(openSimulatedInstrument(sim, simPorts));
        const auto [simOut, simIn] = simulatedInstrumentPorts();
        ASSERT_FALSE(simOut.isEmpty());
        ASSERT_FALSE(simIn.isEmpty());
        MIDISettings::setFilePathForTests(dir.filePath("cwkdsivaz8.ini"));
        ASSERT_TRUE(writeSavedPorts(dir.filePath("cwkdsivaz8.ini"), simOut, simIn));
        window = &EditX::instance();
        MIDITimerSet::install();
        MIDI_Port_Module::Initialize_MIDI();
        ASSERT_GE(MIDI_Module::MIDI_OUT_NUMBER, 0);
        ASSERT_GE(MIDI_Module::MIDI_IN_NUMBER, 0);
        ASSERT_TRUE(server->waitForConnections({simOut, simIn}));
    }

    void TearDown() override
    {
        writePRG::destroyInstance();
        MIDI_Port_Module::reset();
        EditX::destroyInstance();
        simPorts.reset();
        MIDISettings::setFilePathForTests(QString());
        resetAll();
    }

    QTemporaryDir dir;
    std::unique_ptr<SimInstrument> sim;
    std::unique_ptr<MidiPortLayer> simPorts;
    EditX *window = nullptr;
    QStringList boxes;
};

// Write Program (Ctrl+W) fetches the instrument's edit buffer, opens the
// dialog on it, and OK stores it, renamed, into the chosen slot: the
// instrument's bytes for that slot equal the edit buffer and the editor's
// copy of the slot.
TEST_F(WriteEndToEnd, WriteProgramStoresTheEditBufferIntoTheChosenSlotOfTheInstrument)
{
    window->runCommand(QStringLiteral("EditWriteProgram"));
    ASSERT_TRUE(QTest::qWaitFor([] { return writePRG::exists() && writePRG::instance().isVisible(); }, 5000));
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
    auto edit = Declaration_Module::EVL_EDIT[0];
    ASSERT_EQ(edit->Data, sim->editProgram[0]);

    writePRG &dialog = writePRG::instance();
    dialog.WriteProg->sper->setText(QStringLiteral("E2E WRITE"));
    dialog.WriteProg->Combo_BNK->selectRow(3);
    dialog.WriteProg->Combo_PRG->selectRow(45);
    ASSERT_NE(sim->programs[3][45], edit->Data);
    QTest::mouseClick(dialog.oks, Qt::LeftButton);

    edit = Declaration_Module::EVL_EDIT[0];
    EXPECT_EQ(edit->trimName(), QStringLiteral("E2E WRITE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[3][45] == edit->Data; }, 5000));
    EXPECT_EQ(Declaration_Module::OB_PROG[3][45]->Data, sim->programs[3][45]);
    // The instrument has the slot selected as well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == edit->Data; }, 5000));
    EXPECT_EQ(Program_Module::Cur_SBn[0], 3);
    EXPECT_EQ(Program_Module::Cur_SPr[0], 45);
}
