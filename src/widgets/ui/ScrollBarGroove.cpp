/*
 * Gives a list's vertical scroll bar a proxy style that keeps its groove as a picture. On a paint,
 * drawComplexControl asks groove() for a picture matching the bar's current GrooveLook, which is
 * rendered on a miss, copies it to the painter and lets the base style draw the remaining parts
 * over it. Paints that a copy could not reproduce go to the base style whole.
 */
#include "widgets/ui/ScrollBarGroove.h"

#include "base/ui/PixelCopy.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <deque>

namespace
{

// Everything of the bar's option the groove may follow: all of it but the
// slider's place, so that a scroll step finds the groove already drawn.
struct GrooveLook {
    QSize size;
    qreal ratio = 1;
    QStyle::State state;
    QStyle::SubControls active;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::Orientation orientation = Qt::Vertical;
    // The palette's cache key stands in for its colours: a modified palette gets a new key and
    // therefore a new picture.
    qint64 palette = 0;
    int minimum = 0, maximum = 0, pageStep = 0, singleStep = 0;
    bool upsideDown = false;

    // The comparison covers all fields, so anything else the groove comes to depend on must be
    // added above and in lookOf, whose initialiser follows the order of the fields.
    bool operator==(const GrooveLook &) const = default;
};

// The size is taken without the position, because groove() renders at the origin and the copy is
// placed at the bar's corner. The slider's value is left out too, so scrolling alone causes no
// miss.
GrooveLook lookOf(const QStyleOptionSlider &bar, qreal ratio)
{
    return {bar.rect.size(),        ratio,          bar.state,
            bar.activeSubControls,  bar.direction,  bar.orientation,
            bar.palette.cacheKey(), bar.minimum,    bar.maximum,
            bar.pageStep,           bar.singleStep, bar.upsideDown};
}

class KeptGrooveStyle : public QProxyStyle
{
  public:
    // QProxyStyle takes ownership of the base style passed in.
    explicit KeptGrooveStyle(QStyle *base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        const qreal ratio = bar ? wholePixelRatio(*painter, bar->rect.topLeft()) : 0;
        // A transient bar fades with the pointer, and a painter that blends
        // otherwise than a plain paint would treat the copy differently.
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) || ratio <= 0 ||
            painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
            styleHint(SH_ScrollBar_Transient, option, widget)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The groove goes down first, since the slider and arrows are drawn on top of it.
        drawPixelForPixel(*painter, bar->rect.topLeft(), groove(*bar, ratio, *painter, widget));
        // The option received is const, so the groove is struck from a copy; if nothing else was
        // asked for, the base style is not called.
        QStyleOptionSlider rest(*bar);
        rest.subControls &= ~SC_ScrollBarGroove;
        if (rest.subControls)
            QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

  private:
    // The reference points into kept_ and lasts until that entry is dropped by a later miss, so
    // the caller must use it at once.
    const QImage &groove(const QStyleOptionSlider &bar, qreal ratio, const QPainter &like,
                         const QWidget *widget) const
    {
        const GrooveLook look = lookOf(bar, ratio);
        for (const auto &[kept, picture] : kept_)
            if (kept == look)
                return picture;
        // A bar shows a few looks in turn (plain, hovered, pressed).
        if (kept_.size() >= 4)
            kept_.pop_front();
        // Allocated in device pixels: a 16 x 400 bar at ratio 2 needs 32 x 800. Setting the ratio
        // afterwards lets the style draw in the bar's own logical units.
        QImage picture(bar.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            // The scope ends the painter before the picture is moved into the store.
            QPainter p(&picture);
            // A new painter starts with default settings, so those of the real paint are carried
            // over for the style to draw with.
            p.setRenderHints(like.renderHints());
            p.setPen(like.pen());
            p.setBrush(like.brush());
            p.setFont(like.font());
            QStyleOptionSlider only(bar);
            only.rect.moveTopLeft(QPoint(0, 0));
            only.subControls = SC_ScrollBarGroove;
            QProxyStyle::drawComplexControl(CC_ScrollBar, &only, &p, widget);
        }
        kept_.emplace_back(look, std::move(picture));
        return kept_.back().second;
    }

    // Mutable because the style's drawing functions are const. Entries stand in order of making
    // and number four at most; the oldest made goes first, even if it was used a moment ago.
    mutable std::deque<std::pair<GrooveLook, QImage>> kept_;
};

} // namespace

bool keepScrollBarGroove(QAbstractScrollArea &list)
{
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        return false;
    // A separate Fusion instance is made because the proxy takes ownership of its base, which must
    // not happen to the application's own style.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return false;
    auto *style = new KeptGrooveStyle(fusion);
    // setStyle does not take ownership, so the list as parent is what frees the style.
    style->setParent(&list);
    list.verticalScrollBar()->setStyle(style);
    return true;
}
