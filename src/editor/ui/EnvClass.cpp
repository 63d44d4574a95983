/*
 * Draws a four-segment envelope as a polyline with three draggable handles. SetValueX and
 * SetValueY turn values into pixel positions, PaintMeP renders those over a shared background into
 * the image SLF, and paintEvent only copies SLF to the screen. Incoming values arrive through
 * SetValue, which repaints without sending; a mouse drag stores the value and sends it through the
 * SendParamChange hook, but leaves painting to a later SetValue or to the button release. The
 * background must have been made by setBounds before PaintMeP draws anything.
 */
#include "editor/ui/EnvClass.h"

#include "base/ui/BundlePictures.h"
#include "model/Group_Voice_Module.h"
#include "model/ModuleNew.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PanelPictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace Env_Module
{

void MakeEnvelope(qint64 width, qint64 height, qreal ratio)
{
    PanelPictures &pictures = PanelPictures::current();
    // The background is shared by the graphs and rebuilt only when width or pixel ratio changes;
    // height is not compared.
    if (width == pictures.mEnvWidth && ratio == pictures.EnvBackG.devicePixelRatio())
        return;
    const float s = PanelLayout::current().ScaleED;
    pictures.mEnvWidth = width;
    QImage img(int(std::ceil(qMax<qint64>(1, width) * ratio)),
               int(std::ceil(qMax<qint64>(1, height) * ratio)), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, all drawing below uses logical coordinates: at scale 1 a 450 by 112
    // field inset by 4, with grid cells 28.125 wide and 28 high.
    img.setDevicePixelRatio(ratio);
    QPainter g(&img);
    g.fillRect(QRectF(0, 0, double(width), double(height)), QColor::fromRgb(0x3B3B3B));
    g.setPen(QColor::fromRgb(0x141414));
    g.drawRect(QRectF(0, 0, double(width) - 1, double(height) - 1));
    const float l = 4.0f * s;
    const float w = 450.0f * s;
    const float h = 112.0f * s;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF(l, l, w, h), x_EnvBack::EnvBack(), QRectF(0, 0, 442, 104));
    g.setPen(QColor::fromRgb(0x3B3B3B));
    const float rowStep = h / 4.0f;
    for (int i = 1; i <= 3; ++i)
        g.drawLine(QPointF(l, l + float(i) * rowStep), QPointF(l + w, l + float(i) * rowStep));
    const float columnStep = w / 16.0f;
    for (int j = 1; j <= 15; ++j)
        g.drawLine(QPointF(l + float(j) * columnStep, l), QPointF(l + float(j) * columnStep, l + h));
    g.setPen(QColor::fromRgb(0x0F0F0F));
    g.drawRect(QRectF(l, l, w, h));
    // The painter ends before the image is handed over, so the assignment shares the pixels
    // instead of copying an image still being painted.
    g.end();
    pictures.EnvBackG = img;
}

} // namespace Env_Module

namespace
{
Hook<void(qint64, qint64, qint64, qint64, qint64, bool)> theSendParamChange{"EnvClass::SendParamChange"};
}

Hook<void(qint64 callType, qint64 index, qint64 param, qint64 nrpn, qint64 value, bool flag)> &
EnvClass::SendParamChange()
{
    return theSendParamChange;
}

EnvClass::EnvClass(QWidget *parent) : QWidget(parent)
{
    // Holds because paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    Initialize();
    PaintMeP();
}

void EnvClass::Initialize()
{
    e_Width = 442;
    e_Height = 104;
    NumberOfLines = 3;
    SkipY.fill(false);
    // Points 1, 3 and 4 move only sideways; point 2 alone can also be dragged up and down.
    SkipY[1] = SkipY[3] = SkipY[4] = true;
    Box.fill(false);
    // Only these points get a handle, and only they can be grabbed. Point 0 is the fixed start,
    // and point 3 ends the level stretch after point 2.
    Box[1] = Box[2] = Box[4] = true;
    MaxX = 255;
    MinY = 0;
    MaxY = 127;
    // A full time of 255 spans about 110 unscaled pixels, so three full times plus the fixed 200
    // of point 3 still fit the field.
    ScaleX = float((double(e_Width) - 112.0) / 3.0 / 255.0);
    ScaleY = float(double(e_Height) / 127.0);
    SLF = QImage(442, 104, QImage::Format_ARGB32_Premultiplied);
    SLF.fill(Qt::black);
    SetValueY(1, 127);
    SetValueX(3, 200);
}

// Times are segment lengths, so changing one point shifts every later one. The value is not
// clamped here; callers keep it in range. Nothing is painted.
void EnvClass::SetValueX(qint64 point, qint64 value)
{
    if (point <= 0 || point > 12)
        return;
    ValueX[size_t(point)] = value;
    const float zoom = PanelLayout::current().ScaleED;
    XX[0] = 8;
    // The scales are held in single precision and the sums taken in double.
    for (size_t k = 1; k <= 10; ++k)
        XX[k] = qint64(std::trunc(double(XX[k - 1]) + double(ValueX[k]) * double(ScaleX)));
    // Zoom is applied in a second pass, since scaling inside the running sum would compound it. A
    // time of 100 at point 1 gives 8 + 43.1, cut to 51, and at zoom 1.5 then 76.
    for (size_t k = 0; k <= 10; ++k)
        XX[k] = qint64(std::trunc(double(XX[k]) * double(zoom)));
}

void EnvClass::SetValueY(qint64 point, qint64 value)
{
    // An out-of-range level is dropped, not clamped, and the old one stays.
    if (value < MinY || value > MaxY || point < 0 || point > 12)
        return;
    ValueY[size_t(point)] = value;
    // Point 3 always copies point 2, which keeps the stretch between them flat; a level set on
    // point 3 itself is overwritten.
    ValueY[3] = ValueY[2];
    const float zoom = PanelLayout::current().ScaleED;
    // Pixel y grows downwards, so level 0 lies at 112 and level 64 at 59 before zoom.
    for (size_t k = 0; k <= 10; ++k)
        YY[k] = qint64(std::trunc(double(e_Height) - double(ValueY[k]) * double(ScaleY) + 8.0));
    for (size_t k = 0; k <= 10; ++k)
        YY[k] = qint64(std::trunc(double(YY[k]) * double(zoom)));
}

// Point 3 has no parameter of its own, so nothing is sent for it.
void EnvClass::ValueChangedX(qint64 point, qint64 value)
{
    const auto &send = SendParamChange();
    if (point == 1)
        send(1, Par1, -1, NRPN1, value, true);
    else if (point == 2)
        send(1, Par2, -1, NRPN2, value, true);
    else if (point == 4)
        send(1, Par4, -1, NRPN4, value, true);
}

void EnvClass::ValueChangedY(qint64 point, qint64 value)
{
    if (point == 2)
        SendParamChange()(1, Par3, -1, NRPN3, value, true);
}

void EnvClass::PaintMeP()
{
    const QImage &EnvBackG = PanelPictures::current().EnvBackG;
    // Before the first setBounds there may be no background yet; the constructor's call then ends
    // here.
    if (EnvBackG.isNull())
        return;
    // Another graph may have rebuilt the shared background at a new pixel ratio, so this image
    // follows it.
    if (SLF.devicePixelRatio() != EnvBackG.devicePixelRatio()) {
        SLF = QImage(int(std::ceil(width() * EnvBackG.devicePixelRatio())),
                     int(std::ceil(height() * EnvBackG.devicePixelRatio())),
                     QImage::Format_ARGB32_Premultiplied);
        SLF.setDevicePixelRatio(EnvBackG.devicePixelRatio());
    }
    SLF.fill(Qt::black);
    QPainter g(&SLF);
    g.drawImage(QPointF(0, 0), EnvBackG);
    g.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape;
    for (size_t i = 0; i <= size_t(NumberOfLines + 1); ++i)
        shape << QPointF(double(XX[i]), double(YY[i]));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgb(0x6B6B6B));
    g.drawPolygon(shape);
    g.setPen(QPen(QColor::fromRgb(0xB9B9B9), 1));
    // Only the open line is stroked; the edge that closes the filled polygon stays without an
    // outline.
    for (int i = 0; i < shape.size() - 1; ++i)
        g.drawLine(shape[i], shape[i + 1]);
    const float zoom = PanelLayout::current().ScaleED;
    g.setBrush(QColor::fromRgb(0xB9B9B9));
    g.setPen(Qt::NoPen);
    for (size_t i = 0; i <= size_t(NumberOfLines + 1); ++i) {
        if (!Box[i])
            continue;
        g.drawEllipse(QRectF(double(XX[i]) - 4.0 * zoom, double(YY[i]) - 4.0 * zoom, 8.0 * zoom, 8.0 * zoom));
    }
    if (Down) {
        QFont f = font();
        f.setPixelSize(qMax(9, int(std::lround(18.0f * zoom))));
        g.setFont(f);
        g.setPen(QColor::fromRgb(0xCDCDCD));
        const size_t d = size_t(qBound(qint64(0), DownIndex, qint64(12)));
        const QString text = QString::number(ValueX[d]) + QStringLiteral(" , ") + QString::number(ValueY[d]);
        // Near the top edge the text is held at 15 so that it is not cut off, as with point 1 at
        // its full level.
        const double baseline = YY[d] < 15 ? 15.0 : double(YY[d]);
        g.drawText(QPointF(double(XX[d]) + 10.0 * zoom, baseline), text);
    }
}

// Kinds 0, 1 and 3 are the times of points 1, 2 and 4, kind 2 the level of point 2. They match
// showParameter's (offset - 60) / 2: byte 64 gives kind 2 on graph 0. Other kinds only repaint.
void EnvClass::SetValue(qint64 kind, qint64 value)
{
    switch (kind) {
    case 0:
        SetValueX(1, value);
        break;
    case 1:
        SetValueX(2, value);
        break;
    case 2:
        SetValueY(2, value);
        break;
    case 3:
        SetValueX(4, value);
        break;
    default:
        break;
    }
    PaintMeP();
    reDraw(false);
}

void EnvClass::InitializePar(qint64 a, qint64 d, qint64 s, qint64 r)
{
    Par1 = a;
    Par2 = d;
    Par3 = s;
    Par4 = r;
}

void EnvClass::InitializeNR(qint64 a, qint64 d, qint64 s, qint64 r)
{
    NRPN1 = a;
    NRPN2 = d;
    NRPN3 = s;
    NRPN4 = r;
}

void EnvClass::reDraw(bool)
{
    update();
}

// Leaves the image black until the next PaintMeP. Point positions keep the former zoom until
// SetValueX and SetValueY run again, each for its own axis.
void EnvClass::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    // Drawn at the screen's ratio, like the sections around the graph.
    const qreal ratio = Graph_Module::ratioFor(devicePixelRatioF());
    Env_Module::MakeEnvelope(width, height, ratio);
    SLF = QImage(int(std::ceil(qMax<qint64>(1, width) * ratio)),
                 int(std::ceil(qMax<qint64>(1, height) * ratio)), QImage::Format_ARGB32_Premultiplied);
    SLF.setDevicePixelRatio(ratio);
    SLF.fill(Qt::black);
    setGeometry(int(left), int(top), int(width), int(height));
}

bool EnvClass::Event_MouseDown(qint64 x, qint64 y)
{
    DragOn = false;
    const float r = 20.0f * PanelLayout::current().ScaleED;
    for (size_t i = 0; i <= size_t(NumberOfLines + 1); ++i) {
        // The grab area reaches 20 scaled pixels each way, well beyond the drawn dot of radius 4.
        // Where areas overlap, the lower point number wins.
        if (float(XX[i]) - r < float(x) && float(x) < float(XX[i]) + r && float(YY[i]) - r < float(y) &&
            float(y) < float(YY[i]) + r && Box[i]) {
            DownIndex = qint64(i);
            Down = true;
            CurrentY = y;
            CurrentX = x;
            DragOn = true;
            // The start values are kept so that a drag is measured from the press, and rounding
            // cannot build up over many move events.
            DValX = ValueX[i];
            DvalY = ValueY[i];
            return true;
        }
    }
    return false;
}

void EnvClass::Event_MouseDrag(qint64 x, qint64 y)
{
    if (!DragOn)
        return;
    const size_t d = size_t(DownIndex);
    if (x != xxx) {
        xxx = x;
        // One mouse pixel is one unit at every zoom: pressed at x 100 with time 50, moving to 130
        // gives 80, although the handle itself travels only about 13 pixels at zoom 1.
        qint64 time = x - CurrentX + DValX;
        if (time > MaxX)
            time = MaxX;
        if (time < 0)
            time = 0;
        // Beyond a time limit the vertical movement of the same event still counts.
        if (time != ValueX[d]) {
            SetValueX(DownIndex, time);
            ValueChangedX(DownIndex, ValueX[d]);
        }
    }
    if (y != yyy && !SkipY[d]) {
        yyy = y;
        // Reversed against x, so that moving up raises the level.
        qint64 level = CurrentY - y + DvalY;
        if (level > MaxY)
            level = MaxY;
        if (level < MinY)
            level = MinY;
        // Once clamped at a limit, further movement changes nothing and sends nothing.
        if (level != ValueY[d]) {
            SetValueY(DownIndex, level);
            ValueChangedY(DownIndex, ValueY[d]);
        }
    }
}

void EnvClass::Event_MouseUp()
{
    DragOn = false;
    // Cleared before painting, so the value text disappears with this repaint.
    Down = false;
    PaintMeP();
    reDraw(false);
}

void EnvClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), Qt::black);
    g.drawImage(QPointF(0, 0), SLF);
}

void EnvClass::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Event_MouseDown(p.x(), p.y());
}

void EnvClass::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton)
        Event_MouseDrag(p.x(), p.y());
}

void EnvClass::mouseReleaseEvent(QMouseEvent *)
{
    Event_MouseUp();
}
