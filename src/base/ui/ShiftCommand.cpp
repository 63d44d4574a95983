/*
 * Remembers whether Shift came with the latest mouse button event, so that code run by a click can
 * ask afterwards. watch() installs one filter on the application object, the filter updates a flag
 * as events pass, and held() finds the filter by its name and reads the flag.
 */
#include "base/ui/ShiftCommand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>

namespace ShiftCommand
{

namespace
{

const char *const WatcherName = "ShiftCommandWatcher";

bool modifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// Sees every input event before its receiver does.
class Watcher : public QObject
{
  public:
    explicit Watcher(QObject *parent) : QObject(parent) { setObjectName(QLatin1String(WatcherName)); }

    // A release overwrites what its press set: Shift let go between the two reads false.
    bool shifted = false;

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            shifted = static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ShiftModifier);
            break;
        case QEvent::KeyPress:
            // Holding Shift down before a click is part of the command; any
            // other key is typing.
            if (!modifierKey(static_cast<QKeyEvent *>(event)->key()))
                shifted = false;
            break;
        default:
            break;
        }
        // Watching never consumes an event, so the receiver still gets it.
        return false;
    }
};

// Null without an application or before watch(); held() then answers false.
Watcher *watcher()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<Watcher *>(QLatin1String(WatcherName), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void watch()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || watcher())
        return;
    // The application is the parent, so it deletes the watcher with itself.
    app->installEventFilter(new Watcher(app));
}

bool held()
{
    const Watcher *w = watcher();
    return w && w->shifted;
}

} // namespace ShiftCommand
