/*
 * Checks what the editor does when parameters and selections arrive from the instrument, and what
 * it sends when the user makes a selection. FirePar takes a number and a value directly, while
 * SysexFilter takes raw bytes whose effect appears only once runTimer has run the armed timer.
 * Results are read from the edit buffers, the current bank and place in ProgramSession or
 * newStackModule, and the bytes collected in loop->sent. Several tests clear loop->sent after a
 * mode change, because that change sends a request of its own.
 */
#include "MidiFixture.h"
#include "common/BankEdits.h"
#include "common/EventLog.h"

#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"

namespace
{
// Tags byte 0 of a program stored in a bank, not of the edit buffer. When a test later finds the
// tag with editByte(layer, 0), the program must have been loaded from that bank and place.
void markProgram(qint64 bank, qint64 place, char tag)
{
    BankEdits::changeProgram(bank, place, [&](VAV_Program &r) { r.setByte(0, tag); });
}
} // namespace

TEST_F(EditorMidiTest, ReceivedProgramParametersGoToTheLayerOfTheirControl)
{
    // Numbers from 512 on belong to layer 1, at the number less 512: 519 gives byte 7 and 600
    // gives byte 88. Below that the number is itself the byte in layer 0.
    struct Case {
        qint64 nrpn, value;
        int layer, offset;
    } cases[] = {{7, 5, 0, 7}, {519, 6, 1, 7}, {600, 1, 1, 88}, {88, 3, 0, 88}};
    for (const Case &c : cases) {
        MIDI_Module::FirePar(c.nrpn, c.value);
        EXPECT_EQ(editByte(c.layer, c.offset), c.value) << c.nrpn;
    }
    EXPECT_TRUE(loop->sent.isEmpty());

    // A number no control carries changes nothing.
    const QByteArray before = ProgramSession::current().programEdit(0)->Data;
    // With -1 in its PAMP entry number 30 has no control, so the value 9 must be dropped and not
    // written to byte 30.
    ProgramSession::current().PAMP[30] = -1;
    MIDI_Module::FirePar(30, 9);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, before);
}

TEST_F(EditorMidiTest, ReceivedLayerProgramNumbersReloadTheEditBufferWhenTheEditorHoldsIt)
{
    markProgram(3, 0, 33);
    MIDI_Module::FirePar(1088, 3);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 3);
    EXPECT_EQ(editByte(0, 0), 33);

    // Only the place is received here, so the program has to come from bank 0, the one layer 1 is
    // still on.
    markProgram(0, 10, 44);
    MIDI_Module::FirePar(1121, 10);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[1], 10);
    EXPECT_EQ(editByte(1, 0), 44);

    // Outside the banks or the 128 places: ignored, nothing half changed.
    for (auto [nrpn, value] : {std::pair{1088, 25}, {1089, 128}, {1120, 16000}, {1121, -1}}) {
        MIDI_Module::FirePar(nrpn, value);
        EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 3) << nrpn;
        EXPECT_EQ(ProgramSession::current().Cur_SPr[1], 10) << nrpn;
    }
}

TEST_F(EditorMidiTest, NumberRangesReachTheirPlace)
{
    QList<qint64> toGlobal;
    MIDI_Module::hooks().mainParameter = [&](qint64 n, qint64) { toGlobal.append(n); };
    const STK_Program *stack = ProgramSession::current().stackEdit(int(newStackModule::getSM()));
    const QByteArray stackBefore = stack->Data;

    // 1047 and 1192 belong to neither target, so both the stack bytes and the list of forwarded
    // numbers must stay as they were. 1280 below is the one number that reaches the hook.
    MIDI_Module::FirePar(1047, 1);
    MIDI_Module::FirePar(1192, 1);
    EXPECT_EQ(stack->Data, stackBefore);
    EXPECT_TRUE(toGlobal.isEmpty());

    MIDI_Module::FirePar(1090, 20); // stack balance, byte 66
    EXPECT_EQ(quint8(stack->Data[66]), 20);
    MIDI_Module::FirePar(1280, 1);
    EXPECT_EQ(toGlobal, QList<qint64>{1280});
}

TEST_F(EditorMidiTest, SelectingAProgramInNormalModeSendsBankProgramAndRequest)
{
    markProgram(2, 5, 77);
    EventLog events;

    MIDI_Module::Select_VoiceBankProgram(0, 2, 5, true, true);
    EXPECT_EQ(wire(), hex("B02002 C005 F0105805 0205 F7"));
    EXPECT_EQ(editByte(0, 0), 77);
    // The panel, then the lists and menus, read the new selection.
    EXPECT_EQ(events.lines, (QStringList{"EDIT 0", "SELECT 0"}));
    // Banks count from 0 inside the editor and from 1 in the menu, so bank 2 reads as 3.
    EXPECT_EQ(MIDI_Module::ProgramBankMenuTexts().at(0),
              (QPair<QString, QString>{"ReceiveBankReceiveCurrentBank", "Receive Program Bank 3 RO-Za"}));

    loop->sent.clear();
    // A place of -1 selects no program, so nothing may go out, not even the bank.
    MIDI_Module::Select_VoiceBankProgram(0, 2, -1, true, true);
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(EditorMidiTest, SelectingInAStackModeUsesTheLayersNrpnsAndLoadsTheEditBuffer)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    loop->sent.clear(); // the mode change asks for the stack edit buffer
    markProgram(2, 5, 55);
    MIDI_Module::Select_VoiceBankProgram(1, 2, 5, true, true);
    // Each value takes four controllers: 99 and 98 carry the number, 6 and 38 the value. 8 * 128 +
    // 0x60 is 1120, the bank of layer 1, with value 2; 1121 follows with place 5.
    EXPECT_EQ(wire(), hex("B06308 B06260 B00600 B02602 B06308 B06261 B00600 B02605"));

    // The list variant loads the edit buffer too: in a stack mode no answer
    // would ever bring the program in.
    loop->sent.clear();
    markProgram(4, 9, 66);
    MIDI_Module::Select_VoiceBankProgram_L(0, 4, 9, true);
    EXPECT_EQ(editByte(0, 0), 66);
    EXPECT_EQ(wire(), hex("B06308 B06240 B00600 B02604 B06308 B06241 B00600 B02609"));
}

TEST_F(EditorMidiTest, StepControlsKeepGroupOrPlace)
{
    // A place is group * 8 + slot, so the starting place 10 is group 1, slot 2. Group 3 keeps the
    // slot and gives 26, slot 7 keeps the group and gives 15, and a new bank keeps place 10.
    struct Case {
        void (*step)(qint64);
        qint64 arg, bank, program;
    } cases[] = {{MIDI_Module::Select_Group, 3, 0, 26},
                 {MIDI_Module::Select_Prog, 7, 0, 15},
                 {MIDI_Module::Select_Bank, 2, 2, 10}};
    for (const Case &c : cases) {
        ProgramSession::current().Cur_SBn[0] = 0;
        ProgramSession::current().Cur_SPr[0] = 10;
        c.step(c.arg);
        EXPECT_EQ(ProgramSession::current().Cur_SBn[0], c.bank);
        EXPECT_EQ(ProgramSession::current().Cur_SPr[0], c.program);
    }
}

TEST_F(EditorMidiTest, StackSelectionLoadsTheStackOnlyInAStackMode)
{
    MIDI_Module::Select_StackBankProgram(1, 4, true, true);
    EXPECT_EQ(newStackModule::cur_STK_P(), 4);
    EXPECT_TRUE(loop->sent.isEmpty()); // normal mode: nothing shown or sent

    VAV_Mode_Module::Change_Edit_SD(2, false);
    loop->sent.clear(); // the mode change asks for the stack edit buffer
    BankEdits::changeStack(false, 2, 7, [](STK_Program &stored) { stored.Data[70] = char(99); });
    MIDI_Module::Select_StackBankProgram(2, 7, true, true);
    EXPECT_EQ(quint8(ProgramSession::current().stackEdit(1)->Data[70]), 99);
    EXPECT_EQ(wire(), hex("B02002 C007 F0105809 0207 F7"));

    // Stepping from stack 127.
    newStackModule::set_STK_P(127);
    // 127 is group 15, slot 7. Slot 0 of the same group is 120, and group 0 with that slot is then
    // 0.
    MIDI_Module::Select_STACK_Prog(0);
    EXPECT_EQ(newStackModule::cur_STK_P(), 120);
    MIDI_Module::Select_STACK_Group(0);
    EXPECT_EQ(newStackModule::cur_STK_P(), 0);
}

TEST_F(EditorMidiTest, SelectionsReceivedFromTheInstrumentApplyThroughTheTimers)
{
    markProgram(1, 5, 12);
    MIDI_Module::SysexFilter(hex("B02001"));
    MIDI_Module::SysexFilter(hex("C005"));
    MIDI_Module::runTimer(MIDITimer::BankProg);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 1);
    EXPECT_EQ(editByte(0, 0), 12);
    // A bank the editor does not hold is ignored.
    MIDI_Module::SysexFilter(hex("B0207F"));
    MIDI_Module::runTimer(MIDITimer::BankProg);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 1);

    // Stack mode: the stack is selected locally and nothing goes back.
    VAV_Mode_Module::Change_Edit_SD(1, false);
    loop->sent.clear();
    // Bank and program come in one buffer here; the timer armed last is the stack's, since the
    // editor is in a stack mode.
    MIDI_Module::SysexFilter(hex("B02003 C009"));
    EXPECT_EQ(armed.back(), MIDITimer::BankStack);
    MIDI_Module::runTimer(MIDITimer::BankStack);
    EXPECT_EQ(newStackModule::cur_STK_B(), 3);
    EXPECT_EQ(newStackModule::cur_STK_P(), 9);
    EXPECT_TRUE(loop->sent.isEmpty());
}
