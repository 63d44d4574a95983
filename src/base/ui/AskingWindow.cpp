#include "base/ui/AskingWindow.h"

#include <QApplication>

namespace AskingWindow
{

namespace
{
Hook<QWidget *()> theMainWindow{"AskingWindow::mainWindow", nullptr};

void belongTo(QWidget &window, QWidget *owner)
{
    // The window keeps its flags, and stays a window of its own: only its
    // owner changes.
    window.setParent(owner, window.windowFlags() | Qt::Window);
    if (!owner)
        return;
    // A window may close for good once it has opened the next one (the
    // update's chooser opens its sender and goes): what belongs to it is not
    // deleted with it but passes to the window it belonged to, still shown.
    // Its children are still whole when it says it goes.
    QObject::connect(owner, &QObject::destroyed, &window, [&window, owner] {
        if (window.parentWidget() != owner)
            return;
        const bool shown = window.isVisible();
        QWidget *next = owner->parentWidget() ? owner->parentWidget()->window() : theMainWindow();
        belongTo(window, next == owner || next == &window ? nullptr : next);
        if (shown)
            window.show();
    });
}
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
    belongTo(window, owner);
}

} // namespace AskingWindow
