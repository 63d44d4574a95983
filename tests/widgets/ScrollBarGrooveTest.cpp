/*
 * Renders two scroll bars that went through the same steps, one of them handed to
 * keepScrollBarGroove, and compares the pictures pixel by pixel at ratios 1 and 2. Both bars live
 * in their own scroll area and receive the same calls and synthetic events, so a difference in the
 * pictures comes from the kept groove. The second test covers wholePixelRatio on its own, by
 * setting transforms on a painter and comparing the ratio it answers.
 */
#include <gtest/gtest.h>

#include "WidgetEvents.h"
#include "base/ui/PixelCopy.h"
#include "widgets/ui/ScrollBarGroove.h"

#include <QAbstractScrollArea>
#include <QHoverEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTransform>

#include <functional>

namespace
{

using namespace WidgetEvents;

// The bar as a screen of that ratio shows it, painted at (7, 5) of a larger
// picture so that the painter also moves it.
QImage shotOf(QScrollBar &bar, int ratio)
{
    // The size is in device pixels, while the painter works in points once the ratio is set, so
    // the ratio has to be set before the painter opens. DrawChildren without the window background
    // leaves what the bar does not paint magenta, and a gap in one bar alone then shows as a
    // difference.
    QImage shot((bar.size() + QSize(7, 5)) * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::magenta);
    QPainter p(&shot);
    bar.render(&p, QPoint(7, 5), QRegion(), QWidget::DrawChildren);
    return shot;
}

// QScrollBar::initStyleOption is protected, so the option is filled by hand with the values the
// style needs to place the slider. The point is in bar coordinates and must be asked for again
// after a change of value, range or size.
QPoint sliderCentre(const QScrollBar &bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    return bar.style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
        .center();
}

// Qt picks the hovered part of the bar from the position in the event. A point outside the bar,
// such as (-1, -1), therefore clears the highlight.
void hover(QScrollBar &bar, QPoint at)
{
    QHoverEvent e(QEvent::HoverMove, at, bar.mapToGlobal(at), QPoint(-1, -1));
    QCoreApplication::sendEvent(&bar, &e);
}

} // namespace

// The groove is drawn once and copied after: every later look of the bar
// (another place of the slider, the pointer over it, a press, another size
// or palette) must still show exactly what the bar shows without the kept
// groove, so a look the kept picture does not follow shows up here.
TEST(ScrollBarGroove, TheBarLooksAsWithoutTheKeptGrooveInEveryLook)
{
    QAbstractScrollArea plainList, keptList;
    ASSERT_TRUE(keepScrollBarGroove(keptList)) << "the tests run under the Fusion style";
    QScrollBar &plain = *plainList.verticalScrollBar();
    QScrollBar &kept = *keptList.verticalScrollBar();
    // The cases run in this order on the same two bars and build on each other: a release needs
    // the press before it, and the arrow is pressed while the value is at its maximum of 1000, so
    // the press cannot scroll. A case put in between changes the start of those after it.
    struct Case {
        const char *what;
        std::function<void(QAbstractScrollArea &list, QScrollBar &bar)> change;
    } cases[] = {
        {"at the top", [](QAbstractScrollArea &, QScrollBar &) {}},
        {"scrolled to the middle", [](QAbstractScrollArea &, QScrollBar &b) { b.setValue(500); }},
        {"at the end", [](QAbstractScrollArea &, QScrollBar &b) { b.setValue(b.maximum()); }},
        {"the pointer over the slider",
         [](QAbstractScrollArea &, QScrollBar &b) { hover(b, sliderCentre(b)); }},
        {"the slider pressed", [](QAbstractScrollArea &, QScrollBar &b) { press(&b, sliderCentre(b)); }},
        {"the slider let go", [](QAbstractScrollArea &, QScrollBar &b) { release(&b, sliderCentre(b)); }},
        {"the down arrow pressed",
         [](QAbstractScrollArea &, QScrollBar &b) { press(&b, QPointF(b.width() / 2.0, b.height() - 3)); }},
        {"the down arrow let go",
         [](QAbstractScrollArea &, QScrollBar &b) { release(&b, QPointF(b.width() / 2.0, b.height() - 3)); }},
        {"the pointer gone", [](QAbstractScrollArea &, QScrollBar &b) { hover(b, QPoint(-1, -1)); }},
        {"a shorter list", [](QAbstractScrollArea &list, QScrollBar &) { list.resize(120, 230); }},
        {"another palette",
         [](QAbstractScrollArea &, QScrollBar &b) {
             QPalette p = b.palette();
             p.setColor(QPalette::Button, QColor::fromRgb(0x336699));
             b.setPalette(p);
         }},
        {"disabled", [](QAbstractScrollArea &, QScrollBar &b) { b.setEnabled(false); }},
        {"fewer steps", [](QAbstractScrollArea &, QScrollBar &b) {
             // Undoes the case before. The new range also pulls the value from 1000 down to 10 and
             // makes the slider long, as the page step of 40 is now large against a range of 10.
             b.setEnabled(true);
             b.setRange(0, 10);
         }}};
    for (QAbstractScrollArea *list : {&plainList, &keptList}) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->resize(120, 400);
        list->verticalScrollBar()->setRange(0, 1000);
        list->verticalScrollBar()->setPageStep(40);
        list->show();
    }
    // Lets the pending layout and show events run, so that the bars have their final size before
    // the first picture.
    QCoreApplication::processEvents();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change(plainList, plain);
        c.change(keptList, kept);
        // Pictures of bars in different states would differ for reasons unrelated to the groove,
        // so the test stops here if value or size drift apart.
        ASSERT_EQ(plain.value(), kept.value());
        ASSERT_EQ(plain.size(), kept.size());
        for (int ratio : {1, 2}) {
            SCOPED_TRACE(ratio);
            const QImage want = shotOf(plain, ratio);
            const QImage got = shotOf(kept, ratio);
            ASSERT_EQ(got.size(), want.size());
            EXPECT_TRUE(got == want);
        }
    }
}

// Only a painter that scales by a whole ratio and puts the corner on a whole
// device pixel may take a copied picture in place of painting.
TEST(PixelCopy, AWholeRatioOnlyForAPainterThatScalesByItToWholePixels)
{
    // An expected ratio of 0 means that no picture may be copied. In the second case (3, 4) lands
    // on (3 * 2 + 14, 4 * 2 + 10) = (20, 18), whole pixels, so the answer is 2. A half point is
    // fine at ratio 2, where 0.5 becomes pixel 1, but a shift by half a pixel at ratio 1 is not.
    struct Case {
        const char *what;
        QTransform transform;
        QPointF at;
        qreal ratio;
    } cases[] = {
        {"no scaling", QTransform(), QPointF(3, 4), 1},
        {"twice, moved by whole points", QTransform::fromScale(2, 2) * QTransform::fromTranslate(14, 10),
         QPointF(3, 4), 2},
        {"twice, at a half point", QTransform::fromScale(2, 2), QPointF(0.5, 0), 2},
        {"at a half pixel", QTransform::fromTranslate(0.5, 0), QPointF(0, 0), 0},
        {"one and a half", QTransform::fromScale(1.5, 1.5), QPointF(0, 0), 0},
        {"twice across, once down", QTransform::fromScale(2, 1), QPointF(0, 0), 0},
        {"turned", QTransform().rotate(90), QPointF(0, 0), 0},
        {"shrunk", QTransform::fromScale(0.5, 0.5), QPointF(0, 0), 0},
    };
    QImage device(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPainter p(&device);
        p.setTransform(c.transform);
        EXPECT_EQ(wholePixelRatio(p, c.at), c.ratio);
    }
}
