/*
 * Words the refusal of a send for the user, asking one shared, replaceable hook for the reason at
 * each call.
 */
#include "base/SendRefusal.h"

namespace SendRefusal
{

namespace
{
Hooks theHooks;
} // namespace

Hooks &hooks()
{
    return theHooks;
}

QString reason()
{
    return theHooks.reason();
}

QString stopped(int sent, int total)
{
    const QString why = reason();
    if (sent <= 0)
        return QStringLiteral("Nothing was sent. ") + why;
    // The reason is joined after both arg calls, so a "%1" inside it stays as it is.
    return QStringLiteral("Sending stopped after %1 of %2 messages: the rest could not be sent. ")
               .arg(sent)
               .arg(total) +
           why;
}

} // namespace SendRefusal
