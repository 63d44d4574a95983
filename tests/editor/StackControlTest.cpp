// The stack panel's controls as data and as models: the parameter table, how
// a control's request leaves it, and how received stack parameters reach it.

#include "app/CoreWiring.h"
#include "midi/MidiFixture.h"

#include "library/Libraries.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"

#include <QSet>

#include <vector>

namespace
{

// One recorded request of a stack control. Value changes arrive with call type 1 and requests for
// a value menu with 99, so the type is compared along with the numbers.
struct Request {
    qint64 callType, index, nrpn, value;
    bool operator==(const Request &) const = default;
};

// Gives the session's own control, so changes made through it are seen by the model. The index
// must be one the table fills, since an empty place is dereferenced without a check.
Cwk_STK_Cont &control(qint64 index)
{
    return *ProgramSession::current().ParK[size_t(index)];
}

// Reads one byte of a stack edit buffer. The mode here is the buffer's number, 0 for split and 1
// for double, not the number given to Change_Edit_SD, where 1 is split. The cast is needed because
// QByteArray holds plain chars, and 255 could otherwise compare as -1.
quint8 stackByte(int mode, qint64 offset)
{
    return quint8(ProgramSession::current().stackEdit(size_t(mode))->Data[offset]);
}

} // namespace

// The model behind the stack panel; the control's requests and the panel
// functions are recorded instead of acted on.
class StackControlTest : public EditorMidiTest
{
  protected:
    std::vector<Request> requests;
    QStringList functions;
    // What the menu hook returns when a control asks for a choice; -1 stands for a menu closed
    // without one.
    qint64 menuAnswer = -1;

    // The base set-up runs first, so nothing it installs can replace the recorders. Since they
    // only note each call, a control keeps its old value after a gesture, and tests must set the
    // value each step starts from.
    void SetUp() override
    {
        EditorMidiTest::SetUp();
        auto &s = Cwk_STK_Cont::controlHooks();
        s.SendStackParChange = [this](qint64 type, qint64 index, qint64, qint64 nrpn, qint64 value, bool) {
            requests.push_back({type, index, nrpn, value});
        };
        s.Select_STACK_Group = [this](qint64 g) { functions << QStringLiteral("group %1").arg(g); };
        s.Select_STACK_Prog = [this](qint64 p) { functions << QStringLiteral("prog %1").arg(p); };
        auto &h = CwkVirCont::hooks();
        h.EditorsListMenu = [this](const QString &name) { functions << name; };
        h.req_DUMP_toWRITE = [this] { functions << QStringLiteral("write"); };
        h.Change_Edit_SD = [this](qint64 m, bool) { functions << QStringLiteral("mode %1").arg(m); };
        h.Change_Edit_LU = [this](qint64 l, bool) { functions << QStringLiteral("layer %1").arg(l); };
        h.Menu_Parameter = [this](qint64, qint64, qint64, qint64, qint64) { return menuAnswer; };
        h.Pref_Control = [](int element) -> qint64 { return element == 0 ? 1 : 1; };
    }
};

TEST_F(StackControlTest, TableFillsTheBytePlacesAndThePanelFunctionsOnly)
{
    const QSet<qint64> functionsAt{2010, 2012, 2020, 2021, 2022, 2023, 2030, 2031,
                                   2032, 2033, 2034, 2035, 2036, 2037, 2040, 2041};
    for (qint64 i = 0; i <= Stack_Module::ParKLast; ++i) {
        // Every index below StackBytes has a control, even one without a place on the panel. Above
        // that only the listed panel functions do, and the gaps stay null.
        const bool filled = i < Stack_Module::StackBytes || functionsAt.contains(i);
        EXPECT_EQ(bool(ProgramSession::current().ParK[size_t(i)]), filled) << i;
    }
    // A byte without a place on the panel only holds its value.
    for (qint64 i : {0, 51, 149}) {
        const Cwk_STK_Cont &c = control(i);
        EXPECT_EQ(c.CntType, -1) << i;
        EXPECT_EQ(c.NRPN, -1) << i;
        EXPECT_EQ(c.Section, 0) << i;
        EXPECT_FALSE(c.Visible) << i;
    }
    // Every control a section lists carries that section and is shown.
    for (qint64 s = 20; s <= 24; ++s)
        for (qint64 i : Stack_Module::sectionList(s)) {
            EXPECT_EQ(control(i).Section, s) << i;
            EXPECT_TRUE(control(i).Visible) << i;
        }
    // The numbers just outside 20 to 24 give an empty list.
    EXPECT_TRUE(Stack_Module::sectionList(19).isEmpty());
    EXPECT_TRUE(Stack_Module::sectionList(25).isEmpty());
}

TEST_F(StackControlTest, StackNrpnIsOffsetPlus1024ButForItsExceptions)
{
    // These win over both rules below. Byte 68 has 1123, the number the plain rule also gives byte
    // 99, so two controls share it; byte 67 has no number at all.
    struct Exception {
        qint64 index, nrpn;
    } exceptions[] = {{52, 1190}, {53, 1191}, {68, 1123}, {67, -1}};
    for (qint64 i = 0; i < Stack_Module::StackBytes; ++i) {
        const Cwk_STK_Cont &c = control(i);
        // Bytes that only hold a value have no number and are skipped.
        if (c.CntType < 0)
            continue;
        // Byte 38 gives 1062 by the plain rule, while bytes 25 to 36 form a block of their own
        // from 1166 to 1177.
        qint64 expected = 1024 + i;
        if (i >= 25 && i <= 36)
            expected = i + 1141;
        for (const Exception &e : exceptions)
            if (e.index == i)
                expected = e.nrpn;
        EXPECT_EQ(c.NRPN, expected) << i;
    }
    // Panel functions carry their own index as number. The range has gaps, hence the null check
    // before control is called.
    for (qint64 i = 2010; i <= 2041; ++i) {
        if (ProgramSession::current().ParK[size_t(i)]) {
            EXPECT_EQ(control(i).NRPN, i);
        }
    }
}

TEST_F(StackControlTest, GeometryFollowsTheKindAndTheZoom)
{
    PanelLayout::current().ScaleED = 1.0f;
    Stack_Module::make_STACK();
    // Value fields stand 40 below the given top; the arpeggiator notes are narrow.
    EXPECT_EQ(control(99).Top, 104);
    EXPECT_EQ(control(32).Width, 40);
    EXPECT_EQ(control(66).Width, 116);
    EXPECT_EQ(control(25).Height, 54);
    EXPECT_EQ(control(29).Width, 138);
    // Kept from the layout at zoom 1.0 to show later that the scale functions leave this control
    // alone.
    const qint64 offPanelTop = control(98).Top;

    PanelLayout::current().ScaleED = 0.5f;
    // Only the scale functions run for the new zoom, not make_STACK, so a control none of them
    // handles keeps its first geometry.
    Stack_Module::scaleST_01_stack();
    Stack_Module::scaleST_02_keyboard();
    Stack_Module::scaleST_03_prog();
    Stack_Module::scaleST_04_arp();
    Stack_Module::scaleST_05_LFO();
    const Cwk_STK_Cont &balance = control(66);
    EXPECT_FLOAT_EQ(balance.Left, 22.0f);
    EXPECT_EQ(balance.Top, 32);
    // The width of 116 at zoom 1.0 is halved.
    EXPECT_EQ(balance.Width, 58);
    EXPECT_EQ(balance.Height, 61);
    EXPECT_EQ(control(2041).Left, 765.0f);
    EXPECT_EQ(control(54).Top, 108);
    // The controls off the panel keep the start-up geometry.
    EXPECT_EQ(control(98).Top, offPanelTop);
    EXPECT_EQ(control(67).Top, -156);
}

TEST_F(StackControlTest, LongNamesTellTheSameCaptionsApart)
{
    EXPECT_EQ(control(69).getCaption(), QStringLiteral("LOWER TRANSPOSE"));
    EXPECT_EQ(control(46).getCaption(), QStringLiteral("LFO 2  BEND OSC 2 ONLY"));
    EXPECT_EQ(control(2012).getCaption(), QStringLiteral("LOWER"));
    EXPECT_EQ(control(99).getCaption(), QStringLiteral("SPLIT POINT"));
    EXPECT_EQ(control(26).Group, 16);
    EXPECT_EQ(control(32).Group, 17);
    EXPECT_EQ(control(38).Group, 10);
    EXPECT_TRUE(control(2023).is_swLab);
    EXPECT_FALSE(control(2030).is_swLab);
}

TEST_F(StackControlTest, ValueTextIsThatOfTheStoredValue)
{
    // A value outside the range is limited, and the text says what is held.
    Cwk_STK_Cont &split = control(99);
    split.setValue(200, false);
    EXPECT_EQ(split.xValue, 127);
    EXPECT_EQ(split.xCaption, QStringLiteral("127"));
    Cwk_STK_Cont &pan = control(52);
    pan.setValue(9, false);
    EXPECT_EQ(pan.xCaption, QStringLiteral("Mono"));
    Cwk_STK_Cont &detune = control(70);
    // The value is raised to 0 before the text is made, and 0 reads as -32.
    detune.setValue(-4, false);
    EXPECT_EQ(detune.xCaption, QStringLiteral("-32"));
    EXPECT_EQ(detune.KnobIndex, 0);
    control(26).setValue(64, false);
    EXPECT_EQ(control(26).KnobIndex, 50);
}

TEST_F(StackControlTest, AParameterRequestIsLimitedAndSentOnlyWhenItChangesTheValue)
{
    Cwk_STK_Cont &speed = control(26);
    speed.setValue(127, false);
    // chValue is the value asked for and xValue the one held. Send_Change compares them, so equal
    // values send nothing.
    speed.chValue = 127;
    speed.Send_Change();
    EXPECT_TRUE(requests.empty());
    speed.setValue(100, false);
    speed.chValue = 300;
    speed.Send_Change();
    ASSERT_EQ(requests.size(), 1u);
    // 300 is cut to 127 before it is sent, and the number is 26 + 1141 = 1167.
    EXPECT_EQ(requests[0], (Request{1, 26, 1167, 127}));
    EXPECT_EQ(speed.chValue, 127);
    // The control itself does not move: the value comes back from the buffer.
    EXPECT_EQ(speed.xValue, 100);
}

TEST_F(StackControlTest, GesturesOfTheStackKinds)
{
    // A plain switch toggles at the press.
    Cwk_STK_Cont &on = control(25);
    on.setValue(0, false);
    EXPECT_TRUE(on.MouseDown(10, 10));
    on.MouseUp(10, 10);
    // Hold steps through 0..2 and direction through 0..3 on either half.
    Cwk_STK_Cont &hold = control(29);
    // Hold is at its top value, so a step wraps from 2 to 0.
    hold.setValue(2, false);
    EXPECT_TRUE(hold.MouseDown(100, 10));
    EXPECT_EQ(hold.LedType, 1);
    hold.MouseUp(100, 10);
    Cwk_STK_Cont &direction = control(30);
    direction.setValue(1, false);
    direction.MouseDown(5, 5);
    direction.MouseUp(5, 5);
    // Set again because the recorded request did not move the control; from 3 the next step wraps
    // to 0.
    direction.setValue(3, false);
    direction.MouseDown(100, 5);
    direction.MouseUp(100, 5);
    // A vertical drag on a knob: ten pixels up from 20 asks for 30.
    Cwk_STK_Cont &rate = control(38);
    rate.setValue(20, false);
    CwkVirCont::hooks().Pref_Control = [](int element) -> qint64 { return element == 0 ? 1 : 1; };
    EXPECT_TRUE(rate.MouseDown(20, 40));
    // A smaller y is further up: from 40 to 30 adds ten to the starting value of 20.
    rate.MouseDrag(20, 30);
    rate.MouseUp(20, 30);
    // Each gesture leaves exactly one request, in order, so neither the press nor the release of
    // the drag adds another.
    const std::vector<Request> expected{
        {1, 25, 1166, 1}, {1, 29, 1170, 0}, {1, 30, 1171, 2}, {1, 30, 1171, 0}, {1, 38, 1062, 30}};
    EXPECT_EQ(requests, expected);
}

TEST_F(StackControlTest, ValueFieldsAndTransposeSwitchesAskTheirMenuOfTheStackPath)
{
    // Fixes the zoom so that the limit below the field's top is exactly 40 pixels and a release at
    // 45 lies outside it.
    PanelLayout::current().ScaleED = 1.0f;
    Stack_Module::make_STACK();
    Cwk_STK_Cont &split = control(99);
    EXPECT_TRUE(split.MouseDown(10, 10));
    split.MouseUp(10, 10);
    // Released more than 40 x zoom below its top: no menu.
    split.MouseDown(10, 10);
    split.MouseUp(10, 45);
    Cwk_STK_Cont &lower = control(69);
    EXPECT_TRUE(lower.MouseDown(10, 10));
    lower.MouseUp(10, 10);
    // The switch must not stay pressed once its release has asked for the menu.
    EXPECT_FALSE(lower.DownOn);
    // Type 99 asks for a menu. The last number is 127 for the split point, the top of its range,
    // and 72 for the transpose switch, whose 36 reads as 0.
    const std::vector<Request> expected{{99, 99, 1123, 127}, {99, 69, 1093, 72}};
    EXPECT_EQ(requests, expected);
}

TEST_F(StackControlTest, PanelFunctionsActLocally)
{
    // A null effect marks a control that does nothing when clicked. The program buttons pass their
    // index less 2030, so 2037 chooses program 7.
    struct Case {
        qint64 index;
        const char *effect;
    } cases[] = {
        {2020, nullptr},  {2021, nullptr},  {2030, "prog 0"},
        {2037, "prog 7"}, {2040, "Global"}, {2041, "write"},
    };
    for (const Case &c : cases) {
        functions.clear();
        Cwk_STK_Cont &k = control(c.index);
        k.MouseDown(10, 10);
        k.MouseUp(10, 10);
        // The functions keep their value, so each press acts again.
        k.MouseDown(10, 10);
        k.MouseUp(10, 10);
        const QStringList expected =
            c.effect ? QStringList{QLatin1String(c.effect), QLatin1String(c.effect)} : QStringList{};
        EXPECT_EQ(functions, expected) << c.index;
    }
    // None of these may pass through the parameter path, since they are functions and not stored
    // bytes.
    EXPECT_TRUE(requests.empty());
}

TEST_F(StackControlTest, BankNeverActsAndGroupChoosesFromItsMenu)
{
    Cwk_STK_Cont &bank = control(2022);
    EXPECT_FALSE(bank.MouseDown(10, 10));
    bank.MouseUp(10, 10);
    // Even a value placed by hand and sent directly must have no effect.
    bank.chValue = 3;
    bank.Send_Change();
    EXPECT_FALSE(bank.MouseWheel(120));
    EXPECT_TRUE(functions.isEmpty());

    Cwk_STK_Cont &group = control(2023);
    group.xValue = 4;
    menuAnswer = -1;
    group.MouseDown(10, 10);
    group.MouseUp(10, 10);
    // Choosing the group already shown counts as no choice, just like the closed menu before it.
    menuAnswer = 4;
    group.MouseDown(10, 10);
    group.MouseUp(10, 10);
    EXPECT_TRUE(functions.isEmpty());
    menuAnswer = 9;
    group.MouseDown(10, 10);
    group.MouseUp(10, 10);
    // A wheel step moves to the next group without a menu.
    group.MouseWheel(120);
    // The recorder did not apply group 9, so the control still holds 4 and the wheel step asks for
    // 5.
    EXPECT_EQ(functions, (QStringList{QStringLiteral("group 9"), QStringLiteral("group 5")}));
}

TEST_F(StackControlTest, ModeAndLayerSwitchesActAtTheReleaseAndIgnoreTheWheel)
{
    Cwk_STK_Cont &mode = control(2010);
    mode.xValue = 0;
    // Pressed on the right half, released on the left: split mode.
    mode.MouseDown(int(mode.Width) - 2, 5);
    mode.MouseUp(2, 5);
    // The wheel event is taken but changes nothing: the list below holds no entry for it.
    EXPECT_TRUE(mode.MouseWheel(120));
    Cwk_STK_Cont &layer = control(2012);
    layer.xValue = 2;
    layer.MouseDown(int(layer.Width) - 2, 5);
    layer.MouseUp(int(layer.Width) - 2, 5);
    EXPECT_EQ(functions, (QStringList{QStringLiteral("mode 1"), QStringLiteral("layer 0")}));
}

TEST_F(StackControlTest, SwitchFacesShowTheirValues)
{
    // The editor's value texts, not the fixture's recorders.
    CoreWiring::install(libraries);
    // Transpose values are stored 36 higher than they read, and a group is shown counted from 1,
    // so 15 reads 16. The bank has no text.
    struct Label {
        qint64 index, value;
        const char *text;
    } labels[] = {{69, 0, "-36"}, {69, 36, "0"}, {101, 72, "36"}, {2023, 15, "16"}, {2022, 3, ""}};
    for (const Label &l : labels) {
        control(l.index).setValue(l.value, false);
        EXPECT_EQ(control(l.index).switchLabelText(), QLatin1String(l.text)) << l.index << " " << l.value;
    }
    // Hold gives its value plus 1, while direction swaps 1 and 2, so the codes cannot be taken
    // from the values directly.
    struct Lamps {
        qint64 index, value, code;
    } lamps[] = {{29, 0, 1}, {29, 1, 2}, {29, 2, 3},   {30, 0, 0},  {30, 1, 2},
                 {30, 2, 1}, {30, 3, 3}, {2010, 1, 1}, {2012, 2, 2}};
    for (const Lamps &l : lamps) {
        control(l.index).setValue(l.value, false);
        EXPECT_EQ(control(l.index).doubleLampCode(), l.code) << l.index << " " << l.value;
    }
}

TEST_F(StackControlTest, ReceivedNumbersFindTheirStackControls)
{
    // A result of 0 means the number is not handled by that function. Each number is put to all
    // three, so at most one may claim it; 1063 and 1165 belong to none.
    struct Case {
        qint64 nrpn, arp, pan, lfo;
    } cases[] = {{1166, 25, 0, 0}, {1177, 36, 0, 0}, {1189, 0, 51, 0}, {1191, 0, 53, 0},
                 {1062, 0, 0, 38}, {1078, 0, 0, 54}, {1063, 0, 0, 0},  {1165, 0, 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(Stack_Module::Do_Arp_param(c.nrpn, 5), c.arp) << c.nrpn;
        EXPECT_EQ(Stack_Module::Do_Pan_param(c.nrpn, 5), c.pan) << c.nrpn;
        EXPECT_EQ(Stack_Module::Do_LFO2_param(c.nrpn, 5), c.lfo) << c.nrpn;
    }
}

TEST_F(StackControlTest, ReceivedStackParameterMovesTheControlOfTheCurrentMode)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    loop->sent.clear();
    // The copy keeps its contents when the buffer is written later, so it can show that the other
    // mode's buffer stayed untouched.
    const QByteArray doubleBefore = ProgramSession::current().stackEdit(1)->Data;
    Stack_Module::receive_stack_param(1062, 40);
    EXPECT_EQ(stackByte(0, 38), 40);
    EXPECT_EQ(control(38).xValue, 40);
    EXPECT_EQ(control(38).xCaption, QStringLiteral("40"));
    EXPECT_EQ(ProgramSession::current().stackEdit(1)->Data, doubleBefore);
    EXPECT_TRUE(loop->sent.isEmpty());

    // 1123 names SPLIT POINT, never SPLIT 2.
    control(68).xValue = 7;
    // 1123 less 1024 is 99. Control 68 has the same number, and its value of 7 is the marker that
    // it was not chosen.
    Stack_Module::receive_stack_param(1123, 60);
    EXPECT_EQ(control(99).xValue, 60);
    EXPECT_EQ(control(68).xValue, 7);

    // A 14-bit value is limited to the control's range before it is stored.
    Stack_Module::receive_stack_param(1167, 300);
    EXPECT_EQ(stackByte(0, 26), 127);
    EXPECT_EQ(control(26).xValue, 127);
    // 1172 is byte 31, whose highest value is 5.
    Stack_Module::receive_stack_param(1172, 9);
    EXPECT_EQ(stackByte(0, 31), 5);
    // Byte 51 has only a holder: it keeps a byte's worth.
    Stack_Module::receive_stack_param(1189, 1000);
    EXPECT_EQ(stackByte(0, 51), 255);
    EXPECT_EQ(control(51).xValue, 255);

    // Numbers without a control change nothing.
    const QByteArray splitBefore = ProgramSession::current().stackEdit(0)->Data;
    // 1092 would be byte 68 by the plain rule, but that control has 1123, so the number finds
    // nothing.
    for (qint64 n : {1122, 1100, 1150, 1092})
        Stack_Module::receive_stack_param(n, 3);
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, splitBefore);
    EXPECT_TRUE(loop->sent.isEmpty());

    // In normal mode the double stack edit buffer takes it.
    VAV_Mode_Module::Change_Edit_SD(0, false);
    // Mode 0 writes to buffer 1, so byte 70 changes there while the split buffer keeps its own.
    Stack_Module::receive_stack_param(1094, 12);
    EXPECT_EQ(stackByte(1, 70), 12);
    EXPECT_EQ(stackByte(0, 70), splitBefore.at(70));
}

TEST_F(StackControlTest, ReceivedLinkedParameterAlsoShowsOnTheProgramPanelsInGlobalMode)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    loop->sent.clear();
    // At 0 the parameter is linked: a received 1062 also appears on the program controls 54 and,
    // 512 higher for layer B, 566.
    setGlobal(Global_Module::BoxModParams, 0);
    Stack_Module::receive_stack_param(1062, 40);
    EXPECT_EQ(control(38).xValue, 40);
    EXPECT_EQ(shown(54), 40);
    EXPECT_EQ(shown(566), 40);
    setGlobal(Global_Module::BoxModParams, 1);
    setGlobal(Global_Module::ArpParams, 1);
    // With ArpParams at 1 the arpeggiator speed stays with the stack, so program control 81 must
    // not follow.
    Stack_Module::receive_stack_param(1167, 90);
    EXPECT_EQ(control(26).xValue, 90);
    EXPECT_NE(shown(81), 90);
    EXPECT_TRUE(loop->sent.isEmpty());
}

// The real path behind the control: what a gesture asks for is stored and sent.
TEST_F(EditorMidiTest, StackControlEditReachesTheBufferAndTheWire)
{
    // Mode 2 is edited in the double buffer, number 1, like normal mode. The list of sent messages
    // is cleared afterwards so that only the edit is compared.
    VAV_Mode_Module::Change_Edit_SD(2, false);
    loop->sent.clear();
    Cwk_STK_Cont &balance = *ProgramSession::current().ParK[66];
    balance.setValue(10, false);
    balance.chValue = 20;
    balance.Send_Change();
    EXPECT_EQ(quint8(ProgramSession::current().stackEdit(1)->Data[66]), 20);
    // Unlike under the recorders above, the control does move here, because the stored value is
    // shown again.
    EXPECT_EQ(balance.xValue, 20);
    // NRPN 1090, which is 1024 + 66, is split into 8 x 128 + 66 and sent as 08 and 42 in hex; the
    // value 20 follows as 00 and 14. The same edit then sends a second number, 9 x 128 + 70 =
    // 1222, with the value 43.
    EXPECT_EQ(wire(), hex("B06308 B06242 B00600 B02614 B06309 B06246 B00600 B0262B"));
}
