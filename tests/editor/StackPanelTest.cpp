// The stack parameter panel in the editor area: its sections' hit-testing,
// loading and painting, the container's arrangement, and the panel in the
// running editor's stack modes, drawn to pictures to look at.

#include "EditorFixture.h"
#include "common/BankEdits.h"
#include "editor/ui/EditViews.h"

#include "common/TestOutput.h"
#include "editor/ui/Section_STK_Class.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/StackWiring.h"
#include "model/ModelEvents.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Module.h"
#include "model/newStackModule.h"
#include "stacks/StackHooks.h"
#include "sysex/Rec_Midi_Module.h"
#include "widgets/ui/PanelPictures.h"

#include <QLabel>

namespace
{

Cwk_STK_Cont &stackControl(qint64 index)
{
    return *ProgramSession::current().ParK[size_t(index)];
}

const STK_Program &stackEdit()
{
    return *ProgramSession::current().stackEdit(int(newStackModule::getSM()));
}

// A copy of the current mode's stack edit buffer that goes back in when it goes.
struct EditedStack : BankEdits::StackEditBuffer {
    EditedStack() : BankEdits::StackEditBuffer(int(newStackModule::getSM())) {}
};

} // namespace

class StackPanelTest : public PanelTest
{
  protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        PanelPictures::current().PanelRatio = 1;
    }

    // The editor in a stack mode at a zoom, laid out like a menu step.
    StackCont *stackMode(qint64 mode, float zoom, int w = 1900, int h = 700)
    {
        VAV_Mode_Module::Change_Edit_SD(mode, false);
        layOut(true, zoom, w, h);
        return voc->StackC();
    }

    Section_STK_Class *section(qint64 k) { return voc->StackC()->StackSection(k); }
};

TEST_F(StackPanelTest, StackModeShowsThePanelWithTheStackRecordsValues)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    {
        EditedStack edit;
        edit.setByte(66, 40);
        edit.setByte(99, 200);
        edit.setByte(38, 90);
    }
    StackCont *p = stackMode(1, 0.5f);
    EXPECT_TRUE(p->isVisibleTo(voc));
    EXPECT_FALSE(voc->EdPA()->isVisibleTo(voc));
    for (qint64 k = 20; k <= 24; ++k)
        EXPECT_TRUE(section(k)->isVisible) << k;
    EXPECT_EQ(stackControl(66).xValue, 40);
    EXPECT_EQ(stackControl(38).xValue, 90);
    // A byte above the control's range shows as its top.
    EXPECT_EQ(stackControl(99).xValue, 127);
    EXPECT_EQ(stackControl(99).xCaption, QStringLiteral("127"));
    EXPECT_EQ(stackControl(2010).xValue, 1);
    // Back in normal mode the program panels return.
    VAV_Mode_Module::Change_Edit_SD(0, false);
    layOut(true, 0.5f, 1900, 700);
    EXPECT_FALSE(p->isVisibleTo(voc));
}

TEST_F(StackPanelTest, ChangedStackParameterMovesItsControlOnItsSection)
{
    stackMode(2, 1.0f);
    ModelEvents &events = ModelEvents::instance();
    emit events.stackParameterChanged(26, 0);
    Stack_Module::receive_stack_param(1167, 99);
    EXPECT_EQ(stackControl(26).xValue, 99);
    EXPECT_EQ(stackControl(26).xCaption, QStringLiteral("99"));
    EXPECT_EQ(stackControl(26).KnobIndex, 77);
    // A byte with only a holder is taken without a section to draw it.
    Stack_Module::receive_stack_param(1189, 3);
    EXPECT_EQ(stackControl(51).xValue, 3);
}

TEST_F(StackPanelTest, HitTestingIsStrictOnEdgesAndSkipsHiddenControls)
{
    stackMode(1, 1.0f);
    Section_STK_Class *s = section(20);
    const Cwk_STK_Cont &balance = stackControl(66);
    const qint64 l = qint64(balance.Left);
    const qint64 t = balance.Top;
    EXPECT_EQ(s->FindControl(l + 5, t + 5), 66);
    EXPECT_EQ(s->FindControl(l, t + 5), -1);
    EXPECT_EQ(s->FindControl(l + 5, t), -1);
    EXPECT_EQ(s->FindControl(l + balance.Width, t + 5), -1);
    EXPECT_EQ(s->FindControl(l + 5, t + balance.Height), -1);
    stackControl(66).Visible = false;
    EXPECT_EQ(s->FindControl(l + 5, t + 5), -1);
    EXPECT_FALSE(s->Event_MouseDown(l + 5, t + 5, false));
    stackControl(66).Visible = true;
    // A press on the background leaves the last pressed control.
    EXPECT_TRUE(s->Event_MouseDown(l + 5, t + 5, false));
    s->Event_MouseUp(l + 5, t + 5);
    EXPECT_FALSE(s->Event_MouseDown(2, 2, false));
    EXPECT_EQ(s->CurControl, 66);
    // A contextual click does nothing.
    EXPECT_FALSE(s->Event_MouseDown(l + 5, t + 5, true));
    // The wheel goes where the pointer last moved: nowhere yet.
    EXPECT_FALSE(s->Event_MouseWheel(120));
}

TEST_F(StackPanelTest, GesturesOnTheSectionEditTheStackAndReachTheWire)
{
    stackMode(1, 1.0f);
    loop->sent.clear();
    Section_STK_Class *s = section(24);
    const Cwk_STK_Cont &on = stackControl(44);
    const qint64 before = on.xValue;
    const qint64 x = qint64(on.Left) + 10;
    EXPECT_TRUE(s->Event_MouseDown(x, on.Top + 10, false));
    s->Event_MouseUp(x, on.Top + 10);
    EXPECT_EQ(on.xValue, before == 0 ? 1 : 0);
    EXPECT_EQ(quint8(stackEdit().Data[44]), on.xValue);
    EXPECT_EQ(wire(), hex("B06308 B0622C B00600") + QByteArray::fromHex(on.xValue ? "B02601" : "B02600"));
    // A wheel step where the pointer is.
    loop->sent.clear();
    const Cwk_STK_Cont &rate = stackControl(38);
    s->Event_MouseMove(qint64(rate.Left) + 20, rate.Top + 20);
    const qint64 r = rate.xValue;
    CwkVirCont::hooks().Pref_Control = [](int) -> qint64 { return 1; };
    EXPECT_FALSE(s->Event_MouseWheel(120));
    EXPECT_EQ(rate.xValue, qMin<qint64>(127, r + 1));
}

TEST_F(StackPanelTest, LoadingAndTheProgrammerReadout)
{
    stackMode(1, 1.0f);
    Section_STK_Class *prog = section(22);
    stackControl(2022).xValue = 3;
    stackControl(2023).xValue = 7;
    prog->ParamS_SetValueS();
    EXPECT_EQ(stackControl(2022).xValue, 3);
    EXPECT_EQ(stackControl(2023).xValue, 7);
    struct Case {
        qint64 program, group, lit;
    } cases[] = {{0, 0, 0}, {127, 15, 7}, {9, 1, 1}};
    for (const Case &c : cases) {
        prog->setBankGroup(0, c.program);
        EXPECT_EQ(stackControl(2023).xValue, c.group) << c.program;
        EXPECT_EQ(stackControl(2022).xValue, 0);
        for (qint64 i = 0; i < 8; ++i)
            EXPECT_EQ(stackControl(2030 + i).xValue, i == c.lit ? 1 : 0) << c.program << " " << i;
    }
    EXPECT_EQ(stackControl(2023).switchLabelText(), QStringLiteral("2"));
}

TEST_F(StackPanelTest, PaintRestoresEveryControlOfTheRepaintedRegion)
{
    stackMode(1, 1.0f);
    Section_STK_Class *s = section(23);
    auto draw = [s](const QRegion &region, QImage &img) {
        QPainter p(&img);
        // The region is drawn with its top-left corner at the offset given.
        s->render(&p, region.boundingRect().topLeft(), region);
    };
    QImage shown(s->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::black);
    draw(QRegion(s->rect()), shown);
    // Two values change before the next paint, which gets both areas.
    s->Par_SetValue(26, 100, false);
    s->Par_SetValue(25, stackControl(25).xValue ? 0 : 1, false);
    const QRegion dirty =
        QRegion(PanelControls::rectOf(stackControl(26))) + QRegion(PanelControls::rectOf(stackControl(25)));
    EXPECT_EQ(s->controlsIn(dirty).size(), 2);
    draw(dirty, shown);
    QImage fresh(s->size(), QImage::Format_ARGB32_Premultiplied);
    fresh.fill(Qt::black);
    draw(QRegion(s->rect()), fresh);
    QRect diff;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (fresh.pixel(x, y) != shown.pixel(x, y))
                diff |= QRect(x, y, 1, 1);
    EXPECT_TRUE(diff.isNull()) << diff.x() << "," << diff.y() << " " << diff.width() << "x" << diff.height();
}

TEST_F(StackPanelTest, ContainerArrangesOnNewBoundsOrZoomOnly)
{
    StackCont *p = stackMode(1, 1.0f);
    int arranged = 0;
    p->arranged = [&arranged] { ++arranged; };
    p->setSTKBounds(302, 0, 1500, 600);
    p->setSTKBounds(302, 0, 1500, 600);
    EXPECT_EQ(arranged, 1);
    PanelLayout::current().ScaleED = 0.75f;
    p->setSTKBounds(302, 0, 1500, 600);
    EXPECT_EQ(arranged, 2);
    EXPECT_EQ(p->mScale, 0.75f);
    PanelLayout::current().ScaleED = 1.0f;
    p->ArrangeSTK_Edit(20);
    EXPECT_EQ(section(20)->x(), 32);
    // The arpeggiator lies beyond a 1500-pixel panel; the LFO 2 section starts inside it.
    EXPECT_FALSE(section(23)->isVisible);
    EXPECT_TRUE(section(24)->isVisible);
    // Scrolled to the LFO 2 section, the stack section lies left of the panel.
    p->ArrangeSTK_Edit(24);
    EXPECT_EQ(section(24)->x(), 32);
    EXPECT_LT(section(20)->x(), 0);
    EXPECT_TRUE(section(20)->isVisible);
    // The display follows the programmer section.
    EXPECT_EQ(p->OLED()->x(), section(22)->x() + 288);
    EXPECT_EQ(p->OLED()->y(), section(22)->y() + 40);
}

TEST_F(StackPanelTest, ModeSwitchOnThePanelAndProgramCaptions)
{
    StackCont *p = stackMode(1, 1.0f);
    VAV_Mode_Module::Change_Edit_SD(2, false);
    EXPECT_EQ(stackControl(2010).xValue, 2);

    // A stack from the instrument names its layer programs above the panel,
    // also when they came in the same message (a plus stack).
    QByteArray stack = stackEdit().Data;
    stack[1] = 3;
    stack[64] = 12;
    stack[65] = 5;
    stack[96] = 13;
    stack[97] = 6;
    VAV_Program lower, upper;
    lower.Data = ProgramSession::current().programEdit(0)->Data;
    upper.Data = lower.Data;
    lower.SetNameA(QStringLiteral("Plus Lower"));
    upper.SetNameA(QStringLiteral("Plus Upper"));
    Rec_Midi_Module::MIDIExclRec(SysexMessage::stackPlusEditDump(stack, lower.Data, upper.Data));
    EXPECT_EQ(p->lowerCap()->text().simplified(),
              (QStringLiteral("LOWER: ") + Declaration_Module::FormatBankProg(12, 5) +
               QStringLiteral(" Plus Lower"))
                  .simplified());
    EXPECT_EQ(p->upperCap()->text().simplified(),
              (QStringLiteral("UPPER: ") + Declaration_Module::FormatBankProg(13, 6) +
               QStringLiteral(" Plus Upper"))
                  .simplified());
    EXPECT_EQ(ProgramSession::current().programEdit(1)->trimName(), QStringLiteral("Plus Upper"));

    // A stored stack chosen names the stored programs it refers to.
    BankEdits::changeProgram(2, 9, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Stored Lower")); });
    BankEdits::changeStack(false, 1, 4, [&](STK_Program &r) { r.Data[64] = 2; });
    BankEdits::changeStack(false, 1, 4, [&](STK_Program &r) { r.Data[65] = 9; });
    MIDI_Module::Select_StackBankProgram(1, 4, false, false);
    EXPECT_EQ(p->lowerCap()->text().simplified(),
              (QStringLiteral("LOWER: ") + Declaration_Module::FormatBankProg(2, 9) +
               QStringLiteral(" Stored Lower"))
                  .simplified());
}

// The stack panel drawn at both zooms and pixel ratios, with a stack that
// lights lamps and turns knobs, to look at.
TEST_F(StackPanelTest, StackPanelRendersAtBothZoomsAndRatios)
{
    struct Case {
        float zoom;
        qreal ratio;
        qint64 position;
    } cases[] = {{0.5f, 1, 0}, {0.5f, 2, 0}, {1.0f, 1, 0}, {1.0f, 2, 0}, {1.0f, 1, 3}};
    VAV_Mode_Module::Change_Edit_SD(1, false);
    const qint64 values[][2] = {{66, 32}, {69, 40}, {101, 24}, {70, 50}, {99, 60}, {52, 1},   {53, 2},
                                {48, 2},  {37, 1},  {23, 0},   {25, 1},  {27, 1},  {29, 0},   {30, 2},
                                {26, 90}, {31, 3},  {32, 60},  {38, 70}, {44, 1},  {42, 100}, {46, 1}};
    {
        EditedStack edit;
        for (const auto &v : values)
            edit.setByte(v[0], v[1]);
        edit.SetNameA(QStringLiteral("Glass Split"));
    }
    for (const Case &c : cases) {
        PanelPictures::current().PanelRatio = c.ratio;
        const int h = int(620 * c.zoom) + int(VoicesCont::StripHeight);
        layOut(true, c.zoom, 1900, h);
        EditViews::current().mHorScr = -1;
        voc->set_EDIT_LEFT(c.position);
        StackWiring::refreshStack(*voc->StackC());
        emit ModelEvents::instance().stackLayerCaptionChanged(0, QStringLiteral("LOWER: A-001   Warm Pad"));
        emit ModelEvents::instance().stackLayerCaptionChanged(1,
                                                              QStringLiteral("UPPER: B-017   Bright Lead"));
        QApplication::processEvents();
        const QImage img = render(c.ratio);
        int controls = 0;
        for (qint64 k = VAV_Module::FirstStackSection; k <= VAV_Module::LastStackSection; ++k) {
            Section_STK_Class *s = voc->StackC()->StackSection(k);
            if (!s->isVisible || !s->isVisibleTo(voc))
                continue;
            QVector<const CwkVirCont *> own;
            for (const qint64 index : std::as_const(s->CntNo))
                if (const CwkVirCont *control = Stack_Module::at(index))
                    own << control;
            controls += checkSection(img, c.ratio, *s, own, c.zoom);
        }
        EXPECT_GT(controls, 10);
        const QString name = QStringLiteral("stack-panel-%1-%2x-pos%3.png")
                                 .arg(int(c.zoom * 100))
                                 .arg(int(c.ratio))
                                 .arg(c.position);
        ASSERT_TRUE(img.save(testOutputPath(name)));
    }
}
