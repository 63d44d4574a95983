#include "base/ui/AskingWindow.h"

#include <QApplication>

namespace AskingWindow
{

namespace
{
Hook<QWidget *()> theMainWindow{"AskingWindow::mainWindow", nullptr};
} // namespace

Hook<QWidget *()> &mainWindow()
{
    return theMainWindow;
}

QWidget *current()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return theMainWindow();
}

void placeOver(QWidget &window)
{
    QWidget *owner = current();
    if (!owner || owner == window.parentWidget() || owner == &window || window.isAncestorOf(owner))
        return;
    // The window keeps its flags, and stays a window of its own: only its
    // owner changes.
    window.setParent(owner, window.windowFlags() | Qt::Window);
}

} // namespace AskingWindow
