/*
 * Shows the library lists' shared menu and maps the chosen position to a command that each list
 * implements.
 */
#include "library/ui/LibraryListBox.h"

#include "model/Program_Module.h"

bool LibraryListBox::PopUp(qint64 x, qint64 y)
{
    if (!isEnabled() || get_Selected().isEmpty())
        return false;
    const QPoint at = viewport()->mapToGlobal(QPoint(int(x), int(y)));
    switch (Program_Module::PopMenu(menuTexts(), at.x(), at.y())) {
    case 0:
        copySelected();
        break;
    case 1:
        pasteCopied();
        break;
    case 2:
        // Copy comes first, because the deletion removes the selected rows it reads.
        copySelected();
        fun_DeleteSelected();
        break;
    case 3:
        fun_DeleteSelected();
        break;
    case 4:
        RenameItem();
        break;
    // Position 5 is the separator.
    case 6:
        selectAll();
        break;
    default:
        break;
    }
    return true;
}
