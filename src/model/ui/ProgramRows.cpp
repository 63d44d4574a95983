#include "model/ui/ProgramRows.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include "base/ui/BundlePictures.h"
#include "model/Declaration_Module.h"
#include "model/VAV_Program.h"

namespace ProgramRows
{

namespace
{

std::function<QImage(const QString &)> pictureSource;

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
    if (picture.isNull() || picture.width() < 240 || picture.height() < height)
        picture = standInFace(height);
    return picture;
}

namespace
{

// The row geometry is laid out for a screen where one point is one pixel,
// so the sizes are given to the font in pixels.
QFont rowFont(int size, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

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

    int width(const QString &s, int size)
    {
        return QFontMetrics(rowFont(size, false), g.device()).horizontalAdvance(s);
    }
};

Row begin(QPainter &g, bool selected, const char *picture)
{
    const QPaintDevice *device = g.device();
    Row row{g, device ? device->width() : 0, device ? device->height() : 0};
    QFont font = g.font();
    font.setBold(false);
    g.setFont(font);
    if (selected)
        g.fillRect(QRect(0, 0, row.W, row.H), selectedBackground);
    else
        g.drawImage(QRect(0, 0, row.W, row.H), rowPicture(QString::fromLatin1(picture), row.H),
                    QRect(0, 0, 240, row.H));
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
}

void ROW_DRAW_exp(VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, qint64)
{
    Row row = begin(g, selected, "MoLCD");
    row.text(Declaration_Module::FormatBankProg(bank, prog), 6, 15, 12,
             selected ? positionSelected : positionNormal, false);
    row.text(program.NameCL(), 50, 30, 12, nameColour, true);
    const QString category = program.Category();
    const int size = selected ? 12 : 11;
    const int right = selected ? 20 : 10;
    row.text(category, row.W - right - row.width(category, size), 42, size, categoryColour, false);
    if (program.Arp_ON())
        row.text(QStringLiteral("ARP"), 20, 42, 10, arpColour, false);
    if (program.is_Unison())
        row.text(QStringLiteral("UNI"), 45, 42, 10, uniColour, false);
    separator(row);
}

void ROW_DRAW_ncat(VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g)
{
    Row row = begin(g, selected, "MoLCD");
    row.text(Declaration_Module::FormatBankProg(bank, prog), 6, 15, 12,
             selected ? positionSelected : positionNormal, false);
    row.text(program.NameCL(), 110, 15, 12, nameColour, selected);
    row.text(program.Category(), 50, 28, selected ? 12 : 11, categoryColour, false);
    separator(row);
}

void ROW_DRAW_nn(VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g)
{
    Row row = begin(g, selected, "MoLCD_sm");
    row.text(Declaration_Module::FormatBankProg(bank, prog), 6, 13, 12,
             selected ? positionSelected : positionNormal, false);
    row.text(program.NameCL(), 110, 13, 12, nameColour, false);
    separator(row);
}

QImage Drag_Program(VAV_Program &program, qint64 bank, qint64 prog, qint64 w, qint64 h)
{
    QImage picture(int(qMax<qint64>(w, 1)), int(qMax<qint64>(h, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    if (h == 20)
        ROW_DRAW_nn(program, false, bank, prog, g);
    else if (h == 32)
        ROW_DRAW_ncat(program, false, bank, prog, g);
    else
        ROW_DRAW_exp(program, false, bank, prog, g, 0);
    return picture;
}

} // namespace ProgramRows
