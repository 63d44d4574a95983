/*
 * Follows a parameter change through the places it must reach: the edit buffer byte, the value a
 * control shows and the NRPN bytes on the loopback wire. Panel edits enter through ModuleNew's
 * Send functions, received ones through MIDI_Module::FirePar, which stores and shows without
 * sending. Program numbers run in blocks of 512, one for each layer, so 600 is byte 88 of layer 1.
 * A section set to Global shares one stack value between both program panels and the stack panel.
 * Sent bytes accumulate, so loop->sent is cleared before a later step compares them.
 */
#include "MidiFixture.h"

#include "model/Declarations.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/newStackModule.h"

namespace
{
// What the stack control shows, as against stackByte, which reads the stored byte; a received
// value has to reach both.
qint64 stackShown(qint64 s)
{
    return ProgramSession::current().ParK[size_t(s)]->xValue;
}
// The buffer is chosen by getSM() at the moment of the call, so a changed selection changes which
// stack is read.
quint8 stackByte(qint64 s)
{
    return quint8(ProgramSession::current().stackEdit(size_t(newStackModule::getSM()))->Data[s]);
}
} // namespace

TEST_F(EditorMidiTest, EditStoresByNumberAndSendsItsNrpn)
{
    // 600 is 4 * 128 + 88, so controllers 63 and 62 (hex) carry 04 and 58; the value 1 follows as
    // 00 and 01 in controllers 06 and 26.
    ModuleNew::SendParamChange(1, 600, -1, 600, 1, true);
    EXPECT_EQ(editByte(1, 88), 1);
    EXPECT_EQ(wire(), hex("B06304 B06258 B00600 B02601"));

    loop->sent.clear();
    // The guard lives to the end of the test; while it does, an edit is still stored but not sent.
    const ProgramSession::FillGuard quiet;
    ModuleNew::SendParamChange(1, 7, -1, 7, 3, true);
    EXPECT_EQ(editByte(0, 7), 3);
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(EditorMidiTest, ValueMenuChoiceIsKeptInsideTheControlsRange)
{
    // A dismissed menu changes nothing.
    const QByteArray before = ProgramSession::current().programEdit(0)->Data;
    // Code 99 asks for a value menu. This test has installed no popup yet, so no choice comes
    // back, and the 0 passed as the value must not be stored in its place.
    ModuleNew::SendParamChange(99, 20, ProgramSession::current().ParV[20]->Param, 20, 0, true);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, before);
    EXPECT_TRUE(loop->sent.isEmpty());

    // Whatever the menu hands back, the stored value stays in range.
    CwkVirCont &c = *ProgramSession::current().ParV[20];
    // Choosing the last entry tries the upper end of the menu, where a wrong step from entry to
    // value would pass Max.
    ModelHooks::hooks().popup = [](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
        return std::optional<int>(int(items.size()) - 1);
    };
    ModuleNew::SendParamChange(99, 20, c.Param, 20, 0, true);
    EXPECT_GE(editByte(0, 20), c.Min);
    EXPECT_LE(editByte(0, 20), c.Max);
}

TEST_F(EditorMidiTest, FilterTypeKeepsAllSevenTypesThroughMenuAndReceive)
{
    // The switch of parameter 24 steps through 0..5 only; the byte and its
    // mirror's menu take the seventh type, "Modified 4-P LP", as well.
    int offered = 0;
    // Entries count from 0, so the last of seven gives 6, the value the byte must then hold.
    ModelHooks::hooks().popup = [&offered](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
        offered = int(items.size());
        return std::optional<int>(int(items.size()) - 1);
    };
    struct Case {
        qint64 mirror, parameter;
        int layer;
    } cases[] = {{5001, 24, 0}, {5513, 536, 1}};
    // The second case is the first moved up by 512: 5001 becomes 5513, and 24 becomes 536, which
    // is byte 24 of layer 1.
    for (const Case &c : cases) {
        ASSERT_TRUE(ProgramSession::current().ParV[size_t(c.mirror)]) << c.mirror;
        loop->sent.clear();
        ProgramSession::current().ParV[size_t(c.mirror)]->Send_Change_Other();
        EXPECT_EQ(offered, 7) << c.mirror;
        EXPECT_EQ(editByte(c.layer, 24), 6) << c.mirror;
        EXPECT_FALSE(loop->sent.isEmpty()) << c.mirror;

        // The menu left 6 in the byte, so it goes to 0 first; otherwise a received 6 that did
        // nothing would go unseen.
        MIDI_Module::FirePar(c.parameter, 0);
        EXPECT_EQ(editByte(c.layer, 24), 0) << c.parameter;
        MIDI_Module::FirePar(c.parameter, 6);
        EXPECT_EQ(editByte(c.layer, 24), 6) << c.parameter;
        // Beyond the seven types the byte is still limited.
        MIDI_Module::FirePar(c.parameter, 9);
        EXPECT_EQ(editByte(c.layer, 24), 6) << c.parameter;
    }
    // A byte without a mirror keeps its own control's range.
    MIDI_Module::FirePar(20, 127);
    EXPECT_EQ(editByte(0, 20), ProgramSession::current().ParV[20]->Max);
}

// Each row gives the edited index, then the three places that must show the value. The program
// pair is 512 apart, as 81 and 593, but stack members 26, 27 and 29 belong to 81, 84 and 82, so no
// single offset links them. The first three rows edit one value from each panel in turn and expect
// the same number: 9 * 128 + 15 = 1167, not the 1050 that the stack call passes in.
TEST_F(EditorMidiTest, GlobalArpeggiatorEditsShowOnAllThreePanelsAndSendTheStackNumber)
{
    setGlobal(9, 0);
    // Copied before the edits, because a Global value is shown on the program panels without
    // changing the program bytes.
    const QByteArray a = ProgramSession::current().programEdit(0)->Data;
    const QByteArray b = ProgramSession::current().programEdit(1)->Data;
    struct Case {
        qint64 index;
        bool stack;
        qint64 value, a, bIndex, s;
        const char *nrpn;
    } cases[] = {
        {81, false, 100, 81, 593, 26, "B06309 B0620F B00600 B02664"},
        {593, false, 100, 81, 593, 26, "B06309 B0620F B00600 B02664"},
        {26, true, 100, 81, 593, 26, "B06309 B0620F B00600 B02664"},
        {596, false, 1, 84, 596, 27, "B06309 B06210 B00600 B02601"},
        {82, false, 2, 82, 594, 29, "B06309 B06212 B00600 B02602"},
    };
    for (const Case &c : cases) {
        loop->sent.clear();
        if (c.stack)
            ModuleNew::SendStackParChange(1, c.index, -1, 1024 + c.index, c.value, true);
        else
            ModuleNew::SendParamChange(1, c.index, -1, c.index, c.value, true);
        EXPECT_EQ(wire(), hex(c.nrpn)) << c.index;
        EXPECT_EQ(shown(c.a), c.value) << c.index;
        EXPECT_EQ(shown(c.bIndex), c.value) << c.index;
        EXPECT_EQ(stackShown(c.s), c.value) << c.index;
    }
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, a);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, b);

    // Another section takes the normal path.
    loop->sent.clear();
    ModuleNew::SendParamChange(1, 7, -1, 7, 4, true);
    EXPECT_EQ(editByte(0, 7), 4);
    EXPECT_EQ(wire(), hex("B06300 B06207 B00600 B02604"));
}

TEST_F(EditorMidiTest, PanAndModulationLinkingFollowTheirOwnGlobalSettings)
{
    setGlobal(12, 0); // pan global, modulation box per preset
    struct Case {
        bool stack;
        qint64 index, value;
        const char *nrpn;
    } linked[] = {
        {false, 100, 4, "B06309 B06226 B00600 B02604"},
        {true, 53, 2, "B06309 B06227 B00600 B02602"},
        {false, 613, 1, "B06309 B06227 B00600 B02601"},
    };
    // 613 is 101 in the second program; it goes out as 9 * 128 + 39 = 1191, the same number stack
    // member 53 sends.
    for (const Case &c : linked) {
        loop->sent.clear();
        c.stack ? ModuleNew::SendStackParChange(1, c.index, -1, 1024 + c.index, c.value, true)
                : ModuleNew::SendParamChange(1, c.index, -1, c.index, c.value, true);
        EXPECT_EQ(wire(), hex(c.nrpn)) << c.index;
    }
    // Still 4 after the rows that sent 2 and 1, since those belong to stack member 53 and not to
    // 52.
    EXPECT_EQ(shown(100), 4);
    EXPECT_EQ(shown(612), 4);
    EXPECT_EQ(stackShown(52), 4);

    // Modulation box per preset: LFO 2 rate is stored and sent as itself.
    loop->sent.clear();
    ModuleNew::SendParamChange(1, 54, -1, 54, 9, true);
    EXPECT_EQ(editByte(0, 54), 9);
    EXPECT_EQ(wire(), hex("B06300 B06236 B00600 B02609"));

    // Now global: 54 from a program panel is LFO 2 rate, from the stack panel the bend amount.
    setGlobal(17, 0);
    loop->sent.clear();
    // The panel an edit comes from decides its group. Program 54 links to stack member 38 and goes
    // out as 1024 + 38 = 1062, while stack member 54 goes out as 1078 and shows at 128 and 640. A
    // lookup by number alone would mix the two.
    ModuleNew::SendParamChange(1, 54, -1, 54, 7, true);
    EXPECT_EQ(wire(), hex("B06308 B06226 B00600 B02607"));
    EXPECT_EQ(stackShown(38), 7);
    loop->sent.clear();
    ModuleNew::SendStackParChange(1, 54, -1, 1078, 1, true);
    EXPECT_EQ(wire(), hex("B06308 B06236 B00600 B02601"));
    EXPECT_EQ(shown(128), 1);
    EXPECT_EQ(shown(640), 1);

    // Program bytes that share a number with a stack member are not linked.
    loop->sent.clear();
    ModuleNew::SendParamChange(1, 38, -1, 38, 1, true);
    EXPECT_EQ(editByte(0, 38), 1);
    EXPECT_EQ(wire(), hex("B06300 B06226 B00600 B02601"));
}

TEST_F(EditorMidiTest, LinkedEditsWhileFillingSendNothing)
{
    setGlobal(9, 0);
    const ProgramSession::FillGuard quiet;
    // The guard holds back the MIDI but not the mirroring, so 593 still follows 81.
    ModuleNew::SendParamChange(1, 81, -1, 81, 50, true);
    EXPECT_EQ(shown(593), 50);
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(EditorMidiTest, ReceivedStackParametersShowOnLinkedPanelsWithoutSending)
{
    setGlobal(9, 0);
    setGlobal(12, 0);
    // Numbers do not map to stack bytes by one offset: 1172 is byte 31, a distance of 1141, and
    // 1190 is byte 52, a distance of 1138.
    MIDI_Module::FirePar(1172, 3);
    EXPECT_EQ(shown(86), 3);
    EXPECT_EQ(shown(598), 3);
    EXPECT_EQ(stackShown(31), 3);
    MIDI_Module::FirePar(1190, 2);
    EXPECT_EQ(shown(100), 2);
    EXPECT_EQ(shown(612), 2);
    EXPECT_EQ(stackByte(52), 2);
    EXPECT_TRUE(loop->sent.isEmpty());
    // A number outside every group links nothing.
    ModuleNew::Send_ArpChange(66, 1, false);
    ModuleNew::Send_ArpChange(0, 1, false);
    EXPECT_EQ(shown(0) == 1 && shown(66) == 1, false);
}

TEST_F(EditorMidiTest, ReceivedStackParameterIsStoredAsItsControlShowsIt)
{
    // NRPN 1172 is stack byte 31; its control takes 0..5.
    Cwk_STK_Cont &c = *ProgramSession::current().ParK[31];
    // Received values are limited by the control's own Min and Max, so setting them here fixes the
    // expected results: 9 and 127 both end as 5.
    c.Min = 0;
    c.Max = 5;
    struct Case {
        qint64 sent, stored;
    } cases[] = {{3, 3}, {9, 5}, {127, 5}, {0, 0}};
    for (const Case &k : cases) {
        MIDI_Module::FirePar(1172, k.sent);
        EXPECT_EQ(stackByte(31), k.stored) << k.sent;
        EXPECT_EQ(stackShown(31), k.stored) << k.sent;
    }
}

// Some stack edits send a second parameter after their own. Member 99 at 60 is followed by 8 * 128
// + 68 = 1092 at 59, one less, but at 0 the companion stays 0 and does not go below it. With -1 as
// the NRPN number the byte is stored and nothing is sent.
TEST_F(EditorMidiTest, StackEditsSendTheirCompanions)
{
    struct Case {
        qint64 index, nrpn, value;
        const char *bytes;
    } cases[] = {
        {99, 1123, 60, "B06308 B06263 B00600 B0263C B06308 B06244 B00600 B0263B"},
        {99, 1123, 0, "B06308 B06263 B00600 B02600 B06308 B06244 B00600 B02600"},
        {66, 1090, 20, "B06308 B06242 B00600 B02614 B06309 B06246 B00600 B0262B"},
        {67, -1, 5, ""},
    };
    for (const Case &c : cases) {
        loop->sent.clear();
        ModuleNew::SendStackParChange(1, c.index, -1, c.nrpn, c.value, true);
        EXPECT_EQ(stackByte(c.index), c.value) << c.index;
        EXPECT_EQ(wire(), hex(c.bytes)) << c.index;
    }
}

TEST_F(EditorMidiTest, CommandCodesReachTheirTargets)
{
    QStringList calls;
    auto &h = ModuleNew::hooks();
    h.editorsListMenu = [&](const char *n) { calls << n; };
    h.accessPRO = [&](qint64 c) { calls << QString::number(c); };
    h.setArrangement = [&](qint64 n) { calls << QStringLiteral("arr %1").arg(n); };
    MIDI_Module::hooks().showMIDISetup = [&] { calls << "midi"; };
    // Eleven codes give eight calls: 1021, 0 and 9999 reach no target. 1000 to 1020 select an
    // arrangement by their distance from 1000, so 1020 is the last one accepted and 1021 is
    // already outside.
    for (qint64 code : {70, 71, 99, 1005, 1000, 1020, 1021, 0, 9999, 505, 1061})
        ModuleNew::SendCommandMessage(0, code, 0, 0);
    EXPECT_EQ(calls, (QStringList{"Send", "Receive", "Banks", "arr 5", "arr 0", "arr 20", "505", "midi"}));
}
