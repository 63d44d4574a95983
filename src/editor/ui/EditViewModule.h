#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "base/Hook.h"

class VoicesCont;
class Wood_Class;

// The main views of the editor window, one at a time below the top bar:
// 1 bank browser, 2 program and stack editor, 3 morpher, 4 sound generator,
// 6 global settings. Every subsystem switches views through OrganizeEdit.
// A view whose panel is not built yet shows an empty panel with its name;
// the subsystem that builds it registers its panel with registerView.
// Which view is shown, and what each holds, is `EditViews::current()`'s.
namespace EditViewModule
{

// The main views by number.
constexpr qint64 BankView = 1;
constexpr qint64 EditorView = 2;
constexpr qint64 MorpherView = 3;
constexpr qint64 GeneratorView = 4;
constexpr qint64 GlobalView = 6;

// The window the views live in and the controls the layout places, handed
// over by the window once its editor area is built. Each is held guarded: a
// part that went is absent, never touched, and nothing is left to forget.
struct Host {
    QPointer<QWidget> window;
    QPointer<QWidget> topBar;
    QPointer<Wood_Class> WoodL;
    QPointer<Wood_Class> WoodR;
    QPointer<VoicesCont> VOC;
};
void setHost(const Host &host);
const Host &host();

// What entering and leaving a secondary view does besides showing its panel.
struct View {
    QPointer<QWidget> panel;
    std::function<void()> enter;
    std::function<void()> leave;
    // The tool's last settings write failed (and the user was told).
    bool settingsUnsaved = false;
    // Makes the view's panel, in the main window's face, the first time the
    // view is shown.
    std::function<QWidget *(QWidget *face)> make;
};
// Registers the panel of view 1, 3, 4 or 6 (replacing its empty stand-in).
void registerView(qint64 view, QWidget *panel, std::function<void()> enter = {},
                  std::function<void()> leave = {});
View &view(qint64 number);
// Whether a view shows its own panel: the editor always does; the others once
// their subsystem registered a panel in place of the empty stand-in, or a
// maker that makes it when the view is first shown.
bool viewBuilt(qint64 number);
// The bank browser is the view shown, once its panel is built or can be.
bool bankBrowserShown();
// Whether switching to a view would show it now: built, and not one of the
// views a whole stack refuses (the bank browser, morpher and generator).
bool viewOffered(qint64 number);
// Has view 1, 3, 4 or 6 make its panel the first time it is shown; until
// then no stand-in takes its place.
void registerMaker(qint64 view, std::function<QWidget *(QWidget *face)> make);
// The name a view's empty stand-in shows.
QString viewName(qint64 number);

// What the views ask of the main window, the warning when the global view is
// left, and the windows the module opens.
struct Hooks {
    Hook<bool()> introVisible{"EditViewModule::introVisible"};
    Hook<void()> hideIntro{"EditViewModule::hideIntro"};
    // The top bar's bank button: caption and command.
    Hook<void(const QString &caption, qint64 command)> setBankButton{"EditViewModule::setBankButton"};
    Hook<void()> redrawTopBar{"EditViewModule::redrawTopBar"};
    // Shows the current edit buffer on the panels.
    Hook<void()> displaySound{"EditViewModule::displaySound"};

    Hook<void()> globalWarning{"EditViewModule::globalWarning"};
    Hook<void()> showProgramManager{"EditViewModule::showProgramManager"};
    Hook<void()> showStackManager{"EditViewModule::showStackManager"};
    Hook<void()> hideProgramManager{"EditViewModule::hideProgramManager"};
    Hook<void()> hideStackManager{"EditViewModule::hideStackManager"};
    Hook<void()> showPhantom{"EditViewModule::showPhantom"};
    Hook<void()> showSnap{"EditViewModule::showSnap"};
    Hook<void()> requestGlobals{"EditViewModule::requestGlobals"};

    // What the generator's (4) and morpher's (3) panels do after their
    // tool's settings file was read: the exclusion panel takes its checks
    // and group boxes from the engine, the X-Y pad the engine's pad set-up.
    Hook<void()> generatorLoadPref{"EditViewModule::generatorLoadPref"};
    Hook<void(const QByteArray &padSet)> generatorLoadPad{"EditViewModule::generatorLoadPad"};
    Hook<void()> morpherLoadPref{"EditViewModule::morpherLoadPref"};
    Hook<void(const QByteArray &padSet)> morpherLoadPad{"EditViewModule::morpherLoadPad"};
};
Hooks &hooks();

void OrganizeEdit(qint64 view);
void ResizeAll();
void CleanEverything();
void CleanAfter();
void show_Lib();
void show_Phantom();
void show_Snap();
void ShowVoice();
void showBank();
void showMorpher();
void showGenerator();
void showGlobal();
void hideVoice();
void hideBank();
void hideMorpher();
void hideGenerator();
void hideGlobal();

qint64 ToolBarHeight();
qint64 Wood_Height();
qint64 Total_Height();
qint64 VOC_Left();
qint64 VOC_Top();
qint64 VOC_Width();
qint64 VOC_Height();

} // namespace EditViewModule
