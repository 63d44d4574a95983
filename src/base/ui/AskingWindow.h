#pragma once

#include "base/Hook.h"

#include <QWidget>

// The window the user works in, which a box or a modal window belongs to: the
// active window, else the main window while it is shown. A window that
// belongs to another is kept above it by the window manager; without an
// owner it may be mapped under the window that then waits for it, where no
// click reaches it.
namespace AskingWindow
{
// The main window while it is shown, else none; the wiring installs it.
Hook<QWidget *()> &mainWindow();
// The asking window, or none when no window of the editor is active and the
// main window is not shown.
QWidget *current();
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
