/*
 * Paints one library entry into an off-screen image for a list to show. rowFor picks one of three
 * layouts by the row height; each builds a Row, which lays down the background, then adds texts at
 * fixed positions and closes with finish(). The entry's name, category and marks are read from the
 * library on each call, and nothing is cached here.
 */
#include "library/ui/LibraryRows.h"

#include <QGuiApplication>
#include <QPainter>

#include "base/ui/BundlePictures.h"
#include "library/Library_Class.h"

namespace LibraryRows
{

namespace
{
struct Text {
    int size;
    bool bold;
    QRgb colour;
};

// The result is at least 240 wide and as high as the row, so the source rectangle that Row cuts
// from it lies inside the picture.
QImage background(const char *name, int height)
{
    QImage picture = BundlePictures::picture(QString::fromLatin1(name));
    // A picture too small for the row gives way to a plain display face.
    if (picture.isNull() || picture.width() < 240 || picture.height() < height) {
        picture = QImage(240, qMax(height, 48), QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor::fromRgb(0x1C2630));
    }
    return picture;
}

// The canvas of one row: the constructor paints the background, text() draws over it, and finish()
// comes last, since it ends the painter.
class Row
{
  public:
    Row(bool selected, qint64 width, qint64 height, const char *picture)
        : image(int(qMax<qint64>(width, 1)), int(qMax<qint64>(height, 1)),
                QImage::Format_ARGB32_Premultiplied),
          g(&image)
    {
        const QRect all(0, 0, image.width(), image.height());
        // The picture's left 240 pixels are stretched or squeezed to the row's width, while its
        // height is drawn one to one.
        if (selected)
            g.fillRect(all, QColor::fromRgb(0x0078D7));
        else
            g.drawImage(all, background(picture, image.height()), QRect(0, 0, 240, image.height()));
    }
    // Sizes of one point to a pixel, as the row geometry was laid out.
    void text(const QString &s, int x, int baseline, const Text &t)
    {
        QFont font = QGuiApplication::font();
        font.setPixelSize(t.size);
        font.setBold(t.bold);
        g.setFont(font);
        g.setPen(QColor::fromRgb(t.colour));
        g.drawText(QPoint(x, baseline), s);
    }
    QImage finish()
    {
        g.setPen(QColor::fromRgb(0x8F8F8F));
        g.drawLine(0, image.height() - 1, image.width(), image.height() - 1);
        g.end();
        return image;
    }
    // Declared before g, because members are built in this order and the painter needs a finished
    // image to open on.
    QImage image;
    QPainter g;
};

// The name of the category the entry's own byte names; a byte past the
// name table shows no category text.
QString categoryText(Library_Class &lib, qint64 category, qint64 item)
{
    const qint64 c = lib.get_Cat(category, item);
    return c < lib.Cat_Label.size() ? lib.Cat_Label.at(int(c)) : QString();
}
} // namespace

// The tall layout: number, name and category on separate lines, with the marks at the lower right.
QImage f_ROW_BOX_exp(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width,
                     qint64 height)
{
    Row row(selected, width, height, "MoLCD.bmp");
    // The marks are placed from the right edge: at a width of 240, ARP starts at 190 and UNI at
    // 215 when selected, at 165 and 190 otherwise.
    const int w = row.image.width();
    row.text(QString::number(item + 1), 6, 15, {12, true, selected ? 0xF0C646u : 0xECB613u});
    row.text(lib.get_Name(category, item), 50, 30, {12, true, 0xFFFFFF});
    row.text(categoryText(lib, category, item), 50, 42, {selected ? 12 : 11, selected, 0x8BB5E2});
    // The marks sit 25 pixels further right in the selected look.
    if (lib.get_Arp(category, item))
        row.text(QStringLiteral("ARP"), w - (selected ? 50 : 75), 42, {10, selected, 0xE18324});
    // UNI keeps its place when ARP is absent.
    if (lib.get_Uni(category, item))
        row.text(QStringLiteral("UNI"), w - (selected ? 25 : 50), 42, {10, selected, 0x9B41ED});
    return row.finish();
}

// Number and name share the first line; the category's baseline is at 28, so a much lower row
// would cut it off.
QImage f_ROW_BOX_ncat(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width,
                      qint64 height)
{
    Row row(selected, width, height, "MoLCD.bmp");
    row.text(QString::number(item + 1), 6, 15, {12, selected, selected ? 0xF0C646u : 0xECB613u});
    row.text(lib.get_Name(category, item), 110, 15, {12, selected, 0xFFFFFF});
    row.text(categoryText(lib, category, item), 50, 28, {selected ? 12 : 11, selected, 0x8BB5E2});
    return row.finish();
}

QImage f_ROW_BOX_nn(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width,
                    qint64 height)
{
    Row row(selected, width, height, "MoLCD_sm.bmp");
    row.text(QString::number(item + 1), 6, 13, {12, selected, selected ? 0xF0C646u : 0xECB613u});
    row.text(lib.get_Name(category, item), 110, 13, {12, selected, 0xFFFFFF});
    return row.finish();
}

// Only the exact heights 48 and 20 choose their own layouts; any other, such as 47, gets the
// two-line one.
QImage rowFor(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width, qint64 height)
{
    if (height == 48)
        return f_ROW_BOX_exp(lib, selected, category, item, width, height);
    if (height == 20)
        return f_ROW_BOX_nn(lib, selected, category, item, width, height);
    return f_ROW_BOX_ncat(lib, selected, category, item, width, height);
}

} // namespace LibraryRows
