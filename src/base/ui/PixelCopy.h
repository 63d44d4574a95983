#pragma once

#include <QPointF>

class QImage;
class QPainter;

// Draws a picture made at the painter's pixel ratio so that each of its
// pixels lands on one pixel of the device: a plain copy where the picture
// lies on whole device pixels, never a scaling or a smoothing, so a cached
// picture costs what copying its pixels costs. at is in g's coordinates.
void drawPixelForPixel(QPainter &g, const QPointF &at, const QImage &picture);
