/*
 * Shows one category of the stack library, auditions its entries and moves them between the
 * library, the clipboard, drags and the stack bank. Painting uses PATCH, a list of the shown
 * entries that fun_DisplayCat rebuilds, while sending and writing read the library again by row
 * and category. After a change the category must therefore be displayed again, or the rows keep
 * painting old entries. A drag keeps its entry in the library's DRAG store, and the text of the
 * drag item tells where it came from.
 */
#include "library/ui/ListBox_StackLib_Class.h"

#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/renwin.h"
#include "model/Declarations.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/ui/StackRows.h"

#include <QMouseEvent>
#include <QPainter>

const QString ListBox_StackLib_Class::TagLib = QStringLiteral("Lib Panel");

ListBox_StackLib_Class::ListBox_StackLib_Class(Libraries &libraries, QWidget *parent)
    : LibraryList(libraries, parent)
{
    setDefaultRowHeight(RowHeight);
    setVisible(false);
    CellBackgroundPaint = [this](QPainter &g, qint64 row, qint64) { return paintRow(g, row); };
    DragRow = [this](DragItem &item, qint64 row) {
        // A row without an entry refuses the drag. Otherwise the entry goes into the library's
        // drag store, and the item carries only TagLib, which EXE_WriteDraggedStack checks at the
        // drop.
        if (!lib() || notAsserted(row))
            return false;
        lib()->drag_Add_Program(PATCH_Class(lib()->getItem(row, cat())), true);
        item.text = TagLib;
        return true;
    };
    DropObject = [this](const DragItem &item) {
        if (!lib() || lib()->DRAG_COUNT == 0)
            return;
        // Only these three tags are taken in. An entry dragged from this list carries TagLib, so
        // dropping it back here adds no duplicate.
        if (item.text == QStringLiteral("Bank Preset") || item.text == QStringLiteral("Top Offspring") ||
            item.text == QStringLiteral("The Kid"))
            fun_Add_FromDragToLib(cat());
    };
    connect(this, &QListWidget::itemSelectionChanged, this, &ListBox_StackLib_Class::Action);
}

template <> Library_StackClass *LibraryList<Library_StackClass>::lib() const
{
    return libraries_.SLIB.get();
}

// --- display ---

void ListBox_StackLib_Class::fun_DisplayCat(qint64 category)
{
    if (!lib())
        return;
    lib()->Current_Cat = category;
    clear();
    // PATCH is refilled together with the rows, so index i in it is row i; paintRow depends on
    // that.
    PATCH.clear();
    const qint64 n = lib()->getCatSize(category);
    for (qint64 i = 0; i < n; ++i)
        PATCH.emplace_back(lib()->getItem(i, category));
    setRowCount(n);
    setVisible(n > 0);
    // The wanted height is announced by signal: five rows ask for five row heights plus 10, and an
    // empty category asks for 10.
    emit setHeight(n * RowHeight + 10);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RefreshMe();
}

bool ListBox_StackLib_Class::paintRow(QPainter &g, qint64 row)
{
    const qint64 w = qint64(g.device()->width() / qMax(1.0, g.device()->devicePixelRatioF()));
    // Both limits are tested because fun_DeleteCat empties PATCH while rows may still be present;
    // such a row is painted black instead of being read out of range.
    if (row >= count() || row >= qint64(PATCH.size())) {
        g.fillRect(QRect(0, 0, int(w), int(qMax<qint64>(RowHeight, g.device()->height()))), Qt::black);
        return true;
    }
    const bool selected = item(int(row))->isSelected();
    g.drawImage(QPoint(0, 0), StackRows::f_ROW_BOX(PATCH[size_t(row)], selected, row, w, RowHeight));
    return true;
}

// --- audition ---

void ListBox_StackLib_Class::Action()
{
    if (ProgramSession::current().filling())
        return;
    // Only the first selected row counts, and -1 stands for no selection.
    const QVector<qint64> rows = get_Selected();
    const qint64 row = rows.isEmpty() ? -1 : rows.front();
    if (notAsserted(row))
        return;
    if (autoAudition()) {
        ProgramSession::FillGuard quiet;
        SEND(row);
    }
}

bool ListBox_StackLib_Class::SEND(qint64 row)
{
    if (!lib() || notAsserted(row))
        return false;
    return NewStackFunModule::Send_Edit_PATCH(lib()->getItem(row, cat()));
}

// --- drags ---

void ListBox_StackLib_Class::startDrag(Qt::DropActions supportedActions)
{
    // The base call has to run first, since the drop handlers read the drag entry that is cleared
    // after it.
    List_Box_Class::startDrag(supportedActions);
    // However the drag ended, the dragged entry goes: no later drop writes it.
    if (lib())
        lib()->DRAG_COUNT = 0;
}

// --- commands ---

void ListBox_StackLib_Class::fun_Copy()
{
    const QVector<qint64> rows = get_Selected();
    if (!lib() || rows.isEmpty())
        return;
    lib()->copy_Add_PatchesFromLib(rows, cat(), true);
}

void ListBox_StackLib_Class::fun_Cut()
{
    // The copy must precede the deletion, which removes the very entries it reads.
    fun_Copy();
    fun_DeleteSelected();
}

void ListBox_StackLib_Class::fun_Paste()
{
    if (!lib())
        return;
    addCopies(cat());
    emit ChangeCategory();
}

// Needs an existing library, which fun_Paste has tested before the call.
void ListBox_StackLib_Class::addCopies(qint64 category)
{
    // AddItem files a copy: the clipboard keeps its entries as they were.
    for (qint64 i = 0; i < lib()->COPY_COUNT; ++i)
        lib()->AddItem(lib()->sCOPY[size_t(i)].get_PATCH(), category);
}

void ListBox_StackLib_Class::fun_DeleteCat()
{
    // Emptied before the category is cleared, so a repaint in between finds no old entries to
    // draw.
    if (count() > 0)
        PATCH.clear();
    clearShownCategory();
}

void ListBox_StackLib_Class::RenameItem()
{
    const QVector<qint64> rows = get_Selected();
    const qint64 row = rows.isEmpty() ? -1 : rows.front();
    if (notAsserted(row))
        return;
    renwin::instance().Set_RenamePATCH_in_LIB(libraries_, row, cat(), QStringLiteral("PATCHLL"));
}

// Does nothing unless EDIT_B() and is_STACK() both hold. Slots without a stack are skipped, and a
// negative category files each stack under the one ownCategory finds for it.
void ListBox_StackLib_Class::fun_AddProgramsFromBankToLIB(const QVector<qint64> &rows, qint64 category)
{
    if (!lib() || !VAV_Mode_Module::EDIT_B() || !VAV_Mode_Module::is_STACK())
        return;
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 bank = newStackModule::cur_STK_B();
    qint64 last = -1;
    for (qint64 r : rows) {
        const auto stack = newStackModule::stackAt(split, bank, r);
        if (!stack)
            continue;
        PATCH_Class work;
        work.set_STACK(stack->Data, split ? 1 : 2);
        last = category < 0 ? Library_StackClass::ownCategory(work) : category;
        lib()->AddItem(work.get_PATCH(), last);
    }
    // A single row moves the shown category to where it was filed: category -1 with an own
    // category of 7 shows 7. If nothing was added, last is still -1 and the category stays.
    if (rows.size() == 1 && last >= 0)
        lib()->Current_Cat = last;
    emit ChangeCategory();
}

void ListBox_StackLib_Class::fun_AddStack(const QByteArray &stack, qint64 category)
{
    if (!lib())
        return;
    lib()->AddStack(stack, category);
    lib()->Current_Cat = category;
    emit ChangeCategory();
}

void ListBox_StackLib_Class::fun_Add_FromDragToLib(qint64 category)
{
    if (!lib())
        return;
    lib()->drag_ToLib(category);
    // A negative category is handed to drag_ToLib but is not made the current one.
    if (category >= 0)
        lib()->Current_Cat = category;
    emit ChangeCategory();
}

// Writes only the first selected entry, to the current stack bank and slot.
void ListBox_StackLib_Class::EXE_WriteStackFromLib()
{
    const QVector<qint64> rows = get_Selected();
    const qint64 row = rows.isEmpty() ? -1 : rows.front();
    if (!lib() || notAsserted(row))
        return;
    PATCH_Class(lib()->getItem(row, cat()))
        .WRITE_PATCH(newStackModule::cur_STK_B(), newStackModule::cur_STK_P());
}

// Handles a library entry dropped on a bank slot. The tag and the drag count must both fit;
// startDrag resets the count, so an entry from an ended drag is not written. Slots outside 0 to
// 127 are refused, and false tells the caller that nothing was written.
bool ListBox_StackLib_Class::EXE_WriteDraggedStack(Libraries &libraries, const DragItem &item, qint64 slot)
{
    Library_StackClass *library = libraries.SLIB.get();
    if (!library || item.text != TagLib || library->DRAG_COUNT < 1 || slot < 0 || slot > 127)
        return false;
    library->DRAG[0].WRITE_PATCH(newStackModule::cur_STK_B(), slot);
    return true;
}

void listenStackLibraryList(ListBox_StackLib_Class &list)
{
    list.listenLibrary(ModelEvents::StackLibrary);
}
