#pragma once

#include <QPoint>

#include <functional>

class QAction;
class QMenu;

// Every drawn control shows its pop-up menus through here, modally, inside
// the mouse handler that opened them. Tests replace the chooser to answer.
namespace PopupMenu
{

using Chooser = std::function<QAction *(QMenu &menu, const QPoint &screenPos)>;

// Shows the menu at the screen position; returns the chosen action or nullptr.
QAction *exec(QMenu &menu, const QPoint &screenPos);
// The current pointer position on the screen.
QPoint pointerPos();

void setChooser(Chooser chooser);
void reset();

} // namespace PopupMenu
