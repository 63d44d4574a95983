#include "editor/ui/EditorWiring.h"

#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/Section_Class.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/StackList_cont.h"
#include "editor/ui/StackWiring.h"
#include "editor/ui/TopFrame.h"
#include "editor/ui/VoicesCont.h"
#include "library/ui/renwin.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModuleNew.h"
#include "model/PanelLayout.h"
#include "model/ParamAccess.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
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
#include "tools/ToolEngines.h"
#include "tools/ui/GenFilters_cont.h"
#include "tools/ui/MorpherCont.h"
#include "tools/ui/PadControl.h"
#include "tools/ui/SndMutCont.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/OLEDClass.h"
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

EditACon *panel(VoicesCont &area, int layer)
{
    return layer != 0 ? area.EdPB() : area.EdPA();
}

Section_Class *section(VoicesCont &area, int layer, qint64 kind)
{
    return panel(area, layer)->ParSection(kind);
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

} // namespace

void showParameter(VoicesCont &area, qint64 index, qint64 value)
{
    const int layer = layerOf(index);
    if (layer < 0) {
        for (int l = 0; l < 2; ++l)
            if (Section_Class *s = section(area, l, VAV_Module::KeyboardSection))
                s->ParamS_Other(index);
        return;
    }
    // The model has set the control (and announced a mirror on its own);
    // the section that shows it paints it.
    if (ParamAccess::onPanel(index))
        if (Section_Class *s = section(area, layer, ParamAccess::section(index)))
            s->showControl(index);
    // The envelope graph draws bytes 60 to 67 as its points.
    const qint64 offset = index - (layer != 0 ? 512 : 0);
    if (offset >= 60 && offset <= 67)
        panel(area, layer)->EnvA(offset % 2)->SetValue((offset - 60) / 2, value);
}

void showName(VoicesCont &area, int layer)
{
    EditACon *p = panel(area, layer);
    const auto &program = ProgramSession::current().programEdit(layer != 0 ? 1 : 0);
    if (!program)
        return;
    const size_t l = size_t(layer != 0 ? 1 : 0);
    // The display names a slot only when the edit buffer came from it.
    const auto origin = ProgramSession::current().editOrigin(int(l));
    p->OLED()->setLCD(program->Name(), program->Category(),
                      origin ? Declaration_Module::FormatBankProg(origin->bank, origin->place) : QString());
    if (Section_Class *s = p->ParSection(VAV_Module::ProgrammerSection))
        s->setBankGroup(ProgramSession::current().Cur_SBn[l], ProgramSession::current().Cur_SPr[l]);
}

void refreshLayer(VoicesCont &area, int layer)
{
    EditACon *p = panel(area, layer);
    for (qint64 k = VAV_Module::FirstProgramSection; k <= VAV_Module::LastProgramSection; ++k) {
        Section_Class *s = p->ParSection(k);
        if (s->isVisible)
            s->showControls();
    }
    showName(area, layer);
    if (p->ParSection(VAV_Module::EnvelopesSection)->isVisible) {
        p->SetEnvelopes_A();
        p->SetEnvelopes_B();
    }
}

void resetSliders()
{
    EditViews::current().DispIndexL = 0;
    EditViews::current().DispIndexT = 0;
    EditViews::current().mHorScr = 0;
    VoicesCont *v = voc();
    if (!v)
        return;
    if (v->WoodR)
        v->WoodR->LS()->SetPosition(0);
    v->ScrollC()->HorEScr()->SetPosition(0, false);
}

void listen(VoicesCont &area)
{
    ModelEvents &events = ModelEvents::instance();
    QObject::connect(&events, &ModelEvents::parameterChanged, &area,
                     [&area](int index, qint64 value) { showParameter(area, index, value); });
    QObject::connect(&events, &ModelEvents::editBufferChanged, &area, [&area](int layer) {
        if (layer == ModelEvents::LayerA || layer == ModelEvents::LayerB)
            refreshLayer(area, layer);
    });
    QObject::connect(&events, &ModelEvents::selectionChanged, &area, [&area](int layer) {
        if (layer == ModelEvents::LayerA || layer == ModelEvents::LayerB)
            showName(area, layer);
    });
    QObject::connect(&events, &ModelEvents::editModeSet, &area, [&area] { area.ReturnToViewA(); });
    // The area cleans up when a mode differs from the one it was last laid
    // out for; an area made after the reset starts from the mode of its day.
    QObject::connect(&events, &ModelEvents::editModeChanged, &area,
                     [&area, shownMode = ProgramSession::current().STACK_SD]() mutable {
                         // A new mode clears what belonged to the old one; the editor view
                         // comes back whenever the mode or layer is switched.
                         if (ProgramSession::current().STACK_SD != shownMode) {
                             shownMode = ProgramSession::current().STACK_SD;
                             EditViewModule::CleanEverything();
                         }
                         if (EditViews::current().Display_Type != EditViewModule::EditorView)
                             EditViewModule::OrganizeEdit(EditViewModule::EditorView);
                         for (int l = 0; l < 2; ++l) {
                             Section_Class *keyboard = section(area, l, VAV_Module::KeyboardSection);
                             keyboard->ParamS_Other(2010);
                             keyboard->ParamS_Other(2012);
                             // The programmer's lower and upper label follows the stack mode.
                             section(area, l, VAV_Module::ProgrammerSection)->Paint_Me();
                         }
                         area.Change_ViewMode(PanelLayout::current().is_HOR, PanelLayout::current().ScaleED,
                                              false);
                         area.ScrollC()->ResizeS();
                     });
    StackWiring::listen(*area.StackC());
    listenStackList(*area.SBL());
}

void installEditor()
{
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
    strip.SectionName = &VAV_Module::SectionName;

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
        if (parNo < 0 || parNo > Zov_2_Module::ParVLast || !ProgramSession::current().ParV[size_t(parNo)])
            return QString();
        return ProgramSession::current().ParV[size_t(parNo)]->getCaption();
    };
}

namespace
{
// The sound generator: made with the window, hidden, prepared at its first
// showing; its exclusion panel shows the flags its settings file brought.
void hostToolPanels(QWidget *face)
{
    SndMutCont &generator = SndMutCont::instance();
    generator.setParent(face);
    generator.hide();
    EditViewModule::registerView(EditViewModule::GeneratorView, &generator, [] {
        if (SndMutCont::exists() && !SndMutCont::instance().Loaded)
            SndMutCont::instance().OpenMe();
    });
    EditViewModule::Hooks &view = EditViewModule::hooks();
    view.generatorLoadPref = [] {
        if (SndMutCont::exists())
            SndMutCont::instance().GFT->LoadPref();
    };
    view.generatorLoadPad = [](const QByteArray &record) {
        if (SndMutCont::exists())
            SndMutCont::instance().PadC->LoadPad(record);
    };
    // The quit writes the settings too, and takes the pad's set-up as
    // leaving the view does.
    ToolEngines::Hooks &engines = ToolEngines::hooks();
    engines.generatorPad = [] {
        return SndMutCont::exists() ? SndMutCont::instance().PadC->SavePad() : QByteArray();
    };

    // The morpher likewise; its settings file is read at its first showing only.
    MorpherCont &morpher = MorpherCont::instance();
    morpher.setParent(face);
    morpher.hide();
    EditViewModule::registerView(EditViewModule::MorpherView, &morpher, [] {
        if (MorpherCont::exists() && !MorpherCont::instance().Loaded)
            MorpherCont::instance().OpenMe();
    });
    view.morpherLoadPref = [] {
        if (MorpherCont::exists())
            MorpherCont::instance().LoadPref();
    };
    view.morpherLoadPad = [](const QByteArray &record) {
        if (MorpherCont::exists())
            MorpherCont::instance().PadC->LoadPad(record);
    };
    engines.morpherPad = [] {
        return MorpherCont::exists() ? MorpherCont::instance().PadC->SavePad() : QByteArray();
    };
}
} // namespace

void hostPanels(Libraries &libraries)
{
    EditX &window = EditX::instance();
    QWidget *face = window.centralWidget();
    auto *voc = new VoicesCont(libraries, face);
    voc->setGeometry(window.VOC->geometry());
    delete window.VOC;
    window.VOC = voc;
    voc->WoodL = window.WoodL;
    voc->WoodR = window.WoodR;
    window.IntroPanel->raise();
    listen(*voc);
    EditViewModule::Host host;
    host.window = face;
    host.topBar = static_cast<QWidget *>(window.DSPL);
    host.WoodL = window.WoodL;
    host.WoodR = window.WoodR;
    host.VOC = voc;
    EditViewModule::setHost(host);
    EditViewModule::Hooks &views = EditViewModule::hooks();
    views.introVisible = [&window] { return window.IntroPanel->isVisible(); };
    views.hideIntro = [&window] { window.IntroPanel->HideMe(); };
    views.redrawTopBar = [&window] { static_cast<QWidget *>(window.DSPL)->update(); };
    // The bank button reads "VOICE" while the bank browser is shown.
    views.setBankButton = [&window](const QString &caption, qint64 command) {
        window.DSPL->setBankButton(caption, command);
    };
    views.displaySound = [voc] {
        if (const auto &program =
                ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0))
            ProgramActs::Display_Sound(*program);
        refreshLayer(*voc, 0);
        refreshLayer(*voc, 1);
    };
    // The global settings are one of the main views: made with the window,
    // hidden, shown in place of the editor when view 6 is chosen.
    Glob_Con &global = Glob_Con::instance();
    global.setParent(face);
    global.hide();
    EditViewModule::registerView(EditViewModule::GlobalView, &global);
    EditViewModule::hooks().requestGlobals = [] {
        ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
    };
    EditViewModule::hooks().globalWarning = [] { GlbWarning::remind(); };
    hostToolPanels(face);
    // The views whose panels are not built into the window yet show their names.
    for (const qint64 view : {EditViewModule::BankView, EditViewModule::MorpherView,
                              EditViewModule::GeneratorView, EditViewModule::GlobalView}) {
        if (!EditViewModule::view(view).panel && !EditViewModule::view(view).make)
            EditViewModule::registerView(view, new PlaceholderPanel(EditViewModule::viewName(view), face));
    }
    EditX::Services &services = window.services;
    services.resizeAll = [] { EditViewModule::ResizeAll(); };
    services.organizeEdit = [](qint64 view) { EditViewModule::OrganizeEdit(view); };
    services.setEditLeft = [voc](qint64 position) { voc->set_EDIT_LEFT(position); };
    services.changeViewMode = [voc](bool horizontal, float zoom) {
        voc->Change_ViewMode(horizontal, zoom, false);
    };
    services.displaySound = [] { EditViewModule::hooks().displaySound(); };
    OLEDClass::renameProgram() = [] {
        const auto &program =
            ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0);
        if (program)
            renwin::instance().Set_Rename(*program, 0, 0, QStringLiteral("ED"));
    };
    OLEDClass::renameStack() = [] {
        const auto &stack = ProgramSession::current().stackEdit(newStackModule::getSM() != 0 ? 1 : 0);
        if (stack)
            renwin::instance().Set_RenameSTK(*stack, 0, 0, QStringLiteral("STKED"));
    };
    voc->Change_ViewMode(PanelLayout::current().is_HOR, PanelLayout::current().ScaleED, false);
}

} // namespace EditorWiring
