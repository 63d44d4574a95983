#pragma once

#include <QImage>

class QPainter;

namespace rev_Module
{

// The whole picture at its own size with its top-left corner at (x, y).
void draw_picture(QPainter &g, const QImage &p, qint64 x, qint64 y);

// A new, transparent 32-bit picture of w x h for a widget, at the widget's
// device pixel ratio so that what is drawn into it stays crisp.
QImage newPicture(qint64 w, qint64 h, qreal dpr);

// A copy of the picture made lighter (positive amount) or darker (negative)
// by an absolute amount on every colour channel; alpha and the pixel ratio
// are kept.
QImage brightness(const QImage &picture, int amount);

} // namespace rev_Module
