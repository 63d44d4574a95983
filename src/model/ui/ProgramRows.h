#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>

class QPainter;
class VAV_Program;

// The program rows of the bank, library and category lists, painted by the
// program record into the cell's graphics, in three looks that follow the
// common row height: expanded (48), name and category (32), name only (20).
namespace ProgramRows
{

// Expanded row: position, bold name, right-aligned category, "ARP" / "UNI" tags.
// The last argument is not used (the lists pass 24, the drag picture 0).
void ROW_DRAW_exp(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, qint64 n);
void ROW_DRAW_ncat(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g);
void ROW_DRAW_nn(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g);
// The row in the look of its height (48 expanded, 20 names only, any other
// names and categories), painted into g from its origin over a cell of that
// size. Row pictures are kept: a row whose texts, selection and size are
// those of a row drawn before is copied instead of drawn again.
void ROW_DRAW_forHeight(const VAV_Program &program, bool selected, qint64 bank, qint64 prog, QPainter &g,
                        QSize cell);
// The row of a program that is not selected, in a new w x h picture:
// height 20 a name-only row, 32 a name-and-category row, any other an expanded row.
QImage Drag_Program(VAV_Program &program, qint64 bank, qint64 prog, qint64 w, qint64 h);

// Where the row backgrounds "MoLCD" and "MoLCD_sm" come from: the bundle
// pictures unless a source is set (tests). A picture narrower than 240
// pixels or lower than the row gives way to a plain display face.
void setPictureSource(std::function<QImage(const QString &name)> source);
// The row background of that name for a row of height pixels (the stand-in
// face where the picture does not fit); other rows in the display's look use it too.
QImage rowPicture(const QString &name, int height);
// That row background's top 240 pixels stretched over a cell of w x h
// at the pixel ratio: drawn once per size and kept, so that each row copies
// it. An opaque one is kept without alpha.
const QImage &stretchedRowPicture(const QString &name, int w, int h, qreal ratio);
// Lets go of every kept row picture and stretched background: the next paint
// of each row draws it anew, as the first paint after a start does.
void forgetRowPictures();
// The font of the rows, size pixels high: the rows are laid out for a screen
// where one point is one pixel. Other rows in the display's look use it too.
QFont rowFont(int size, bool bold);

} // namespace ProgramRows
