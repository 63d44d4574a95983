#pragma once

#include "base/ui/SingleWindow.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QTimer>

#include <array>
#include <functional>

#include "base/Hook.h"
#include "editor/MenuTable.h"

class IntroCon;
class Libraries;
class MenuEdit;
class QAction;
class TopFrame;
class Wood_Class;

// The main editor window and the application's default window: it hosts
// the top bar, the editor area with its side panels, the main views and
// the splash, carries the timers on which received MIDI data and requests
// are dealt with later, and answers every command of its menu bar.
class EditX : public QMainWindow, public SingleWindow<EditX>
{
    Q_OBJECT
    friend class SingleWindow<EditX>;

  public:
    // --- hosted controls ---
    TopFrame *DSPL;
    Wood_Class *WoodL;
    Wood_Class *WoodR;
    // The editor area until its panels are hosted; they lay themselves out in it.
    QWidget *VOC;
    IntroCon *IntroPanel;
    MenuEdit *Menus;

    QTimer Timer1;
    QTimer TimerIntr;
    QTimer TimerNote;
    static QTimer &TimerCjeckOnLine();

    // The window has not been activated yet; the first activation clears it.
    bool Blocked = true;

    // --- events ---
    void Event_Open();
    void Event_Activate();
    // True keeps the window open (the exit question was answered No).
    bool Event_CancelClose();
    void ResizeAll();

    // --- operations of the window ---
    bool KeyAction(const QString &key);
    void ShiftLeft(qint64 page);
    void setMenus();
    void ManageMenus();
    // The undo record hands its captions over; nothing is undone, so the
    // menu keeps its own.
    void SetMenu_Undo(const QString &) {}
    void SetMenu_Redo(const QString &) {}
    void Timer1_Action();
    void TimerNote_Action();

    // The item of a name (and Index for the four groups).
    QAction *menuItem(const QString &name, qint64 index = -1) const;

    // --- menu commands ---
    // Runs an item's command (by the item's name or its id); false when the
    // command offers the command on, cannot run now or waits for its window.
    bool runCommand(const QString &name, qint64 index = -1);
    bool runCommand(MenuTable::Command command, qint64 index = -1);
    // Installs (or replaces) the command of an item whose window is built
    // later than the main window.
    using Run = std::function<bool(qint64 index)>;
    void setHandler(MenuTable::Command command, Run run, std::function<bool()> available = {});
    void setHandler(const QString &name, Run run, std::function<bool()> available = {});
    // The item's command is installed and can run now.
    bool commandAvailable(const QString &name) const;
    bool commandAvailable(MenuTable::Command command) const;
    // Commands of the bar with no handler yet: their items stay disabled.
    QStringList commandsWaiting() const;
    // View -> Full Screen.
    void toggleFullScreen();

    // The libraries the copy, paste and snapshot commands work on, handed in
    // by the wiring; those commands wait for them. They outlive the window.
    void setLibraries(Libraries &libraries) { libraries_ = &libraries; }
    Libraries *libraries() const { return libraries_; }

    // --- what the window asks of others ---
    struct Services {
        // The computer-keyboard player (notes, octave, velocity, silence).
        Hook<void(const QString &key)> playKey{"EditX::playKey"};
        // Releases the notes of keys no longer held; true while any key is held.
        Hook<bool()> releaseNotes{"EditX::releaseNotes"};
        // Scrolls the editor area to a scroll position.
        Hook<void(qint64 position)> setEditLeft{"EditX::setEditLeft"};
        // The editor layout and zoom (horizontal, zoom).
        Hook<void(bool horizontal, float zoom)> changeViewMode{"EditX::changeViewMode"};
        // Lays out the top bar, views and side panels for the window's size.
        Hook<void()> resizeAll{"EditX::resizeAll"};
        // Switches the main view (EditViewModule's BankView, EditorView, ...).
        Hook<void(qint64 view)> organizeEdit{"EditX::organizeEdit"};
        // Sound Generators -> Patch Maker.
        Hook<void()> showPatchMaker{"EditX::showPatchMaker"};
        // Sound Generators -> Filter Templates.
        Hook<void()> showFilterTemplates{"EditX::showFilterTemplates"};
        // Shows the current layer's edit buffer on the panels.
        Hook<void()> displaySound{"EditX::displaySound"};
    };
    Services services;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    EditX();
    void installCommands();
    MenuTable::Command commandNamed(const QString &name) const;
    struct Handler {
        Run run;
        std::function<bool()> available;
    };
    std::array<Handler, MenuTable::CommandCount> handlers_;
    QHash<QString, MenuTable::Command> commandNames_;
    Libraries *libraries_ = nullptr;
};
