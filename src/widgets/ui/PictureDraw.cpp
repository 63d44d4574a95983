/*
 * Decides for each picture whether the painter should filter it or copy it, sets the smooth hint
 * to match and puts the caller's hint back afterwards.
 */
#include "widgets/ui/PictureDraw.h"

#include <cmath>

namespace PictureDraw
{

namespace
{

// Absorbs floating-point rounding in the mapped rectangle, so 3.0000000001 still counts as whole.
constexpr double Tolerance = 1e-6;

bool same(double a, double b)
{
    return std::abs(a - b) < Tolerance;
}

bool whole(double v)
{
    return same(v, std::round(v));
}

} // namespace

bool oneToOne(const QPainter &p, const QRectF &target, const QRectF &source)
{
    const QTransform t = p.deviceTransform();
    // The transform types are ordered, and those above TxScale rotate, shear or project, so no
    // plain copy is possible.
    if (t.type() > QTransform::TxScale)
        return false;
    const QRectF device = t.mapRect(target);
    // At a ratio of 2, a 20 x 10 target maps to 40 x 20 device pixels and matches a 40 x 20
    // source. Placed at x 0.25 it would start at device pixel 0.5 and needs filtering.
    return same(device.width(), source.width()) && same(device.height(), source.height()) &&
           whole(device.x()) && whole(device.y()) && whole(source.x()) && whole(source.y()) &&
           whole(source.width()) && whole(source.height());
}

void draw(QPainter &p, const QRectF &target, const QImage &picture, const QRectF &source)
{
    const bool was = p.testRenderHint(QPainter::SmoothPixmapTransform);
    const bool smooth = !oneToOne(p, target, source);
    if (smooth != was)
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.drawImage(target, picture, source);
    if (smooth != was)
        p.setRenderHint(QPainter::SmoothPixmapTransform, was);
}

void draw(QPainter &p, const QPointF &at, const QImage &picture)
{
    draw(p, QRectF(at, picture.deviceIndependentSize()), picture, QRectF(picture.rect()));
}

} // namespace PictureDraw
