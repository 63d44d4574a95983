#pragma once

#include <QPoint>

#include <functional>

class QAction;
class QMenu;

// Every drawn control shows its pop-up menus through here, modally, inside
// the mouse handler that opened them. A test answers them with an Answering
// of its own.
namespace PopupMenu
{

using Chooser = std::function<QAction *(QMenu &menu, const QPoint &screenPos)>;

// Shows the menu at the screen position; returns the chosen action or nullptr.
QAction *exec(QMenu &menu, const QPoint &screenPos);
// The current pointer position on the screen.
QPoint pointerPos();

// While it lives, the menus shown through exec() are answered by its
// chooser instead of the user (an empty chooser shows them as usual); when
// it goes, the one made before it answers again. The running editor makes
// none.
class Answering
{
  public:
    explicit Answering(Chooser chooser = {});
    ~Answering();
    Answering(const Answering &) = delete;
    Answering &operator=(const Answering &) = delete;

    Chooser chooser;

  private:
    friend QAction *exec(QMenu &menu, const QPoint &screenPos);
    Answering *previous_;
    static inline constinit Answering *installed_ = nullptr;
};

} // namespace PopupMenu
