/*
 * Paints the rows of the program lists and the picture of a dragged program, with two caches in
 * front of the drawing. ROW_DRAW_forHeight looks for a finished row picture and, failing that, has
 * the layout for the cell height paint one; begin gives every layout its background, taken from
 * the stretched pictures unless the row is selected. The caches are plain globals without a lock,
 * so calls must not overlap between threads. A change of picture source has to empty both, as
 * setPictureSource does.
 */
#include "model/ui/ProgramRows.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include "base/ui/BundlePictures.h"
#include "base/ui/PixelCopy.h"
#include "model/BankNames.h"
#include "model/VAV_Program.h"

#include <QCache>
#include <QPaintEngine>

#include <cmath>
#include <map>
#include <tuple>

namespace ProgramRows
{

namespace
{

// Gets the bare picture name; while it is not set, rowPicture asks BundlePictures for the name
// with ".bmp" added.
std::function<QImage(const QString &)> pictureSource;

// Row backgrounds already stretched to a cell, so that each row copies its
// background instead of scaling it again. Keyed by picture, cell size and
// pixel ratio; a new picture source empties it.
using BackgroundKey = std::tuple<QString, int, int, qreal>;
std::map<BackgroundKey, QImage> stretchedBackgrounds;

// Everything a kept row picture shows: its size and ratio, selection, tags,
// texts and the application font it was lettered in.
struct RowKey {
    QSize cell;
    qreal ratio = 1;
    bool selected = false;
    bool arp = false;
    bool unison = false;
    QString position;
    QString name;
    QString category;
    QFont font;

    bool operator==(const RowKey &o) const
    {
        return cell == o.cell && ratio == o.ratio && selected == o.selected && arp == o.arp &&
               unison == o.unison && position == o.position && name == o.name && category == o.category &&
               font == o.font;
    }
};

// The font is left to the comparison: a list's rows share it.
size_t qHash(const RowKey &k, size_t seed = 0)
{
    // The three flags share one integer, a bit each: selected with unison but no arpeggiator gives
    // 1 + 4 = 5.
    return qHashMulti(seed, k.cell.width(), k.cell.height(), k.ratio,
                      int(k.selected) | int(k.arp) << 1 | int(k.unison) << 2, k.position, k.name, k.category);
}

// Whole row pictures by everything a row shows; the cost is in kilobytes, so
// the pictures of a few lists' worth of rows are kept.
QCache<RowKey, QImage> rowPictures(48 * 1024);

const QColor selectedBackground = QColor::fromRgb(0x0078D7);
const QColor positionSelected = QColor::fromRgb(0xF0C646);
const QColor positionNormal = QColor::fromRgb(0xECB613);
const QColor nameColour = QColor::fromRgb(0xFFFFFF);
const QColor categoryColour = QColor::fromRgb(0x8BB5E2);
const QColor arpColour = QColor::fromRgb(0xE18324);
const QColor uniColour = QColor::fromRgb(0x9B41ED);
const QColor separatorColour = QColor::fromRgb(0x8F8F8F);

QImage standInFace(int height)
{
    QImage face(240, qMax(height, 48), QImage::Format_ARGB32_Premultiplied);
    face.fill(QColor::fromRgb(0x1C2630));
    return face;
}

} // namespace

QImage rowPicture(const QString &file, int height)
{
    QImage picture =
        pictureSource ? pictureSource(file) : BundlePictures::picture(file + QStringLiteral(".bmp"));
    // stretchedRowPicture reads a source area of 240 by height, so a missing or smaller picture is
    // replaced by a plain face that covers it.
    if (picture.isNull() || picture.width() < 240 || picture.height() < height)
        picture = standInFace(height);
    return picture;
}

QFont rowFont(int size, bool bold)
{
    QFont font = QGuiApplication::font();
    // Pixel sizes go with the fixed baselines of the layouts. The family is the application's,
    // which is why RowKey carries that font.
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

namespace
{

struct Row {
    QPainter &g;
    int W;
    int H;

    void text(const QString &s, int x, int baseline, int size, const QColor &colour, bool bold)
    {
        g.setFont(rowFont(size, bold));
        g.setPen(colour);
        g.drawText(QPoint(x, baseline), s);
    }

    // Measures the regular weight only, so it fits text drawn with bold off, on the same device.
    int width(const QString &s, int size)
    {
        return QFontMetrics(rowFont(size, false), g.device()).horizontalAdvance(s);
    }
};

// True when no pixel lets anything under it show: such a picture is kept
// without alpha, and drawing it is a copy.
bool isOpaque(const QImage &picture)
{
    // Reads each pixel as a 32-bit QRgb, so the picture must be in a 32-bit format with alpha;
    // both callers pass ARGB32_Premultiplied.
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

// The returned reference points into the map and lasts only until the map is cleared, which a
// later call for another size can do; use it at once.
const QImage &stretchedRowPicture(const QString &picture, int w, int h, qreal ratio)
{
    const BackgroundKey key{picture, w, h, ratio};
    auto found = stretchedBackgrounds.find(key);
    if (found != stretchedBackgrounds.end())
        return found->second;
    // The lists come in few sizes; a resize drops the sizes seen before.
    if (stretchedBackgrounds.size() > 32)
        stretchedBackgrounds.clear();
    // The image has w by h points in device pixels: 200 by 48 at ratio 1.5 makes 300 by 72. With
    // the ratio set on it, the painter below works in points.
    QImage stretched(QSize(w, h) * ratio, QImage::Format_ARGB32_Premultiplied);
    stretched.setDevicePixelRatio(ratio);
    stretched.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are tested and converted. The source
        // is the left 240 columns and top h rows, so in points only the width is stretched.
        QPainter p(&stretched);
        p.drawImage(QRect(0, 0, w, h), rowPicture(picture, h), QRect(0, 0, 240, h));
    }
    if (isOpaque(stretched))
        stretched = stretched.convertToFormat(QImage::Format_RGB32);
    return stretchedBackgrounds.emplace(key, stretched).first->second;
}

namespace
{

Row begin(QPainter &g, bool selected, const char *picture)
{
    const QPaintDevice *device = g.device();
    // QImage reports its width in pixels while a widget reports points: a 600-pixel image at ratio
    // 2 is laid out as 300 points, and a widget's width is taken as it is.
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    // A picture's size is in its pixels; the row is laid out in points.
    const qreal perPoint = device && device->devType() == QInternal::Image ? ratio : 1.0;
    Row row{g, device ? qRound(device->width() / perPoint) : 0,
            device ? qRound(device->height() / perPoint) : 0};
    QFont font = g.font();
    font.setBold(false);
    g.setFont(font);
    if (selected)
        g.fillRect(QRect(0, 0, row.W, row.H), selectedBackground);
    else if (row.W > 0 && row.H > 0)
        drawPixelForPixel(g, QPointF(0, 0),
                          stretchedRowPicture(QString::fromLatin1(picture), row.W, row.H, ratio));
    return row;
}

void separator(Row &row)
{
    row.g.setPen(separatorColour);
    row.g.drawLine(0, row.H - 1, row.W, row.H - 1);
}

} // namespace

void setPictureSource(std::function<QImage(const QString &)> source)
{
    pictureSource = std::move(source);
    // Kept rows contain the old backgrounds, so both caches go, not just the stretched pictures.
    forgetRowPictures();
}

void forgetRowPictures()
{
    stretchedBackgrounds.clear();
    rowPictures.clear();
}

void ROW_DRAW_exp(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, qint64)
{
    Row row = begin(g, selected, "MoLCD");
    row.text(Declaration_Module::FormatBankProg(bank, prog), 6, 15, 12,
             selected ? positionSelected : positionNormal, false);
    row.text(program.NameCL(), 50, 30, 12, nameColour, true);
    const QString category = program.Category();
    const int size = selected ? 12 : 11;
    const int right = selected ? 20 : 10;
    // Right-aligned by measuring: in a 200-point row that is not selected, a category 60 wide
    // starts at 200 - 10 - 60 = 130. The measured size must be the one drawn.
    row.text(category, row.W - right - row.width(category, size), 42, size, categoryColour, false);
    if (program.Arp_ON())
        row.text(QStringLiteral("ARP"), 20, 42, 10, arpColour, false);
    if (program.is_Unison())
        row.text(QStringLiteral("UNI"), 45, 42, 10, uniColour, false);
    separator(row);
}

void ROW_DRAW_ncat(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g)
{
    Row row = begin(g, selected, "MoLCD");
    row.text(Declaration_Module::FormatBankProg(bank, prog), 6, 15, 12,
             selected ? positionSelected : positionNormal, false);
    row.text(program.NameCL(), 110, 15, 12, nameColour, selected);
    row.text(program.Category(), 50, 28, selected ? 12 : 11, categoryColour, false);
    separator(row);
}

void ROW_DRAW_nn(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g)
{
    Row row = begin(g, selected, "MoLCD_sm");
    row.text(Declaration_Module::FormatBankProg(bank, prog), 6, 13, 12,
             selected ? positionSelected : positionNormal, false);
    row.text(program.NameCL(), 110, 13, 12, nameColour, false);
    separator(row);
}

namespace
{

// The ratio of the pixels painted: a widget painted into a picture of
// another ratio paints at the picture's.
qreal devicePixelRatio(QPainter &g)
{
    const QPaintEngine *engine = g.paintEngine();
    const QPaintDevice *device = engine && engine->paintDevice() ? engine->paintDevice() : g.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

} // namespace

void ROW_DRAW_forHeight(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g,
                        QSize cell)
{
    // An empty cell would give an image without pixels, which QPainter cannot paint on.
    if (cell.isEmpty())
        return;
    const qreal ratio = devicePixelRatio(g);
    // The key is built from the shown values, so an edited program simply misses the cache and is
    // drawn afresh; nothing has to be invalidated on an edit. Anything new that a layout shows
    // must be added to RowKey too, or old pictures would appear.
    RowKey key{cell,
               ratio,
               selected,
               program.Arp_ON(),
               program.is_Unison(),
               Declaration_Module::FormatBankProg(bank, prog),
               program.NameCL(),
               program.Category(),
               QGuiApplication::font()};
    // The cache owns this picture and may delete it on a later insert, so the pointer is used at
    // once and not kept.
    const QImage *kept = rowPictures.object(key);
    if (kept) {
        drawPixelForPixel(g, QPointF(0, 0), *kept);
        return;
    }
    // Rounded up so that the picture covers the whole cell: 201 points at ratio 1.25 are 251.25
    // pixels and become 252.
    QImage drawn(int(std::ceil(cell.width() * ratio)), int(std::ceil(cell.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
        // This painter must be finished before the picture is drawn, converted and moved below.
        QPainter p(&drawn);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (cell.height() == 48)
            ROW_DRAW_exp(program, selected, bank, prog, p, 0);
        else if (cell.height() == 20)
            ROW_DRAW_nn(program, selected, bank, prog, p);
        else
            ROW_DRAW_ncat(program, selected, bank, prog, p);
    }
    drawPixelForPixel(g, QPointF(0, 0), drawn);
    if (isOpaque(drawn))
        drawn = drawn.convertToFormat(QImage::Format_RGB32);
    // A 300 by 48 row at ratio 2 takes 600 x 96 x 4 = 230400 bytes, a cost of 225, so about 218
    // such rows fit in the 49152 allowed. The minimum of 1 keeps tiny pictures from counting as
    // free.
    const qsizetype cost = qMax<qsizetype>(1, drawn.sizeInBytes() / 1024);
    // QCache deletes an object at once when its cost is above the maximum, so such a picture is
    // not even allocated. An inserted one belongs to the cache.
    if (cost <= rowPictures.maxCost())
        rowPictures.insert(std::move(key), new QImage(std::move(drawn)), cost);
}

QImage Drag_Program(VAV_Program &program, qint64 bank, qint64 prog, qint64 w, qint64 h)
{
    // Sizes below 1 are raised to 1 so that there is an image to paint on. The picture stays at
    // ratio 1 and bypasses the row cache.
    QImage picture(int(qMax<qint64>(w, 1)), int(qMax<qint64>(h, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    // Here heights other than 20 and 32 get the tall layout, whereas ROW_DRAW_forHeight falls back
    // to ROW_DRAW_ncat.
    if (h == 20)
        ROW_DRAW_nn(program, false, bank, prog, g);
    else if (h == 32)
        ROW_DRAW_ncat(program, false, bank, prog, g);
    else
        ROW_DRAW_exp(program, false, bank, prog, g, 0);
    return picture;
}

} // namespace ProgramRows
