/*
 * Switches the main window between the editor, the bank browser, the two sound tools and the
 * global settings. OrganizeEdit records the new view, runs the hide step of the other views and
 * then the show step of the new one. Panels, their enter and leave callbacks and the current
 * number live in EditViews::current(), while the hooks to other parts of the program are one set
 * for the process. The host has to be set before panels can be made or sizes computed from the
 * window.
 */
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EditorWiring.h"

#include "banks/ui/P_BANK.h"
#include "banks/ui/S_BANK.h"
#include "base/Dialogs.h"
#include "editor/ui/VoicesCont.h"
#include "model/BankNames.h"
#include "model/VAV_Mode_Module.h"
#include "tools/ToolEngines.h"
#include "widgets/ui/Wood_Class.h"

#include <array>

namespace EditViewModule
{

namespace
{

std::array<View, 7> &views()
{
    return EditViews::current().views;
}

// Tops far above the window for parked panels. Parking changes only the top and the visibility, so
// each show step has to set the geometry again.
constexpr int HiddenTopVoice = -11100;
constexpr int HiddenTopGlobal = -12100;
constexpr int HiddenTopOther = -10100;

void park(QWidget *panel, int top)
{
    if (!panel)
        return;
    panel->hide();
    panel->move(panel->x(), top);
}

// The panel of a view that makes its own on first use.
void makePanel(qint64 number)
{
    View &v = view(number);
    if (v.panel || !v.make || !host().window)
        return;
    // The callbacks are passed by value, so their copies survive while registerView writes the
    // same View. A first panel comes out parked and hidden; showBank then places and shows it.
    registerView(number, v.make(host().window), v.enter, v.leave);
}

void placeView(QWidget *panel)
{
    if (panel)
        panel->setGeometry(int(VOC_Left()), int(ToolBarHeight()), int(VOC_Width()), int(Total_Height()));
}

void sidePanels()
{
    if (host().WoodL)
        host().WoodL->ScaleMe();
    if (host().WoodR)
        host().WoodR->ScaleMe();
}

void placeTopBar()
{
    if (host().topBar)
        host().topBar->setGeometry(int(VOC_Left()), 0, int(VOC_Width()), int(ToolBarHeight()));
}

// The order matters: the panel gets its size, then enter runs, then beforeShowing loads the
// settings, and only then does the panel appear, already filled. Both callbacks run even when
// there is no panel.
void enterSecondary(qint64 number, const std::function<void()> &beforeShowing = {})
{
    View &v = view(number);
    placeView(v.panel);
    if (v.enter)
        v.enter();
    if (beforeShowing)
        beforeShowing();
    if (v.panel) {
        v.panel->show();
        v.panel->raise();
    }
    sidePanels();
}

// Runs for views that were not on show as well: a switch from the editor to the bank browser also
// leaves the generator, the morpher and the global settings. A leave callback therefore has to
// bear being called without a matching enter.
void leaveSecondary(qint64 number, int top)
{
    View &v = view(number);
    if (v.leave)
        v.leave();
    park(v.panel, top);
}

// A file the engine did not take leaves the panel as it is, and one that did
// not give the pad set-up leaves the pad as it is.
void readToolSettings(qint64 number, GeneratParClass &engine, qint64 code)
{
    const Hooks &h = hooks();
    const bool morph = number == MorpherView;
    if (engine.Read_Pref(code)) {
        (morph ? h.morpherLoadPref : h.generatorLoadPref)();
        if (engine.padSetUpRead())
            (morph ? h.morpherLoadPad : h.generatorLoadPad)(engine.GF_PADSET);
    }
}

// Only a tool whose view was shown in this run has settings worth writing,
// and the engine writes them only when they changed.
void writeToolSettings(qint64 number)
{
    View &v = view(number);
    const bool morph = number == MorpherView;
    const bool saved = ToolEngines::saveSettings(morph);
    // The user hears of a failed write once; the settings stay in memory and
    // every later switch of views, and the quit, tries again.
    if (!saved && !v.settingsUnsaved)
        Dialogs::messageLater(
            QStringLiteral("The settings could not be saved to %1; the previous copy is kept.")
                .arg(GeneratParClass::fileName(morph ? GeneratParClass::Morpher
                                                     : GeneratParClass::Generator)));
    // A successful write clears the flag, so a failure after it is reported again, while repeated
    // failures in a row give one message.
    v.settingsUnsaved = !saved;
}

} // namespace

void setHost(const Host &host)
{
    EditViews::current().host = host;
}

const Host &host()
{
    return EditViews::current().host;
}

namespace
{
Hooks theHooks;
}

Hooks &hooks()
{
    return theHooks;
}

View &view(qint64 number)
{
    if (number < 0 || number >= 7) {
        // Numbers outside 0 to 6 share one spare View, emptied at each such call. Callers may read
        // or write it without a check, but nothing stored there lasts.
        View &noView = EditViews::current().noView;
        noView = View{};
        return noView;
    }
    return views()[size_t(number)];
}

QString viewName(qint64 number)
{
    switch (number) {
    case BankView:
        return QStringLiteral("BANKS");
    case EditorView:
        return QStringLiteral("EDITOR");
    case MorpherView:
        return QStringLiteral("MORPHER");
    case GeneratorView:
        return QStringLiteral("SOUND GENERATOR");
    case GlobalView:
        return QStringLiteral("GLOBAL SETTINGS");
    default:
        return {};
    }
}

bool bankBrowserShown()
{
    return EditViews::current().Display_Type == BankView && viewBuilt(BankView);
}

bool viewBuilt(qint64 number)
{
    if (number == EditorView)
        return true;
    const View &v = view(number);
    // A view with a maker but no panel yet counts as built, because its first showing can create
    // the panel. A placeholder panel does not count.
    if (!v.panel)
        return bool(v.make);
    return !qobject_cast<const PlaceholderPanel *>(v.panel.data());
}

bool viewOffered(qint64 number)
{
    const bool refusedByStacks = number == BankView || number == MorpherView || number == GeneratorView;
    return viewBuilt(number) && !(refusedByStacks && VAV_Mode_Module::is_STACK());
}

void registerMaker(qint64 number, std::function<QWidget *(QWidget *face)> make)
{
    if (number < 0 || number >= qint64(views().size()) || number == EditorView)
        return;
    view(number).make = std::move(make);
}

void registerView(qint64 number, QWidget *panel, std::function<void()> enter, std::function<void()> leave)
{
    if (number < 0 || number >= qint64(views().size()) || number == EditorView)
        return;
    View &v = view(number);
    // isHidden tells whether the panel itself was hidden, whatever the state of its window. A
    // replacement takes over that state: it is placed if the old panel was on show, parked if not.
    const bool shown = v.panel && !v.panel->isHidden();
    if (v.panel && v.panel != panel)
        v.panel->deleteLater();
    v.panel = panel;
    v.enter = std::move(enter);
    v.leave = std::move(leave);
    if (panel) {
        panel->setVisible(shown);
        if (shown)
            placeView(panel);
        else
            park(panel, number == GlobalView ? HiddenTopGlobal : HiddenTopOther);
    }
}

void OrganizeEdit(qint64 number)
{
    if (number == EditViews::current().Display_Type)
        return;
    if (VAV_Mode_Module::is_STACK() &&
        (number == BankView || number == MorpherView || number == GeneratorView))
        return;
    // Set before the hide and show steps, so a nested call for the same view, such as the one in
    // EditACon::ArrangeEdit, returns at the first test.
    EditViews::current().Display_Type = number;
    if (number != EditorView)
        hideVoice();
    if (number != BankView)
        hideBank();
    if (number != GeneratorView)
        hideGenerator();
    if (number != MorpherView)
        hideMorpher();
    if (number != GlobalView)
        hideGlobal();
    // The show phase reads the number again: a switch made meanwhile (a
    // dialog of the hide phase runs the event loop) decides.
    switch (EditViews::current().Display_Type) {
    case EditorView:
        ShowVoice();
        break;
    case BankView:
        showBank();
        break;
    case GeneratorView:
        showGenerator();
        break;
    case MorpherView:
        showMorpher();
        break;
    case GlobalView:
        showGlobal();
        break;
    default:
        break;
    }
}

void ShowVoice()
{
    VoicesCont *voc = host().VOC;
    if (voc) {
        voc->setBounds(VOC_Left(), VOC_Top(), VOC_Width(), VOC_Height());
        voc->show();
    }
    sidePanels();
    placeTopBar();
    hooks().displaySound();
    hooks().redrawTopBar();
}

void showBank()
{
    if (VAV_Mode_Module::is_STACK())
        return;
    makePanel(BankView);
    View &v = view(BankView);
    placeView(v.panel);
    // hideBank sets the other caption. As it runs on each switch to another view, the button
    // offers the way back to the voice only while the browser is current.
    hooks().setBankButton(QStringLiteral("VOICE"), 992);
    if (v.enter)
        v.enter();
    if (v.panel) {
        v.panel->show();
        v.panel->raise();
    }
    sidePanels();
}

// Each tool's settings file is read on the first showing of its view in a
// run only: later showings keep the settings in memory, so a file that could
// not be written is never read back over what the user set.
void showGenerator()
{
    if (VAV_Mode_Module::is_STACK())
        return;
    enterSecondary(GeneratorView, [] {
        if (!ToolEngines::generator().Pref_Loaded)
            readToolSettings(GeneratorView, ToolEngines::generator(), GeneratParClass::Generator);
    });
}

void showMorpher()
{
    if (VAV_Mode_Module::is_STACK())
        return;
    enterSecondary(MorpherView, [] {
        if (!ToolEngines::morpher().Pref_Loaded)
            readToolSettings(MorpherView, ToolEngines::morpher(), GeneratParClass::Morpher);
    });
}

// Unlike the bank browser and the tools, this view also opens in stack mode. The panel is shown
// first, then the globals are requested, and enter runs last.
void showGlobal()
{
    View &v = view(GlobalView);
    placeView(v.panel);
    if (v.panel) {
        v.panel->show();
        v.panel->raise();
    }
    hooks().requestGlobals();
    if (v.enter)
        v.enter();
    sidePanels();
}

void hideVoice()
{
    park(host().VOC, HiddenTopVoice);
}

void hideBank()
{
    hooks().setBankButton(QStringLiteral("BANKS"), 99);
    leaveSecondary(BankView, HiddenTopOther);
}

void hideGenerator()
{
    writeToolSettings(GeneratorView);
    leaveSecondary(GeneratorView, HiddenTopOther);
}

void hideMorpher()
{
    writeToolSettings(MorpherView);
    leaveSecondary(MorpherView, HiddenTopOther);
}

void hideGlobal()
{
    QWidget *panel = view(GlobalView).panel;
    // Read before leaving, because parking hides the panel. Without this test the reminder would
    // follow switches between other views too.
    const bool wasVisible = panel && !panel->isHidden();
    leaveSecondary(GlobalView, HiddenTopGlobal);
    // The reminder is modal: it opens once the switch has returned, also when
    // the switch came from the instrument (a mode received inside MIDI input
    // handling or a timer's action).
    if (wasVisible)
        Dialogs::later([] { hooks().globalWarning(); });
}

void ResizeAll()
{
    if (hooks().introVisible())
        hooks().hideIntro();
    placeTopBar();
    if (host().VOC && !host().VOC->isHidden())
        host().VOC->setBounds(VOC_Left(), VOC_Top(), VOC_Width(), VOC_Height());
    // Parked panels are skipped, as their show step gives them the current size anyway.
    for (const qint64 n : {BankView, GeneratorView, MorpherView, GlobalView}) {
        QWidget *panel = view(n).panel;
        if (panel && !panel->isHidden())
            placeView(panel);
    }
    sidePanels();
    hooks().redrawTopBar();
}

// Hides the current view by its own hide step, so a tool's settings are also written here. In the
// editor view nothing is hidden, and Display_Type keeps its number in each case.
void CleanAfter()
{
    switch (EditViews::current().Display_Type) {
    case BankView:
        hideBank();
        break;
    case GeneratorView:
        hideGenerator();
        break;
    case MorpherView:
        hideMorpher();
        break;
    case GlobalView:
        hideGlobal();
        break;
    default:
        break;
    }
    if (EditViews::current().Display_Type != EditorView)
        hideVoice();
}

void CleanEverything()
{
    CleanAfter();
    if (S_BANK::exists())
        hooks().hideStackManager();
    if (P_BANK::exists())
        hooks().hideProgramManager();
    EditorWiring::resetSliders();
}

void show_Lib()
{
    const auto &show = VAV_Mode_Module::is_STACK() ? hooks().showStackManager : hooks().showProgramManager;
    show();
}

void show_Phantom()
{
    if (!VAV_Mode_Module::is_STACK())
        hooks().showPhantom();
}

void show_Snap()
{
    if (!VAV_Mode_Module::is_STACK())
        hooks().showSnap();
}

qint64 ToolBarHeight()
{
    return 62;
}

qint64 Wood_Height()
{
    return host().window ? host().window->height() : 0;
}

qint64 Total_Height()
{
    return Wood_Height() - ToolBarHeight();
}

qint64 VOC_Left()
{
    return (host().WoodR ? host().WoodR->width() : 22) + 1;
}

qint64 VOC_Top()
{
    return ToolBarHeight();
}

qint64 VOC_Width()
{
    // With a window of 1200 by 800 and side panels 22 wide, the left edge is 23 and the width 1200
    // - 44 - 2 = 1154, one pixel free on each side. Total_Height is then 738 and VOC_Height 737.
    const qint64 w = host().window ? host().window->width() : 0;
    return w - 2 * (host().WoodL ? host().WoodL->width() : 22) - 2;
}

qint64 VOC_Height()
{
    return Wood_Height() - VOC_Top() - 1;
}

} // namespace EditViewModule
