#include "stacks/ui/StackRows.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "base/ui/BundlePictures.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/ui/ProgramRows.h"
#include "stacks/PATCH_Class.h"

namespace StackRows
{

namespace
{

const QColor selectedFill = QColor::fromRgb(0x0078D7);
const QColor numberColour = QColor::fromRgb(0xECB613);
const QColor numberStack = QColor::fromRgb(0xB58B0F);
const QColor nameColour = QColor::fromRgb(0xFFFFFF);
const QColor boxSelected = QColor::fromRgb(0x000000);
const QColor boxNormal = QColor::fromRgb(0xA8A8A8);
const QColor labelSelected = QColor::fromRgb(0xFFFFFF);
const QColor labelNormal = QColor::fromRgb(0x000000);
const QColor categoryColour = QColor::fromRgb(0x8BB5E2);
const QColor categoryStack = QColor::fromRgb(0x6098D7);
const QColor referenceColour = QColor::fromRgb(0xAAAAAA);
const QColor separatorColour = QColor::fromRgb(0x999999);

QImage face(int height)
{
    QImage picture = BundlePictures::picture(QStringLiteral("MoLCD.bmp"));
    if (picture.isNull() || picture.width() < 240 || picture.height() < height) {
        // Without the display picture the row still reads: a plain dark face.
        picture = QImage(240, qMax(height, 46), QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor::fromRgb(0x1C2630));
    }
    return picture;
}

void text(QPainter &g, const QString &s, qreal x, int baseline, int size, bool bold, const QColor &colour)
{
    g.setFont(ProgramRows::rowFont(size, bold));
    g.setPen(colour);
    g.drawText(QPointF(x, baseline), s);
}

// The largest size, down to 8, at which the text fits in room pixels: a
// text that would run into the next one, or be cut by the list's edge, is
// set smaller.
int fittedSize(const QString &s, int size, bool bold, int room)
{
    while (size > 8 && QFontMetricsF(ProgramRows::rowFont(size, bold)).horizontalAdvance(s.trimmed()) > room)
        --size;
    return size;
}

// A layer's name from x to the row's right end, a margin kept; one that is
// still too wide at the smallest size ends in "…".
void layerName(QPainter &g, const QString &s, int x, int baseline, int width)
{
    const int room = width - x - 4;
    const int size = fittedSize(s, 10, false, room);
    const QFontMetricsF metrics(ProgramRows::rowFont(size, false));
    const QString shown = metrics.horizontalAdvance(s.trimmed()) > room
                              ? metrics.elidedText(s.trimmed(), Qt::ElideRight, room)
                              : s;
    text(g, shown, x, baseline, size, false, nameColour);
}

void background(QPainter &g, bool selected, int width, int height)
{
    if (selected)
        g.fillRect(QRect(0, 0, width, height), selectedFill);
    else
        g.drawImage(QRect(0, 0, width, height), face(height), QRect(0, 0, 240, height));
}

void typeBox(QPainter &g, bool selected)
{
    g.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath box;
    box.addRoundedRect(QRectF(6, 20, 60, 13), 2, 2);
    g.fillPath(box, selected ? boxSelected : boxNormal);
    g.setRenderHint(QPainter::Antialiasing, false);
}

// The label centred by its measured width in the type box.
void typeLabel(QPainter &g, bool selected, const QString &label)
{
    const qreal w = QFontMetricsF(ProgramRows::rowFont(10, false)).horizontalAdvance(label);
    text(g, label, 6 + (60 - w) / 2, 30, 10, false, selected ? labelSelected : labelNormal);
}

struct Places {
    bool box;
    int categoryX, categoryY;
    int refX, lowerY, upperY;
    int nameX;
};

constexpr Places BoxRow{true, 74, 30, 200, 14, 30, 306};
constexpr Places DrawRow{false, 180, 14, 6, 28, 40, 112};
constexpr Places CellRow{false, 180, 14, 6, 28, 40, 128};

void stackRow(const STK_Program &stack, QPainter &g, bool selected, qint64 row, int width, int height,
              const Places &at)
{
    const QString label = stack.get_Type() == 2 ? QStringLiteral("SPLIT") : QStringLiteral("DOUBLE");
    const LayerText lower = layerText(stack, 0);
    const LayerText upper = layerText(stack, 1);
    background(g, selected, width, height);
    if (at.box)
        typeBox(g, selected);
    // The number stands before the name at x 60: a wide "G 16   P 8" is set
    // smaller rather than run into it.
    const QString number = Declaration_Module::FormatGroupProg(row);
    text(g, number, 4, 14, fittedSize(number, 12, true, 54), true, selected ? numberColour : numberStack);
    // The name ends where the next text of its line begins (the category,
    // or the lower reference beside the type box): a long name is set
    // smaller rather than run into it.
    const QString name = stack.NameCL();
    const int nameRoom = (at.box ? at.refX : at.categoryX) - 60 - 4;
    text(g, name, 60, 14, fittedSize(name, 12, true, nameRoom), true, nameColour);
    if (at.box)
        typeLabel(g, selected, label);
    text(g, stack.Category(), at.categoryX, at.categoryY, 11, false,
         selected ? categoryColour : categoryStack);
    text(g, lower.reference, at.refX, at.lowerY, 10, false, referenceColour);
    text(g, upper.reference, at.refX, at.upperY, 10, false, referenceColour);
    layerName(g, lower.name, at.nameX, at.lowerY, width);
    layerName(g, upper.name, at.nameX, at.upperY, width);
    g.fillRect(QRect(0, 0, width, 1), separatorColour);
}

QImage newPicture(qint64 width, qint64 height)
{
    QImage picture(int(qMax<qint64>(width, 1)), int(qMax<qint64>(height, 1)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

LayerText layerText(const STK_Program &stack, int layer)
{
    const quint8 bank =
        stack.byteAt(layer == 0 ? STK_Program::LowerBankOffset : STK_Program::UpperBankOffset);
    const quint8 slot =
        stack.byteAt(layer == 0 ? STK_Program::LowerProgramOffset : STK_Program::UpperProgramOffset);
    const QString prefix = layer == 0 ? QStringLiteral("L: ") : QStringLiteral("U: ");
    // Every stored program bank (0 to 19, the plus program banks of the
    // factory double plus bank included) is looked up; beyond them, or for a
    // place that holds no program, "???". The reference is named as the
    // lists name a slot either way, never by the bytes' own numbers.
    const auto program =
        bank <= 19 && slot <= 127 ? ProgramSession::current().programAt(bank, slot) : nullptr;
    const QString reference = prefix + Declaration_Module::FormatBankProg(bank, slot);
    if (!program)
        return {reference, QStringLiteral("???")};
    return {reference, program->NameCL()};
}

QImage f_ROW_BOX(const STK_Program &stack, bool selected, qint64, qint64 row, qint64 width, qint64 height)
{
    QImage picture = newPicture(width, height);
    QPainter g(&picture);
    stackRow(stack, g, selected, row, picture.width(), picture.height(), BoxRow);
    return picture;
}

QImage f_ROW_DRAW(const STK_Program &stack, bool selected, qint64, qint64 row, qint64 width, qint64 height)
{
    QImage picture = newPicture(width, height);
    QPainter g(&picture);
    stackRow(stack, g, selected, row, picture.width(), picture.height(), DrawRow);
    return picture;
}

void ROW_DRAW(const STK_Program &stack, QPainter &g, bool selected, qint64, qint64 row)
{
    const QPaintDevice *device = g.device();
    if (!device)
        return;
    // The cell's size in its own pixels, also on a high-resolution screen.
    const qreal ratio = qMax<qreal>(device->devicePixelRatioF(), 1);
    stackRow(stack, g, selected, row, int(device->width() / ratio), int(device->height() / ratio), CellRow);
}

QImage f_ROW_BOX(PATCH_Class &entry, bool selected, qint64 row, qint64 width, qint64 height)
{
    qint64 type = entry.get_PATCH_TYPE();
    if (type > 2)
        type = 0;
    static const char *const labels[3] = {"PROGRAM", "SPLIT", "DOUBLE"};
    QString lowerRef, upperRef;
    if (type == 1) {
        lowerRef = QStringLiteral("L: ") + Declaration_Module::FormatBankProg(entry.get_SPLIT_Bank_LO(),
                                                                              entry.get_SPLIT_Program_LO());
        upperRef = QStringLiteral("U: ") + Declaration_Module::FormatBankProg(entry.get_SPLIT_Bank_UP(),
                                                                              entry.get_SPLIT_Program_UP());
    } else if (type == 2) {
        lowerRef = QStringLiteral("L: ") + Declaration_Module::FormatBankProg(entry.get_DOUBLE_Bank_LO(),
                                                                              entry.get_DOUBLE_Program_LO());
        upperRef = QStringLiteral("U: ") + Declaration_Module::FormatBankProg(entry.get_DOUBLE_Bank_UP(),
                                                                              entry.get_DOUBLE_Program_UP());
    }
    QImage picture = newPicture(width, height);
    QPainter g(&picture);
    const int w = picture.width(), h = picture.height();
    background(g, selected, w, h);
    typeBox(g, selected);
    text(g, QString::number(row + 1).rightJustified(3, QLatin1Char('0')), 7, 14, 12, true, numberColour);
    text(g, entry.get_Patch_Name(), 60, 14, 12, true, nameColour);
    typeLabel(g, selected, QString::fromLatin1(labels[type]));
    // A category byte beyond the label table shows no category.
    text(g, ModelHooks::categoryLabel(entry.get_Patch_Categ()), 74, 30, 11, false, categoryColour);
    if (type == 1 || type == 2) {
        text(g, lowerRef, 200, 14, 10, false, referenceColour);
        text(g, upperRef, 200, 30, 10, false, referenceColour);
        layerName(g, entry.get_Lower_Name(), 306, 14, w);
        layerName(g, entry.get_Upper_Name(), 306, 30, w);
    }
    g.fillRect(QRect(0, 0, w, 1), separatorColour);
    return picture;
}

} // namespace StackRows
