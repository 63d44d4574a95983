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
    explicit Watcher(QWidget &window) : window_(&window) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && window_ && watched == window_->windowHandle() &&
            window_->windowHandle()->isExposed()) {
            std::fprintf(stderr, "vaz8 main window exposed at %.6f\n", now());
            std::fflush(stderr);
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                std::fprintf(stderr, "vaz8 main window first frame at %.6f\n", now());
                std::fflush(stderr);
                deleteLater();
            });
        }
        return false;
    }

  private:
    QPointer<QWidget> window_;
};

} // namespace

void watch(QWidget &window)
{
    if (qEnvironmentVariableIsEmpty("VAZ8_REPORT_SHOWN"))
        return;
    QCoreApplication::instance()->installEventFilter(new Watcher(window));
}

} // namespace ShownReport
