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

// The window itself while it is shown, else the nearest shown window it
// belongs to.
QWidget *shownOrOwner(QWidget *window)
{
    for (QWidget *at = window; at; at = at->parentWidget() ? at->parentWidget()->window() : nullptr)
        if (at->isVisible())
            return at;
    return nullptr;
}
} // namespace

Hook<QWidget *()> &mainWindow()
{
    return theMainWindow;
}

bool worksIn(const QWidget &window)
{
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

void Acts::see(QObject &receiver, const QEvent &event)
{
    if (!receiver.isWidgetType())
        return;
    auto &widget = static_cast<QWidget &>(receiver);
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // A click in a menu or a list that pops up changes nothing: the act
        // began in the window it popped up from.
        if (QWidget *window = widget.window(); worksIn(*window))
            acting_ = window;
        return;
    case QEvent::Show:
        // Shown again after being minimised, a window opens nothing new.
        if (widget.isWindow() && !event.spontaneous() && worksIn(widget) &&
            !widget.testAttribute(Qt::WA_ShowWithoutActivating))
            acting_ = &widget;
        return;
    case QEvent::Hide:
        // The act goes on in the window it belonged to, taken now: a box is
        // deleted once answered and could no longer tell it.
        if (&widget == acting_)
            acting_ = widget.parentWidget() ? shownOrOwner(widget.parentWidget()->window()) : nullptr;
        return;
    default:
        return;
    }
}

QWidget *Acts::window() const
{
    return shownOrOwner(acting_);
}

QWidget *current()
{
    if (const Acts *acts = Acts::running())
        if (QWidget *acting = acts->window())
            return acting;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return theMainWindow();
}

QWidget *askingFor(const QWidget &window)
{
    if (QWidget *parent = window.parentWidget(); parent && parent->window()->isVisible())
        return parent->window();
    const Acts *acts = Acts::running();
    QWidget *candidates[] = {acts ? acts->window() : nullptr, QApplication::activeWindow(),
                             theMainWindow.installed() ? theMainWindow() : nullptr};
    for (QWidget *candidate : candidates)
        if (candidate && candidate != &window)
            return candidate;
    return nullptr;
}

void placeOver(QWidget &window)
{
    QWidget *owner = current();
    if (!owner || owner == window.parentWidget() || owner == &window || window.isAncestorOf(owner))
        return;
    belongTo(window, owner);
}

} // namespace AskingWindow
