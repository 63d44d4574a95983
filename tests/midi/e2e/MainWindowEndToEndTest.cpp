#include "../sim/SimInstrument.h"
#include "MainWindowOverJack.h"
#include "WireMark.h"
#include "app/ui/Wiring.h"

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/MainWindowWiring.h"
#include "editor/ui/ModPop.h"
#include "editor/ui/Section_STK_Class.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "library/Libraries.h"
#include "lists/ui/CwkGridCont.h"
#include "lists/ui/List_Box_Class.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/RtMidiPortLayer.h"
#include "midi/ui/MIDIIndicator.h"
#include "model/Global_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelState.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "setup/Preferences.h"
#include "stacks/StackSession.h"
#include "stacks/TimerWriteStackClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolsSession.h"
#include "tools/ui/FltGridCont.h"
#include "tools/ui/Flt_Lib_Win.h"
#include "tools/ui/GenFilters_cont.h"
#include "tools/ui/MorpherCont.h"
#include "tools/ui/SndMutCont.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/CwkVirContPainter.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LscrollClass.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The main window over the editor's real port layer, against the simulated
// instrument on a private JACK server; what reaches the instrument's MIDI IN
// is kept in arrival order.
class MainWindowEndToEnd : public MainWindowOverJack
{
  protected:
    void SetUp() override
    {
        if (!startMainWindow())
            return;
        tap = [this](const QByteArray &b) { wire.append(b); };
        ASSERT_NO_FATAL_FAILURE(connectInstrument());
    }

    void TearDown() override
    {
        // A stack write under way stops before the instrument goes.
        StackSession::current().writer.reset();
        disconnectInstrument();
        EditX::destroyInstance();
        CoreWiring::joinFloors(libraries);
    }

    // The editor's panels drawn and hosted in the main window, with their
    // controls wired.
    void hostEditorPanels()
    {
        Graph_Module::makeFaces();
        Wiring::installControls();
        EditorWiring::installEditor();
        EditorWiring::hostPanels(libraries);
    }

    // SysEx request commands (byte 3) in the order the instrument took them.
    QList<int> requests() const
    {
        QList<int> out;
        for (const QByteArray &m : sim->sysexIn)
            if (m.size() > 4 && quint8(m.at(1)) == 0x10)
                out.append(quint8(m.at(3)));
        return out;
    }
    // Controller numbers 119 and 95 as they arrived, with their values.
    QList<std::pair<int, int>> modeControllers() const
    {
        QByteArray all;
        for (const QByteArray &b : wire)
            all += b;
        QList<std::pair<int, int>> out;
        for (int i = 0; i + 2 < all.size(); ++i) {
            if ((quint8(all.at(i)) & 0xF0) != 0xB0)
                continue;
            const int number = quint8(all.at(i + 1));
            if (number == 119 || number == 95)
                out.append({number, quint8(all.at(i + 2))});
        }
        return out;
    }

    // The split stack the editor shows, edited by edit and sent as a panel
    // edit sends it; null (the test failed) when the instrument's edit
    // buffer does not come to hold it.
    const STK_Program *editedSplitStack(const std::function<void(STK_Program &)> &edit)
    {
        window->runCommand(QStringLiteral("ModeSPLIT"));
        const STK_Program *stack = ProgramSession::current().stackEdit(0);
        const auto held = [&] { return stack->Data.left(133) == sim->editStack[0].left(133); };
        if (!QTest::qWaitFor(held, 5000)) {
            ADD_FAILURE() << "the instrument's split stack is not the editor's";
            return nullptr;
        }
        STK_Program edited(0);
        edited.CopyFrom(*stack);
        edit(edited);
        StackActs::Send_Edit_DATA(ProgramSession::current(), edited, true);
        if (!QTest::qWaitFor(held, 5000)) {
            ADD_FAILURE() << "the edited stack did not reach the instrument's edit buffer";
            return nullptr;
        }
        return stack;
    }

    // The stack as the timed write stores it: named "E2E STACK", category 5.
    static STK_Program writtenAsE2EStack(const STK_Program &stack)
    {
        STK_Program out(0);
        out.CopyFrom(stack);
        out.SetNameA(QStringLiteral("E2E STACK"));
        out.SetCat(5);
        return out;
    }

    QList<QByteArray> wire;
};

TEST_F(MainWindowEndToEnd, StartUpAsksForTheGlobalsAtOpenAndTheEditBufferAfterTheSplash)
{
    ASSERT_NE(ProgramSession::current().programEdit(0)->Data, sim->editProgram[0]);
    window->Event_Open();
    // The globals go out at once; the edit buffer only once the splash has closed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains(0x0E); }, 5000));
    EXPECT_FALSE(requests().contains(0x06));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains(0x06); }, 10000));
    EXPECT_EQ(requests().indexOf(0x0E), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ProgramSession::current().programEdit(0)->Data == sim->editProgram[0]; }, 5000));
    // The instrument answered within the on-line check's 2000 ms.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->DSPL->is_on_line->text() == QLatin1String("ON-LINE"); }, 5000));
}

TEST_F(MainWindowEndToEnd, AReceivedNrpnStreamChangesTheShownValueAndLightsTheInLamp)
{
    EXPECT_FALSE(window->DSPL->M_INDI->M_IN);
    for (const char *cc : {"B06300", "B06207", "B00600", "B02605", "B06300", "B06207", "B00600", "B02609"})
        simPorts->send(QByteArray::fromHex(cc));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return ProgramSession::current().programEdit(0)->byteAt(7) == 9; }, 5000));
    EXPECT_TRUE(window->DSPL->M_INDI->M_IN);
}

TEST_F(MainWindowEndToEnd, ModeSwitchesSendTheModeBeforeTheLayer)
{
    struct Case {
        const char *button;
        QList<std::pair<int, int>> expected;
    };
    // Split: the mode (119 = 2), then the whole stack selected (95 = 2).
    // Normal: the mode (119 = 0), then the lower layer (95 = 0).
    const Case cases[] = {{"SPLIT", {{119, 2}, {95, 2}}},
                          {"UPPER", {{95, 1}}},
                          {"DOUBLE", {{119, 3}, {95, 2}}},
                          {"NORMAL", {{119, 0}, {95, 0}}}};
    for (const Case &c : cases) {
        wire.clear();
        const QString name = QString::fromLatin1(c.button);
        // The lamp goes out half a second after the last message: it is
        // seen lit as the command's messages leave, before any event runs.
        MIDIIndicator &lamp = *window->DSPL->M_INDI;
        lamp.Timer_OUT().stop();
        lamp.M_OUT = false;
        window->runCommand(QStringLiteral("Mode") + name);
        EXPECT_TRUE(lamp.M_OUT) << c.button;
        ASSERT_TRUE(QTest::qWaitFor([&] { return modeControllers().size() >= c.expected.size(); }, 5000))
            << c.button;
        // The switch's own controllers come first; the stack dump it asks
        // for may bring more traffic after them.
        EXPECT_EQ(modeControllers().mid(0, c.expected.size()), c.expected) << c.button;
        // The next case clears the wire once this one's traffic is over: a
        // request the switch made puts the editor off line until the answer
        // has been taken, and what the editor sent up to then has reached the
        // instrument once a mark sent after it has.
        ASSERT_TRUE(QTest::qWaitFor([] { return SysexSession::current().LINE_ON; }, 5000)) << c.button;
        ASSERT_TRUE(editorOutputReached(*sim)) << c.button;
    }
    EXPECT_EQ(sim->mode, 0);
}

// A stack edited in the editor and written to a slot with the timed stack
// write lands in that slot of the instrument byte for byte, under its new
// name and category; the editor's copy of the slot follows the instrument.
TEST_F(MainWindowEndToEnd, AStackWrittenFromTheEditorIsStoredOnTheInstrumentByteForByte)
{
    Dialogs::Hooks &answers = Dialogs::hooks();
    answers.confirm = [](const QString &) { return false; }; // the stack only
    answers.message = [](const QString &) {};
    const STK_Program *stack = editedSplitStack([](STK_Program &edited) {
        for (int i = 30; i < 60; ++i)
            edited.setByte(i, (i * 37) & 0xFF);
    });
    ASSERT_TRUE(stack);
    const STK_Program expected = writtenAsE2EStack(*stack);
    ASSERT_NE(sim->splits[0][9].left(133), expected.Data.left(133));

    TimerWriteStackClass &writer = TimerWriteStackClass::Timer_Write_Stack();
    writer.ZAP_STACK(QStringLiteral("E2E STACK"), 5, 0, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writer.Tag == 13 && !writer.running(); }, 15000));
    EXPECT_EQ(sim->splits[0][9].left(133), expected.Data.left(133));
    // The slot was asked back and stored in the editor's split bank as well.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return newStackModule::stackAt(true, 0, 9)->Data.left(133) == expected.Data.left(133); },
        5000));
}

// A stack whose layers name a factory program and a plus-layer program is
// stored all the same; neither program is offered or sent, and the user is
// told which layer cannot be written where before the run, and what was
// written after it, one box each.
TEST_F(MainWindowEndToEnd, AStackWriteThatRefusesItsLayersStoresTheStackAndSaysWhatItWrote)
{
    QStringList told;
    Dialogs::Hooks &answers = Dialogs::hooks();
    answers.confirm = [&told](const QString &text) {
        told << text;
        return true;
    };
    answers.message = [&told](const QString &text) { told << text; };
    const STK_Program *stack = editedSplitStack([](STK_Program &edited) {
        edited.setByte(STK_Program::LowerBankOffset, 7); // bank 8, a factory bank
        edited.setByte(STK_Program::LowerProgramOffset, 3);
        edited.setByte(STK_Program::UpperBankOffset, 14); // a Double+ layer bank
        edited.setByte(STK_Program::UpperProgramOffset, 4);
    });
    ASSERT_TRUE(stack);
    const STK_Program expected = writtenAsE2EStack(*stack);
    const auto factory = sim->programs[7][3];
    const auto plusLayer = sim->programs[14][4];
    sim->sysexIn.clear();

    TimerWriteStackClass &writer = TimerWriteStackClass::Timer_Write_Stack();
    writer.ZAP_STACK(QStringLiteral("E2E STACK"), 5, 0, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writer.Tag == 13 && !writer.running(); }, 15000));
    EXPECT_EQ(sim->splits[0][9].left(133), expected.Data.left(133));
    // The last word comes once the run's last step has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() >= 2; }, 5000));
    EXPECT_EQ(told, (QStringList{"Programs can only be written into the user banks.\n"
                                 "Lower Program: 8: G 1 P 4  not a user slot\n"
                                 "Upper Program: 15: G 1 P 5  not a user slot\n"
                                 "The stack is written, these programs are not.",
                                 "Stack written: Split: G 2 P 2 E2E STACK\n"
                                 "Lower Program not written: 8: G 1 P 4  not a user slot\n"
                                 "Upper Program not written: 15: G 1 P 5  not a user slot"}));
    // Nothing the editor sent wrote a program.
    ASSERT_TRUE(editorOutputReached(*sim));
    for (const QByteArray &m : sim->sysexIn)
        EXPECT_NE(m.size(), SysexMessage::ProgramDumpLength) << m.left(8).toHex(' ').constData();
    EXPECT_EQ(sim->programs[7][3], factory);
    EXPECT_EQ(sim->programs[14][4], plusLayer);
}

// The stack parameter panel in the main window: edits on its sections reach
// the instrument as stack NRPNs, and stack NRPNs from the instrument move it.
class StackPanelEndToEnd : public MainWindowEndToEnd
{
  protected:
    void SetUp() override
    {
        MainWindowEndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        PanelLayout::current().ScaleED = 0.5f;
        Group_Voice_Module::set_Group_LTWH();
        Group_Voice_Module::set_STK_Group_HOR();
        hostEditorPanels();
        Preferences::current().Pref_Control[0] = 1;
        // Arpeggiator, pan and modulation box "Per Preset": their stack
        // parameters are the stack's own, not linked with the layers'.
        for (const int element :
             {Global_Module::ArpParams, Global_Module::VoicePanParam, Global_Module::BoxModParams})
            if (const auto &setting = ProgramSession::current().MprV[size_t(element)])
                setting->xValue = 1;
        window->resize(1600, 900);
        window->show();
        window->runCommand(QStringLiteral("ModeSPLIT"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return sim->mode == 2; }, 5000));
        // The mode switch asks for the stack edit buffer; it has arrived once
        // the editor holds what the instrument holds.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return ProgramSession::current().stackEdit(0)->Data.left(150) == sim->editStack[0].left(150);
            },
            5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                panel = static_cast<VoicesCont *>(window->VOC)->StackC();
                return panel && panel->isVisible();
            },
            5000));
    }

    void TearDown() override
    {
        QObject::disconnect(&ModelEvents::instance(), nullptr, nullptr, nullptr);
        MainWindowEndToEnd::TearDown();
    }

    // The NRPNs the instrument applied since the last clear.
    bool applied(int nrpn, int value) const { return sim->nrpnIn.contains({nrpn, value}); }

    StackCont *panel = nullptr;
};

TEST_F(StackPanelEndToEnd, StackEditsReachTheInstrumentAsTheTablesNrpns)
{
    struct Case {
        qint64 section, index;
        bool press;    // a press and release, else one wheel step up
        int nrpn;      // the stack NRPN
        int companion; // the second NRPN sent with it, -1 for none
    } cases[] = {
        {24, 44, true, 1068, -1},  // by the rule: 1024 + offset
        {23, 25, true, 1166, -1},  // arpeggiator: offset + 1141
        {20, 53, false, 1191, -1}, // pan: offset + 1138
        {20, 99, false, 1123, 1092}, {20, 66, false, 1090, 1222},
    };
    for (const Case &c : cases) {
        sim->nrpnIn.clear();
        Section_STK_Class *s = panel->StackSection(c.section);
        const Cwk_STK_Cont &k = *ProgramSession::current().ParK[size_t(c.index)];
        const qint64 x = qint64(k.Left) + 3;
        const qint64 y = k.Top + 3;
        const qint64 before = k.xValue;
        if (c.press) {
            ASSERT_TRUE(s->Event_MouseDown(x, y, false)) << c.index;
            s->Event_MouseUp(x, y);
        } else {
            s->Event_MouseMove(x, y);
            // A step down when the value is at its top.
            s->Event_MouseWheel(before < k.Max ? 120 : -120);
        }
        const qint64 value = k.xValue;
        ASSERT_NE(value, before) << c.index;
        EXPECT_EQ(quint8(ProgramSession::current().stackEdit(0)->Data[int(c.index)]), value) << c.index;
        ASSERT_TRUE(QTest::qWaitFor([&] { return applied(c.nrpn, int(value)); }, 5000)) << c.index;
        EXPECT_EQ(quint8(sim->editStack[0][int(c.index)]), value) << c.index;
        if (c.companion == 1092) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return applied(1092, int(value == 0 ? 0 : value - 1)); }, 5000));
        }
        if (c.companion == 1222) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return applied(1222, int(63 - value)); }, 5000));
        }
    }
}

TEST_F(StackPanelEndToEnd, AReceivedStackNrpnMovesTheStackControl)
{
    // LFO 2 RATE (1062 = MSB 8, LSB 38) to 77, then a 14-bit 400 that the knob limits to 127.
    for (const char *cc : {"B06308", "B06226", "B00600", "B0264D"})
        simPorts->send(QByteArray::fromHex(cc));
    const Cwk_STK_Cont &rate = *ProgramSession::current().ParK[38];
    ASSERT_TRUE(QTest::qWaitFor([&] { return rate.xValue == 77; }, 5000));
    EXPECT_EQ(rate.xCaption, QStringLiteral("77"));
    EXPECT_EQ(quint8(ProgramSession::current().stackEdit(0)->Data[38]), 77);
    for (const char *cc : {"B06308", "B06226", "B00603", "B02610"})
        simPorts->send(QByteArray::fromHex(cc));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rate.xValue == 127; }, 5000));
    EXPECT_EQ(quint8(ProgramSession::current().stackEdit(0)->Data[38]), 127);
    // The panel's picture of the knob shows it: the section repaints it.
    QApplication::processEvents();
    EXPECT_TRUE(panel->StackSection(24)->isVisible);
}

// The sound generator reached from the main window's menu: a parent chosen
// with Auto Audition on reaches the instrument's edit buffer, and so does an
// offspring bred from the two parents.
class GeneratorEndToEnd : public MainWindowEndToEnd
{
  protected:
    void SetUp() override
    {
        MainWindowEndToEnd::SetUp();
        if (HasFatalFailure())
            return;
        hostEditorPanels();
        ModPop::installCommands(libraries);
        window->resize(1600, 900);
        window->show();
    }

    void TearDown() override
    {
        QObject::disconnect(&ModelEvents::instance(), nullptr, nullptr, nullptr);
        MainWindowEndToEnd::TearDown();
    }
};

TEST_F(GeneratorEndToEnd, AChosenParentAndAnOffspringAreHeardOnTheInstrument)
{
    window->runCommand(QStringLiteral("OptionsProgramGenetics"));
    ASSERT_TRUE(SndMutCont::exists());
    SndMutCont &panel = SndMutCont::instance();
    ASSERT_TRUE(panel.isVisible());
    ASSERT_TRUE(panel.Loaded);
    ASSERT_EQ(panel.PrGM->Rows, 128);

    const auto choose = [](CwkGridCont *grid, qint64 row) {
        grid->ListIndex(row);
        emit grid->ValueChanged(row);
    };
    const QByteArray parent = ProgramSession::current().programAt(0, 4)->Data;
    choose(panel.PrGM, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == parent; }, 5000));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, parent);

    choose(panel.PrGD, 9);
    panel.GFT->GEN_OBJ->setRandomSeed(3);
    emit panel.ButGen(2)->Changed();
    ASSERT_EQ(panel.List_Kids->count(), 100);
    panel.List_Kids->selectRow(17);
    const QByteArray kid = ProgramSession::current().MW_Kid[17]->Data;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == kid; }, 5000));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, kid);
}

// The morpher reached from the main window's menu: its first showing plays
// the start pair's step over an edit buffer nobody changed; the step the
// slider rests on reaches the instrument.
TEST_F(GeneratorEndToEnd, TheMorphersStepIsHeardOnceTheSliderRests)
{
    window->runCommand(QStringLiteral("OptionsMorpher"));
    ASSERT_TRUE(MorpherCont::exists());
    MorpherCont &panel = MorpherCont::instance();
    ASSERT_TRUE(panel.isVisible());
    ASSERT_EQ(panel.SCR->Value, 41);
    const QByteArray start = ToolsSession::current().Morphers[41]->Data;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == start; }, 5000));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, start);

    for (qint64 v = 42; v <= 70; ++v)
        panel.SCR->SetPosition(v);
    const QByteArray step = ToolsSession::current().Morphers[70]->Data;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == step; }, 5000));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, step);
}

// Filter Templates, opened from its menu command: a template's FILTER group
// applied to the edit buffer reaches the instrument's edit buffer.
TEST_F(GeneratorEndToEnd, AFilterTemplateSentReachesTheInstrument)
{
    // The command as the wiring place installs it.
    window->services.showFilterTemplates = [] { Flt_Lib_Win::showWindow(); };
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("TemplatesFilter")));
    window->runCommand(QStringLiteral("TemplatesFilter"));
    ASSERT_TRUE(Flt_Lib_Win::exists());
    Flt_Lib_Win &templates = Flt_Lib_Win::instance();
    EXPECT_TRUE(templates.isVisible());
    templates.ButLoad_PopMenu(6);
    templates.FltGrid->ListIndex(5);
    templates.Send_Flt();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim->editProgram[0] == ProgramSession::current().programEdit(0)->Data; }, 5000));
    templates.hide();
    Flt_Lib_Win::destroyInstance();
}
