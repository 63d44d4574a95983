/*
 * Builds captions, lays out the category column and refreshes it for both manager windows. The
 * widgets belong to the windows; placeColumn() only moves them, so the controls must exist and
 * have their sizes before it runs.
 */
#include "banks/ui/ManagerParts.h"

#include "library/Libraries.h"
#include "library/ui/LibraryListBox.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CatBox_Class.h"
#include "widgets/ui/CwkBut.h"

#include <QLabel>

namespace ManagerParts
{

QLabel *label(QWidget *parent, const QRect &at, int pixels, bool bold, const QColor &colour,
              Qt::Alignment align)
{
    auto *l = new QLabel(QStringLiteral("-"), parent);
    l->setGeometry(at);
    QFont font = l->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

void placeColumn(ControlParts &c, const QWidget &bankList, QWidget &libraryList)
{
    // Each x follows from the one before: a bank list at 10 and 200 wide puts the arrows at 226.
    const int arrows = bankList.x() + bankList.width() + 16;
    c.but_ARROW_toLib->move(arrows, c.but_ARROW_toLib->y());
    c.but_ARROW_toBank->move(arrows, c.but_ARROW_toBank->y());
    const int column = arrows + c.but_ARROW_toLib->width() + 16;
    // CatBox has room for 30, but only the first 26 are placed and shown; the last of them sits
    // 575 pixels below the first.
    for (int i = 0; i < 26; ++i) {
        c.CatBox[size_t(i)]->move(column, bankList.y() + 23 * i);
        c.CatBox[size_t(i)]->setVisible(true);
    }
    const int boxWidth = c.CatBox[0]->width();
    // Centred over the box width less 40 pixels: a 60 pixel button over 140 pixel boxes starts 20
    // pixels in.
    c.but_Lib_AddCur->move(int(column + (boxWidth - 40 - c.but_Lib_AddCur->width()) / 2.0),
                           c.but_Lib_AddCur->y());
    const int right = column + boxWidth + 16;
    libraryList.move(right, libraryList.y());
    c.CurCLab->move(right, c.CurCLab->y());
}

void showCategory(const Libraries &libraries, LibraryListBox &list, QLabel &title,
                  std::span<CatBox_Class *const> boxes, qint64 category)
{
    list.fun_DisplayCat(category);
    title.setText(libraries.categoryLabel(category));
    // Only the offered categories have a box on screen.
    for (size_t i = 0; i < boxes.size() && i < 26; ++i)
        boxes[i]->refreshMe();
}

} // namespace ManagerParts
