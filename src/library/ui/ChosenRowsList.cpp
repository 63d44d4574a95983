#include "library/ui/ChosenRowsList.h"

#include "model/ProgramSession.h"
#include "model/Program_Module.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace
{
// The keys with which a click or an arrow key adds rows to a selection or
// takes them away.
bool extends(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
}
} // namespace

ChosenRowsList::ChosenRowsList(QWidget *parent) : List_Box_Class(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    Open();
}

QVector<qint64> ChosenRowsList::get_Selected() const
{
    QVector<qint64> rows;
    for (const QListWidgetItem *it : selectedItems())
        rows << row(it);
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool ChosenRowsList::notAsserted(qint64 row) const
{
    return row < 0 || count() == 0 || row >= count();
}

qint64 ChosenRowsList::firstChosen() const
{
    const QVector<qint64> rows = get_Selected();
    return rows.isEmpty() ? -1 : rows.front();
}

bool ChosenRowsList::pressRow(QMouseEvent *)
{
    return false;
}

void ChosenRowsList::mousePressEvent(QMouseEvent *event)
{
    // A disabled list shows no menu and chooses nothing, also for a press
    // sent to it directly.
    if (!isEnabled())
        return;
    const QPoint at = event->position().toPoint();
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    if (contextual) {
        // The menu acts on what it names: a click outside the choice
        // chooses the clicked row first.
        const QModelIndex index = indexAt(at);
        if (index.isValid() && !item(index.row())->isSelected())
            selectRow(index.row());
        PopUp(at.x(), at.y());
        return;
    }
    if (event->button() == Qt::LeftButton && pressRow(event))
        return;
    // Past the program lists' press handling: their row and category menus
    // are not these lists'.
    QListWidget::mousePressEvent(event);
}

void ChosenRowsList::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    renameChosen();
}

BankRowsList::BankRowsList(QWidget *parent) : ChosenRowsList(parent)
{
    connect(this, &QListWidget::itemSelectionChanged, this, &BankRowsList::onSelection);
}

void BankRowsList::onSelection()
{
    const QVector<qint64> rows = get_Selected();
    const qsizetype before = chosenBefore_;
    chosenBefore_ = rows.size();
    if (selectedQuietly() || ProgramSession::current().filling() || rows.size() != 1)
        return;
    // Narrowing several chosen rows down to one with Shift or Ctrl keeps a
    // choice for the commands; it is no choice of that slot.
    if (extending_ && before > 1)
        return;
    chooseRow(rows.front());
}

bool BankRowsList::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        extending_ = extends(static_cast<QMouseEvent *>(event)->modifiers());
        break;
    default:
        break;
    }
    return ChosenRowsList::viewportEvent(event);
}

void BankRowsList::keyPressEvent(QKeyEvent *event)
{
    extending_ = extends(event->modifiers());
    ChosenRowsList::keyPressEvent(event);
    extending_ = false;
}

bool BankRowsList::PopUp(qint64 x, qint64 y)
{
    const qint64 first = firstChosen();
    if (first < 0)
        return false;
    makeCurrent(first);
    const QPoint at = viewport()->mapToGlobal(QPoint(int(x), int(y)));
    switch (Program_Module::PopMenu(menuTexts(), at.x(), at.y())) {
    case 0:
        EXE_CopyFromBank();
        break;
    case 1:
        EXE_PasteToBank();
        break;
    case 2:
        EXE_RenameProgram();
        break;
    case 3:
        EXE_InitializeInBank();
        break;
    default:
        break;
    }
    return true;
}
