/*
 * Draws the columns an engine has collected: mh_SetGraph has them rebuilt for one step first,
 * while mh_PaintGraph takes them as they are, paints them off screen and copies the finished
 * picture into the target.
 */
#include "tools/ui/MorphGraph.h"

#include "base/ui/BundlePictures.h"
#include "tools/GeneratParClass.h"

#include <QImage>
#include <QPainter>

namespace MorphGraph
{

void mh_SetGraph(GeneratParClass &engine, QImage &target, qint64 position)
{
    engine.mh_Collect(position);
    mh_PaintGraph(engine, target);
}

void mh_PaintGraph(const GeneratParClass &engine, QImage &target)
{
    // mh_Par_End is the index of the last column, so 1 means two columns.
    if (engine.mh_Par_End < 1 || target.isNull())
        return;
    QImage picture(int(engine.mh_Width), int(engine.mh_Height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    {
        // The inner block ends this painter before the picture is drawn into the target.
        QPainter g(&picture);
        g.drawImage(QPointF(0, 0), BundlePictures::picture(QStringLiteral("morphpic.png")));
        const qreal w = engine.mh_Spacer;
        for (qint64 k = 0; k <= engine.mh_Par_End; ++k) {
            const qint64 section = engine.mh_Par_G[k];
            // A section without an entry in the colour table is outlined in black.
            const quint32 colour = section >= 0 && section < qint64(engine.mh_Kolory.size())
                                       ? engine.mh_Kolory[size_t(section)]
                                       : 0;
            g.setPen(QPen(QColor::fromRgb(colour), 1));
            g.setBrush(Qt::NoBrush);
            const qreal x = qreal(k) * w;
            for (const qint64 y : {engine.mh_Par_MA[k], engine.mh_Par_DA[k], engine.mh_Par_RA[k]})
                g.drawRect(QRectF(x, qreal(y), w, 4));
        }
    }
    QPainter out(&target);
    out.drawImage(QPointF(0, 0), picture);
}

} // namespace MorphGraph
