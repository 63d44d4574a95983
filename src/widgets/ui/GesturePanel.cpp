/*
 * Turns Qt mouse events into press, drag, move and release gestures, with pressTaken_ deciding
 * which one a subclass receives.
 */
#include "widgets/ui/GesturePanel.h"

#include <QMouseEvent>

void GesturePanel::mousePressEvent(QMouseEvent *event)
{
    pressTaken_ = pressGesture(event->position().toPoint(), *event);
    event->accept();
}

void GesturePanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (pressTaken_ && (event->buttons() & Qt::LeftButton))
        dragGesture(p);
    else
        moveGesture(p);
}

void GesturePanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressTaken_)
        return;
    // Cleared first, so releaseGesture runs with the drag already over.
    pressTaken_ = false;
    releaseGesture(event->position().toPoint());
}
