#include "widgets/ui/rev_Module.h"

#include <QPainter>

namespace rev_Module {

void draw_picture(QPainter &g, const QImage &p, qint64 x, qint64 y)
{
    if (!p.isNull())
        g.drawImage(QPointF(double(x), double(y)), p);
}

QImage newPicture(qint64 w, qint64 h, qreal dpr)
{
    QImage img(QSize(int(qMax<qint64>(1, w)), int(qMax<qint64>(1, h))) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

} // namespace rev_Module
