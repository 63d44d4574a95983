#include "banks/ui/ManagerParts.h"

#include "library/Libraries.h"
#include "library/ui/LibraryListBox.h"
#include "widgets/ui/CatBox_Class.h"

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
