/*
 * Passes messages, questions and file choices from the logic to the installed dialog functions.
 * Each question hands askHook() a fallback answer: false, Cancel or an empty path. Deferred steps
 * wait on one shared object until the event loop runs them.
 */
#include "app/Dialogs.h"

#include "app/Hook.h"

#include <QCoreApplication>
#include <QPointer>

namespace Dialogs
{

namespace
{
Hooks installed;
// Holds the steps handed to later(); deleting it drops those not yet run.
QPointer<QObject> pending;
} // namespace

void setHooks(const Hooks &hooks)
{
    installed = hooks;
}

const Hooks &hooks()
{
    return installed;
}

void reset()
{
    installed = Hooks();
    // The QPointer turns null on deletion, so the next later() makes a new object.
    delete pending.data();
}

void later(std::function<void()> step)
{
    if (!pending)
        pending = new QObject(QCoreApplication::instance());
    // Queued, so the step never runs inside the caller.
    QMetaObject::invokeMethod(pending.data(), std::move(step), Qt::QueuedConnection);
}

void messageLater(const QString &text)
{
    later([text] { message(text); });
}

void message(const QString &text)
{
    callHook("Dialogs::message", installed.message, text);
}

bool confirm(const QString &text)
{
    return askHook("Dialogs::confirm", installed.confirm, false, text);
}

int choose(const QString &text, bool showCancel, bool showOK, bool showNO)
{
    const int answer =
        askHook("Dialogs::choose", installed.choose, int(Cancel), text, showCancel, showOK, showNO);
    // Anything but OK or NO counts as Cancel.
    return (answer == OK || answer == NO) ? answer : Cancel;
}

QString saveFile(const QString &title, const QString &filter, const QString &suggested)
{
    return askHook("Dialogs::saveFile", installed.saveFile, QString(), title, filter, suggested);
}

QString openFile(const QString &title, const QString &filter)
{
    return askHook("Dialogs::openFile", installed.openFile, QString(), title, filter);
}

} // namespace Dialogs
