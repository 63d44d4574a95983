#pragma once

#include "base/FloorContext.h"
#include "base/Hook.h"

#include <QPointer>
#include <QWidget>

class QEvent;

// The window the user works in, which a box or a modal window belongs to. A
// window that belongs to another is kept above it by the window manager, and
// raising it raises that window with it; without an owner it may be mapped
// under the window that then waits for it, where no click reaches it. The
// active window alone does not tell it: the window manager gives the focus
// back some time after a file dialog closes, and to a window a command has
// just opened some time after it is shown, so a box asked meanwhile would
// belong to the main window and raise it over the window the user works in.
namespace AskingWindow
{
// The main window while it is shown, else none; the wiring installs it.
Hook<QWidget *()> &mainWindow();

// What the user works in, as the events the application delivers show it:
// the window of their latest act (a click, a key, a wheel turn or a drop in
// it), or the window the editor opened since (a command's window, a box).
// Which window the window system makes active is not followed: it hands the
// focus to a window of its choice when a box closes, while the act that
// asked goes on. The run's one owner of windows keeps one for as long as it
// lives (ScreenPlace::Owner) and hands it every event; it is the windows'
// context while it is installed.
class Acts : public FloorContext<Acts>
{
  public:
    // The installed one; none where nothing follows the user (a test of a
    // window on its own), and the asking window is then the active one.
    static Acts *running() { return installedOrNone(); }

    void see(QObject &receiver, const QEvent &event);
    // The window of the latest act while it is shown, else the nearest
    // shown window it belongs to: a box answered leaves the window it stood
    // over. None when none is shown.
    QWidget *window() const;

  private:
    QPointer<QWidget> acting_;
};

// A window the user works in: not a menu, a list that pops up, a tool tip or
// the splash, which belong to a window of their own or to none.
bool worksIn(const QWidget &window);

// The asking window: the window of the user's act (Acts), else the active
// window, else the main window while it is shown; none without any.
QWidget *current();
// The window that asks for `window` as it opens: the window it belongs to
// while that is shown, else the asking window, never `window` itself.
QWidget *askingFor(const QWidget &window);
// Makes the window, while it is hidden, a window of its own belonging to the
// asking one; with no asking window, or one inside it, it stays as it is.
void placeOver(QWidget &window);
} // namespace AskingWindow

// A modal window of the editor: every time it is shown it belongs to the
// window that asked for it, whichever path opens it (show(), open(), exec()
// all go through setVisible()); once it belongs to it, it opens centred over
// it, inside the screen (ScreenPlace).
//
//   class SyxWin : public AboveAsking<QDialog>, public SingleWindow<SyxWin>
template <class Base> class AboveAsking : public Base
{
  public:
    using Base::Base;

    void setVisible(bool visible) override
    {
        if (visible && !this->isVisible())
            AskingWindow::placeOver(*this);
        Base::setVisible(visible);
    }
};
