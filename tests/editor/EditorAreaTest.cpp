#include "EditorFixture.h"
#include "editor/ui/EditViews.h"

#include "banks/ui/P_BANK.h"
#include "common/FreshProgramSession.h"
#include "editor/ui/StackCont.h"
#include "model/ModuleNew.h"
#include "model/Zov_2_Module.h"
#include "model/newUpdateModule.h"

#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LscrollClass.h"

TEST_F(PanelTest, LayerPanelsFillTheAreaByModeViewAndScroll)
{
    // Horizontal, zoom 1.0, split with the upper layer, container 1000 x 800.
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(2, false);
    layOut(true, 1.0f, 1000, 800);
    EXPECT_EQ(boundsOf(voc->EdPA()), QRect(0, 0, 1000, 620));
    EXPECT_EQ(boundsOf(voc->EdPB()), QRect(0, 620, 1000, 164));
    EXPECT_TRUE(voc->set_ScrollVertic());
    // 456 pixels more than fits: the last partial step of 20 counts.
    EXPECT_EQ(woodR->LS()->Max, 23);
    voc->set_EDIT_TOP(22);
    EXPECT_EQ(boundsOf(voc->EdPA()), QRect(0, -440, 1000, 620));
    EXPECT_EQ(boundsOf(voc->EdPB()), QRect(0, 180, 1000, 604));
    // View B puts layer B on top; twice returns to view A.
    voc->setBounds(0, 0, 1000, 800);
    voc->ToggleView();
    EXPECT_EQ(boundsOf(voc->EdPB()), QRect(0, 0, 1000, 620));
    EXPECT_EQ(boundsOf(voc->EdPA()), QRect(0, 620, 1000, 164));
    EXPECT_EQ(voc->ScrollC()->TOGGLE_AB()->Caption, QStringLiteral("VIEW A"));
    voc->ToggleView();
    EXPECT_FALSE(EditViews::current().ViewToggled);
    EXPECT_EQ(voc->ScrollC()->TOGGLE_AB()->Caption, QStringLiteral("VIEW B"));
    // Too little room below: the second panel is parked out of sight.
    voc->Change_ViewMode(true, 0.5f, false);
    voc->setBounds(0, 0, 1000, 320);
    EXPECT_EQ(voc->EdPA()->height(), 304);
    EXPECT_EQ(voc->Edit_Height_B(), 10);
    EXPECT_EQ(voc->EdPB()->y(), -4000);
}

// The view button names the view a click brings: "VIEW B" from the start,
// so the first click changes view and caption together; setting the edit
// mode returns to view A and to that caption.
TEST_F(PanelTest, TheViewButtonNamesTheOtherViewAndSettingTheModeReturnsToViewA)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(1, false);
    layOut(true, 1.0f, 1000, 800);
    CwkBut *button = voc->ScrollC()->TOGGLE_AB();
    EXPECT_FALSE(EditViews::current().ViewToggled);
    EXPECT_EQ(button->Caption, QStringLiteral("VIEW B"));
    voc->ToggleView();
    EXPECT_EQ(button->Caption, QStringLiteral("VIEW A"));
    ASSERT_EQ(voc->EdPB()->y(), 0);

    // Another mode, and the same mode again, each come back to view A.
    for (const qint64 mode : {2, 2}) {
        voc->ToggleView();
        if (!EditViews::current().ViewToggled)
            voc->ToggleView();
        VAV_Mode_Module::Change_Edit_SD(mode, false);
        VAV_Mode_Module::Change_Edit_LU(1, false);
        voc->setBounds(0, 0, 1000, 800);
        EXPECT_FALSE(EditViews::current().ViewToggled) << mode;
        EXPECT_EQ(button->Caption, QStringLiteral("VIEW B")) << mode;
        EXPECT_EQ(voc->EdPA()->y(), 0) << mode;
        EXPECT_GT(voc->EdPB()->y(), 0) << mode;
    }
    // Choosing the other layer alone keeps the view the user chose.
    voc->ToggleView();
    VAV_Mode_Module::Change_Edit_LU(2, false);
    EXPECT_TRUE(EditViews::current().ViewToggled);
    EXPECT_EQ(button->Caption, QStringLiteral("VIEW A"));
}

TEST_F(PanelTest, NormalModeShowsLayerAAloneAndScrollsInSteps)
{
    layOut(false, 0.5f, 900, 500);
    EXPECT_EQ(boundsOf(voc->EdPA()), QRect(0, 0, 900, 484));
    EXPECT_FALSE(voc->EdPB()->isVisibleTo(voc));
    EXPECT_TRUE(voc->set_ScrollVertic());
    EXPECT_EQ(woodR->LS()->Max, 7);
    voc->set_EDIT_TOP(6);
    EXPECT_EQ(boundsOf(voc->EdPA()), QRect(0, -120, 900, 604));
    // A container narrower than 10 still gives the panel 10.
    voc->setBounds(0, 0, 4, 500);
    EXPECT_EQ(voc->EdPA()->width(), 10);
}

TEST_F(PanelTest, TheStackItselfShowsTheStackPanelAndItsList)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    ASSERT_TRUE(VAV_Mode_Module::is_STACK());
    layOut(true, 0.75f, 1000, 600);
    EXPECT_EQ(boundsOf(voc->SBL()), QRect(0, 0, 302, 580));
    EXPECT_EQ(boundsOf(voc->StackC()), QRect(302, 0, 1000, 465));
    EXPECT_FALSE(voc->EdPA()->isVisibleTo(voc));
    EXPECT_FALSE(voc->EdPB()->isVisibleTo(voc));
    EXPECT_FALSE(voc->set_ScrollVertic());
}

TEST_F(PanelTest, ScrollPositionsChooseTheFirstSection)
{
    struct Case {
        bool horizontal;
        qint64 position, first;
    } cases[] = {
        {true, 4, 8}, {false, 4, 8}, {false, 7, 7}, {true, 7, 11}, {true, 12, 10}, {false, 0, 1},
    };
    for (const Case &c : cases) {
        layOut(c.horizontal, 0.5f, 1500, 700);
        voc->set_EDIT_LEFT(c.position);
        EXPECT_EQ(EditViews::current().DispIndexL, c.first) << c.position;
        EXPECT_EQ(voc->ScrollC()->HorEScr()->mValue, c.position);
    }
    // The same position twice acts once.
    layOut(true, 0.5f, 1500, 700);
    voc->set_EDIT_LEFT(6);
    voc->EdPA()->ArrangeEdit(2);
    voc->set_EDIT_LEFT(6);
    EXPECT_EQ(EditViews::current().DispIndexL, 2);
    // After a zoom or layout change the same position acts again.
    voc->Change_ViewMode(true, 0.6f, false);
    voc->set_EDIT_LEFT(6);
    EXPECT_EQ(EditViews::current().DispIndexL, 9);
    voc->Change_ViewMode(false, 0.6f, false);
    voc->set_EDIT_LEFT(4);
    voc->Change_ViewMode(true, 0.6f, false);
    voc->set_EDIT_LEFT(4);
    EXPECT_EQ(EditViews::current().DispIndexL, 8);
    // In the stack view a position names a stack section.
    VAV_Mode_Module::Change_Edit_SD(1, false);
    voc->setBounds(0, 0, 1500, 700);
    voc->set_EDIT_LEFT(2);
    EXPECT_EQ(EditViews::current().DispIndexL, 24);
    EXPECT_EQ(voc->ScrollC()->HorEScr()->mValue, 2);
}

TEST_F(PanelTest, ZoomFromTheBarIsPlacedLaterAndFromTheMenuAtOnce)
{
    layOut(true, 0.5f, 1500, 700);
    const QRect before = voc->EdPA()->ParSection(2)->geometry();
    voc->ScrollC()->HorScale_Changed(3);
    EXPECT_FLOAT_EQ(PanelLayout::current().ScaleED, 0.53f);
    EXPECT_EQ(voc->ScrollC()->HorScale()->mValue, 3);
    EXPECT_TRUE(voc->TimerSc()->isActive());
    voc->TimerSc_Action();
    EXPECT_NE(voc->EdPA()->ParSection(2)->geometry(), before);
    voc->Change_ViewMode(true, 0.75f, false);
    EXPECT_EQ(voc->ScrollC()->HorScale()->mValue, 25);
    EXPECT_EQ(voc->EdPA()->ParSection(2)->width(), int(296 * 0.75f));
    // The layout button switches and names the other layout.
    voc->ScrollC()->TOGGLE_HV_Changed();
    EXPECT_FALSE(PanelLayout::current().is_HOR);
    EXPECT_EQ(voc->ScrollC()->TOGGLE_HV()->Caption, QStringLiteral("HORIZONTAL"));
}

TEST_F(PanelTest, ViewsSwitchOneAtATime)
{
    int entered = 0;
    int left = 0;
    int warnings = 0;
    auto *generator = new QWidget(window.get());
    EditViewModule::registerView(
        EditViewModule::GeneratorView, generator, [&] { ++entered; }, [&] { ++left; });
    EditViewModule::registerView(EditViewModule::GlobalView, new QWidget(window.get()));
    EditViewModule::hooks().globalWarning = [&] { ++warnings; };
    EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    EXPECT_EQ(EditViews::current().Display_Type, EditViewModule::EditorView);
    EXPECT_EQ(left, 1); // the first switch hides every other view
    EditViewModule::OrganizeEdit(EditViewModule::GeneratorView);
    EXPECT_TRUE(generator->isVisibleTo(window.get()));
    EXPECT_FALSE(voc->isVisibleTo(window.get()));
    EditViewModule::OrganizeEdit(EditViewModule::GeneratorView);
    EXPECT_EQ(entered, 1);
    EditViewModule::OrganizeEdit(EditViewModule::GlobalView);
    EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    // The reminder opens once the switch has returned.
    EXPECT_EQ(warnings, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(generator->y(), -10100);
    // The stack itself refuses the bank, morpher and generator views.
    VAV_Mode_Module::Change_Edit_SD(2, false);
    for (const qint64 v :
         {EditViewModule::BankView, EditViewModule::MorpherView, EditViewModule::GeneratorView}) {
        EditViewModule::OrganizeEdit(v);
        EXPECT_EQ(EditViews::current().Display_Type, EditViewModule::EditorView) << v;
    }
    // A number that names no view hides them all.
    EditViewModule::OrganizeEdit(5);
    EXPECT_EQ(EditViews::current().Display_Type, 5);
    EXPECT_FALSE(voc->isVisibleTo(window.get()));
    EXPECT_EQ(EditViewModule::viewName(EditViewModule::GlobalView), QStringLiteral("GLOBAL SETTINGS"));
}

// Drawn buttons and lists pass the command codes 1000 to 1020: the editor
// area brings that section arrangement to its left edge; an undo record names
// a program parameter by its control's caption.
TEST_F(PanelTest, CommandCodesArrangeTheAreaAndParametersAreNamedByTheirControls)
{
    layOut(true, 0.5f, 1500, 700);
    struct Case {
        qint64 code, first;
    } cases[] = {{1006, 6}, {1000, 1}, {1012, 12}, {999, 12}, {1021, 12}};
    for (const Case &c : cases) {
        ModuleNew::SendCommandMessage(0, c.code, 0, 0);
        EXPECT_EQ(EditViews::current().DispIndexL, c.first) << c.code;
    }
    // In the stack view the arrangement names a stack section.
    VAV_Mode_Module::Change_Edit_SD(1, false);
    voc->setBounds(0, 0, 1500, 700);
    ModuleNew::SendCommandMessage(0, 1020, 0, 0);
    EXPECT_EQ(EditViews::current().DispIndexL, 20);

    const auto &knob = ProgramSession::current().ParV[40];
    ASSERT_TRUE(knob);
    EXPECT_EQ(UndoClass::captionOf(40), knob->getCaption());
    EXPECT_FALSE(knob->getCaption().isEmpty());
    EXPECT_TRUE(UndoClass::captionOf(-1).isEmpty());
    EXPECT_TRUE(UndoClass::captionOf(Zov_2_Module::ParVLast + 1).isEmpty());
}

// An editor area cleans up (the bank managers close) when the mode differs
// from the one it was laid out for. What an area saw is gone with it: after
// the one reset a new area cleans up on the same switch again, and an area
// that went hears nothing.
TEST_F(PanelTest, AModeSwitchCleansUpInEveryAreaAfterTheResetAndAGoneAreaIsNeverTouched)
{
    int hidden = 0;
    auto managerOpen = [this, &hidden] {
        EditViewModule::hooks().hideProgramManager = [&hidden] { ++hidden; };
        P_BANK::instance(libraries);
    };
    // The second round runs on a fresh program session, as after a restart.
    std::optional<FreshProgramSession> secondRound;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            TearDown();
            secondRound.emplace();
            SetUp();
        }
        hidden = 0;
        managerOpen();
        VAV_Mode_Module::Change_Edit_SD(1, false);
        EXPECT_EQ(hidden, 1) << "round " << round;
        // The same mode again cleans nothing.
        VAV_Mode_Module::Change_Edit_SD(1, false);
        EXPECT_EQ(hidden, 1) << "round " << round;
    }
    // Without an area nothing listens any more.
    window.reset();
    VAV_Mode_Module::Change_Edit_SD(2, false);
    EXPECT_EQ(hidden, 1);
    // The parts the views were laid out in went with their window: laying
    // the views out again touches none of them.
    EXPECT_FALSE(EditViewModule::host().VOC);
    EXPECT_FALSE(EditViewModule::host().window);
    EditViewModule::ResizeAll();
    EditViewModule::OrganizeEdit(EditViewModule::GlobalView);
    EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    EXPECT_EQ(EditViewModule::Wood_Height(), 0);
}
