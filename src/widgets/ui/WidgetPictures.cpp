/*
 * Draws the control pictures in code with QPainter and hands them out by name. A call to get looks
 * in a cache first; on a miss makePicture matches the name to one of the drawing helpers and
 * passes it the size, state or side that the name stands for. Each helper starts from a
 * transparent canvas made by blank, except endArrow, which paints its triangle over a grayPart.
 * The only state kept between calls is the cache inside get. brightness works apart from it, on a
 * picture the caller passes in.
 */
#include "widgets/ui/WidgetPictures.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

QImage blank(int w, int h)
{
    // The fill is needed because a new QImage holds uninitialised memory, which would show
    // wherever a helper leaves pixels unpainted, such as around a round knob.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage knobStrip()
{
    // 101 frames of 78 x 78 in one row; the pointer sweeps 290 degrees.
    QImage img = blank(78 * 101, 78);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k <= 100; ++k) {
        // Frame k covers x from 78k to 78k + 77, so its centre lies 39 pixels in. Frame 2, for
        // example, is centred at x = 195. The skirt radius of 36 leaves room on each side, so no
        // frame paints into its neighbour.
        const QPointF c(78 * k + 39, 39);
        QRadialGradient skirt(c + QPointF(-8, -10), 40);
        skirt.setColorAt(0, QColor(0x5A5A5A));
        skirt.setColorAt(1, QColor(0x161616));
        p.setPen(QPen(QColor(0x0A0A0A), 1.5));
        p.setBrush(skirt);
        p.drawEllipse(c, 36, 36);
        QRadialGradient cap(c + QPointF(-6, -8), 30);
        cap.setColorAt(0, QColor(0x3C3C3C));
        cap.setColorAt(1, QColor(0x101010));
        p.setBrush(cap);
        p.setPen(QPen(QColor(0x505050), 1));
        p.drawEllipse(c, 27, 27);
        // Frame 0 gives 35 degrees and points down and to the left, frame 50 gives 180 and points
        // straight up, and frame 100 gives 325 and points down and to the right. The gap of 70
        // degrees at the bottom stays unused.
        const double angle = (35.0 + 2.9 * k) * M_PI / 180.0; // clockwise from straight down
        // Screen y grows downwards, so an angle of 0 gives (0, 1), straight down. The minus on the
        // sine makes growing angles turn clockwise, through the left side first.
        const QPointF dir(-std::sin(angle), std::cos(angle));
        p.setPen(QPen(QColor(0xF2F2F2), 4, Qt::SolidLine, Qt::RoundCap));
        // The line starts inside the cap, whose radius is 27, and ends on the skirt just short of
        // its edge at 36.
        p.drawLine(c + dir * 19, c + dir * 34);
    }
    return img;
}

QImage switchCap(bool pressed, int ledState)
{
    // ledState: -1 no lamp, else a bit mask of the two lamps (2 left, 1 right),
    // or 4 for the single lamp of a two-state switch.
    QImage img = blank(58, 58);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int inset = pressed ? 3 : 2;
    QLinearGradient face(0, 0, 0, 58);
    face.setColorAt(0, pressed ? QColor(0x2E2E2E) : QColor(0x4A4A4A));
    face.setColorAt(1, pressed ? QColor(0x1A1A1A) : QColor(0x202020));
    p.setPen(QPen(QColor(0x080808), 1.5));
    p.setBrush(face);
    // Size and offset both use the inset, so the right and bottom edges stay at 50 in either
    // state. Pressing only moves the left and top edges in by one pixel.
    p.drawRoundedRect(QRectF(inset, inset, 50 - inset, 50 - inset), 5, 5);
    auto lamp = [&](QRectF r, bool on) {
        p.setPen(QPen(QColor(0x101010), 1));
        p.setBrush(on ? QColor(0xFF3A1E) : QColor(0x4A1A14));
        p.drawRoundedRect(r, 2, 2);
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 200, 170, 160));
            p.drawRoundedRect(r.adjusted(2, 1, -2, -r.height() / 2), 1, 1);
        }
    };
    // The single lamp is dark for 4 and lit for 5. Both must be caught before the mask test below,
    // which would read 5 as two lamps with the right one lit.
    if (ledState == 4 || ledState == 5)
        lamp(QRectF(17, 10, 20, 8), ledState == 5);
    else if (ledState >= 0) {
        // As a mask, 0 leaves both lamps dark, 2 lights the left, 1 the right and 3 both. A state
        // of -1 gets past both tests and draws no lamp.
        lamp(QRectF(8, 10, 16, 8), ledState & 2);
        lamp(QRectF(30, 10, 16, 8), ledState & 1);
    }
    return img;
}

QImage silverPlate(int w, int h, bool endCap)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0xE8E8E8));
    g.setColorAt(0.45, QColor(0xC4C4C4));
    g.setColorAt(1, QColor(0x8C8C8C));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x5A5A5A));
    // Only the outer side gets a dark edge: the right one on the end cap, the left one on the long
    // plate. The two can then be set side by side without a line at the joint.
    if (endCap) {
        p.drawLine(w - 1, 0, w - 1, h - 1);
    } else {
        p.drawLine(0, 0, 0, h - 1);
    }
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.setPen(QColor(0xF8F8F8));
    p.drawLine(0, 0, w - 1, 0);
    return img;
}

QImage led(bool on)
{
    QImage img = blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(5, 4.5), 6);
    g.setColorAt(0, on ? QColor(0xFFD0B0) : QColor(0x703028));
    g.setColorAt(0.5, on ? QColor(0xFF3A1E) : QColor(0x4A1A14));
    g.setColorAt(1, on ? QColor(0xA01400) : QColor(0x2A0E0A));
    p.setPen(QPen(QColor(0x101010), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return img;
}

QImage wood(bool left)
{
    QImage img = blank(22, 740);
    QPainter p(&img);
    QLinearGradient g(0, 0, 22, 0);
    g.setColorAt(0, left ? QColor(0x3E200E) : QColor(0x5A3018));
    g.setColorAt(0.5, QColor(0x6E3C1C));
    g.setColorAt(1, left ? QColor(0x5A3018) : QColor(0x3E200E));
    p.fillRect(img.rect(), g);
    // Grain: slow waves down the panel.
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        QPainterPath path;
        // The nine lines start between x = 1.5 and 20.7 and sway by at most 0.9, so they stay
        // within the 22 pixel width. Wavelength and phase both depend on i, which keeps neighbours
        // from running parallel.
        const double x0 = 1.5 + i * 2.4;
        path.moveTo(x0, 0);
        for (int y = 0; y <= 740; y += 10)
            path.lineTo(x0 + 0.9 * std::sin(y / (37.0 + 7 * i) + i), y);
        p.setPen(QPen(QColor(30, 14, 4, 70 + 12 * (i % 3)), 0.8));
        p.drawPath(path);
    }
    p.setPen(QColor(0x1E0E04));
    // The dark edge is at the right of the left panel and at the left of the right one, mirrored
    // like the shading.
    p.drawLine(left ? 21 : 0, 0, left ? 21 : 0, 739);
    return img;
}

QImage grayPart(int w, int h, bool vertical, bool thumb)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    QLinearGradient g(0, 0, vertical ? w : 0, vertical ? 0 : h);
    g.setColorAt(0, thumb ? QColor(0xE0E0E0) : QColor(0xB8B8B8));
    g.setColorAt(1, thumb ? QColor(0x9A9A9A) : QColor(0x7A7A7A));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x505050));
    // A one pixel pen draws the outline one pixel beyond the given width and height, so both are
    // reduced by one to keep it inside the picture.
    p.drawRect(0, 0, w - 1, h - 1);
    if (thumb) {
        p.setPen(QColor(0x6A6A6A));
        for (int k = -1; k <= 1; ++k) {
            if (vertical)
                p.drawLine(4, h / 2 + 3 * k, w - 5, h / 2 + 3 * k);
            else
                p.drawLine(w / 2 + 3 * k, 4, w / 2 + 3 * k, h - 5);
        }
    }
    return img;
}

QImage endArrow(int w, int h, int direction)
{
    // direction: 0 up, 1 down, 2 left, 3 right.
    QImage img = grayPart(w, h, direction >= 2, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x303030));
    const QPointF c(w / 2.0, h / 2.0);
    QPolygonF tri;
    switch (direction) {
    case 0:
        tri << c + QPointF(0, -3) << c + QPointF(4, 2) << c + QPointF(-4, 2);
        break;
    case 1:
        tri << c + QPointF(0, 3) << c + QPointF(4, -2) << c + QPointF(-4, -2);
        break;
    case 2:
        tri << c + QPointF(-3, 0) << c + QPointF(2, 4) << c + QPointF(2, -4);
        break;
    // Direction 3 and any value outside 0 to 2 point right.
    default:
        tri << c + QPointF(3, 0) << c + QPointF(-2, 4) << c + QPointF(-2, -4);
        break;
    }
    p.drawPolygon(tri);
    return img;
}

QImage arrow(bool right)
{
    QImage img = blank(28, 31);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x202020), 1));
    p.setBrush(QColor(0xD8D8D8));
    QPolygonF tri;
    if (right)
        tri << QPointF(6, 4) << QPointF(23, 15.5) << QPointF(6, 27);
    else
        tri << QPointF(22, 4) << QPointF(5, 15.5) << QPointF(22, 27);
    p.drawPolygon(tri);
    return img;
}

QImage patchMakerFace()
{
    QImage img = blank(640, 240);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, QColor(0x2C2C2C));
    g.setColorAt(1, QColor(0x1A1A1A));
    p.fillRect(img.rect(), g);
    return img;
}

QImage makePicture(const QString &name)
{
    if (name == u"VAZ8Knobfilm26prc")
        return knobStrip();
    if (name == u"OB_PM")
        return patchMakerFace();
    if (name == u"OB_Sw_Base" || name == u"OB_Sw_Base_down")
        return switchCap(name.endsWith(u"_down"), -1);
    if (name.startsWith(u"OB_RB_Sw_")) {
        const bool pressed = name.endsWith(u"_down");
        // The prefix is nine characters long, and the state runs from there to the next
        // underscore. "OB_RB_Sw_2_down" gives "2", a pressed cap with the left lamp lit.
        const QString state = name.mid(9).section(u'_', 0, 0);
        if (state == u"off")
            return switchCap(pressed, 4);
        if (state == u"on")
            return switchCap(pressed, 5);
        // Text that is not a number turns into 0, which draws two dark lamps.
        return switchCap(pressed, state.toInt());
    }
    if (name == u"ButtSlvL" || name == u"msButtSlvL")
        return silverPlate(name.startsWith(u"ms") ? 200 : 160, name.startsWith(u"ms") ? 16 : 15, false);
    if (name == u"ButtSlvL18" || name == u"msButtSlvL18")
        return silverPlate(name.startsWith(u"ms") ? 200 : 160, 18, false);
    if (name == u"ButtSlvR" || name == u"msButtSlvR")
        return silverPlate(10, name.startsWith(u"ms") ? 16 : 15, true);
    if (name == u"ButtSlvR18" || name == u"msButtSlvR18")
        return silverPlate(10, 18, true);
    if (name == u"LED_Ch0" || name == u"LED_Ch1")
        return led(name.endsWith(u'1'));
    if (name == u"ButtSver")
        return grayPart(16, 42, false, true);
    if (name == u"ButtSver_T")
        return endArrow(16, 16, 0);
    if (name == u"ButtSver_B")
        return endArrow(16, 16, 1);
    if (name == u"Left_Hor")
        return endArrow(16, 16, 2);
    if (name == u"right_Hor")
        return endArrow(16, 16, 3);
    if (name == u"Thumb_Hor")
        return grayPart(42, 16, true, true);
    if (name == u"m_wood_L" || name == u"m_wood_R")
        return wood(name.endsWith(u'L'));
    if (name == u"Arrowleft" || name == u"Arrowright")
        return arrow(name.endsWith(u"right"));
    // An unknown name yields a null picture, which get passes on to its caller.
    return {};
}

} // namespace

namespace WidgetPictures {

QImage get(const QString &name)
{
    static QHash<QString, QImage> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QImage img = makePicture(name);
    // Null results are not kept, so an unknown name is looked up afresh on each call and takes no
    // room in the cache.
    if (!img.isNull())
        cache.insert(name, img);
    return img;
}

QImage brightness(const QImage &picture, int amount)
{
    // The channels must not be premultiplied by alpha here, as a premultiplied channel may not
    // exceed its alpha and adding to it could break that. A null picture has no rows and comes
    // back null.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = row[x];
            // Each channel stops at the ends of its range: with an amount of 30, 240 becomes 255,
            // and with -30, 10 becomes 0.
            row[x] = qRgba(qBound(0, qRed(c) + amount, 255), qBound(0, qGreen(c) + amount, 255),
                           qBound(0, qBlue(c) + amount, 255), qAlpha(c));
        }
    }
    return out;
}

} // namespace WidgetPictures
