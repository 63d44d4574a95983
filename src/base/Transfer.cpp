#include "base/Transfer.h"

#include "base/Dialogs.h"
#include "base/SendRefusal.h"

#include <QMetaObject>

namespace
{
Transfer::Hooks transferHooks;
} // namespace

Transfer::Hooks &Transfer::hooks()
{
    return transferHooks;
}

void Transfer::setProgress(int done, int total)
{
    done_ = done;
    total_ = total;
    emit progress(done, total);
}

void Transfer::end(Result result, const QString &reason)
{
    if (ended_)
        return;
    ended_ = true;
    emit finished(result, reason);
}

void Transfer::askLater(std::function<void()> question)
{
    // Queued, not a zero timer: it runs after the current event returns and
    // before any later timer of this transfer.
    QMetaObject::invokeMethod(this, std::move(question), Qt::QueuedConnection);
}

bool Transfer::connectionChecked()
{
    if (hooks().outputReady())
        return true;
    const QString reason = QStringLiteral("Check connection.");
    Dialogs::message(reason);
    end(Result::Failed, reason);
    return false;
}

void Transfer::sendFailed(int sent, int total)
{
    const QString reason = SendRefusal::stopped(sent, total);
    Dialogs::messageLater(reason);
    end(Result::Failed, reason);
}
