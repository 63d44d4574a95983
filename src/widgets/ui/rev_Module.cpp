/*
 * Picture helpers for widgets that paint into an image at the screen's pixel ratio.
 */
#include "widgets/ui/rev_Module.h"

#include <QPainter>

namespace rev_Module
{

void draw_picture(QPainter &g, const QImage &p, qint64 x, qint64 y)
{
    if (!p.isNull())
        g.drawImage(QPointF(double(x), double(y)), p);
}

QImage newPicture(qint64 w, qint64 h, qreal dpr)
{
    // Sides are raised to 1 before scaling, as an empty image cannot be painted on: 40 x 0 at
    // ratio 2 gives 80 x 2 pixels.
    QImage img(QSize(int(qMax<qint64>(1, w)), int(qMax<qint64>(1, h))) * dpr,
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

QImage brightness(const QImage &picture, int amount)
{
    // Unpremultiplied pixels let a channel rise above its alpha.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = row[x];
            row[x] = qRgba(qBound(0, qRed(c) + amount, 255), qBound(0, qGreen(c) + amount, 255),
                           qBound(0, qBlue(c) + amount, 255), qAlpha(c));
        }
    }
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

} // namespace rev_Module
