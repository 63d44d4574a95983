#pragma once

#include "widgets/ui/PopupMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

// Synthetic mouse and wheel events in widget coordinates, delivered straight
// to the widget (no window system needed).
namespace WidgetEvents
{

inline void mouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
inline void press(QWidget *w, QPointF pos, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, pos, b);
}
inline void release(QWidget *w, QPointF pos, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonRelease, pos, b);
}
inline void drag(QWidget *w, QPointF pos)
{
    mouse(w, QEvent::MouseMove, pos);
}
inline void click(QWidget *w, QPointF pos, Qt::MouseButton b = Qt::LeftButton)
{
    press(w, pos, b);
    release(w, pos, b);
}
// angleY as Qt reports it: positive when the wheel turns away from the user.
inline void wheel(QWidget *w, int angleX, int angleY)
{
    const QPointF pos(1, 1);
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(angleX, angleY), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

// Answers pop-up menus while it lives: records the top-level texts and
// picks with `pick` (nullptr = dismissed).
struct MenuAnswer {
    QStringList shownTexts;
    int shown = 0;
    std::function<QAction *(QMenu &)> pick;
    PopupMenu::Answering answering{[this](QMenu &menu, const QPoint &) -> QAction * {
        ++shown;
        shownTexts.clear();
        for (QAction *a : menu.actions())
            shownTexts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return pick ? pick(menu) : nullptr;
    }};
};

// The n-th action of a menu, separators counted.
inline QAction *nth(QMenu &menu, int n)
{
    return menu.actions().value(n);
}

} // namespace WidgetEvents
