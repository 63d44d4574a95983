/*
 * Paints the program's pictures in code, choosing the painter by file name. draw() compares the
 * name with its list and calls one small function, which takes a canvas from blank(), paints on it
 * in picture pixels and returns it; a name that matches nothing gives a small plain square. The
 * panel faces come from a table of sections, faceOf(), which draw(), size() and slowToDraw() share
 * so that they agree. drawAt() makes sharper versions by raising the shared drawRatio around one
 * call of draw(), so two drawings must not run at the same time.
 */
#include "base/ui/BundleArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace BundleArt
{

namespace
{

// The palette several painters share. PanelDark is the ground of the brushed plates, PanelDeep
// fills the picture for unknown names, and the lamp colours are the fully lit ones, from which
// lamp() and ledPicture() derive the unlit shades.
const QColor PanelDark(0x1d, 0x1e, 0x21);
const QColor PanelDeep(0x12, 0x13, 0x15);
const QColor Engraving(0xc8, 0xc8, 0xc4);
const QColor LampRed(0xff, 0x30, 0x20);
const QColor LampAmber(0xff, 0xb0, 0x20);

// Device pixels per picture pixel of the drawing under way: the pictures
// that are drawn with a painter alone can be drawn for a high-resolution
// screen (see drawAt).
int drawRatio = 1;

// Makes the canvas of a picture of w by h picture pixels. At drawRatio 2 a 58 by 58 picture gets
// 116 by 116 device pixels, while a painter opened on it still counts 58 by 58. img.rect() and
// img.width() count device pixels, so a painter function that uses them fits its picture only at
// ratio 1.
QImage blank(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage img(w * drawRatio, h * drawRatio, QImage::Format_ARGB32_Premultiplied);
    // Must be set before a QPainter is opened on the picture: the painter takes its scale from it,
    // which is what lets the drawing code keep one set of coordinates for any ratio.
    img.setDevicePixelRatio(drawRatio);
    // QImage leaves new pixels uninitialised, so without this fill the places a painter does not
    // touch would hold random data instead of being clear.
    img.fill(fill);
    return img;
}

// Fine vertical brushing over a dark plate: a fixed pattern, so every run
// draws the same panel. A slow drift down the plate keeps it from looking
// printed: every seven rows the brushing moves three columns, one of three
// places in turn, so the plate has three different rows, made once here.
std::array<QVector<QRgb>, 3> brushedRows(int w, const QColor &base, int strength)
{
    // One shade per column, which gives the vertical streaks. The width must be above 0, since it
    // is a divisor below; brushedPlate() sees to that before it calls.
    QVector<QRgb> columns(w);
    quint32 seed = 0x9e3779b9u;
    for (int x = 0; x < w; ++x) {
        // A linear congruential step that relies on the unsigned 32-bit value wrapping round. The
        // top byte is used below because the low bits of such a generator repeat after few steps.
        seed = seed * 1664525u + 1013904223u;
        // Brings the byte into -strength to +strength: with strength 4 the remainder of 9 is 0 to
        // 8, less 4 gives -4 to 4. The same offset goes to red, green and blue, so a column gets
        // lighter or darker but hardly changes its tint.
        const int d = int((seed >> 24) % (2 * strength + 1)) - strength;
        columns[x] = qRgb(qBound(0, base.red() + d, 255), qBound(0, base.green() + d, 255),
                          qBound(0, base.blue() + d, 255));
    }
    std::array<QVector<QRgb>, 3> rows;
    for (int k = 0; k < 3; ++k) {
        rows[size_t(k)].resize(w);
        // Gives the shifts -3, 0 and 3 as column offsets that are not negative: for a width of
        // 3318 they are 3315, 0 and 3. The added w is needed because % keeps the sign of a
        // negative left side in C++, and a negative index would read before the columns.
        const int shift = ((k - 1) * 3 % w + w) % w;
        for (int x = 0; x < w; ++x)
            rows[size_t(k)][x] = columns[(x + shift) % w];
    }
    return rows;
}

// The brushed plate over the whole of a picture (1 device pixel a pixel).
void brushedPlate(QImage &plate, const QColor &base, int strength)
{
    // Width and height are in device pixels here, and the rows are written straight into the
    // picture's memory, so its device pixel ratio plays no part. The picture must have a 32-bit
    // format, as the copy takes four bytes a pixel; the shades are opaque, so they are also valid
    // premultiplied values.
    const int w = plate.width();
    if (w <= 0 || plate.height() <= 0)
        return;
    const auto rows = brushedRows(w, base, strength);
    // Rows 0 to 6 take the first pattern, 7 to 13 the second, 14 to 20 the third, and row 21
    // starts again with the first. Copying whole rows spares working out a shade for each pixel of
    // a plate more than 3000 wide.
    for (int y = 0; y < plate.height(); ++y)
        std::memcpy(plate.scanLine(y), rows[size_t((y / 7) % 3)].constData(), size_t(w) * sizeof(QRgb));
}

// Brushes one rectangle of a picture whose painter is already open. The plate is made as a picture
// of its own and drawn through the painter, so it can go to any place and keeps to the painter's
// clipping, which the direct row copy of brushedPlate() cannot do.
void brushed(QPainter &p, const QRect &r, const QColor &base, int strength = 6)
{
    QImage plate(r.size(), QImage::Format_ARGB32_Premultiplied);
    brushedPlate(plate, base, strength);
    p.drawImage(r.topLeft(), plate);
}

// The font for text on the pictures. Its size is in pixels, not points, so text keeps its size
// against the drawn shapes whatever the screen's resolution. The family is a general one that the
// platform resolves, so letter widths can differ between machines: measure text, as faceSections()
// does, rather than assume its width.
QFont panelFont(int pixelSize, bool bold = true)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // Text from 12 pixels up is spaced a whole pixel wider, smaller text only 0.3. A caller that
    // wants another spacing must set it after this call, as logo(), captionStrip() and splash()
    // do.
    f.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize >= 12 ? 1.0 : 0.3);
    return f;
}

// A section's place on its face, in picture pixels, with the margin round the recessed field
// included. The name must not be null, because its first character is read; an empty name gives a
// field without a title.
struct Section {
    int x, y, w, h;
    const char *name;
};

// The recessed, titled field of each section, drawn over the plate.
void faceSections(QPainter &p, const std::vector<Section> &sections)
{
    p.setRenderHint(QPainter::Antialiasing);
    for (const Section &s : sections) {
        // The field is drawn inside its section with a margin: the section at 0, 0 of 296 by 572
        // gives a field at 3.5, 3.5 of 289 by 565. The half pixels put the thin inner line, 2
        // further in at 5.5, exactly over pixel 5, so antialiasing does not blur its straight
        // sides.
        const QRectF r(s.x + 3.5, s.y + 3.5, s.w - 7, s.h - 7);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x26, 0x27, 0x2b));
        g.setColorAt(1, QColor(0x17, 0x18, 0x1b));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x05, 0x05, 0x06), 2));
        p.drawRoundedRect(r, 8, 8);
        p.setPen(QPen(QColor(0x4a, 0x4b, 0x50), 1));
        // Without this the second rounded rectangle would be filled with the gradient again and
        // would cover the inner half of the dark border.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 7, 7);
        // An untitled section, such as the last one of the second page, gets neither the line nor
        // the label.
        if (s.name[0]) {
            // The section's title on a silk-screened band at its bottom edge,
            // where no control stands.
            const QRectF band(r.left() + 14, r.bottom() - 26, r.width() - 28, 18);
            p.setPen(QPen(QColor(0x70, 0x70, 0x74), 1));
            // The line runs the whole width of the band; the label is then filled over its middle,
            // so the title stands in a gap. The line has to come first, or it would strike through
            // the title.
            p.drawLine(QPointF(band.left(), band.center().y()), QPointF(band.right(), band.center().y()));
            p.setFont(panelFont(14));
            const QString title = QLatin1String(s.name);
            // The label is as wide as the title in the font just set, plus 12 pixels on each side.
            // The font must therefore be set on the painter before the text is measured.
            const int tw = p.fontMetrics().horizontalAdvance(title) + 24;
            const QRectF label(band.center().x() - tw / 2.0, band.top(), tw, band.height());
            p.fillRect(label, QColor(0x1a, 0x1b, 0x1e));
            p.setPen(Engraving);
            p.drawText(label, Qt::AlignCenter, title);
        }
    }
}

// A face: a dark plate with one recessed, titled field per section, each
// at the place its section canvas cuts out.
struct Face {
    int w = 0, h = 0;
    std::vector<Section> sections;
};

// The layout of a face by file name, or nothing when the name is not a face. The sections must
// stay inside the face: on the first page the rightmost ones end at 2278 + 1040 = 3318 and 1522 +
// 1796 = 3318, which is its width. Anything beyond would be cut off by the canvas.
std::optional<Face> faceOf(const QString &n)
{
    if (n == QLatin1String("ob_page1.png"))
        return Face{3318,
                    572,
                    {{0, 0, 296, 572, "MASTER"},
                     {332, 0, 296, 572, "CONTROL"},
                     {664, 0, 478, 572, "MODULATION"},
                     {1178, 0, 542, 346, "OSCILLATORS"},
                     {1728, 0, 542, 346, "FILTER"},
                     {2278, 0, 1040, 346, "ENVELOPES"},
                     {1178, 384, 336, 188, "KEYBOARD"},
                     {1522, 384, 1796, 188, "PROGRAMMER"}}};
    // Both pictures of the second page have the same layout, so one entry serves the two names.
    if (n == QLatin1String("ob_page2A.png") || n == QLatin1String("ob_page2B.png"))
        return Face{3608,
                    572,
                    {{0, 0, 628, 572, "ARP"},
                     {664, 0, 892, 572, "LFO"},
                     {1592, 0, 814, 572, "OSCILLATORS"},
                     {2442, 0, 472, 352, "PORTAMENTO"},
                     {2442, 372, 472, 199, "UNISON"},
                     {2950, 0, 658, 572, ""}}};
    if (n == QLatin1String("ob_page_stack.png"))
        return Face{2134,
                    572,
                    {{0, 0, 920, 346, "STACK"},
                     {956, 0, 504, 346, "LFO 2"},
                     {1496, 0, 638, 346, "ARPEGGIATOR"},
                     {0, 384, 336, 188, "KEYBOARD"},
                     {344, 384, 1790, 188, "PROGRAMMER"}}};
    return std::nullopt;
}

// Draws a whole face from its layout. The plate covers the picture completely, so it is laid
// before the painter opens and the sections are drawn on top.
QImage face(const Face &f)
{
    QImage img = blank(f.w, f.h);
    brushedPlate(img, PanelDark, 4);
    QPainter p(&img);
    faceSections(p, f.sections);
    return img;
}

// The knob's travel, in screen degrees (0 right, 90 straight down): it
// starts 35 degrees past straight down on the left and turns 290 degrees,
// the same sweep as the rotary drag, so pointer and mouse agree.
constexpr double KnobStart = 90.0 + 35.0;
// The travel ends at 125 + 290 = 415 degrees, which is 55: 35 degrees to the other side of
// straight down. Half way is 125 + 145 = 270, straight up. Angles grow clockwise because y runs
// down the screen.
constexpr double KnobSweep = 290.0;

// One frame of a knob: black cap with a knurled skirt, silver rim and a
// white pointer on the skirt; fraction 0 the minimum, 1 the maximum. The
// pointer stops at the cap's rim: the cap carries the value text.
void knob(QPainter &p, const QRectF &box, double fraction, bool small)
{
    // The box should be square, since the radius comes from its width alone. The fraction is not
    // limited here, so a value outside 0 to 1 would turn the pointer past the end ticks.
    const QPointF c = box.center();
    // The margin leaves room for the ticks, which stand outside the radius. A frame of 78 gives a
    // radius of 39 - 4 = 35, a small one of 40 gives 20 - 2 = 18.
    const double r = box.width() / 2.0 - (small ? 2.0 : 4.0);
    p.setRenderHint(QPainter::Antialiasing);
    // Scale of ticks round the knob.
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), small ? 1.0 : 1.4));
    // Eleven ticks make ten steps of 29 degrees, so the first and the last stand exactly at the
    // ends of the travel; hence the division by ticks - 1.
    const int ticks = 11;
    for (int i = 0; i < ticks; ++i) {
        const double a = qDegreesToRadians(KnobStart + KnobSweep * i / (ticks - 1));
        const double r1 = r + (small ? 0.5 : 1.0), r2 = r + (small ? 2.0 : 3.5);
        p.drawLine(QPointF(c.x() + r1 * std::cos(a), c.y() + r1 * std::sin(a)),
                   QPointF(c.x() + r2 * std::cos(a), c.y() + r2 * std::sin(a)));
    }
    const double skirt = r * 0.92;
    // The bright centre of the gradient lies up and to the left of the knob's own, so the skirt
    // looks lit from there. The cap below is shaded the same way.
    QRadialGradient sg(c - QPointF(skirt * 0.3, skirt * 0.4), skirt * 1.3);
    sg.setColorAt(0, QColor(0x55, 0x56, 0x5a));
    sg.setColorAt(1, QColor(0x08, 0x08, 0x09));
    p.setPen(QPen(QColor(0x00, 0x00, 0x00), 1));
    p.setBrush(sg);
    p.drawEllipse(c, skirt, skirt);
    // Knurls on the skirt.
    p.setPen(QPen(QColor(0x30, 0x31, 0x34), 1));
    // A knurl every 10 degrees, from 78 to 97 percent of the skirt's radius. The cap covers 74
    // percent and is drawn later, so the knurls stay clear of it.
    for (int i = 0; i < 36; ++i) {
        const double a = 2 * M_PI * i / 36;
        p.drawLine(QPointF(c.x() + skirt * 0.78 * std::cos(a), c.y() + skirt * 0.78 * std::sin(a)),
                   QPointF(c.x() + skirt * 0.97 * std::cos(a), c.y() + skirt * 0.97 * std::sin(a)));
    }
    // A dark, nearly flat cap, so that the white value text on it reads.
    const double cap = skirt * 0.74;
    QRadialGradient cg(c - QPointF(cap * 0.35, cap * 0.45), cap * 1.4);
    cg.setColorAt(0, QColor(0x26, 0x27, 0x2a));
    cg.setColorAt(1, QColor(0x08, 0x08, 0x09));
    p.setPen(QPen(QColor(0x9c, 0x9e, 0xa2), small ? 1.0 : 1.5));
    p.setBrush(cg);
    p.drawEllipse(c, cap, cap);
    // The same formula as for the ticks, so fraction 0 points at the first tick, 0.5 straight up
    // and 1 at the last one.
    const double a = qDegreesToRadians(KnobStart + KnobSweep * fraction);
    p.setPen(QPen(QColor(0xf2, 0xf2, 0xee), small ? 2.0 : 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() + cap * 1.08 * std::cos(a), c.y() + cap * 1.08 * std::sin(a)),
               QPointF(c.x() + skirt * 0.96 * std::cos(a), c.y() + skirt * 0.96 * std::sin(a)));
}

// All positions of a knob side by side: 101 square frames, frame k at x = frame * k showing k
// percent. With frames of 78 the strip is 7878 pixels wide. Whoever cuts a frame out must use the
// same frame size.
QImage filmStrip(int frame)
{
    QImage img = blank(101 * frame, frame);
    QPainter p(&img);
    // The end value 100 is included, which is why the strip holds 101 frames and not 100. Frames
    // under 50 pixels use the finer lines of the small knob.
    for (int k = 0; k <= 100; ++k)
        knob(p, QRectF(frame * k, 0, frame, frame), k / 100.0, frame < 50);
    return img;
}

QImage knobBody()
{
    // A knob of 106 by 106 with 5 clear columns on either side, its pointer straight up.
    QImage img = blank(116, 106);
    QPainter p(&img);
    knob(p, QRectF(5, 0, 106, 106), 0.5, false);
    return img;
}

// A round lamp in its bezel.
void lamp(QPainter &p, const QRectF &r, const QColor &lit, bool on)
{
    // Sets the hint, pen and brush it needs and leaves them changed, so a caller that goes on
    // drawing has to set its own again, as splash() does before its captions.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x05, 0x05, 0x05), 1));
    p.setBrush(QColor(0x2a, 0x2a, 0x2c));
    p.drawEllipse(r);
    // The glass is inset by 18 percent on each side and so takes 64 percent of the lamp: about 9
    // pixels of a lamp of 14. The bezel stays visible as the ring around it.
    const QRectF glass =
        r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    QRadialGradient g(glass.center() - QPointF(glass.width() * 0.15, glass.height() * 0.2),
                      glass.width() * 0.7);
    if (on) {
        g.setColorAt(0, QColor(255, 235, 220));
        g.setColorAt(0.35, lit);
        g.setColorAt(1, lit.darker(170));
    } else {
        // An unlit lamp is a dark shade of its own colour, not grey, so red and amber can still be
        // told apart. darker() takes percent: 250 divides the brightness by 2.5, 600 by 6.
        g.setColorAt(0, lit.darker(250));
        g.setColorAt(1, lit.darker(600));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(glass);
}

// A lamp as a picture of its own, round or rectangular, lit or not. The area round the lamp stays
// clear, so the panel behind it shows.
QImage ledPicture(int w, int h, const QColor &colour, bool on, bool round)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    if (round) {
        // The largest circle that fits, centred: a picture of 21 by 19 gets a lamp of 19 starting
        // at x = 1, one of 16 by 12 a lamp of 12 starting at x = 2.
        const double d = qMin(w, h);
        lamp(p, QRectF((w - d) / 2, (h - d) / 2, d, d), colour, on);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0x2a, 0x2a, 0x2c));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2, 2);
        // The gradient starts and ends with the glass, which is inset by 2 inside the bezel, so
        // both end colours are reached at its edges.
        QLinearGradient g(0, 2, 0, h - 2);
        g.setColorAt(0, on ? colour.lighter(150) : colour.darker(500));
        g.setColorAt(1, on ? colour : colour.darker(700));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 1.5, 1.5);
    }
    return img;
}

// The square push switch: a raised cap in a well; pressed, it sits lower
// and darker.
void switchBody(QPainter &p, bool down)
{
    // Drawn for a canvas of 58 by 58 and not scaled to any other size. It is the ground for the
    // switches with and without lamps, so a change here shows on both.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x06, 0x06, 0x07));
    p.drawRoundedRect(QRectF(3, 3, 52, 52), 6, 6);
    // Both caps are centred at x = 29 and end at y = 51. Pressed, the cap is 2 pixels smaller and
    // its top sinks from 7 to 9, which shows more of the dark well above it.
    const QRectF cap = down ? QRectF(8, 9, 42, 42) : QRectF(7, 7, 44, 44);
    QLinearGradient g(cap.topLeft(), cap.bottomLeft());
    g.setColorAt(0, down ? QColor(0x3a, 0x3b, 0x3e) : QColor(0x5c, 0x5d, 0x61));
    g.setColorAt(1, down ? QColor(0x16, 0x16, 0x18) : QColor(0x22, 0x23, 0x25));
    p.setPen(QPen(down ? QColor(0x50, 0x50, 0x54) : QColor(0x8e, 0x90, 0x94), 1));
    p.setBrush(g);
    p.drawRoundedRect(cap, 4, 4);
}

// The switch without lamps; the pictures of switchLamp() have the same size, so one can be laid
// over the other at the same position.
QImage squareSwitch(bool down)
{
    QImage img = blank(58, 58);
    QPainter p(&img);
    switchBody(p, down);
    return img;
}

// A lamp over the square switch: yellow on the left, red on the right,
// drawn on a clear picture so that the body shows through.
QImage switchLamp(bool yellow, bool on)
{
    QImage img = blank(58, 58);
    QPainter p(&img);
    // The two places mirror each other about the middle of the switch, 12 to 26 and 32 to 46 of
    // 58, and are the ones lampSwitch() uses while the switch is up. Change them together.
    const QRectF r = yellow ? QRectF(12, 14, 14, 14) : QRectF(32, 14, 14, 14);
    lamp(p, r, yellow ? LampAmber : LampRed, on);
    return img;
}

// Switch with its lamps, up or pressed. The two-state switch has one lamp,
// lit for any state but 0. A four-state switch shows two on/off values: its
// left lamp (amber) is lit when the left value is on (state 2 or 3), its
// right lamp (red) when the right value is on (state 1 or 3), as on the
// pictures of the other two-lamp switches.
QImage lampSwitch(int state, bool twoState, bool down)
{
    QImage img = blank(58, 58);
    QPainter p(&img);
    switchBody(p, down);
    // The lamps sit on the cap, so they move down with it when it is pressed.
    const double dy = down ? 1.5 : 0;
    if (twoState) {
        lamp(p, QRectF(22, 13 + dy, 14, 14), LampRed, state != 0);
    } else {
        // The state is read as two bits: 2 is binary 10 and lights the left lamp, 1 is binary 01
        // and lights the right one, 3 lights both and 0 neither.
        lamp(p, QRectF(12, 14 + dy, 14, 14), LampAmber, (state & 2) != 0);
        lamp(p, QRectF(32, 14 + dy, 14, 14), LampRed, (state & 1) != 0);
    }
    return img;
}

// One end of a value box. It draws top, bottom and its outer side but leaves the inner side open,
// so a left and a right segment put together show no line at the joint.
QImage valueBoxSegment(int w, int h, bool rightEnd)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x08, 0x09, 0x0a));
    p.setPen(QColor(0x55, 0x56, 0x5a));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, h - 1, w - 1, h - 1);
    if (rightEnd) {
        p.drawLine(w - 1, 0, w - 1, h - 1);
    } else {
        p.drawLine(0, 0, 0, h - 1);
    }
    return img;
}

QImage labelPro()
{
    QImage img = blank(240, 18);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x08, 0x0a, 0x0c));
    p.setPen(QColor(0x5a, 0x5c, 0x60));
    // Without antialiasing a one-pixel outline covers one pixel more than the width and height
    // given, so 239 by 17 runs exactly along the edge of a picture of 240 by 18. The other framed
    // pictures count the same way.
    p.drawRect(0, 0, 239, 17);
    p.setPen(QColor(0x22, 0x24, 0x28));
    p.drawLine(1, 1, 238, 1);
    return img;
}

// Silver plates of the drawn buttons: a long left plate and a short right
// end that the button draws 10 pixels from its right edge, so each carries
// only its own outer edge and the two meet without a seam.
QImage plate(int w, int h, bool dark, bool rightEnd = false)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    if (dark) {
        g.setColorAt(0, QColor(0x6a, 0x6c, 0x70));
        g.setColorAt(0.5, QColor(0x3e, 0x40, 0x44));
        g.setColorAt(1, QColor(0x26, 0x27, 0x2a));
    } else {
        g.setColorAt(0, QColor(0xc8, 0xca, 0xcc));
        g.setColorAt(0.5, QColor(0x96, 0x98, 0x9c));
        g.setColorAt(1, QColor(0x6a, 0x6c, 0x70));
    }
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x10, 0x10, 0x12));
    p.drawLine(0, h - 1, w - 1, h - 1);
    // The outer side: the last column of a right end, the first of a left plate. The highlight
    // below leaves this column out, so the dark edge runs unbroken to the top.
    const int edge = rightEnd ? w - 1 : 0;
    p.drawLine(edge, 0, edge, h - 1);
    // Partly transparent white lightens the gradient under it, so one setting serves the dark and
    // the silver plates.
    p.setPen(QColor(255, 255, 255, 90));
    p.drawLine(rightEnd ? 0 : 1, 0, rightEnd ? w - 2 : w - 1, 0);
    return img;
}

QImage plateEnd(int w, int h, bool dark)
{
    return plate(w, h, dark, true);
}

QImage scrollThumb(int w, int h)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape decides the direction: taller than wide is vertical, anything else horizontal. The
    // gradient runs across the thumb's thickness in either case.
    const bool vertical = h > w;
    QLinearGradient g(0, 0, vertical ? w : 0, vertical ? 0 : h);
    g.setColorAt(0, QColor(0x9a, 0x9c, 0xa0));
    g.setColorAt(1, QColor(0x4a, 0x4c, 0x50));
    p.setPen(QPen(QColor(0x18, 0x18, 0x1a), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    p.setPen(QColor(0x30, 0x30, 0x34));
    // Three grip lines, 3 pixels apart round the middle: on a thumb of 16 by 42 they lie at y =
    // 18, 21 and 24.
    for (int i = -1; i <= 1; ++i) {
        if (vertical)
            p.drawLine(QPointF(4, h / 2.0 + 3 * i), QPointF(w - 4, h / 2.0 + 3 * i));
        else
            p.drawLine(QPointF(w / 2.0 + 3 * i, 4), QPointF(w / 2.0 + 3 * i, h - 4));
    }
    return img;
}

// A square arrow button of a scroll bar; direction 0 up, 1 down, 2 left, 3 right.
QImage arrowSquare(int w, int h, int direction)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x5a, 0x5c, 0x60));
    g.setColorAt(1, QColor(0x2a, 0x2b, 0x2e));
    p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1));
    p.setBrush(g);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    // The arrow's size is a quarter of the shorter side. For 16 by 16 pointing up, the tip is at
    // (8, 4) and the base runs from x = 4 to 12 at y = 10.8; the base lies only 0.7 of the size
    // behind the centre, which keeps the arrow flat.
    const double cx = w / 2.0, cy = h / 2.0, s = qMin(w, h) * 0.25;
    QPolygonF tri;
    switch (direction) {
    case 0:
        tri << QPointF(cx, cy - s) << QPointF(cx + s, cy + s * 0.7) << QPointF(cx - s, cy + s * 0.7);
        break;
    case 1:
        tri << QPointF(cx, cy + s) << QPointF(cx + s, cy - s * 0.7) << QPointF(cx - s, cy - s * 0.7);
        break;
    case 2:
        tri << QPointF(cx - s, cy) << QPointF(cx + s * 0.7, cy - s) << QPointF(cx + s * 0.7, cy + s);
        break;
    // Right is the default, so a direction outside 0 to 3 also points right.
    default:
        tri << QPointF(cx + s, cy) << QPointF(cx - s * 0.7, cy - s) << QPointF(cx - s * 0.7, cy + s);
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0xd8, 0xd4));
    p.drawPolygon(tri);
    return img;
}

QImage bigArrow(bool left)
{
    QImage img = blank(28, 31);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF tri;
    // The two arrows are mirror images in a picture 28 wide: 4 becomes 24 and 23 becomes 5.
    if (left)
        tri << QPointF(4, 15.5) << QPointF(23, 4) << QPointF(23, 27);
    else
        tri << QPointF(24, 15.5) << QPointF(5, 4) << QPointF(5, 27);
    QLinearGradient g(0, 0, 0, 31);
    g.setColorAt(0, QColor(0xe0, 0xe0, 0xdc));
    g.setColorAt(1, QColor(0x80, 0x82, 0x86));
    p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1.2));
    p.setBrush(g);
    p.drawPolygon(tri);
    return img;
}

// Walnut side cheek, grain running top to bottom.
QImage wood(bool right)
{
    QImage img = blank(22, 740);
    // A fixed seed for each side keeps the grain the same at every run, while the two cheeks do
    // not look alike.
    quint32 seed = right ? 0x1234567u : 0x7654321u;
    for (int x = 0; x < 22; ++x) {
        seed = seed * 1664525u + 1013904223u;
        // A brightness of 0 to 39 for the whole column, which makes the grain run from top to
        // bottom.
        const int shade = int((seed >> 24) % 40);
        // The top four bits add 0 to 15, so the waves along a column have a period factor of 23 to
        // 38 and neighbouring columns do not keep in step.
        const double period = 23.0 + (seed >> 28);
        // Light falls on the outer, rounded edge; the edge against the panel is in shadow.
        const double edge = right ? x / 21.0 : 1.0 - x / 21.0;
        const double light = 0.55 + 0.45 * std::sin(M_PI * (0.15 + 0.7 * (1.0 - edge)));
        for (int y = 0; y < 740; ++y) {
            // Varies the brightness by up to 12 percent either way down the column. The x * 7
            // moves the wave from one column to the next, so the figure slants instead of lying in
            // level bands.
            const double wave = std::sin((y + x * 7) / period) * 0.12;
            const double f = light * (1.0 + wave);
            // The column's shade goes fully to red, by half to green and by a quarter to blue, so
            // lighter grain turns warmer rather than greyer.
            img.setPixel(x, y,
                         qRgb(qBound(0, int((0x3a + shade) * f), 255),
                              qBound(0, int((0x20 + shade / 2) * f), 255),
                              qBound(0, int((0x10 + shade / 4) * f), 255)));
        }
    }
    return img;
}

QImage shadowMask()
{
    // The mask makes the knob's drop shadow: black where it is opaque.
    QImage img = blank(56, 56, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies 2 pixels right of and 3 below the picture's middle at (28, 28), so the
    // shadow falls to the lower right; what reaches past the edge is cut off. The last stop is the
    // white of the ground, so the circle shows no rim.
    QRadialGradient g(QPointF(30, 31), 27);
    g.setColorAt(0, QColor(40, 40, 40));
    g.setColorAt(0.75, QColor(140, 140, 140));
    g.setColorAt(1, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(30, 31), 27, 27);
    return img;
}

QImage layerLabel(const char *text)
{
    QImage img = blank(130, 28);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(LampAmber, 1.5));
    p.setBrush(QColor(0x10, 0x10, 0x12));
    p.drawRoundedRect(QRectF(1, 1, 128, 26), 4, 4);
    p.setFont(panelFont(15));
    // The frame's amber pen is still set, so the text has the colour of the frame.
    p.drawText(img.rect(), Qt::AlignCenter, QLatin1String(text));
    return img;
}

QImage envelopeBack()
{
    QImage img = blank(442, 104);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x06, 0x0d, 0x0a));
    p.setPen(QColor(0x14, 0x30, 0x22));
    // The grid divides the picture evenly: 442 / 26 = 17 cells across and 104 / 13 = 8 down. If
    // the size changes, the steps must change with it. The frame is drawn last because it covers
    // the grid's first lines.
    for (int x = 0; x < 442; x += 26)
        p.drawLine(x, 0, x, 103);
    for (int y = 0; y < 104; y += 13)
        p.drawLine(0, y, 441, y);
    p.setPen(QColor(0x50, 0x52, 0x56));
    p.drawRect(0, 0, 441, 103);
    return img;
}

QImage logo(int w, int h, const QString &text, int pixelSize, bool italic)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = panelFont(pixelSize);
    f.setItalic(italic);
    // Replaces panelFont()'s spacing with one that grows with the letters: 4 pixels for a size of
    // 24, about 4.7 for 28.
    f.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize / 6.0);
    p.setFont(f);
    p.setPen(QColor(0xf0, 0xf0, 0xec));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

// The amber-on-black display strip behind list rows and the program display.
QImage display(int w, int h)
{
    QImage img = blank(w, h);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x1c, 0x14, 0x06));
    g.setColorAt(1, QColor(0x0a, 0x07, 0x02));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x24, 0x1b, 0x08));
    // Darkens every second row, starting with the second, to look like display lines. Antialiasing
    // stays off, so each line fills exactly one row.
    for (int y = 1; y < h; y += 2)
        p.drawLine(0, y, w - 1, y);
    return img;
}

QImage listRow()
{
    QImage img = blank(208, 45);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 45);
    g.setColorAt(0, QColor(0x2c, 0x2d, 0x31));
    g.setColorAt(1, QColor(0x1a, 0x1b, 0x1e));
    p.fillRect(img.rect(), g);
    // The dark bottom and light top edge meet when rows stand under each other and make a groove
    // between them.
    p.setPen(QColor(0x0a, 0x0a, 0x0b));
    p.drawLine(0, 44, 207, 44);
    p.setPen(QColor(0x3c, 0x3d, 0x42));
    p.drawLine(0, 0, 207, 0);
    return img;
}

QImage sendIcon()
{
    QImage img = blank(42, 15);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    p.setBrush(QColor(0x3a, 0x3b, 0x3f));
    p.drawRoundedRect(QRectF(0.5, 0.5, 41, 14), 3, 3);
    p.setFont(panelFont(9));
    p.setPen(LampAmber);
    p.drawText(QRectF(0, 0, 42, 15), Qt::AlignCenter, QStringLiteral("SEND"));
    return img;
}

QImage morphField()
{
    // Wide enough to lie behind the whole morph graph, square enough for the pad.
    QImage img = blank(640, 400);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x0b, 0x0e, 0x12));
    p.setPen(QColor(0x18, 0x22, 0x2c));
    for (int i = 0; i < 640; i += 17)
        p.drawLine(i, 0, i, 399);
    for (int i = 0; i < 400; i += 17)
        p.drawLine(0, i, 639, i);
    // The two brighter lines lie at 85 = 5 * 17, exactly on grid lines, and must be drawn after
    // the grid or it would cross them.
    p.setPen(QColor(0x2a, 0x40, 0x55));
    p.drawLine(0, 85, 639, 85);
    p.drawLine(85, 0, 85, 399);
    return img;
}

QImage lockFrames()
{
    QImage img = blank(19, 10);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 2; ++i) {
        // Two frames in one picture, the grey one at x = 0 and the amber one at x = 10. Each is 9
        // wide with a clear column between, hence the width of 19.
        const double x = i * 10;
        const QColor c = i == 0 ? QColor(0xa0, 0xa2, 0xa6) : LampAmber;
        p.setPen(QPen(c, 1.2));
        p.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, so 180 * 16 from 0 is the upper half of the
        // oval: the shackle.
        if (i == 0)
            p.drawArc(QRectF(x + 3.5, 0.5, 5, 6), 0, 180 * 16); // shackle lifted
        else
            p.drawArc(QRectF(x + 2, 0.5, 5, 6), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(x + 1, 4.5, 7, 5.5));
    }
    return img;
}

// Piano keys: white keys 18 wide and 92 high, clear where the black key to
// their left reaches over them; black keys 11 wide and 63 high.
QImage whiteKey(char key, bool down)
{
    QImage img = blank(18, 92);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 92);
    g.setColorAt(0, down ? QColor(0xc8, 0xc8, 0xc2) : QColor(0xf4, 0xf4, 0xee));
    g.setColorAt(1, down ? QColor(0xa8, 0xa8, 0xa2) : QColor(0xdc, 0xdc, 0xd4));
    // The key itself is 17 wide; the last column holds the dark line that separates it from the
    // next key.
    p.fillRect(QRect(0, 0, 17, 92), g);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(17, 0, 17, 91);
    p.drawLine(0, 91, 17, 91);
    if (down) {
        p.setPen(QColor(0x80, 0x80, 0x7a));
        p.drawLine(0, 88, 16, 88);
    }
    // Left cut-out for the black key that overlaps from the left.
    int cutLeft = 0;
    // How far the black key on the left reaches in: its right end less the white key's left edge,
    // both counted from C with white keys 18 apart. D starts at 18 and the black key ends at 22,
    // so 4 columns are cut. C and F have no black key to their left and stay whole.
    switch (key) {
    case 'D':
        cutLeft = 22 - 18;
        break;
    case 'E':
        cutLeft = 43 - 36;
        break;
    case 'G':
        cutLeft = 76 - 72;
        break;
    case 'A':
        cutLeft = 95 - 90;
        break;
    case 'B':
        cutLeft = 115 - 108;
        break;
    default:
        break;
    }
    // Painting a transparent colour in the normal mode would change nothing; this mode erases to
    // clear. It must come last, because anything painted after it would erase too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    if (cutLeft > 0)
        p.fillRect(QRect(0, 0, cutLeft, 63), Qt::transparent);
    return img;
}

QImage blackKey(bool down)
{
    QImage img = blank(11, 63);
    QPainter p(&img);
    QLinearGradient g(0, 0, 11, 0);
    g.setColorAt(0, QColor(0x30, 0x30, 0x32));
    g.setColorAt(0.5, down ? QColor(0x22, 0x22, 0x24) : QColor(0x18, 0x18, 0x1a));
    g.setColorAt(1, QColor(0x05, 0x05, 0x05));
    p.fillRect(img.rect(), g);
    // The lighter front lip shrinks from 8 rows to 4 when the key is pressed. Both forms end just
    // above the bottom outline.
    p.fillRect(QRect(1, down ? 58 : 54, 9, down ? 4 : 8), QColor(0x44, 0x44, 0x48));
    p.setPen(Qt::black);
    p.drawRect(0, 0, 10, 62);
    return img;
}

QImage wheelTrack()
{
    QImage img = blank(24, 128);
    QPainter p(&img);
    QLinearGradient g(0, 0, 24, 0);
    g.setColorAt(0, QColor(0x05, 0x0a, 0x14));
    g.setColorAt(0.5, QColor(0x16, 0x2a, 0x48));
    g.setColorAt(1, QColor(0x05, 0x0a, 0x14));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x24, 0x3a, 0x60));
    // The grooves stop 2 pixels short of either side, so the dark edges of the gradient remain as
    // the rim of the track.
    for (int y = 2; y < 128; y += 6)
        p.drawLine(2, y, 21, y);
    return img;
}

QImage wheelThumb()
{
    QImage img = blank(24, 12);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 12);
    g.setColorAt(0, QColor(0x7a, 0xb0, 0xff));
    g.setColorAt(1, QColor(0x1c, 0x48, 0x90));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x08, 0x10, 0x20));
    p.drawRect(0, 0, 23, 11);
    return img;
}

QImage patchMakerFace()
{
    QImage img = blank(220, 140);
    QPainter p(&img);
    brushed(p, img.rect(), PanelDark, 4);
    p.setPen(QColor(0x4a, 0x4b, 0x50));
    p.drawRect(0, 0, 219, 139);
    return img;
}

// The engraved captions of the caption strip by row; the other rows stay blank.
constexpr std::pair<int, const char *> captionTexts[] = {
    {1, "MASTER VOL"},
    {2, "TUNE"},
    {3, "HOLD"},
    {4, "CHORD"},
    {5, "MASTER TUNE"},
    {6, "VINTAGE"},
    {7, "PORTAMENTO"},
    {8, "VELO"},
    {11, "VELO"},
    {12, "TOUCH"},
    {13, "UNISON"},
    {14, "OSC 2 DETUNE"},
    {15, "RATE"},
    {16, "DEPTH 1"},
    {17, "DEPTH 2"},
    {18, "SINE"},
    {19, "OSC 1"},
    {20, "PWM 1"},
    {22, "OSC 2"},
    {23, "PWM 2"},
    {25, "FILTER"},
    {26, "VOLUME"},
    {27, "FREQUENCY"},
    {28, "PULSE"},
    {31, "SYNC"},
    {32, "RESONANCE"},
    {33, "MODULATION"},
    {35, "OSC 1"},
    {36, "OSC 2"},
    {37, "NOISE"},
    {38, "KBD"},
    {39, "ATTACK"},
    {40, "DECAY"},
    {41, "SUSTAIN"},
    {42, "RELEASE"},
    {47, "MANUAL"},
    {48, "PAGE 2"},
    {49, "BANK"},
    {50, "GROUP"},
    {51, "GLOBAL"},
    {52, "WRITE"},
    {53, "ARP ON"},
    {54, "LOWER"},
    {55, "UPPER"},
    {60, "SPEED"},
    {61, "INTERVAL"},
    {62, "LFO 2 RATE"},
    {63, "LOWER"},
    {64, "UPPER"},
    {65, "LFO 2 DEPTH"},
    {66, "SPEED"},
    {67, "MOD 1 DELAY"},
    {68, "MOD 1 ATTACK"},
    {69, "LFO TYPE"},
    {70, "LFO S/H"},
    {71, "SHIFT VOICES"},
    {72, "MOD 1 ENV"},
    {73, "MOD 1 Q"},
    {74, "INVERT"},
    {75, "LFO 2 WAVE"},
    {76, "BEND AMT"},
    {77, "TRIGGER POINT"},
    {78, "MOD 2 DELAY"},
    {79, "MOD 2 ATTACK"},
    {80, "OSC 1"},
    {81, "OSC 2"},
    {82, "OSC 2 ONLY"},
    {83, "AMOUNT"},
    {84, "TRIGGER"},
    {85, "K-TRACK"},
    {86, "MOD 2 ENV"},
    {87, "MOD 2 Q"},
    {88, "INVERT"},
    {89, "OSC 1 LEVEL"},
    {90, "OSC 2 LEVEL"},
    {91, "NOISE LEVEL"},
    {92, "SLOP"},
    {93, "FILTER KBD"},
    {94, "SQ MODE"},
    {95, "ENV TYPE"},
    {96, "PAN MODE"},
    {97, "PAN WIDTH"},
    {98, "PULSE WIDTH 1"},
    {99, "PULSE WIDTH 2"},
    {100, "OSC 2 TRI XMOD"},
    {101, "PEDAL RELEASE"},
    {102, "TYPE"},
    {103, "MODE"},
    {104, "MATCH"},
    {105, "QUANTIZE"},
    {106, "LEGATTO"},
    {107, "VOICES"},
    {108, "MODE"},
    {109, "CHORD LIMIT"},
    {110, "CHORD MODE"},
    {111, "BOX MODE"},
    {112, "TRANSPOSE"},
    {113, "1"},
    {114, "2"},
    {115, "3"},
    {116, "4"},
    {117, "5"},
    {118, "6"},
    {119, "7"},
    {120, "8"},
};

// The caption strip: one engraved caption a row, 15 rows apart; the
// painters cut the top 9 pixels of a row, centred on the strip.
const std::array<const char *, 121> &captionRows()
{
    // Built once, at the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const std::array<const char *, 121> rows = [] {
        std::array<const char *, 121> r{};
        // Rows without a caption get an empty text instead of a null pointer, so the strip can
        // draw each row alike.
        r.fill("");
        for (const auto &[row, text] : captionTexts)
            r[size_t(row)] = text;
        return r;
    }();
    return rows;
}

QImage captionStrip()
{
    const auto &rows = captionRows();
    QImage img = blank(160, int(rows.size()) * 15);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = panelFont(9);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    p.setFont(f);
    p.setPen(Engraving);
    // The text box starts one pixel above its row and is 11 high, so its middle falls on that of
    // the 9 pixels that are cut out. Row 27 starts at 405 and its box runs from 404 to 415: both
    // middles are at 409.5.
    for (size_t i = 0; i < rows.size(); ++i)
        p.drawText(QRect(0, int(i) * 15 - 1, 160, 11), Qt::AlignHCenter | Qt::AlignVCenter,
                   QLatin1String(rows[i]));
    return img;
}

QImage splash()
{
    const int w = 540, h = 470;
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    brushed(p, img.rect(), QColor(0x1a, 0x1b, 0x1e), 5);
    // Thin wooden cheeks left and right, as on the instrument; the credits
    // run 10 pixels from the left edge and must stand on the panel.
    p.drawImage(QRect(0, 0, 8, h), wood(false), QRect(14, 0, 8, 740));
    // Eight columns are taken from each cheek's side next to the panel, 14 to 21 of the left and 0
    // to 7 of the right, and the 740 rows are squeezed into the splash's 470.
    p.drawImage(QRect(w - 8, 0, 8, h), wood(true), QRect(0, 0, 8, 740));
    p.setPen(QPen(QColor(0x05, 0x05, 0x06), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9, 1, w - 18, h - 2));
    // Name plate.
    QFont big = panelFont(64);
    big.setItalic(true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(big);
    p.setPen(QColor(0xf2, 0xf2, 0xee));
    p.drawText(QRect(40, 50, w - 80, 80), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("VA-Z8"));
    p.setFont(panelFont(13));
    p.setPen(Engraving);
    p.drawText(QRect(40, 128, w - 80, 20), Qt::AlignHCenter,
               QStringLiteral("POLYPHONIC ANALOGUE SYNTHESIZER"));
    p.setPen(QPen(LampRed, 2));
    p.drawLine(QPointF(120, 156), QPointF(w - 120, 156));
    p.setFont(panelFont(12, false));
    p.setPen(QColor(0xa0, 0xa0, 0x9c));
    p.drawText(QRect(40, 162, w - 80, 18), Qt::AlignHCenter, QStringLiteral("Editor & Librarian"));
    // A strip of the panel's knobs and lamps to the right of the credits.
    for (int i = 0; i < 4; ++i) {
        // The knobs start at 200, 280, 360 and 440 and are turned to 0.15, 0.38, 0.61 and 0.84.
        // Knob, lamp and caption of a column share one middle, 232 for the first, so they have to
        // be moved together.
        knob(p, QRectF(200 + i * 80, 200, 64, 64), 0.15 + 0.23 * i, false);
        lamp(p, QRectF(226 + i * 80, 276, 12, 12), i % 2 ? LampAmber : LampRed, i != 2);
    }
    p.setFont(panelFont(9));
    p.setPen(Engraving);
    const char *names[] = {"CUTOFF", "RESONANCE", "ATTACK", "RELEASE"};
    for (int i = 0; i < 4; ++i)
        p.drawText(QRect(192 + i * 80, 292, 80, 12), Qt::AlignHCenter, QLatin1String(names[i]));
    return img;
}

QImage unknownPicture()
{
    // A real picture, not a null one, so a name that is not in the list still gives something that
    // can be shown and measured.
    QImage img = blank(16, 16, PanelDeep);
    return img;
}

} // namespace

// The one place that ties names to painters. Names are compared whole, with case and extension,
// and the first match returns. A new picture needs its line here; if it is to be sharp on
// high-resolution screens it must be added to drawnSharpAt() as well.
QImage draw(const QString &fileName)
{
    const QString n = fileName;
    auto is = [&n](const char *name) { return n == QLatin1String(name); };

    if (is("ZA8_Splash.png"))
        return splash();
    if (is("IledR0.png"))
        return ledPicture(16, 16, LampRed, false, true);
    if (is("IledR1.png"))
        return ledPicture(16, 16, LampRed, true, true);
    if (is("IledR2.png"))
        return ledPicture(16, 16, LampAmber, true, true);
    if (is("Ledpro3_off.png"))
        return ledPicture(21, 19, LampRed, false, true);
    if (is("Ledpro3_on.png"))
        return ledPicture(21, 19, LampRed, true, true);
    if (is("LED_Rect0.png"))
        return ledPicture(20, 12, LampRed, false, false);
    if (is("LED_Rect1.png"))
        return ledPicture(20, 12, LampRed, true, false);
    if (is("LabelBoxL.png"))
        return valueBoxSegment(40, 18, false);
    if (is("LabelBoxR.png"))
        return valueBoxSegment(14, 18, true);
    if (is("VAZ8 Knobfilm 26 prc.png"))
        return filmStrip(78);
    if (is("VAZ8 Knobfilm 13 prc.png"))
        return filmStrip(40);
    if (is("jobc_knob.png"))
        return knobBody();
    // Both names give the same strip, so a row number means the same caption in either.
    if (is("Labels_Param_15.png") || is("Labels_Param_Stack_15.png"))
        return captionStrip();
    if (is("OB_Swith_58x58_blank.png"))
        return squareSwitch(false);
    if (is("OB_Swith_58x58_blk_drk.png"))
        return squareSwitch(true);
    if (is("OB_Swith_58x58_dbl_R_off.png"))
        return switchLamp(false, false);
    if (is("OB_Swith_58x58_dbl_R_on.png"))
        return switchLamp(false, true);
    if (is("OB_Swith_58x58_dbl_Y_off.png"))
        return switchLamp(true, false);
    if (is("OB_Swith_58x58_dbl_Y_on.png"))
        return switchLamp(true, true);
    if (is("OB_RB_Sw_off.png"))
        return lampSwitch(0, true, false);
    if (is("OB_RB_Sw_off_down.png"))
        return lampSwitch(0, true, true);
    if (is("OB_RB_Sw_on.png"))
        return lampSwitch(1, true, false);
    if (is("OB_RB_Sw_on_down.png"))
        return lampSwitch(1, true, true);
    if (is("OB_Sw_Base.png"))
        return squareSwitch(false);
    if (is("OB_Sw_Base_down.png"))
        return squareSwitch(true);
    if (is("OB_PM.png"))
        return patchMakerFace();
    // The four-state switches have their state in the name. The two-state ones above have on or
    // off in that place, so the two groups cannot be mistaken for each other.
    for (int s = 0; s < 4; ++s) {
        if (n == QStringLiteral("OB_RB_Sw_%1.png").arg(s))
            return lampSwitch(s, false, false);
        if (n == QStringLiteral("OB_RB_Sw_%1_down.png").arg(s))
            return lampSwitch(s, false, true);
    }
    if (is("LabelPro2.bmp"))
        return labelPro();
    if (is("LED_Ch0.bmp"))
        return ledPicture(16, 12, LampRed, false, true);
    if (is("LED_Ch1.bmp"))
        return ledPicture(16, 12, LampRed, true, true);
    // Each set is drawn at the height of the buttons that use it: 15 for the
    // display bar's buttons (and the zoom strip's thumb), 16 for the MIDI
    // Setup window's view buttons, 18 for the rest.
    if (is("ButtSlvL.png"))
        return plate(200, 15, false);
    if (is("ButtSlvR.png"))
        return plateEnd(10, 15, false);
    if (is("ButtSlvL18.png"))
        return plate(200, 18, false);
    if (is("ButtSlvR18.png"))
        return plateEnd(10, 18, false);
    // The view buttons carry black captions: a light plate, as silver as
    // the others, keeps them readable.
    if (is("msButtSlvL.png"))
        return plate(200, 16, false);
    if (is("msButtSlvR.png"))
        return plateEnd(10, 16, false);
    if (is("msButtSlvL18.png"))
        return plate(200, 18, false);
    if (is("msButtSlvR18.png"))
        return plateEnd(10, 18, false);
    if (is("ButtSver.png"))
        return scrollThumb(16, 42);
    if (is("ButtSver_T.png"))
        return arrowSquare(16, 16, 0);
    if (is("ButtSver_B.png"))
        return arrowSquare(16, 16, 1);
    if (is("Left_Hor.png"))
        return arrowSquare(16, 16, 2);
    if (is("right_Hor.png"))
        return arrowSquare(16, 16, 3);
    if (is("Thumb_Hor.bmp"))
        return scrollThumb(42, 16);
    if (is("Arrowleft.png"))
        return bigArrow(true);
    if (is("Arrowright.png"))
        return bigArrow(false);
    if (is("m_wood_L.bmp"))
        return wood(false);
    if (is("m_wood_R.bmp"))
        return wood(true);
    // Looks the name up in the table that size() reads too, so the size it tells without drawing
    // is the one drawn here.
    if (const std::optional<Face> f = faceOf(n))
        return face(*f);
    if (is("shadow_sm_mask.bmp"))
        return shadowMask();
    if (is("Upper_Lab.png"))
        return layerLabel("UPPER");
    if (is("Lower_Lab.png"))
        return layerLabel("LOWER");
    if (is("EnvBack.png"))
        return envelopeBack();
    if (is("VAZ8_logo_160.png"))
        return logo(160, 36, QStringLiteral("VA-Z8"), 28, true);
    if (is("Reraduzo_logoFNwhite300.png"))
        return logo(300, 36, QStringLiteral("RERADUZO"), 24, false);
    if (is("MoLCD.bmp"))
        return display(240, 64);
    if (is("MoLCD_sm.bmp"))
        return display(240, 48);
    if (is("Plistrow.bmp"))
        return listRow();
    if (is("SendPh_up.png"))
        return sendIcon();
    if (is("morphpic.png"))
        return morphField();
    if (is("lockBut.png"))
        return lockFrames();
    // Reads the key from the name: the fifth character is its letter, with S for a black key, and
    // the sixth is d when it is pressed. The length test makes sure both characters are there.
    // Other letters give a white key, cut out only for those whiteKey() lists.
    if (n.startsWith(QLatin1String("key_")) && n.size() >= 7) {
        const char key = n.at(4).toLatin1();
        const bool down = n.at(5) == QLatin1Char('d');
        if (key == 'S')
            return blackKey(down);
        return whiteKey(key, down);
    }
    if (is("SliderVBlue.bmp"))
        return wheelTrack();
    if (is("ThumbBlue.bmp"))
        return wheelThumb();
    return unknownPicture();
}

// Names whose painters work in picture coordinates throughout, so they come out right at any
// ratio. Before adding one, check that its painter does not use img.rect() or brushedPlate(),
// which count device pixels.
bool drawnSharpAt(const QString &fileName)
{
    return fileName.startsWith(QLatin1String("OB_RB_Sw_")) ||
           fileName.startsWith(QLatin1String("OB_Sw_Base")) ||
           fileName.startsWith(QLatin1String("OB_Swith_58x58_")) ||
           fileName == QLatin1String("VAZ8 Knobfilm 26 prc.png") ||
           fileName == QLatin1String("VAZ8 Knobfilm 13 prc.png");
}

// A face's size comes from the table without painting it. Any other picture is drawn in full just
// to be measured, which is costly for the film strips, so keep the result rather than ask again.
// The answer is in picture pixels as long as drawRatio is 1.
QSize size(const QString &fileName)
{
    if (const std::optional<Face> f = faceOf(fileName))
        return QSize(f->w, f->h);
    return draw(fileName).size();
}

// The faces, of over a million pixels each, and the film strips, with 101 knobs each. The names
// must match those in draw().
bool slowToDraw(const QString &fileName)
{
    return faceOf(fileName).has_value() || fileName == QLatin1String("VAZ8 Knobfilm 26 prc.png") ||
           fileName == QLatin1String("VAZ8 Knobfilm 13 prc.png");
}

QImage drawAt(const QString &fileName, int ratio)
{
    // A picture not on the sharp list comes back at ratio 1 even when more was asked for, so a
    // caller should read the ratio from the picture rather than assume it got the one it named.
    if (ratio <= 1 || !drawnSharpAt(fileName))
        return draw(fileName);
    drawRatio = ratio;
    QImage img = draw(fileName);
    // Has to go back to 1 before anything else is drawn: otherwise later calls of draw() would
    // give enlarged pictures, and size() would return device pixels, 116 instead of 58 for a
    // switch at ratio 2.
    drawRatio = 1;
    return img;
}

} // namespace BundleArt
