#include "base/ui/PixelCopy.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace
{

bool whole(qreal v)
{
    return std::abs(v - std::round(v)) < 1e-6;
}

} // namespace

qreal wholePixelRatio(const QPainter &g, const QPointF &at)
{
    const QTransform toDevice = g.deviceTransform();
    const QPointF corner = toDevice.map(at);
    const qreal ratio = toDevice.m11();
    if (toDevice.type() <= QTransform::TxScale && ratio >= 1 && whole(ratio) && toDevice.m22() == ratio &&
        whole(corner.x()) && whole(corner.y()))
        return std::round(ratio);
    return 0;
}

void drawPixelForPixel(QPainter &g, const QPointF &at, const QImage &picture)
{
    const qreal ratio = picture.devicePixelRatio();
    // A painter that scales by the picture's ratio alone, to a corner on a
    // whole device pixel, is set to move only: the picture is then copied.
    // The painter's ratio scaling would otherwise sample it pixel by pixel.
    if (whole(ratio) && wholePixelRatio(g, at) == std::round(ratio)) {
        const QTransform toDevice = g.deviceTransform();
        const QPointF corner = toDevice.map(at);
        g.save();
        const QTransform onlyMove = QTransform::fromTranslate(std::round(corner.x()), std::round(corner.y()));
        g.setWorldTransform(onlyMove * toDevice.inverted() * g.worldTransform());
        g.setRenderHint(QPainter::SmoothPixmapTransform, false);
        g.drawImage(QRectF(0, 0, picture.width(), picture.height()), picture, QRectF(picture.rect()));
        g.restore();
        return;
    }
    const bool smooth = g.testRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.drawImage(at, picture);
    g.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
