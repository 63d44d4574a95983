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
    const qint64 ww = w->width();
    const qint64 wh = w->height();
    w->show();
    const auto [left, top] = CenterPosition(area.width(), area.height(), ww, wh);
    w->move(int(left), int(top));
}

} // namespace Declaration_Module
