#pragma once

#include <QImage>
#include <QPainter>

// Pictures of the panel drawn filtered where they are scaled and copied pixel
// for pixel where they are not. The raster engine takes its slow, filtered
// path for every picture drawn with the smooth hint, even one that lands one
// picture pixel on one device pixel, and hands it to worker threads from 96
// rows up: a knob's repaint then costs a tenth of a millisecond per picture.
namespace PictureDraw
{

// Whether source (picture pixels) lands on target (logical) one to one, on
// whole device pixels, through the painter's device transform.
bool oneToOne(const QPainter &p, const QRectF &target, const QRectF &source);

// The source rectangle of the picture into target: smoothly filtered when it
// is scaled or falls between device pixels, copied otherwise.
void draw(QPainter &p, const QRectF &target, const QImage &picture, const QRectF &source);

// The whole picture at its own device independent size, its top left at at.
void draw(QPainter &p, const QPointF &at, const QImage &picture);

} // namespace PictureDraw
