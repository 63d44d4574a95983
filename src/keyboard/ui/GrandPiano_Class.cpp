/*
 * Draws a 128-key piano and turns mouse presses into key signals. The constructor fills the tables
 * of key positions that both drawing and hit testing read. A press or drag goes through PianoZone
 * to a key number, emits Key_ON for a new key and marks it in KON; releasing the button clears
 * each marked key and emits Key_OFF. KON is the state behind the picture: a paint event redraws
 * the whole image buffer from it, so PaintKeyDN and PaintKeyUP may be called before the buffer
 * exists.
 */
#include "keyboard/ui/GrandPiano_Class.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{

constexpr qint64 OctaveWidth = 126;
constexpr qint64 WhiteWidth = 18;
constexpr qint64 BlackWidth = 11;
constexpr qint64 BlackHeight = 63;
constexpr qint64 KeyHeight = 92;
// Left edge of each key shape within its octave.
constexpr qint64 shapeOffset[12] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};

} // namespace

GrandPiano_Class::GrandPiano_Class(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Qt then clears no background, so paintEvent has to cover the whole widget; the buffer's grey
    // fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InitializeMe();
}

bool GrandPiano_Class::isBlack(qint64 shape)
{
    return shape == 1 || shape == 3 || shape == 6 || shape == 8 || shape == 10;
}

void GrandPiano_Class::InitializeMe()
{
    for (qint64 i = 0; i <= 12; ++i) {
        for (qint64 s = 0; s < 12; ++s) {
            const qint64 k = 12 * i + s;
            if (k > 200)
                break;
            // Key 61 is octave 5, shape 1: 126 * 5 + 11 = 641.
            kLeft[size_t(k)] = OctaveWidth * i + shapeOffset[s];
            kIndex[size_t(k)] = s;
        }
    }
}

void GrandPiano_Class::makeBuffer(qreal ratio)
{
    BUFF = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    BUFF.setDevicePixelRatio(ratio);
    BUFF.fill(QColor(41, 41, 41));
}

void GrandPiano_Class::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    makeBuffer(BUFF.isNull() ? devicePixelRatioF() : BUFF.devicePixelRatio());
}

void GrandPiano_Class::drawOne(QPainter &p, qint64 key)
{
    const qint64 shape = kIndex[size_t(key)];
    const qreal left = qreal(kLeft[size_t(key)]);
    const bool down = KON[size_t(key)];
    if (isBlack(shape)) {
        const QRectF r(left, 0, BlackWidth, BlackHeight);
        QLinearGradient g(r.topLeft(), r.topRight());
        if (down) {
            g.setColorAt(0, QColor(0x3A, 0x6E, 0xB5));
            g.setColorAt(1, QColor(0x22, 0x44, 0x7A));
        } else {
            g.setColorAt(0, QColor(0x30, 0x30, 0x30));
            g.setColorAt(1, QColor(0x08, 0x08, 0x08));
        }
        p.fillRect(r, g);
        // The light strip near the tip sits 3 pixels lower on a pressed key, at 59 instead of 56.
        p.fillRect(QRectF(left + 2, down ? BlackHeight - 4 : BlackHeight - 7, BlackWidth - 4, 3),
                   down ? QColor(0x5A, 0x90, 0xD8) : QColor(0x50, 0x50, 0x50));
        return;
    }
    const QRectF r(left, 0, WhiteWidth - 1, KeyHeight - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (down) {
        g.setColorAt(0, QColor(0x9C, 0xC4, 0xF0));
        g.setColorAt(1, QColor(0x6A, 0x9E, 0xDA));
    } else {
        g.setColorAt(0, QColor(0xE8, 0xE6, 0xDF));
        g.setColorAt(1, QColor(0xFC, 0xFB, 0xF7));
    }
    // The face is one pixel narrower and shorter than this dark fill, which remains visible as the
    // line between keys.
    p.fillRect(QRectF(left, 0, WhiteWidth, KeyHeight), QColor(0x1A, 0x1A, 0x1A));
    p.fillRect(r, g);
    if (!down)
        p.fillRect(QRectF(left, KeyHeight - 5, WhiteWidth - 1, 4), QColor(0xC8, 0xC6, 0xBE));
}

void GrandPiano_Class::drawKey(qint64 key)
{
    if (BUFF.isNull())
        return;
    QPainter p(&BUFF);
    drawOne(p, key);
    // The black keys beside a white key reach over it.
    if (!isBlack(kIndex[size_t(key)])) {
        for (qint64 n : {key - 1, key + 1})
            if (n >= 0 && n <= 127 && isBlack(kIndex[size_t(n)]) && kLeft[size_t(n)] < width())
                drawOne(p, n);
    }
}

void GrandPiano_Class::PaintKeyALL()
{
    if (BUFF.isNull())
        return;
    QPainter p(&BUFF);
    p.fillRect(QRect(QPoint(0, 0), size()), QColor(41, 41, 41));
    // Ascending, so each black key lies over the white keys beside it.
    for (qint64 i = 0; i <= 127; ++i) {
        if (kLeft[size_t(i)] >= width())
            continue;
        if (!isBlack(kIndex[size_t(i)]))
            drawOne(p, i);
    }
    // A second pass, as a black key also covers part of the next white one: shape 1 spans 11 to 22
    // and shape 2 begins at 18.
    for (qint64 i = 0; i <= 127; ++i)
        if (kLeft[size_t(i)] < width() && isBlack(kIndex[size_t(i)]))
            drawOne(p, i);
}

void GrandPiano_Class::PaintKeyDN(qint64 key, bool refresh)
{
    if (key < 0 || key > 127)
        return;
    KON[size_t(key)] = true;
    LastN = key;
    drawKey(key);
    // One black width to each side takes in the neighbours drawKey redrew: key 62 starts at 648,
    // so 637 to 677 is refreshed.
    if (refresh)
        update(int(kLeft[size_t(key)]) - BlackWidth, 0, int(WhiteWidth + 2 * BlackWidth), int(KeyHeight));
}

void GrandPiano_Class::PaintKeyUP(qint64 key, bool refresh)
{
    if (key < 0 || key > 127)
        return;
    KON[size_t(key)] = false;
    // Whichever key is released, none counts as pressed last any more.
    LastN = -1;
    drawKey(key);
    if (refresh)
        update(int(kLeft[size_t(key)]) - BlackWidth, 0, int(WhiteWidth + 2 * BlackWidth), int(KeyHeight));
}

// Black keys are tried first and only above y 63, white ones when none matched. For x 645 the
// octave is 5 and the offset 15: y 30 gives black key 61, y 70 gives white key 60. The result can
// pass 127, so callers check it.
qint64 GrandPiano_Class::PianoZone(qint64 x, qint64 y) const
{
    qint64 result = -1;
    const qint64 n = qint64(std::trunc(double(x) / double(OctaveWidth)));
    const qint64 o = x - OctaveWidth * n;
    if (y < 63) {
        for (qint64 s : {1, 3, 6, 8, 10}) {
            const qint64 from = s == 1 ? kLeft[1] - 2 : kLeft[size_t(s)] - 1;
            if (from < o && o < kLeft[size_t(s)] + 11)
                result = 12 * n + s;
        }
    }
    if (result < 1) {
        for (qint64 s : {0, 2, 4, 5, 7, 9, 11})
            if (kLeft[size_t(s)] - 1 < o && o < kLeft[size_t(s)] + 18)
                result = 12 * n + s;
    }
    return result;
}

bool GrandPiano_Class::Event_MouseDown(qint64 x, qint64 y)
{
    if (x < 0 || x > width() - 1 || y < 0 || y > 95)
        return false;
    xqx = x;
    const qint64 key = PianoZone(x, y);
    if (key < 0 || key > 127)
        return false;
    if (key != LastN) {
        emit Key_ON(key);
        PaintKeyDN(key, true);
    }
    return true;
}

void GrandPiano_Class::Event_MouseDrag(qint64 x, qint64 y)
{
    // A move that leaves x unchanged is ignored, so going straight up or down never changes the
    // key.
    if (!DragMe || x == xqx)
        return;
    if (x < 0 || x > width() - 1 || y < 0 || y > 95)
        return;
    const qint64 key = PianoZone(x, y);
    if (key < 0 || key > 127)
        return;
    xqx = x;
    // The key left behind stays marked in KON until the button comes up.
    if (key != LastN) {
        emit Key_ON(key);
        PaintKeyDN(key, true);
    }
}

void GrandPiano_Class::Event_MouseUp()
{
    // Takes in keys marked by direct PaintKeyDN calls too; the single update() below replaces a
    // refresh for each.
    for (qint64 i = 0; i <= 127; ++i) {
        if (KON[size_t(i)]) {
            PaintKeyUP(i, false);
            emit Key_OFF(i);
        }
    }
    update();
    xqx = -1;
}

void GrandPiano_Class::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The painter's device can have a higher ratio than the widget, as when the widget is rendered
    // into an image; the larger one keeps the keys sharp.
    const qreal ratio = qMax(devicePixelRatioF(), painter.device()->devicePixelRatioF());
    if (BUFF.isNull() || BUFF.devicePixelRatio() != ratio || BUFF.size() != size() * ratio)
        makeBuffer(ratio);
    PaintKeyALL();
    painter.drawImage(QPoint(0, 0), BUFF);
}

void GrandPiano_Class::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    // A refused press leaves taken_ false, so the moves and the release that follow it do nothing
    // here.
    taken_ = Event_MouseDown(at.x(), at.y());
    event->setAccepted(taken_);
}

void GrandPiano_Class::mouseMoveEvent(QMouseEvent *event)
{
    if (!taken_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    Event_MouseDrag(at.x(), at.y());
}

void GrandPiano_Class::mouseReleaseEvent(QMouseEvent *event)
{
    if (!taken_ || event->button() != Qt::LeftButton)
        return;
    taken_ = false;
    Event_MouseUp();
}
