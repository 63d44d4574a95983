#pragma once

#include "widgets/ScrollGeometry.h"

#include <QColor>
#include <QImage>
#include <QString>

class QAbstractItemView;
class QWidget;

// The parts the two picture scroll bars share: fitting a bar to its list,
// what a press in each zone does and the drawn horizontal track.
namespace PictureScroll
{

// Shows the bar only when the list has more rows than it shows, makes it as
// tall as the list, and sets max so the last row can reach the top.
void fitToList(QWidget &bar, QAbstractItemView *list, qint64 &max);

// The step a press in a zone other than the thumb moves by.
qint64 zoneStep(ScrollGeometry::Zone zone, bool horizontal, qint64 largeChange);

// The horizontal track, trackLength x 16: grey with an outline, the thumb
// picture at thumbOffset and the caption centred on the thumb.
QImage horizontalTrack(qint64 trackLength, qint64 thumbOffset, qint64 thumbLength, const QImage &thumb,
                       const QColor &captionColour, const QString &caption, qreal pixelRatio);

} // namespace PictureScroll
