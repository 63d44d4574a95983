/*
 * Fills a shared grey tile and draws pictures and captions through a caller's painter; ScalePic
 * multiplies position and size by the editor zoom, while PrintALabel takes its coordinates as they
 * are.
 */
#include "editor/ui/Graph_Module.h"

#include "editor/Group_Voice_Module.h"

#include <QFont>
#include <QPainter>

namespace Graph_Module
{

QImage BackGray;

void MakeGrayBack()
{
    BackGray = QImage(200, 100, QImage::Format_ARGB32_Premultiplied);
    BackGray.fill(QColor::fromRgb(0x959595));
}

void ScalePic(QPainter &g, const QImage &pic, qint64 x, qint64 y)
{
    if (pic.isNull())
        return;
    const double zoom = Group_Voice_Module::ScaleED;
    g.drawImage(QRectF(double(x) * zoom, double(y) * zoom, pic.width() * zoom, pic.height() * zoom), pic,
                QRectF(0, 0, pic.width(), pic.height()));
}

void PrintALabel(QPainter &g, const QString &text, qint64 x, qint64 y, qint64 size, bool bold)
{
    QFont f = g.font();
    // Qt accepts only pixel sizes above zero, so 0 or a negative size becomes 1.
    f.setPixelSize(int(qMax<qint64>(1, size)));
    f.setBold(bold);
    g.setFont(f);
    g.setPen(QColor::fromRgb(0xFDFDFD));
    g.drawText(QPointF(double(x), double(y + size)), text);
}

void reset()
{
    BackGray = QImage();
}

} // namespace Graph_Module
