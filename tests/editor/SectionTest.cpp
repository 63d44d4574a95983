#include "EditorFixture.h"
#include "common/BankEdits.h"

#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/Extra_FunctionsModule.h"
#include "model/ModelHooks.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "setup/Preferences.h"
#include "widgets/ui/PanelPictures.h"
#include <QVector>
#include <optional>

#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>

#include <functional>

namespace
{
CwkVirCont &panelControl(qint64 index)
{
    return *ProgramSession::current().ParV[size_t(index)];
}
} // namespace

TEST_F(PanelTest, AClickOnAControlsBorderHitsNothingAndOnePixelInsideHitsIt)
{
    layOut(false, 1.0f, 1900, 1236);
    Section_Class *s = voc->EdPA()->ParSection(2);
    const CwkVirCont &knob = panelControl(26);
    const qint64 l = qint64(knob.Left);
    struct Case {
        qint64 x, y, expected;
    } cases[] = {
        {l, knob.Top + 5, -1},     {l + 1, knob.Top + 5, 26},          {l + 5, knob.Top, -1},
        {l + 5, knob.Top + 1, 26}, {l + knob.Width, knob.Top + 5, -1}, {l + knob.Width - 1, knob.Top + 5, 26},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s->FindControl(c.x, c.y), c.expected) << c.x << "," << c.y;
    panelControl(26).Visible = false;
    EXPECT_EQ(s->FindControl(l + 5, knob.Top + 5), -1);
    panelControl(26).Visible = true;
}

TEST_F(PanelTest, EveryControlTheRepaintedRegionTouchesIsStamped)
{
    layOut(false, 0.5f, 1900, 626);
    Section_Class *s = voc->EdPA()->ParSection(5);
    const QRect a = PanelControls::rectOf(panelControl(22));
    const QRect b = PanelControls::rectOf(panelControl(23));
    // Two values changed between two paints: both rectangles are invalid.
    const QVector<qint64> both = s->controlsIn(QRegion(a) + QRegion(b));
    EXPECT_TRUE(both.contains(22) && both.contains(23));
    EXPECT_EQ(s->controlsIn(QRegion(a)), QVector<qint64>{22});

    // And the pixels show both new values after the one paint.
    const QImage before = s->grab().toImage();
    s->Par_SetValue(22, 170, false);
    s->Par_SetValue(23, 120, false);
    QApplication::processEvents();
    const QImage after = s->grab().toImage();
    EXPECT_NE(before.copy(a), after.copy(a));
    EXPECT_NE(before.copy(b), after.copy(b));
}

TEST_F(PanelTest, LoadingALayerSetsItsSectionsFromItsOwnEditBuffer)
{
    {
        BankEdits::ProgramEditBuffer b(1);
        b.setByte(7, 99);
        b.setByte(24, 3);
        b.setByte(97, 42);
    }
    layOut(false, 0.5f, 1900, 626);
    voc->EdPB()->ParSection(12)->InitializeMe(1);
    voc->EdPB()->ParSection(12)->ParamS_SetValueS();
    EXPECT_EQ(panelControl(5512).xValue, 99);
    EXPECT_EQ(panelControl(5513).xValue, 3);
    EXPECT_EQ(panelControl(609).xValue, 42);
    EXPECT_NE(panelControl(97).xValue, 42);
}

TEST_F(PanelTest, TheProgrammerShowsBankGroupAndOneLitProgramButton)
{
    layOut(false, 0.5f, 1900, 626);
    Section_Class *s = voc->EdPA()->ParSection(8);
    panelControl(2030).xValue = 1;
    s->setBankGroup(2, 13);
    EXPECT_EQ(panelControl(2022).xValue, 2);
    EXPECT_EQ(panelControl(2023).xValue, 1);
    for (qint64 i = 0; i < 8; ++i)
        EXPECT_EQ(panelControl(2030 + i).xValue, i == 5 ? 1 : 0) << i;
}

TEST_F(PanelTest, TheSectionMenuCopiesPastesAndResetsOnlyTheSectionsParameters)
{
    layOut(false, 0.5f, 1900, 626);
    Section_Class *s = voc->EdPA()->ParSection(3);
    int chosen = -1;
    int shown = 0;
    QStringList texts;
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                    std::optional<qint64>) -> std::optional<int> {
        ++shown;
        texts.clear();
        for (const auto &i : items)
            texts << i.text;
        if (chosen < 0)
            return std::nullopt;
        return chosen;
    };
    const VAV_Program &a = *ProgramSession::current().programEdit(0);
    // Paste before any copy does nothing.
    ProgramSession::current().Copy_OK_GRP.fill(false);
    chosen = 1;
    BankEdits::ProgramEditBuffer(0).setByte(29, 11);
    s->PopParMenu();
    EXPECT_EQ(texts, (QStringList{"Copy MODULATION", "Paste MODULATION", "-", "Reset MODULATION"}));
    EXPECT_EQ(a.byteAt(29), 11);

    chosen = 0; // Copy
    s->PopParMenu();
    {
        BankEdits::ProgramEditBuffer edit(0);
        edit.setByte(29, 77);
        edit.setByte(1, 5); // an oscillator byte, not of this section
    }
    loop->sent.clear();
    chosen = 1; // Paste
    s->PopParMenu();
    EXPECT_EQ(a.byteAt(29), 11);
    EXPECT_EQ(a.byteAt(1), 5);
    EXPECT_FALSE(loop->sent.isEmpty());

    // A right click on a knob opens the menu and does not move the knob.
    chosen = -1;
    const CwkVirCont &rate = panelControl(29);
    const qint64 value = rate.xValue;
    EXPECT_FALSE(s->Event_MouseDown(qint64(rate.Left) + 5, rate.Top + 30, true));
    EXPECT_EQ(rate.xValue, value);

    // Sections without a name or with panel functions have no menu.
    const int before = shown;
    for (const qint64 kind : {1, 7, 8, 14})
        voc->EdPA()->ParSection(kind)->PopParMenu();
    EXPECT_EQ(shown, before);
}

TEST_F(PanelTest, InAStackModeEnteringASectionOfTheOtherLayerSelectsItOnce)
{
    layOut(false, 0.5f, 1900, 626);
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(1, false);
    ASSERT_TRUE(VAV_Mode_Module::is_LOWER());
    loop->sent.clear();
    voc->EdPB()->ParSection(3)->Event_MouseEnter();
    EXPECT_TRUE(VAV_Mode_Module::is_UPPER());
    const qsizetype sent = loop->sent.size();
    voc->EdPB()->ParSection(4)->Event_MouseEnter();
    EXPECT_EQ(loop->sent.size(), sent);
    // With the Search window open nothing follows the pointer.
    Section_Class::searchWindowOpen() = [] { return true; };
    voc->EdPA()->ParSection(3)->Event_MouseEnter();
    EXPECT_TRUE(VAV_Mode_Module::is_UPPER());
    Section_Class::searchWindowOpen() = nullptr;
}

TEST_F(PanelTest, APressedSwitchIsRedrawnAtOnce)
{
    layOut(false, 1.0f, 1900, 1236);
    Section_Class *s = voc->EdPA()->ParSection(5);
    const CwkVirCont &noise = panelControl(21);
    const QRect r = PanelControls::rectOf(noise);
    QApplication::processEvents();
    const QImage up = s->grab().toImage().copy(r);
    ASSERT_TRUE(s->Event_MouseDown(r.x() + 20, r.y() + 20, false));
    QApplication::processEvents();
    EXPECT_NE(s->grab().toImage().copy(r), up);
    s->Event_MouseUp(r.x() + 20, r.y() + 20);
}

// The controls copy their background from the section's own picture, not
// from a copy of it, and a re-layout at the same size paints into the
// picture the section has: what is shown stays the same.
TEST_F(PanelTest, ASectionsPictureIsSharedWithItsControlsAndKeptOverARelayout)
{
    layOut(false, 1.0f, 1900, 1236);
    Section_Class *s = voc->EdPA()->ParSection(5);
    ASSERT_TRUE(s->isVisible);
    s->Scale_Sector();
    const uchar *const bits = s->BackG.constBits();
    EXPECT_EQ(PanelPictures::current().GrpBUFF[5].constBits(), bits);
    const QImage shown = s->grab().toImage();
    s->Scale_Sector();
    EXPECT_EQ(s->BackG.constBits(), bits);
    EXPECT_EQ(PanelPictures::current().GrpBUFF[5].constBits(), bits);
    EXPECT_EQ(s->grab().toImage(), shown);
    // At another zoom the picture takes the new size, and the buffer is the
    // picture of the layer panel whose section was laid out last.
    layOut(false, 0.5f, 1900, 1236);
    EXPECT_EQ(s->BackG.size(), s->size());
    const uchar *const shared = PanelPictures::current().GrpBUFF[5].constBits();
    EXPECT_TRUE(shared == s->BackG.constBits() || shared == voc->EdPB()->ParSection(5)->BackG.constBits());
}

// A re-layout keeps the face it has only while nothing it shows changed:
// after each change below the face equals one drawn afresh.
TEST_F(PanelTest, AReLayoutKeepsTheFaceOnlyWhileNothingItShowsChanged)
{
    struct Case {
        const char *what;
        std::function<void()> change;
    };
    const QString label = panelControl(26).Label;
    const Case cases[] = {
        {"nothing", [] {}},
        {"the zoom", [this] { layOut(false, 0.75f, 1900, 1236); }},
        {"the arrangement", [this] { layOut(true, 0.75f, 1900, 1236); }},
        {"a caption", [] { panelControl(26).Label = QStringLiteral("DRIFT"); }},
        {"the caption back", [&label] { panelControl(26).Label = label; }},
    };
    layOut(false, 1.0f, 1900, 1236);
    Section_Class *s = voc->EdPA()->ParSection(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        s->Scale_Sector();
        const QImage kept = s->BackG.copy();
        s->setSize();
        s->Paint_Me();
        EXPECT_EQ(kept, s->BackG);
    }
}

// Values changed one after the other, each repainted alone by the event loop
// into the window: the window then shows what a full paint of the same values
// draws, with the pictures copied pixel for pixel at zoom 1.0 and filtered at
// 0.5.
TEST_F(PanelTest, ValueChangesRepaintTheSamePixelsAFullPaintDraws)
{
    window->resize(1900, 1236);
    window->show();
    for (const float zoom : {1.0f, 0.5f}) {
        layOut(false, zoom, 1900, 1236);
        QApplication::processEvents();
        Section_Class *s = voc->EdPA()->ParSection(5);
        ASSERT_TRUE(s->isVisible);
        const QRect area(s->mapTo(window.get(), QPoint(0, 0)), s->size());
        auto shown = [&] {
            return window->screen()
                ->grabWindow(window->winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32)
                .copy(area);
        };
        const QImage before = shown();
        qint64 changed = 0;
        for (const qint64 index : std::as_const(s->CntNo)) {
            CwkVirCont &c = panelControl(index);
            if (!c.Visible || c.Max <= c.Min)
                continue;
            // The model sets the control and announces it; the panel paints it.
            ParamAccess::show(index, c.xValue == c.Max ? c.Min : c.Max);
            QApplication::processEvents();
            ++changed;
        }
        ASSERT_GT(changed, 2);
        const QImage after = shown();
        EXPECT_NE(after, before) << zoom;
        const QImage full = window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(area);
        EXPECT_EQ(after, full) << zoom;
    }
}

// Both layers' MASTER VOL knobs show the instrument's one master volume:
// turning either one, or the instrument sending controller 7, moves both,
// and each panel's picture of its knob changes.
TEST_F(PanelTest, TheMasterVolumeOfEitherLayerMovesBothPanelsKnobs)
{
    layOut(false, 1.0f, 1900, 1236);
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(1, false);
    voc->Change_ViewMode(false, 1.0f, false);
    Section_Class *a = voc->EdPA()->ParSection(1);
    Section_Class *b = voc->EdPB()->ParSection(1);
    ASSERT_TRUE(a->isVisible && b->isVisible);
    panelControl(2000).xValue = 64;
    panelControl(2512).xValue = 64;
    const QRect ra = PanelControls::rectOf(panelControl(2000));
    const QRect rb = PanelControls::rectOf(panelControl(2512));
    QApplication::processEvents();
    const QImage shownA = a->grab().toImage().copy(ra);
    const QImage shownB = b->grab().toImage().copy(rb);

    // Five wheel notches on layer B's knob, one step each.
    Preferences::current().Pref_Control[0] = 1;
    loop->sent.clear();
    b->Event_MouseMove(rb.center().x(), rb.center().y());
    for (int i = 0; i < 5; ++i)
        b->Event_MouseWheel(-120);
    const qint64 turned = panelControl(2000).xValue;
    ASSERT_NE(turned, 64);
    EXPECT_EQ(panelControl(2512).xValue, turned);
    EXPECT_TRUE(wire().endsWith(hex("B0 07").append(char(turned)))) << wire().toHex(' ').toStdString();
    QApplication::processEvents();
    EXPECT_NE(a->grab().toImage().copy(ra), shownA);
    EXPECT_NE(b->grab().toImage().copy(rb), shownB);

    // The instrument's own volume comes back on both knobs and is not sent back.
    loop->sent.clear();
    loop->inject(MidiInputRole::In, hex("B0 07 21"));
    MIDI_Module::runTimer(MIDITimer::CCMIDI);
    EXPECT_EQ(panelControl(2000).xValue, 0x21);
    EXPECT_EQ(panelControl(2512).xValue, 0x21);
    EXPECT_TRUE(loop->sent.isEmpty());
}
