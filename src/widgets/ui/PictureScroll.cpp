/*
 * Holds the arithmetic and drawing behind a picture scroll bar, as plain functions without state
 * of their own. fitToList derives the bar's range, visibility and height from its list, zoneStep
 * turns a pressed zone into a signed step, and horizontalTrack renders the track with thumb and
 * caption into a new picture. The caller owns the position and applies the step itself.
 */
#include "widgets/ui/PictureScroll.h"

#include "widgets/ui/ListLink.h"
#include "widgets/ui/rev_Module.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace PictureScroll
{

void fitToList(QWidget &bar, QAbstractItemView *list, qint64 &max)
{
    // The range comes to rows - visible + 2 - 1: 20 rows with 8 visible give 13 and a visible bar.
    // With 3 rows the bar is hidden and max is -4, so max means something only while the bar
    // shows.
    const ListLink::Extent e = ListLink::extent(list);
    max = e.rows - 1;
    bar.setVisible(!(e.rows - 1 < e.visibleRows));
    max = max - e.visibleRows + 2;
    bar.resize(bar.width(), list->height());
}

qint64 zoneStep(ScrollGeometry::Zone zone, bool horizontal, qint64 largeChange)
{
    using Zone = ScrollGeometry::Zone;
    // A horizontal bar's end zones step by one; a vertical bar's by a page.
    switch (zone) {
    case Zone::EndBefore:
        return horizontal ? -1 : -largeChange;
    case Zone::EndAfter:
        return horizontal ? 1 : largeChange;
    case Zone::TrackBefore:
        return -largeChange;
    case Zone::TrackAfter:
        return largeChange;
    // A press on the thumb moves nothing by itself and falls through to 0.
    case Zone::Thumb:
        break;
    }
    return 0;
}

QImage horizontalTrack(qint64 trackLength, qint64 thumbOffset, qint64 thumbLength, const QImage &thumb,
                       const QColor &captionColour, const QString &caption, qreal pixelRatio)
{
    QImage pic = rev_Module::newPicture(trackLength, 16, pixelRatio);
    QPainter p(&pic);
    p.fillRect(QRectF(0, 0, double(trackLength), 16), QColor::fromRgb(0x808080));
    p.setPen(QColor::fromRgb(0x616161));
    // The half-pixel inset centres the one-wide outline on whole pixels, inside the 16-unit
    // height.
    p.drawRect(QRectF(0.5, 0.5, double(trackLength) - 1, 15));
    rev_Module::draw_picture(p, thumb, thumbOffset, 0);
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(captionColour);
    const double w = QFontMetricsF(font).horizontalAdvance(caption);
    // With the thumb at 50, 42 long, and a caption 21 wide, the text starts at 60. A caption wider
    // than the thumb gives a negative offset and hangs over both ends.
    p.drawText(QPointF(double(thumbOffset) + std::trunc((double(thumbLength) - w) / 2.0), 12), caption);
    return pic;
}

} // namespace PictureScroll
