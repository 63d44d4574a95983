#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class PATCH_Class;
class QPainter;
class STK_Program;

// The list rows of stacks and stack-library entries, drawn in the look of the
// instrument's display: the display picture behind light text, a flat blue
// fill for the selected row, and the two layer programs named beside the
// stack. A layer reference that names no program in the program banks shows
// its raw numbers and "???".
namespace StackRows
{

// Two lines with the type box ("SPLIT" / "DOUBLE"), in a new width x height
// picture. bank is not used; row is the stack's place 0..127 in its bank.
QImage f_ROW_BOX(const STK_Program &stack, bool selected, qint64 bank, qint64 row, qint64 width,
                 qint64 height);
// Three lines, without the type box, in a new picture.
QImage f_ROW_DRAW(const STK_Program &stack, bool selected, qint64 bank, qint64 row, qint64 width,
                  qint64 height);
// Three lines, straight into a list cell of the painter's size. kind is not used.
void ROW_DRAW(const STK_Program &stack, QPainter &g, bool selected, qint64 kind, qint64 row);
// A stack-library entry's row: its list number, type box, name, category
// and, for a stack entry, its two layer programs as the entry holds them.
QImage f_ROW_BOX(PATCH_Class &entry, bool selected, qint64 row, qint64 width, qint64 height);

// The layer line texts of a stack row ("L: " / "U: " and the program's
// name), for the lists and their tests.
struct LayerText {
    QString reference;
    QString name;
};
LayerText layerText(const STK_Program &stack, int layer);

} // namespace StackRows
