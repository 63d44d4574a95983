#include "base/SaveSoon.h"

#include <QFileInfo>

#include "base/Dialogs.h"
#include "base/Log.h"

SaveSoon::SaveSoon(Prepare prepare, QObject *parent, int quietMs, int capMs)
    : QObject(parent), prepare_(std::move(prepare))
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
    cap_.setSingleShot(true);
    cap_.setInterval(capMs);
    connect(&quiet_, &QTimer::timeout, this, &SaveSoon::fire);
    connect(&cap_, &QTimer::timeout, this, &SaveSoon::fire);
}

void SaveSoon::changed()
{
    quiet_.start();
    if (!cap_.isActive())
        cap_.start();
}

void SaveSoon::fire()
{
    quiet_.stop();
    cap_.stop();
    // One writer on the file at a time: what became due meanwhile is
    // prepared afresh once the write under way ended.
    if (writer_.running()) {
        again_ = true;
        return;
    }
    again_ = false;
    std::optional<Job> job = prepare_ ? prepare_() : std::nullopt;
    if (!job)
        return;
    writer_.start(job->path, std::move(job->produce),
                  [this, done = std::move(job->done), path = job->path,
                   named = job->named](bool ok, const QString &why) {
                      if (!ok) {
                          qCWarning(lcApp) << "could not save" << path << "in the background:" << why;
                          if (!failing_)
                              tellFailed(path, named, why);
                      }
                      failing_ = !ok;
                      if (done)
                          done(ok);
                      emit written(ok);
                      if (again_)
                          fire();
                  });
}

void SaveSoon::finish()
{
    quiet_.stop();
    cap_.stop();
    again_ = false;
    // The quit's own write comes next and writes the store as it stands.
    writer_.finish();
}

void SaveSoon::tellFailed(const QString &path, const QString &named, const QString &why)
{
    const QString file = named.isEmpty()
                             ? QStringLiteral("The file \"") + QFileInfo(path).fileName() + QLatin1Char('"')
                             : named;
    QString reason = why.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    // Once the write's end has been handled: the box must not open inside it.
    Dialogs::messageLater(file + QStringLiteral(" could not be saved") +
                          (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')')) +
                          QStringLiteral(". Your changes are kept only while the editor runs; it tries "
                                         "again at the next change and when it quits."));
}
