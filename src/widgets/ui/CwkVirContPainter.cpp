#include "widgets/ui/CwkVirContPainter.h"

#include "base/ui/BundlePictures.h"
#include "model/CwkVirCont.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "widgets/ui/PanelPictures.h"
#include "widgets/ui/PictureDraw.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace CwkVirContPainter
{

namespace
{

using K = CwkVirCont;

// The smallest value text of a knob, in pixels.
constexpr double MinimumValueText = 11.0;

// Texts of the panel are sized in pixels at zoom 1; fractional sizes round.
void setTextSize(QPainter &g, double size)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(qMax(1, int(std::lround(size))));
    f.setBold(false);
    g.setFont(f);
}

CwkVirCont *entry(qint64 index)
{
    return CwkVirCont::hooks().ParV(index);
}

// The picture for an image buffer of the given device pixel ratio.
QImage sharp(const char *fileName, qint64 ratio)
{
    return BundlePictures::picture(QLatin1String(fileName), int(ratio));
}

QImage twoState(bool on, bool pressed, qint64 ratio)
{
    if (on)
        return sharp(pressed ? "OB_RB_Sw_on_down.png" : "OB_RB_Sw_on.png", ratio);
    return sharp(pressed ? "OB_RB_Sw_off_down.png" : "OB_RB_Sw_off.png", ratio);
}

QImage fourState(qint64 state, bool pressed, qint64 ratio)
{
    static const char *const names[4][2] = {{"OB_RB_Sw_0.png", "OB_RB_Sw_0_down.png"},
                                            {"OB_RB_Sw_1.png", "OB_RB_Sw_1_down.png"},
                                            {"OB_RB_Sw_2.png", "OB_RB_Sw_2_down.png"},
                                            {"OB_RB_Sw_3.png", "OB_RB_Sw_3_down.png"}};
    if (state < 0 || state > 3)
        return {};
    return sharp(names[state][pressed ? 1 : 0], ratio);
}

// The source rectangle of w x h picture pixels at the top left of pic,
// in its device pixels.
QRectF source(const QImage &pic, double w, double h)
{
    const double r = pic.devicePixelRatio();
    return QRectF(0, 0, w * r, h * r);
}

// The whole picture at its own size times the editor zoom, at (0, 0): the
// zoomed drawing of the pole and pair switches, for pictures of any ratio.
void scalePic(QPainter &img, const QImage &pic)
{
    const double zoom = PanelLayout::current().ScaleED;
    const QSizeF size = pic.deviceIndependentSize() * zoom;
    PictureDraw::draw(img, QRectF(QPointF(0, 0), size), pic, QRectF(pic.rect()));
}

void drawBackground(CwkVirCont &c, QPainter &img)
{
    // The whole buffer: for the left half of a switch pair that is the face
    // under both halves, which its cap covers.
    const double width = double(c.ImageX.width);
    const QRectF target(0, 0, width, double(c.Height));
    if (c.Section == 88) {
        const QImage face = x_OB_PM::OB_PM();
        const double r = face.devicePixelRatio();
        PictureDraw::draw(
            img, target, face,
            QRectF(double(c.ParentLeft) * r, double(c.ParentTop - 12) * r, width * r, double(c.Height) * r));
        return;
    }
    // Before the section canvas has sized itself there is no face yet.
    if (c.Section < 0 || c.Section >= qint64(PanelPictures::current().GrpBUFF.size()))
        return;
    const QImage &face = PanelPictures::current().GrpBUFF[size_t(c.Section)];
    // A face of any ratio: the rectangle under the control, in its device pixels.
    const double r = face.devicePixelRatio();
    if (!face.isNull())
        PictureDraw::draw(img, target, face,
                          QRectF(double(c.Left) * r, double(c.Top) * r, width * r, double(c.Height) * r));
}

// The image of a table entry that a pair or pole switch draws into.
QImage targetImage(qint64 index)
{
    CwkVirCont *target = entry(index);
    return target ? imageOf(*target) : QImage();
}

} // namespace

void install()
{
    auto &h = CwkVirCont::hooks();
    h.PaintCnt = &PaintCnt;
    // The highest ratio of the screens, so that a control is sharp on each.
    h.DevicePixelRatio = [] { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; };
}

QImage imageOf(CwkVirCont &c)
{
    if (c.ImageX.isNull())
        return {};
    const int ratio = int(c.ImageX.ratio);
    const int width = int(c.ImageX.width) * ratio;
    QImage view(reinterpret_cast<uchar *>(c.ImageX.pixels.data()), width, int(c.ImageX.height) * ratio,
                width * 4, QImage::Format_ARGB32_Premultiplied);
    view.setDevicePixelRatio(ratio);
    return view;
}

void PaintCnt(CwkVirCont &c)
{
    QImage image = imageOf(c);
    if (image.isNull())
        return;
    {
        QPainter img(&image);
        img.setRenderHint(QPainter::SmoothPixmapTransform);
        img.setCompositionMode(QPainter::CompositionMode_Source);
        img.fillRect(image.rect(), Qt::transparent);
        img.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawBackground(c, img);
        switch (c.CntType) {
        case K::DoubleSwitch:
            print_Double(c, img);
            break;
        case K::WaveformSelector:
            print_Quad(c, img);
            break;
        case K::PushSwitch:
            print_Switch(c, img);
            break;
        case K::LfoShapeSelector:
            OB_xLFOShape(c, img);
            break;
        default:
            break;
        }
    }
    // These two draw into a table entry's image, possibly the partner's, so
    // they run after this control's own painter has let go of its image.
    if (c.CntType == K::PoleSwitch)
        print_2pole(c);
    else if (c.CntType == K::HalfSwitchLeft || c.CntType == K::HalfSwitchRight)
        OB_SwitchX(c);
}

void GetImage(CwkVirCont &c, QPainter &g)
{
    if (!c.Visible)
        return;
    if (c.CntType == K::HalfSwitchRight) {
        // The left partner's image covers both halves of the pair.
        qint64 partner = -1;
        if (c.xIndex == 69 || c.xIndex == 581 || c.xIndex == 71 || c.xIndex == 583)
            partner = c.xIndex - 1;
        else if (c.xIndex == 12 || c.xIndex == 524)
            partner = c.xIndex - 3;
        if (partner >= 0) {
            if (CwkVirCont *left = entry(partner))
                GetImage(*left, g);
            return;
        }
    }
    const QImage image = imageOf(c);
    if (!image.isNull())
        PictureDraw::draw(g, QPointF(double(c.Left), double(c.Top)), image);
    if (c.CntType == K::Knob)
        get_Paint_Knob(c, g);
    else if (c.CntType == K::ValueLabel)
        get_Paint_Label(c, g);
}

void get_Paint_Knob(const CwkVirCont &c, QPainter &g)
{
    const float s = c.ScaleVS;
    // The film for the surface's pixels: sharp on a high-resolution screen.
    const qint64 ratio = qint64(std::ceil(g.device() ? g.device()->devicePixelRatio() : 1.0));
    const QImage strip = sharp("VAZ8 Knobfilm 26 prc.png", ratio);
    const double r = strip.devicePixelRatio();
    const float side = 78.0f * s;
    const float sourceX = 78.0f * float(c.KnobIndex);
    const double x = double(c.Left) + std::trunc((double(c.Width) - 76.0 * s) / 2.0);
    const double y = double(c.Top) + 24.0 * s;
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    PictureDraw::draw(g, QRectF(x, y, side, side), strip, QRectF(sourceX * r, 0, 78 * r, 78 * r));
    // Below 11 pixels the value is no longer read at a glance: at small
    // zooms it keeps that size, on a shadow that lifts it off the cap.
    setTextSize(g, qMax(20.0 * s, MinimumValueText));
    const float textWidth = float(QFontMetricsF(g.font()).horizontalAdvance(c.xCaption));
    const double fontSize = double(g.font().pixelSize());
    const QPointF at(double(c.Left + (float(c.Width) - textWidth) / 2.0f),
                     double(c.Top) + 69.0 * s + qMax(0.0, fontSize - 20.0 * s) / 2.0);
    g.setPen(QColor(0, 0, 0, 200));
    g.drawText(at + QPointF(0.0, 1.0), c.xCaption);
    g.setPen(QColor::fromRgb(0xFFFFFF));
    g.drawText(at, c.xCaption);
    g.restore();
}

void get_Paint_Label(const CwkVirCont &c, QPainter &g)
{
    const float s = c.ScaleVS;
    g.save();
    g.fillRect(QRectF(double(c.Left), double(c.Top), double(c.Width), 34.0 * s), QColor::fromRgb(0x4E4E4E));
    setTextSize(g, double(22.0f * s));
    g.setPen(QColor::fromRgb(0xBBCCF4));
    const double textWidth = QFontMetricsF(g.font()).horizontalAdvance(c.xCaption);
    g.drawText(
        QPointF(double(c.Left) + std::trunc((double(c.Width) - textWidth) / 2.0), double(c.Top) + 24.0 * s),
        c.xCaption);
    g.restore();
}

void Print_SwitchLab(CwkVirCont &c, QPainter &img)
{
    const float s = c.ScaleVS;
    const QString text = c.switchLabelText();
    const QImage cap = sharp(c.DownOn ? "OB_Sw_Base_down.png" : "OB_Sw_Base.png", c.ImageX.ratio);
    PictureDraw::draw(img, QRectF(0, 0, 58.0 * s, 58.0 * s), cap, source(cap, 58, 58));
    if (text.isEmpty())
        return;
    setTextSize(img, 20.0 * s);
    img.setPen(QColor::fromRgb(0xFFFFFF));
    const double textWidth = QFontMetricsF(img.font()).horizontalAdvance(text);
    img.drawText(QPointF(std::trunc((double(c.Width) - textWidth) / 2.0), std::trunc(44.0 * s)), text);
}

void print_Switch(CwkVirCont &c, QPainter &img)
{
    if (c.is_swLab)
        Print_SwitchLab(c, img);
    else
        OB_sSwitch(c, img, c.xValue, 0, 0, c.DownOn);
}

void print_Double(CwkVirCont &c, QPainter &img)
{
    const qint64 code = c.doubleLampCode();
    if (code < 0 || code > 3)
        return;
    const bool leftPressed = c.DownOn && c.LedType == 0;
    const bool rightPressed = c.DownOn && c.LedType == 1;
    OB_sSwitch(c, img, (code & 1) ? 1 : 0, 0, 0, leftPressed);
    OB_sSwitch(c, img, (code & 2) ? 1 : 0, 74, 0, rightPressed);
}

void OB_xLFOShape(CwkVirCont &c, QPainter &img)
{
    const qint64 v = c.xValue;
    if (v < 0)
        return;
    const bool top = v == 0 || v == 2;
    const bool middle = v == 1 || v == 2 || v >= 4;
    const bool bottom = v == 3 || v >= 4;
    OB_sSwitch(c, img, top, 0, 0, c.DownOn && c.LedType == 0);
    OB_sSwitch(c, img, middle, 0, 112, c.DownOn && c.LedType == 1);
    OB_sSwitch(c, img, bottom, 0, 224, c.DownOn && c.LedType == 2);
}

void print_2pole(CwkVirCont &c)
{
    qint64 state = 0;
    if (c.xValue == 0)
        state = 1;
    else if (c.xValue == 4)
        state = 2;
    else if (c.xValue == 5)
        state = 3;
    OB_2pSwitch(c, state);
}

void print_Quad(CwkVirCont &c, QPainter &img)
{
    OB_wSwitch(c, img, c.xValue, c.DownOn);
}

void OB_sSwitch(const CwkVirCont &c, QPainter &img, qint64 state, qint64 x, qint64 y, bool pressed)
{
    const double s = c.ScaleVS;
    const QImage pic = twoState(state != 0, pressed, c.ImageX.ratio);
    PictureDraw::draw(img, QRectF(double(x) * s, double(y) * s, 58.0 * s, 58.0 * s), pic,
                      source(pic, 58, 58));
}

void OB_2pSwitch(CwkVirCont &c, qint64 state)
{
    QImage target = targetImage(c.xIndex);
    const QImage pic = fourState(state, c.DownOn, qint64(target.devicePixelRatio()));
    if (pic.isNull() || target.isNull())
        return;
    QPainter img(&target);
    img.setRenderHint(QPainter::SmoothPixmapTransform);
    scalePic(img, pic);
}

void OB_SwitchX(CwkVirCont &c)
{
    static constexpr qint64 pairs[][2] = {{68, 69}, {580, 581}, {70, 71}, {582, 583}, {9, 12}, {521, 524}};
    qint64 a = 0;
    qint64 b = 0;
    qint64 targetIndex = c.xIndex;
    for (const auto &pair : pairs) {
        if (c.xIndex != pair[0] && c.xIndex != pair[1])
            continue;
        CwkVirCont *left = entry(pair[0]);
        CwkVirCont *right = entry(pair[1]);
        if (!left || !right)
            return;
        a = left->xValue;
        b = right->xValue;
        targetIndex = pair[0];
        break;
    }
    if (a < 0 || a > 1 || b < 0 || b > 1)
        return;
    QImage target = targetIndex == c.xIndex ? imageOf(c) : targetImage(targetIndex);
    const QImage pic = fourState(2 * a + b, c.DownOn, qint64(target.devicePixelRatio()));
    if (pic.isNull() || target.isNull())
        return;
    QPainter img(&target);
    img.setRenderHint(QPainter::SmoothPixmapTransform);
    scalePic(img, pic);
}

void OB_wSwitch(const CwkVirCont &c, QPainter &img, qint64 state, bool pressed)
{
    static constexpr qint64 sides[7][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {3, 0}, {0, 3}, {3, 3}};
    if (state < 0 || state > 6)
        return;
    const double s = c.ScaleVS;
    const QImage left = fourState(sides[state][0], pressed, c.ImageX.ratio);
    const QImage right = fourState(sides[state][1], pressed, c.ImageX.ratio);
    PictureDraw::draw(img, QRectF(0, 0, 58.0 * s, 58.0 * s), left, source(left, 58, 58));
    PictureDraw::draw(img, QRectF(74.0 * s, 0, 58.0 * s, 58.0 * s), right, source(right, 58, 58));
}

} // namespace CwkVirContPainter
