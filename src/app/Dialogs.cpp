#include "app/Dialogs.h"

namespace Dialogs
{

namespace
{
Hooks installed;
}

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
}

void message(const QString &text)
{
    if (installed.message)
        installed.message(text);
}

bool confirm(const QString &text)
{
    return installed.confirm ? installed.confirm(text) : false;
}

int choose(const QString &text, bool showCancel, bool showOK, bool showNO)
{
    if (!installed.choose)
        return Cancel;
    const int answer = installed.choose(text, showCancel, showOK, showNO);
    return (answer == OK || answer == NO) ? answer : Cancel;
}

QString saveFile(const QString &title, const QString &filter, const QString &suggested)
{
    return installed.saveFile ? installed.saveFile(title, filter, suggested) : QString();
}

QString openFile(const QString &title, const QString &filter)
{
    return installed.openFile ? installed.openFile(title, filter) : QString();
}

} // namespace Dialogs
