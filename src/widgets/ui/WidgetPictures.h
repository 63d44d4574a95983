#pragma once

#include <QImage>
#include <QString>

// The one place the drawn controls fetch their bundle pictures from, by the
// picture's accessor name ("VAZ8Knobfilm26prc", "LED_Ch1", ...). Each picture
// is made once and kept for the run.
namespace WidgetPictures {

QImage get(const QString &name);

// A copy of the picture made lighter (positive amount) or darker (negative)
// by an absolute amount on every colour channel; alpha is kept.
QImage brightness(const QImage &picture, int amount);

} // namespace WidgetPictures
