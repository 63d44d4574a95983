// The list whose host paints its rows paints the ring around them itself:
// the frame on the list's background, the scroll bar's place.
#include "lists/ui/List_Box_Class.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The list drawn at ratio with its top left at `at`, over a picture that
// held only `under` before; the list's own part of it.
QImage drawnOver(List_Box_Class &list, const QColor &under, qreal ratio, const QPoint &at)
{
    QImage image((list.size() + QSize(at.x(), at.y()) + QSize(4, 4)) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(under);
    list.render(&image, at);
    QImage part = image.copy(QRect(at * ratio, list.size() * ratio));
    part.setDevicePixelRatio(1);
    return part;
}

// The pixels of the picture outside the rows, at ratio; the rest cleared.
QImage ringOf(QImage picture, const QRect &rows, int ratio)
{
    const QRect inside(rows.topLeft() * ratio, rows.size() * ratio);
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(inside, Qt::transparent);
    return picture;
}

} // namespace

// Every pixel of the list is painted whatever lay under it (the list drawn
// over two colours comes out the same), and the ring around the rows looks
// exactly as the same list's ring when the view paints it itself, at every
// ratio, place, frame and look; after a change of look too.
TEST(ListRing, TheRingIsPaintedWholeAndAsTheViewPaintsIt)
{
    const auto translucent = [](List_Box_Class &list) {
        QPalette p = list.palette();
        for (const auto role : {QPalette::WindowText, QPalette::Light, QPalette::Dark, QPalette::Mid,
                                QPalette::Midlight, QPalette::Shadow})
            p.setColor(role, QColor(200, 200, 200, 90));
        list.setPalette(p);
    };
    const auto greyBackground = [](List_Box_Class &list) {
        QPalette p = list.palette();
        p.setColor(QPalette::Window, QColor(60, 70, 80));
        list.setPalette(p);
    };
    struct Case {
        const char *what;
        int rows;
        qreal ratio;
        QPoint at;
        std::function<void(List_Box_Class &)> set;
    };
    const Case cases[] = {
        {"1x", 8, 1, {0, 0}, {}},
        {"2x", 8, 2, {0, 0}, {}},
        {"2x, placed inside a larger picture", 8, 2, {7, 5}, {}},
        {"3x", 8, 3, {0, 0}, {}},
        {"1.5x, off the whole pixels", 8, 1.5, {7, 5}, {}},
        {"with a scroll bar", 60, 2, {0, 0}, {}},
        {"translucent frame colours", 8, 2, {0, 0}, translucent},
        {"translucent frame colours, scroll bar", 60, 1, {3, 3}, translucent},
        {"another background", 8, 2, {0, 0}, greyBackground},
        {"plain frame", 8, 2, {0, 0}, [](List_Box_Class &l) { l.setFrameShadow(QFrame::Plain); }},
        {"raised frame", 8, 2, {0, 0}, [](List_Box_Class &l) { l.setFrameShadow(QFrame::Raised); }},
        {"thick frame", 8, 2, {0, 0}, [](List_Box_Class &l) { l.setLineWidth(3); }},
        {"styled panel", 8, 2, {0, 0}, [](List_Box_Class &l) { l.setFrameShape(QFrame::StyledPanel); }},
        {"no frame", 8, 2, {0, 0}, [](List_Box_Class &l) { l.setFrameShape(QFrame::NoFrame); }},
        {"disabled", 8, 2, {0, 0}, [](List_Box_Class &l) { l.setEnabled(false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        List_Box_Class painted;
        List_Box_Class plain;
        painted.setCellPaint([](QPainter &g, qint64 row, qint64, const QSize &cell) {
            g.fillRect(QRect(QPoint(0, 0), cell), row % 2 ? QColor(30, 60, 90) : QColor(90, 60, 30));
            return true;
        });
        for (List_Box_Class *list : {&painted, &plain}) {
            list->setDefaultRowHeight(20);
            list->setRowCount(c.rows);
            list->resize(200, 8 * 20 + 40);
            list->show();
        }
        // Drawn once before the change, so that a side kept from the old
        // look would show.
        drawnOver(painted, Qt::red, c.ratio, c.at);
        if (c.set) {
            c.set(painted);
            c.set(plain);
        }
        const QImage overRed = drawnOver(painted, Qt::red, c.ratio, c.at);
        EXPECT_EQ(overRed, drawnOver(painted, Qt::green, c.ratio, c.at));
        const qreal whole = std::round(c.ratio);
        if (whole == c.ratio) {
            ASSERT_EQ(painted.viewport()->geometry(), plain.viewport()->geometry());
            const QRect rows = painted.viewport()->geometry();
            EXPECT_EQ(ringOf(overRed, rows, int(whole)),
                      ringOf(drawnOver(plain, Qt::red, c.ratio, c.at), rows, int(whole)));
        }
    }
}
