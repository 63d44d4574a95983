#include "editor/ui/EditorWiring.h"

#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/OLEDClass.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/StackWiring.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "library/ui/renwin.h"
#include "model/CwkVirCont.h"
#include "model/Declaration_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModuleNew.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "model/newUpdateModule.h"
#include "setup/ui/GlbWarning.h"
#include "setup/ui/Glob_Con.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"

namespace EditorWiring
{

namespace
{

VoicesCont *voc()
{
    return EditViewModule::host().VOC;
}

EditACon *panel(int layer)
{
    VoicesCont *v = voc();
    if (!v)
        return nullptr;
    return layer != 0 ? v->EdPB() : v->EdPA();
}

Section_Class *section(int layer, qint64 kind)
{
    EditACon *p = panel(layer);
    return p ? p->ParSection(kind) : nullptr;
}

// The layer a table index belongs to; the mode and layer switches belong to both (-1).
int layerOf(qint64 index)
{
    if (index == 2010 || index == 2012)
        return -1;
    if ((index >= 512 && index < 1024) || (index >= 2512 && index < 3024) || (index >= 5512 && index < 6000))
        return 1;
    return 0;
}

void setControl(int layer, qint64 index, qint64 value)
{
    const CwkVirCont *c =
        index >= 0 && index <= Zov_2_Module::ParVLast ? Zov_2_Module::ParV[size_t(index)].get() : nullptr;
    if (!c || c->Section < 1 || c->Section > 14)
        return;
    Section_Class *s = section(layer, c->Section);
    if (s)
        s->Par_SetValue(index, value, false);
}

} // namespace

void showParameter(qint64 index, qint64 value)
{
    const int layer = layerOf(index);
    if (layer < 0) {
        for (int l = 0; l < 2; ++l)
            if (Section_Class *s = section(l, 7))
                s->ParamS_Other(index);
        return;
    }
    setControl(layer, index, value);
    const qint64 offset = index - (layer != 0 ? 512 : 0);
    if (offset == 7 || offset == 24)
        setControl(layer, (offset == 7 ? 5000 : 5001) + (layer != 0 ? 512 : 0), value);
    if (offset >= 60 && offset <= 67) {
        if (EditACon *p = panel(layer))
            p->EnvA(offset % 2)->SetValue((offset - 60) / 2, value);
    }
}

void showName(int layer)
{
    EditACon *p = panel(layer);
    const auto &program = Declaration_Module::EVL_EDIT[size_t(layer != 0 ? 1 : 0)];
    if (!p || !program)
        return;
    const size_t l = size_t(layer != 0 ? 1 : 0);
    p->OLED()->setLCD(
        program->Name(), program->Category(),
        Declaration_Module::FormatBankProg(Program_Module::Cur_SBn[l], Program_Module::Cur_SPr[l]));
    if (Section_Class *s = p->ParSection(VAV_Module::ProgrammerSection))
        s->setBankGroup(Program_Module::Cur_SBn[l], Program_Module::Cur_SPr[l]);
}

void refreshLayer(int layer)
{
    EditACon *p = panel(layer);
    if (!p)
        return;
    for (qint64 k = VAV_Module::FirstProgramSection; k <= VAV_Module::LastProgramSection; ++k) {
        Section_Class *s = p->ParSection(k);
        if (s->isVisible)
            s->ParamS_SetValueS();
    }
    showName(layer);
    if (p->ParSection(VAV_Module::EnvelopesSection)->isVisible) {
        p->SetEnvelopes_A();
        p->SetEnvelopes_B();
    }
}

void resetSliders()
{
    Group_Voice_Module::DispIndexL = 0;
    Group_Voice_Module::DispIndexT = 0;
    EditViewModule::mHorScr = 0;
    VoicesCont *v = voc();
    if (!v)
        return;
    if (v->WoodR)
        v->WoodR->LS()->SetPosition(0);
    v->ScrollC()->HorEScr()->SetPosition(0, false);
}

void installEditor()
{
    ModelEvents &events = ModelEvents::instance();
    QObject::connect(&events, &ModelEvents::parameterChanged, &events,
                     [](int index, qint64 value) { showParameter(index, value); });
    QObject::connect(&events, &ModelEvents::editBufferChanged, &events, [](int layer) {
        if (layer == ModelEvents::LayerA || layer == ModelEvents::LayerB)
            refreshLayer(layer);
    });
    QObject::connect(&events, &ModelEvents::selectionChanged, &events, [](int layer) {
        if (layer == ModelEvents::LayerA || layer == ModelEvents::LayerB)
            showName(layer);
    });
    QObject::connect(&events, &ModelEvents::editModeSet, &events, [] {
        if (VoicesCont *v = voc())
            v->ReturnToViewA();
        else
            EditViewModule::ViewToggled = false;
    });
    QObject::connect(&events, &ModelEvents::editModeChanged, &events, [] {
        // A new mode clears what belonged to the old one; the editor view
        // comes back whenever the mode or layer is switched.
        static qint64 shownMode = VAV_Mode_Module::STACK_SD;
        if (VAV_Mode_Module::STACK_SD != shownMode) {
            shownMode = VAV_Mode_Module::STACK_SD;
            EditViewModule::CleanEverything();
        }
        if (EditViewModule::Display_Type != EditViewModule::EditorView)
            EditViewModule::OrganizeEdit(EditViewModule::EditorView);
        for (int l = 0; l < 2; ++l) {
            if (Section_Class *s = section(l, VAV_Module::KeyboardSection)) {
                s->ParamS_Other(2010);
                s->ParamS_Other(2012);
            }
            // The programmer's lower and upper label follows the stack mode.
            if (Section_Class *s = section(l, VAV_Module::ProgrammerSection))
                s->Paint_Me();
        }
        if (VoicesCont *v = voc()) {
            v->Change_ViewMode(Group_Voice_Module::is_HOR, Group_Voice_Module::ScaleED, false);
            v->ScrollC()->ResizeS();
        }
    });

    ScrollContHooks &strip = ScrollCont::hooks();
    strip.set_EDIT_LEFT = [](qint64 position) {
        if (VoicesCont *v = voc())
            v->set_EDIT_LEFT(position);
    };
    strip.Change_ViewMode = [](bool horizontal, float zoom, bool deferred) {
        if (VoicesCont *v = voc())
            v->Change_ViewMode(horizontal, zoom, deferred);
    };
    strip.ToggleView = [] {
        if (VoicesCont *v = voc())
            v->ToggleView();
    };
    strip.stackPanelVisible = [] {
        VoicesCont *v = voc();
        return v && !v->StackC()->isHidden();
    };
    strip.is_HOR = [] { return Group_Voice_Module::is_HOR; };

    WoodHooks &wood = Wood_Class::hooks();
    wood.set_ScrollVertic = [] {
        VoicesCont *v = voc();
        return v && v->set_ScrollVertic();
    };
    wood.set_EDIT_TOP = [](qint64 position) {
        if (VoicesCont *v = voc())
            v->set_EDIT_TOP(position);
    };
    wood.windowWidth = [] {
        const QWidget *w = EditViewModule::host().window;
        return qint64(w ? w->width() : 0);
    };
    wood.Wood_Height = [] { return EditViewModule::Wood_Height(); };
    wood.ToolBarHeight = [] { return EditViewModule::ToolBarHeight(); };
    // The command codes 1000 to 1020 of drawn buttons and lists bring a
    // section arrangement of the editor area to its left edge.
    ModuleNew::hooks().setArrangement = [](qint64 arrangement) {
        if (VoicesCont *v = voc())
            v->set_Arragement(arrangement);
    };
    // An undo record names a program parameter by its control's caption.
    UndoClass::captionOf = [](qint64 parNo) {
        if (parNo < 0 || parNo > Zov_2_Module::ParVLast || !Zov_2_Module::ParV[size_t(parNo)])
            return QString();
        return Zov_2_Module::ParV[size_t(parNo)]->getCaption();
    };
    StackWiring::installStackPanel();
}

void hostPanels()
{
    EditX &window = EditX::instance();
    QWidget *face = window.centralWidget();
    auto *voc = new VoicesCont(face);
    voc->setGeometry(window.VOC->geometry());
    delete window.VOC;
    window.VOC = voc;
    voc->WoodL = window.WoodL;
    voc->WoodR = window.WoodR;
    window.IntroPanel->raise();
    EditViewModule::Host &host = EditViewModule::host();
    host.window = face;
    host.topBar = static_cast<QWidget *>(window.DSPL);
    host.WoodL = window.WoodL;
    host.WoodR = window.WoodR;
    host.VOC = voc;
    host.introVisible = [&window] { return window.IntroPanel->isVisible(); };
    host.hideIntro = [&window] { window.IntroPanel->HideMe(); };
    host.redrawTopBar = [&window] { static_cast<QWidget *>(window.DSPL)->update(); };
    // The bank button reads "VOICE" while the bank browser is shown.
    host.setBankButton = [&window](const QString &caption, qint64 command) {
        window.DSPL->setBankButton(caption, command);
    };
    host.displaySound = [] {
        if (const auto &program =
                Declaration_Module::EVL_EDIT[size_t(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0)])
            program->Display_Sound();
        refreshLayer(0);
        refreshLayer(1);
    };
    // The global settings are one of the main views: made with the window,
    // hidden, shown in place of the editor when view 6 is chosen.
    Glob_Con &global = Glob_Con::instance();
    global.setParent(face);
    global.hide();
    EditViewModule::registerView(EditViewModule::GlobalView, &global);
    EditViewModule::windows().requestGlobals = [] {
        ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
    };
    EditViewModule::windows().globalWarning = [] { GlbWarning::remind(); };
    // The views whose panels are not built into the window yet show their names.
    for (const qint64 view : {EditViewModule::BankView, EditViewModule::MorpherView,
                              EditViewModule::GeneratorView, EditViewModule::GlobalView}) {
        if (!EditViewModule::view(view).panel)
            EditViewModule::registerView(view, new PlaceholderPanel(EditViewModule::viewName(view), face));
    }
    EditX::Services &services = window.services;
    services.resizeAll = [] { EditViewModule::ResizeAll(); };
    services.organizeEdit = [](qint64 view) { EditViewModule::OrganizeEdit(view); };
    services.setEditLeft = [voc](qint64 position) { voc->set_EDIT_LEFT(position); };
    services.changeViewMode = [voc](bool horizontal, float zoom) {
        voc->Change_ViewMode(horizontal, zoom, false);
    };
    services.displaySound = host.displaySound;
    OLEDClass::renameProgram() = [] {
        const auto &program = Declaration_Module::EVL_EDIT[size_t(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0)];
        if (program)
            renwin::instance().Set_Rename(*program, 0, 0, QStringLiteral("ED"));
    };
    OLEDClass::renameStack() = [] {
        const auto &stack = Declaration_Module::STK_EDIT[size_t(newStackModule::getSM() != 0 ? 1 : 0)];
        if (stack)
            renwin::instance().Set_RenameSTK(*stack, 0, 0, QStringLiteral("STKED"));
    };
    voc->Change_ViewMode(Group_Voice_Module::is_HOR, Group_Voice_Module::ScaleED, false);
}

QStringList waitingForWindows()
{
    QStringList waiting;
    if (!EditACon::dropProgramFile())
        waiting << QStringLiteral("EditACon::dropProgramFile");
    return waiting;
}

} // namespace EditorWiring
