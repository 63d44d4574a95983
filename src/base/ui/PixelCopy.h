#pragma once

#include <QPointF>

class QImage;
class QPainter;

// Draws a picture made at the painter's pixel ratio so that each of its
// pixels lands on one pixel of the device: a plain copy where the picture
// lies on whole device pixels, never a scaling or a smoothing, so a cached
// picture costs what copying its pixels costs. at is in g's coordinates.
void drawPixelForPixel(QPainter &g, const QPointF &at, const QImage &picture);

// The whole ratio (1, 2, ...) by which the painter only scales, when it puts
// at on a whole device pixel: a picture made at that ratio then lands pixel
// for pixel and copies exactly what painting in its place would give. 0 for
// any other painter (a turn, a fractional ratio or place).
qreal wholePixelRatio(const QPainter &g, const QPointF &at);
