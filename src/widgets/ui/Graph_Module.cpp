/*
 * Composes the background faces of the program and stack panels from bundled pages, and fits and
 * prints the captions of their controls. The faces live in the shared PanelPictures: makeFaces
 * builds them, and programFace and stackFace build one again when it has been let go. Captions run
 * from captionBox, in unzoomed units, through forEachCaption, which applies the zoom, to
 * layOutCaption, which picks font and lines. Printing and measuring share that path, so
 * captionTexts reports the places where PrintCaptions draws. The arrangement's geometry has to be
 * set before the program face is composed.
 */
#include "widgets/ui/Graph_Module.h"

#include "base/ui/BundlePictures.h"
#include "model/CwkVirCont.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/SectionLists.h"
#include "model/Zov_2_Module.h"
#include "widgets/ui/PanelPictures.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace Graph_Module
{

namespace
{

PanelPictures &pictures()
{
    return PanelPictures::current();
}

// Keeps each side at 1 pixel or more, because a QImage of zero size is null and cannot be painted
// on. The fill is needed too: new image memory starts undefined.
QImage newPicture(int w, int h)
{
    QImage img(qMax(1, w), qMax(1, h), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Here y is the top of the text, while drawText wants the baseline, so size is added: y 10 with
// size 20 puts the baseline at 30.
void printWith(QPainter &g, const QString &family, const QString &text, qint64 x, qint64 y, qint64 size,
               bool bold)
{
    QFont f = family.isEmpty() ? QGuiApplication::font() : QFont(family);
    f.setPixelSize(int(qMax<qint64>(1, size)));
    f.setBold(bold);
    g.setFont(f);
    g.setPen(QColor::fromRgb(0xFDFDFD));
    g.drawText(QPointF(double(x), double(y + size)), text);
}

struct LabelRow {
    qint64 par;
    qint64 image;
};

// Caption rows of the strip by parameter; 7 depends on its section.
constexpr LabelRow LabelRows[] = {
    {2000, 1},   {2001, 2},   {2002, 3},   {2003, 4},   {2004, 5},   {3, 14},     {14, 7},     {26, 6},
    {68, 8},     {69, 11},    {70, 12},    {74, 13},    {29, 15},    {30, 18},    {31, 16},    {32, 17},
    {33, 19},    {34, 22},    {35, 25},    {36, 20},    {37, 23},    {38, 26},    {1, 27},     {2, 27},
    {13, 31},    {19, 35},    {20, 36},    {21, 37},    {22, 27},    {23, 32},    {24, 102},   {25, 38},
    {59, 33},    {60, 39},    {61, 39},    {62, 40},    {63, 40},    {64, 41},    {65, 41},    {66, 42},
    {67, 42},    {2020, 47},  {2021, 48},  {2022, 49},  {2023, 50},  {2030, 113}, {2031, 114}, {2032, 115},
    {2033, 116}, {2034, 117}, {2035, 118}, {2036, 119}, {2037, 120}, {2040, 51},  {2041, 52},  {80, 53},
    {81, 60},    {84, 54},    {85, 55},    {86, 61},    {87, 113},   {88, 114},   {89, 115},   {90, 116},
    {91, 117},   {15, 103},   {16, 104},   {17, 105},   {18, 106},   {27, 69},    {28, 70},    {39, 84},
    {40, 77},    {41, 85},    {42, 67},    {43, 68},    {44, 72},    {45, 73},    {46, 74},    {47, 78},
    {48, 79},    {49, 86},    {50, 87},    {51, 88},    {52, 66},    {53, 71},    {54, 62},    {55, 75},
    {56, 80},    {57, 81},    {58, 65},    {72, 76},    {78, 63},    {79, 64},    {92, 82},    {128, 83},
    {4, 92},     {8, 99},     {10, 94},    {11, 100},   {93, 101},   {96, 95},    {97, 89},    {98, 90},
    {99, 91},    {100, 96},   {101, 97},   {123, 93},   {75, 107},   {76, 108},   {77, 111},   {94, 109},
    {95, 110},   {122, 112},
};

// Switch pairs and double switches whose halves carry words of their own.
struct HalfWords {
    qint64 index;
    const char *left;
    const char *right;
};
constexpr HalfWords DoubleWords[] = {
    {2010, "SPLIT", "DOUBLE"},
    {2012, "LOWER", "UPPER"},
};

// Looks up a control without passing on ownership. The result is null for an index outside the
// table and for an empty slot, so callers test it. The range test comes before the cast, which
// would turn a negative index into a huge one.
const CwkVirCont *control(qint64 index)
{
    if (index < 0 || index > Zov_2_Module::ParVLast)
        return nullptr;
    return ProgramSession::current().ParV[size_t(index)].get();
}

// The caption font: bold, sized in pixels of the zoomed panel, never smaller
// than a size that stays readable on the smallest zoom.
constexpr double CaptionSize = 17.0;
constexpr double SmallestCaption = 8.0;

// Rounds to whole pixels, so sizes 17 and 16.5 both give a 17 pixel font. The letter spacing is
// part of the measured width, and dropping it below 12 pixels leaves more room for the text.
QFont captionFont(double pixels, int stretch)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(qMax(1, int(std::lround(pixels))));
    f.setBold(true);
    f.setStretch(stretch);
    f.setLetterSpacing(QFont::AbsoluteSpacing, pixels >= 12 ? 0.5 : 0.0);
    return f;
}

// A caption laid out in its box: the font and each line's text with the
// point its baseline starts at.
struct CaptionLayout {
    QFont font;
    // Two-line captions are stored bottom line first.
    QVector<QPair<QString, QPointF>> lines;
};

QPointF centred(const QFontMetricsF &fm, const QString &text, double centre, double baseline)
{
    return QPointF(centre - fm.horizontalAdvance(text) / 2.0, baseline);
}

// Lays text out in box (zoomed pixels), bottom-aligned: on one line,
// narrowed and then made smaller as far as stays readable; a caption of
// several words that still does not fit goes on two lines, growing upward.
CaptionLayout layOutCaption(const QString &text, const QRectF &box, double pixels)
{
    CaptionLayout out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    static constexpr int Stretches[] = {QFont::Unstretched, QFont::SemiCondensed, QFont::Condensed};
    // A caller asking for less than the readable minimum still gets one pass at its own size.
    const double smallest = qMin(pixels, SmallestCaption);
    // The size goes down in half pixels, and at each size the three stretches are tried from wide
    // to narrow. The 0.01 keeps rounding from losing the last step. From 17, a caption with a
    // space is tried at 17, 16.5 and 16 before it leaves for two lines.
    for (double size = pixels; size >= smallest - 0.01; size -= 0.5) {
        for (const int stretch : Stretches) {
            const QFont f = captionFont(size, stretch);
            const QFontMetricsF fm(f);
            if (fm.horizontalAdvance(t) <= box.width()) {
                out.font = f;
                out.lines.append({t, centred(fm, t, box.center().x(), box.bottom() - fm.descent())});
                return out;
            }
        }
        // Two lines before the text gets smaller than a step below its size.
        if (size <= pixels - 1.0 && t.contains(QLatin1Char(' ')))
            break;
    }
    // Picks the space nearest the middle, the earlier one on a tie. In "LFO 1 RATE", 10 characters
    // long, the spaces at 3 and 5 are compared with 5, which gives "LFO 1" and "RATE". A single
    // word keeps split at -1 and stays one line.
    int split = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i) == QLatin1Char(' ') &&
            (split < 0 || std::abs(i - t.size() / 2) < std::abs(split - t.size() / 2)))
            split = i;
    const QStringList lines = split < 0 ? QStringList{t} : QStringList{t.left(split), t.mid(split + 1)};
    // Starts again from the full size, since the halves are shorter than the whole text.
    for (double size = pixels; size >= smallest - 0.01; size -= 0.5) {
        for (const int stretch : Stretches) {
            const QFont f = captionFont(size, stretch);
            const QFontMetricsF fm(f);
            bool fits = true;
            for (const QString &line : lines)
                fits = fits && fm.horizontalAdvance(line) <= box.width();
            // A layout with a line too wide is turned down at sizes above the smallest, and there
            // too until the narrowest stretch is reached.
            if (!fits && size > smallest + 0.01)
                continue;
            if (!fits && stretch != QFont::Condensed)
                continue;
            // At the smallest narrow size a long word may reach past its box:
            // the boxes leave room between the controls.
            out.font = f;
            const double baseline = box.bottom() - fm.descent();
            // Lines stand one pixel closer than the font's height.
            const double step = fm.height() - 1.0;
            // Counts from the last line upward: i = 0 puts the last line on the bottom baseline, i
            // = 1 puts the one before it a step higher.
            for (int i = 0; i < lines.size(); ++i) {
                const QString &line = lines.at(lines.size() - 1 - i);
                out.lines.append({line, centred(fm, line, box.center().x(), baseline - i * step)});
            }
            return out;
        }
    }
    return out;
}

// Leaves the painter with the caption's font and uses whatever pen is set, so the caller sets the
// colour and restores the state.
void fitCaption(QPainter &g, const QString &text, const QRectF &box, double pixels)
{
    const CaptionLayout layout = layOutCaption(text, box, pixels);
    if (layout.lines.isEmpty())
        return;
    g.setFont(layout.font);
    for (const auto &line : layout.lines)
        g.drawText(line.second, line.first);
}

// Each caption of the controls with the box it is fitted into, as
// PrintCaptions prints them (the switch pairs by their halves' words).
template <typename F> void forEachCaption(const QVector<const CwkVirCont *> &controls, float zoom, F f)
{
    const double z = zoom;
    // The floor takes over at small zooms: at 0.4 the size would be 6.8 and becomes 8, while at 1
    // it stays 17.
    const double pixels = qMax(SmallestCaption, CaptionSize * z);
    for (const CwkVirCont *c : controls) {
        const QRectF box = captionBox(*c);
        // An empty box is how captionBox says that a control has no caption of its own.
        if (box.isEmpty())
            continue;
        const QRectF zoomed(box.x() * z, box.y() * z, box.width() * z, box.height() * z);
        const qint64 index = c->xIndex;
        // Indexes 512 to 1023 fold onto 0 to 511, as in get_Label_top. The indexes of DoubleWords
        // lie above that range and are compared unchanged.
        const qint64 plain = index >= 512 && index < 1024 ? index - 512 : index;
        bool halves = false;
        for (const HalfWords &w : DoubleWords) {
            if (w.index != plain)
                continue;
            halves = true;
            // Each word is centred in its own half: a box 150 wide at zoom 1 gives 75 to each.
            const QRectF left(zoomed.x(), zoomed.y(), zoomed.width() / 2, zoomed.height());
            const QRectF right(zoomed.center().x(), zoomed.y(), zoomed.width() / 2, zoomed.height());
            f(QString::fromLatin1(w.left), left, pixels);
            f(QString::fromLatin1(w.right), right, pixels);
        }
        if (!halves)
            f(c->Label, zoomed, pixels);
    }
}

} // namespace

// Has to run before MakeBackGroundGray, which draws nothing while the tile is null.
void MakeGrayBack()
{
    QImage &tile = pictures().BackGray;
    tile = QImage(200, 100, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor::fromRgb(0x959595));
}

void MakeBackGroundGray(QPainter &g, qint64 w, qint64 h)
{
    const QImage &tile = pictures().BackGray;
    if (tile.isNull())
        return;
    // The loops include the far edge, so the tiles can reach past w and h: a width of 250 is
    // covered up to 300, a width of 200 also up to 300. Each step draws the left 100 x 100 of the
    // tile.
    for (qint64 x = 0; x <= w; x += 100)
        for (qint64 y = 0; y <= h; y += 100)
            g.drawImage(QRectF(double(x), double(y), 100, 100), tile, QRectF(0, 0, 100, 100));
}

void PrintLabel(QPainter &g, const QString &text, qint64 x, qint64 y, qint64 size, bool bold)
{
    printWith(g, QStringLiteral("Arial"), text, x, y, size, bold);
}

// The empty family makes printWith take the application font instead of Arial.
void PrintALabel(QPainter &g, const QString &text, qint64 x, qint64 y, qint64 size, bool bold)
{
    printWith(g, QString(), text, x, y, size, bold);
}

void Load_Knob_PH()
{
    // The shadow is the mask's darkness laid on black: opaque where the mask is black.
    const QImage mask = x_shadow_sm_mask::shadow_sm_mask().convertToFormat(QImage::Format_ARGB32);
    QImage &shadow = pictures().Shadow_sm;
    // Starts transparent, so a mask smaller than 56 x 56 leaves the remainder without shadow.
    shadow = newPicture(56, 56);
    for (int y = 0; y < 56 && y < mask.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < 56 && x < mask.width(); ++x) {
            // An opaque gray of 55 gives alpha 200, and white gives 0. Transparent pixels need
            // their own case: they may hold black, which would otherwise turn into full shadow.
            const int alpha = qAlpha(in[x]) == 0 ? 0 : 255 - qGray(in[x]);
            out[x] = qPremultiply(qRgba(0, 0, 0, alpha));
        }
    }
}

// The zoom applies to position and size alike: at 0.5 a picture 60 pixels wide placed at 100 is
// drawn 30 wide at 50.
void ScalePic(QPainter &g, const QImage &pic, qint64 x, qint64 y)
{
    if (pic.isNull())
        return;
    const double zoom = PanelLayout::current().ScaleED;
    g.drawImage(QRectF(double(x) * zoom, double(y) * zoom, pic.width() * zoom, pic.height() * zoom), pic,
                QRectF(0, 0, pic.width(), pic.height()));
}

// Returns a row number of the caption strip, not a pixel position. Parameters 512 to 1023 share
// the rows of 0 to 511, so 519 is looked up as 7.
qint64 get_Label_top(qint64 par, qint64 section)
{
    if (par >= 512 && par <= 1023)
        par -= 512;
    if (par == 7)
        return section == 4 ? 28 : 98;
    for (const LabelRow &row : LabelRows)
        if (row.par == par)
            return row.image;
    // No row in the table is numbered 0, so 0 stands for a parameter without a caption.
    return 0;
}

namespace
{
// A face made from pages that can be had again without drawing them is let
// go once the sections have drawn from it, at the next turn of the event
// loop, and made again when a zoom or a re-layout needs it. A face whose
// pages would have to be drawn again is kept. The pictures' programMayGo
// and stackMayGo name the faces that may go.
void letGoSoon()
{
    PanelPictures &p = pictures();
    // One pending timer serves both faces. Without an application object there is no event loop to
    // run it, so the faces stay.
    if (p.letGoPending || !QCoreApplication::instance())
        return;
    p.letGoPending = true;
    // Tying the timer to letGoContext keeps the lambda from running with a dangling p once that
    // object is destroyed.
    QTimer::singleShot(0, &p.letGoContext, [&p] {
        p.letGoPending = false;
        // The key identifies one particular image content. A face that was replaced or drawn on
        // since has another key and is kept.
        if (p.programMayGo != 0 && p.Back_Grd.cacheKey() == p.programMayGo)
            p.Back_Grd = QImage();
        if (p.stackMayGo != 0 && p.Back_Stk_Grd.cacheKey() == p.stackMayGo)
            p.Back_Stk_Grd = QImage();
    });
}

// The program face of the arrangement whose geometry is set: the pages are
// painted straight into it and not kept. The old face goes before the new
// one is made.
void composeSurface()
{
    PanelPictures &p = pictures();
    p.Back_Grd = QImage();
    // Cleared so that a timer already pending cannot match the key of the earlier face.
    p.programMayGo = 0;
    const QString first = QStringLiteral("ob_page1.png");
    const int firstHeight = BundlePictures::sizeOnce(first).height();
    constexpr int Left = 32;
    constexpr int Top = 32;
    constexpr int RowGap = 20;
    // The face ends at the right edge of section 14, which is why the group geometry must be set
    // first.
    const int width = int(PanelLayout::current().GR_L[14] + PanelLayout::current().GR_W[14]);
    bool again = false;
    if (PanelLayout::current().is_HOR) {
        const int height = firstHeight + Top;
        QImage face = newPicture(width, height);
        QPainter g(&face);
        g.fillRect(face.rect(), ModelSelect::back_edit_color());
        again = BundlePictures::paintOnce(g, QPoint(Left, Top), first);
        // paintOnce stands left of && so that the second page is painted even when the first
        // returned false. The face may go if both calls returned true.
        again = BundlePictures::paintOnce(g, QPoint(int(PanelLayout::current().GR_L[9]), Top),
                                          QStringLiteral("ob_page2A.png")) &&
                again;
        // The painter ends before the face is handed on, because assigning a QImage that is still
        // being painted makes a deep copy.
        g.end();
        p.Back_Grd = face;
    } else {
        const QString second = QStringLiteral("ob_page2B.png");
        // With pages 500 and 300 high the face is 500 + 300 + 32 + 20 = 852 high, and the second
        // page starts at 552.
        const int height = firstHeight + BundlePictures::sizeOnce(second).height() + Top + RowGap;
        QImage face = newPicture(width, height);
        QPainter g(&face);
        g.fillRect(face.rect(), ModelSelect::back_edit_color());
        again = BundlePictures::paintOnce(g, QPoint(Left, Top), first);
        again = BundlePictures::paintOnce(g, QPoint(Left, firstHeight + Top + RowGap), second) && again;
        g.end();
        p.Back_Grd = face;
    }
    if (again) {
        // Taken from the stored face after painting has finished, since further drawing would
        // change the key.
        p.programMayGo = p.Back_Grd.cacheKey();
        letGoSoon();
    }
}

void composeStackSurface()
{
    PanelPictures &p = pictures();
    p.Back_Stk_Grd = QImage();
    p.stackMayGo = 0;
    const QString page = QStringLiteral("ob_page_stack.png");
    const QSize size = BundlePictures::sizeOnce(page);
    // The page sits 32 from the left and top, which leaves 6 at the right and nothing below: a 600
    // x 400 page gives a 638 x 432 face.
    QImage face = newPicture(size.width() + 38, size.height() + 32);
    QPainter g(&face);
    g.fillRect(face.rect(), ModelSelect::back_edit_color());
    const bool again = BundlePictures::paintOnce(g, QPoint(32, 32), page);
    g.end();
    p.Back_Stk_Grd = face;
    if (again) {
        p.stackMayGo = p.Back_Stk_Grd.cacheKey();
        letGoSoon();
    }
}
} // namespace

// The geometry comes first because composeSurface reads the section positions it sets.
void set_Surface()
{
    if (PanelLayout::current().is_HOR)
        Group_Voice_Module::set_Group_HOR();
    else
        Group_Voice_Module::set_Group_VER();
    composeSurface();
}

void set_Stack_Surface()
{
    composeStackSurface();
}

// The reference is meant for drawing at once: the image behind it may be emptied at the next turn
// of the event loop, so ask again for each use. Recomposing relies on the geometry set last.
const QImage &programFace()
{
    PanelPictures &p = pictures();
    // A face that may go is scheduled again on use, which also catches one composed before the
    // application object existed.
    if (p.Back_Grd.isNull())
        composeSurface();
    else if (p.programMayGo != 0 && p.Back_Grd.cacheKey() == p.programMayGo)
        letGoSoon();
    return p.Back_Grd;
}

// Works like programFace, with the same limit on how long the reference is useful, but needs no
// group geometry.
const QImage &stackFace()
{
    PanelPictures &p = pictures();
    if (p.Back_Stk_Grd.isNull())
        composeStackSurface();
    else if (p.stackMayGo != 0 && p.Back_Stk_Grd.cacheKey() == p.stackMayGo)
        letGoSoon();
    return p.Back_Stk_Grd;
}

// A positive PanelRatio wins as it is, even below 1. Otherwise the widget's ratio counts, raised
// to at least 1: 0.75 becomes 1, and 2 stays 2.
qreal ratioFor(qreal widgetRatio)
{
    const qreal forced = pictures().PanelRatio;
    return forced > 0 ? forced : qMax<qreal>(1.0, widgetRatio);
}

// An index without a control gives an empty box, the same answer as for a control without a
// caption.
QRectF captionBox(qint64 index)
{
    const CwkVirCont *c = control(index);
    return c ? captionBox(*c) : QRectF();
}

// Boxes are in panel units before zoom, and forEachCaption scales them. Except for knobs they end
// 2 units above the control's top, as y - 26 + 24 shows.
QRectF captionBox(const CwkVirCont &control)
{
    const CwkVirCont *c = &control;
    if (c->CntType == CwkVirCont::HiddenControl)
        return {};
    const double x = c->mLeft;
    const double y = c->mTop;
    switch (c->CntType) {
    // Ends at y + 22, just short of the cap.
    case CwkVirCont::Knob:
        // Over the knob's cap, which starts 24 units into its rectangle.
        return QRectF(x - 12, y - 2, 140, 24);
    case CwkVirCont::ValueLabel:
        // The value box sits 40 units under its caption's place.
        return QRectF(x - 10, y - 26, c->mWidth + 20, 24);
    // The left half falls to the default case and carries the caption for the pair.
    case CwkVirCont::HalfSwitchRight:
        return {};
    case CwkVirCont::DoubleSwitch:
    case CwkVirCont::WaveformSelector:
        return QRectF(x - 6, y - 26, 138 + 12, 24);
    // Width 76 with 11 to spare on each side: a switch at 100 gets 89 to 165, and a neighbour at
    // 176 starts at 165, so the boxes meet without overlapping.
    default:
        // Switches stand 76 to 80 units apart: each caption keeps to its own pitch.
        return QRectF(x - 11, y - 26, 54 + 22, 24);
    }
}

void PrintSectionCaptions(QPainter &g, qint64 kind, qint64 layer, float zoom)
{
    QVector<const CwkVirCont *> controls;
    for (const qint64 index : SectionLists::listFor(kind, layer))
        if (const CwkVirCont *c = control(index))
            controls << c;
    PrintCaptions(g, controls, zoom);
}

// The pen is set once for all captions, and save and restore keep the caller's font, pen and hints
// unchanged.
void PrintCaptions(QPainter &g, const QVector<const CwkVirCont *> &controls, float zoom)
{
    g.save();
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(QColor(0xd8, 0xd8, 0xd2));
    forEachCaption(controls, zoom, [&g](const QString &text, const QRectF &box, double pixels) {
        fitCaption(g, text, box, pixels);
    });
    g.restore();
}

// Repeats the layout of PrintCaptions without drawing and returns each line's rectangle in zoomed
// pixels. A caption on two lines gives two entries, the lower one first.
QVector<CaptionText> captionTexts(const QVector<const CwkVirCont *> &controls, float zoom)
{
    QVector<CaptionText> out;
    forEachCaption(controls, zoom, [&out](const QString &text, const QRectF &box, double pixels) {
        const CaptionLayout layout = layOutCaption(text, box, pixels);
        const QFontMetricsF fm(layout.font);
        // Turns a baseline into a rectangle: baseline 40 with ascent 13 and descent 4 gives a top
        // of 27 and a height of 17.
        for (const auto &line : layout.lines)
            out.append({line.first, QRectF(line.second.x(), line.second.y() - fm.ascent(),
                                           fm.horizontalAdvance(line.first), fm.ascent() + fm.descent())});
    });
    return out;
}

// Has to select controls just as PrintSectionCaptions does, or the reported texts would differ
// from the printed ones.
QVector<CaptionText> sectionCaptionTexts(qint64 kind, qint64 layer, float zoom)
{
    QVector<const CwkVirCont *> controls;
    for (const qint64 index : SectionLists::listFor(kind, layer))
        if (const CwkVirCont *c = control(index))
            controls << c;
    return captionTexts(controls, zoom);
}

// Leaves out the gray tile, which MakeGrayBack makes separately.
void makeFaces()
{
    set_Surface();
    set_Stack_Surface();
    Load_Knob_PH();
}

} // namespace Graph_Module

// Shows in both faces wherever no page covers them: the margins and the gap between the rows.
QColor ModelSelect::back_edit_color()
{
    return QColor::fromRgb(0x0A0A0A);
}
