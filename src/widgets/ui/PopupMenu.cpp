#include "widgets/ui/PopupMenu.h"

#include <QCursor>
#include <QMenu>

namespace PopupMenu
{

namespace
{
Chooser installed;

Chooser &chooser()
{
    return installed;
}
} // namespace

QAction *exec(QMenu &menu, const QPoint &screenPos)
{
    if (chooser())
        return chooser()(menu, screenPos);
    return menu.exec(screenPos);
}

QPoint pointerPos()
{
    return QCursor::pos();
}

void setChooser(Chooser c)
{
    chooser() = std::move(c);
}

void reset()
{
    chooser() = nullptr;
}

} // namespace PopupMenu
