#include "model/ui/WindowCentring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "model/BankNames.h"

namespace Declaration_Module
{

void CenterWithSize(QWidget *w)
{
    if (!w)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const auto [left, top] = CenterPosition(area.width(), area.height(), w->width(), w->height());
    // Placed before it is shown, so that the showing keeps its frame inside
    // the screen's area.
    w->move(origin + QPoint(int(left), int(top)));
    w->show();
}

} // namespace Declaration_Module
