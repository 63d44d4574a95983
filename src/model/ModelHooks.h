#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

// The program model reaches the panels, lists, menus and pop-ups of the
// windows only through these hooks. The windows install them when they are
// built; tests install recorders. An unset hook does nothing (a query
// answers "not visible", a pop-up answers "nothing chosen").
namespace ModelHooks {

// Panels: 0 layer A, 1 layer B, 2 the stack panel.
enum Panel { PanelA = 0, PanelB = 1, PanelStack = 2 };

// One pop-up menu item; the text "-" is a separator and carries no tag.
struct MenuItem
{
    QString text;
    qint64 tag = 0;
    bool hasTag = true;
};

struct Hooks
{
    // --- layer panels ---
    // EnvClass.SetValue on graph 0 (filter) or 1 (volume) of a layer panel.
    std::function<void(int layer, int graph, int point, qint64 value)> envSetValue;
    std::function<bool(int layer, int section)> sectionVisible;
    // Section_Class.Par_SetValue.
    std::function<void(int layer, int section, qint64 index, qint64 value, bool send)> sectionParSetValue;
    // Section_Class.ParamS_SetValueS.
    std::function<void(int layer, int section)> sectionSetValues;
    // EditACon.SetEnvelopes_A / SetEnvelopes_B.
    std::function<void(int layer)> setEnvelopesA;
    std::function<void(int layer)> setEnvelopesB;
    // OLEDClass.setLCD on the panel's name display.
    std::function<void(int panel, const QString &name, const QString &category, const QString &position)> setLCD;
    // setBankGroup of the programmer section (section 8 / stack section 22).
    std::function<void(int panel, qint64 bank, qint64 place)> setBankGroup;
    // ParamS_Other(index) on a section of a panel (section 7 of A and B, 21 of the stack).
    std::function<void(int panel, int section, qint64 index)> paramSOther;

    // --- main window for mode switching ---
    std::function<void()> cleanEverything;
    std::function<qint64()> displayType;
    std::function<void(qint64 view)> organizeEdit;
    // ViewToggled = False and the toggle button captioned "VIEW B".
    std::function<void()> showViewA;
    // Top-bar buttons by caption: "SPLIT", "DOUBLE", "NORMAL", "LOWER", "UPPER".
    std::function<void(const QString &button, bool lit)> setButValue;
    std::function<void(const QString &button, bool visible)> setButVisible;
    // VoicesCont.Change_ViewMode(is_HOR, ScaleED, False).
    std::function<void()> changeViewMode;
    std::function<void()> redrawStackListCaption;
    std::function<void()> setMenus;
    std::function<void()> resizeScroll;
    // DispIndexL/T = 0, right side scroll bar to 0 (raising), horizontal to 0 (not raising).
    std::function<void()> resetSliders;
    // Main menu item texts by item name.
    std::function<void(const QString &item, const QString &text)> setMenuText;

    // --- lists ---
    std::function<bool()> bankAreaVisible;
    std::function<void(qint64 bank)> refreshBankList;
    std::function<void()> refreshProgramManagerList;
    std::function<bool()> stackListVisible;
    std::function<void(qint64 bank)> updateStackList;
    std::function<void()> refreshStackManagerList;

    // --- pop-ups and dialogs ---
    // Shows a pop-up at the mouse (or at x, y when given) and returns the chosen
    // item's index in items, or nothing.
    std::function<std::optional<int>(const QVector<MenuItem> &items, std::optional<qint64> x,
                                     std::optional<qint64> y)>
        popup;
    // The rename window's categX and its category label.
    std::function<void(qint64 category, const QString &label)> setRenameCategory;

    // --- undo bookkeeping ---
    std::function<void()> undoResetTotal;
    std::function<void(const QString &label)> undoAddData;
};

Hooks &hooks();
void reset();

} // namespace ModelHooks
