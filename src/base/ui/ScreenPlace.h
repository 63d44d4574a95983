#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "base/ui/AskingWindow.h"

class QEvent;
class QScreen;
class QWidget;

// Where the editor's windows open. Left to the window system, the editor's
// windows opened partly below the screen's bottom edge, the last rows of
// their lists cut off, and a bank manager taller than the screen did not fit
// at all; so the editor places every window itself as it is shown: its
// frame, title bar and borders included, inside the available area of the
// screen it opens on.
//
// - A window with a place of its own (moved there by the program, a
//   remembered place, where the user left it) keeps it while it lies on a
//   screen, brought inside that screen's area; one on no screen has none.
// - A window with no place of its own opens centred over the window that
//   asked for it (the window of the user's act, AskingWindow), on its
//   screen.
// - A window larger than the area is made smaller, down to its smallest
//   size. Where that would cut a control it shows, or it is still larger,
//   its content scrolls instead, as the main panel scrolls in a main window
//   fitted to the screen.
// - A window the editor makes larger while it is shown (rows it shows on
//   demand) is placed again, keeping its place, inside; one the user
//   makes larger is left as the user makes it.
//
// The window manager frames a window only once it maps it, so the frame of
// a window's first showing is not known when it is placed: the frame of
// another window of the editor stands in for it (or a generous guess), and
// once the real frame is known it goes where the frame was to go, inside.
// Hidden, a window loses its frame, and the window system tells only its
// client area until it is framed again: shown again, it is framed as it was,
// so that it opens where it stood, however it was closed.
//
// The run's start makes the one owner (App::start); a window needs nothing
// of its own to be placed.
namespace ScreenPlace
{
// The frame `frame` moved inside `area`, and made smaller where it is
// larger, though not below `least`; a frame that stays larger than the area
// keeps its top-left corner (the title bar) inside.
QRect inside(const QRect &frame, const QRect &area, const QSize &least);

// The window's frame margins, and whether the window system told them.
struct Framing {
    QMargins margins;
    bool known = false;
};
Framing framing(const QWidget &window);

// The window scrolls its content by itself (the main window's panel): made
// smaller to fit, it is not given a scroll area.
void scrollsItself(QWidget &window);

// Places the window now as the owner does when it is shown, and returns
// the frame it gave it: empty with no screen; larger than the area for a
// window that can neither be made small enough nor scroll its content.
QRect place(QWidget &window);

// While one lives, every window the application shows is placed as it is
// shown, a box, a modal window, a single-instance window or the main window
// alike, so that a window added later cannot open elsewhere; and the window
// the user works in, which a window opens over and belongs to, is followed
// from the same events (AskingWindow::Acts, installed while it lives).
class Owner : public QObject
{
  public:
    explicit Owner(QObject *parent = nullptr);
    ~Owner() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void placeOn(QWidget &window, const QEvent &event);
    void placeNow(QWidget &window);

    // A window placed with a frame that stood in for its own, until the
    // window manager has framed it, and where its frame was to go.
    struct Guessed {
        QPointer<QWidget> window;
        QPoint frame;
    };
    QList<Guessed> guessed_;
    AskingWindow::Acts acts_;
    const AskingWindow::Acts::Installed actsInstalled_{acts_};
};
} // namespace ScreenPlace
