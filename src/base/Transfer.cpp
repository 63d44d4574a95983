#include "base/Transfer.h"

#include <QMetaObject>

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
