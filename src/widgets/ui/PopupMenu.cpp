/*
 * Sends a menu either to the chooser of the latest Answering or, without one, to the user.
 */
#include "widgets/ui/PopupMenu.h"

#include <QCursor>
#include <QMenu>

namespace PopupMenu
{

QAction *exec(QMenu &menu, const QPoint &screenPos)
{
    const Answering *answering = Answering::installed_;
    if (answering && answering->chooser)
        return answering->chooser(menu, screenPos);
    return menu.exec(screenPos);
}

QPoint pointerPos()
{
    return QCursor::pos();
}

// Each Answering remembers the one before it, so they form a stack and have to be destroyed in
// reverse order of making.
Answering::Answering(Chooser c) : chooser(std::move(c)), previous_(installed_)
{
    installed_ = this;
}

Answering::~Answering()
{
    installed_ = previous_;
}

} // namespace PopupMenu
