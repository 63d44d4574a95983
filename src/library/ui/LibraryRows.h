#pragma once

#include <QImage>
#include <QtGlobal>

class Library_Class;

// The rows of the program library list, drawn as pictures in the look of the
// instrument's display: expanded (48), names and category (32), names only
// (20). Each reads the entry through the library and changes nothing.
namespace LibraryRows
{

QImage f_ROW_BOX_exp(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width,
                     qint64 height);
QImage f_ROW_BOX_ncat(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width,
                      qint64 height);
QImage f_ROW_BOX_nn(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width,
                    qint64 height);
// The variant the library list uses for its row height.
QImage rowFor(Library_Class &lib, bool selected, qint64 category, qint64 item, qint64 width, qint64 height);

} // namespace LibraryRows
