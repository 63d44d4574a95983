#pragma once

#include <QColor>
#include <QRect>
#include <QtGlobal>

#include <span>

class CatBox_Class;
class Libraries;
class LibraryListBox;
class QLabel;
class QWidget;

// What the Program Bank Manager and the Stack Manager build and show alike
// around their library list; each window keeps its own layout and commands.
namespace ManagerParts
{

// A caption of the form: "-" until it is set, one pixel size, one colour,
// vertically centred.
QLabel *label(QWidget *parent, const QRect &at, int pixels, bool bold, const QColor &colour,
              Qt::Alignment align);

// The category column after a change of the library or of the category
// shown: the list shows the category, the title names it, and the offered
// boxes count their entries again.
void showCategory(const Libraries &libraries, LibraryListBox &list, QLabel &title,
                  std::span<CatBox_Class *const> boxes, qint64 category);

} // namespace ManagerParts
