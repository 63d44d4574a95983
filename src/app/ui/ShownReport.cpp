/*
 * Prints timing lines or runs a callback once a window has been exposed and has drawn. Both entry
 * points put a Watcher on the application as an event filter. At the window's first expose it
 * takes itself off again, and a zero timer carries the rest past the frame. The watcher has no
 * parent and deletes itself at the end of that timer's turn.
 */
#include "app/ui/ShownReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace ShownReport
{

namespace
{

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sees every event until the window's first expose; the window's own
// handling of that expose draws its first frame, so the next turn of the
// event loop comes after it.
class Watcher : public QObject
{
  public:
    Watcher(QWidget &window, bool report, std::function<void()> then)
        : window_(&window), report_(report), then_(std::move(then))
    {
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The handle is looked up at each event, as the native window may not exist yet when the
        // watcher is installed. Qt also sends an expose event when a window becomes hidden, hence
        // isExposed().
        if (event->type() == QEvent::Expose && window_ && watched == window_->windowHandle() &&
            window_->windowHandle()->isExposed()) {
            if (report_) {
                std::fprintf(stderr, "vaz8 main window exposed at %.6f\n", now());
                std::fflush(stderr);
            }
            // Removed before the timer is set, so that a second expose cannot queue the callback
            // twice.
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                if (report_) {
                    std::fprintf(stderr, "vaz8 main window first frame at %.6f\n", now());
                    std::fflush(stderr);
                }
                if (then_)
                    then_();
                deleteLater();
            });
        }
        return false;
    }

  private:
    QPointer<QWidget> window_;
    bool report_;
    std::function<void()> then_;
};

} // namespace

void watch(QWidget &window)
{
    // A variable set to an empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("VAZ8_REPORT_SHOWN"))
        return;
    QCoreApplication::instance()->installEventFilter(new Watcher(window, true, {}));
}

void afterFirstFrame(QWidget &window, std::function<void()> then)
{
    QCoreApplication::instance()->installEventFilter(new Watcher(window, false, std::move(then)));
}

} // namespace ShownReport
