/*
 * Shows the slots of the current stack bank and turns choices, menu commands and drags on them
 * into stack actions. Rows hold no stack of their own: painting, captions and commands look the
 * stack up through displayed() when they need it, so a change of bank or split mode takes effect
 * at the next lookup. A chosen row ends in Action, which either sends the stack's data or selects
 * the program on the instrument. Copying and dragging fill two separate buffers in the stack
 * library, while paste and initialise pass the question's texts and the slots to StackHooks.
 */
#include "library/ui/ListBox_StackProg_Class.h"

#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/renwin.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/StackHooks.h"
#include "stacks/ui/StackRows.h"
#include "sysex/WinSend_supportModule.h"
#include <QVector>

#include <QPainter>

const QString ListBox_StackProg_Class::TagBank = QStringLiteral("Bank Preset");

ListBox_StackProg_Class::ListBox_StackProg_Class(Libraries &libraries, QWidget *parent)
    : BankRowsList(parent), libraries_(libraries)
{
    setDefaultRowHeight(RowHeight);
    setRowCount(128);
    // The callbacks below capture this and read libraries_ when they run, so a stack library that
    // is absent is noticed at that moment rather than here.
    CellBackgroundPaint = [this](QPainter &g, qint64 row, qint64) { return paintRow(g, row); };
    DragRow = [this](DragItem &item, qint64) {
        Library_StackClass *lib = libraries_.SLIB.get();
        if (!lib)
            return false;
        // The buffer starts again from zero, so stacks of an earlier drag cannot travel along.
        // Rows without a stack are passed over, and if none is left the false result refuses the
        // drag.
        lib->DRAG_COUNT = 0;
        for (qint64 r : get_Selected())
            if (const auto stack = displayed(r))
                lib->drag_Add_Stack(*stack, false);
        if (lib->DRAG_COUNT == 0)
            return false;
        item.text = TagBank;
        return true;
    };
    // A stack library row goes to the slot under the drop point (the list
    // reports it just before the drop), not the current one; no slot, no write.
    DropObject = [this](const DragItem &item) {
        ListBox_StackLib_Class::EXE_WriteDraggedStack(libraries_, item, dropRow_);
    };
    DragOver = [this](qint64 x, qint64 y, const DragItem &) {
        dropRow_ = RowFromXY(x, y);
        return true;
    };
}

// Mode and bank are read at each call, so the same row number can give another stack a moment
// later. The result may be null, and callers test it before use.
std::shared_ptr<const STK_Program> ListBox_StackProg_Class::displayed(qint64 row)
{
    return newStackModule::stackAt(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B(), row);
}

bool ListBox_StackProg_Class::Assert() const
{
    return firstChosen() >= 0;
}

bool ListBox_StackProg_Class::paintRow(QPainter &g, qint64 row)
{
    // The device width is in physical pixels and the drawing in logical ones: 800 pixels at a
    // ratio of 2 give a width of 400.
    const qint64 w = qint64(g.device()->width() / qMax(1.0, g.device()->devicePixelRatioF()));
    // The row is checked against count() first because item() is dereferenced further down. A row
    // without a stack is filled black and still reported as painted.
    const auto stack = row < count() ? displayed(row) : nullptr;
    if (!stack) {
        g.fillRect(QRect(0, 0, int(w), int(qMax<qint64>(RowHeight, g.device()->height()))), Qt::black);
        return true;
    }
    const bool selected = item(int(row))->isSelected();
    g.drawImage(QPoint(0, 0),
                StackRows::f_ROW_BOX(*stack, selected, newStackModule::cur_STK_B(), row, w, RowHeight));
    return true;
}

void ListBox_StackProg_Class::Action(qint64 row)
{
    // Blocked is raised by setListindex, so a selection made by the program sends nothing to the
    // instrument.
    if (row < 0 || count() == 0 || Blocked)
        return;
    if (isAuto && isAuto()) {
        const auto stack = displayed(row);
        if (!stack)
            return;
        // The guard stays in force until the return, so it covers the whole send.
        ProgramSession::FillGuard quiet;
        StackActs::Send_Edit_DATA(ProgramSession::current(), *stack, false);
        return;
    }
    MIDI_Module::Select_StackBankProgram_L(newStackModule::cur_STK_B(), row, true);
}

void ListBox_StackProg_Class::setListindex(qint64 row)
{
    // The flag must be up before selectRow, whose selection change could otherwise come back
    // through Action as if the user had chosen the row.
    Blocked = true;
    selectRow(row);
    Blocked = false;
    RefreshMe();
}

QStringList ListBox_StackProg_Class::menuTexts() const
{
    const QVector<qint64> rows = get_Selected();
    if (rows.isEmpty())
        return {};
    const qint64 bank = newStackModule::cur_STK_B();
    if (rows.size() > 1) {
        // Four captions are returned in a fixed order: copy, paste, rename, initialise. With
        // several rows the middle two are left empty instead of being dropped, so initialise keeps
        // index 3.
        const QString range = WinSend_supportModule::String_StackRange(bank, rows.front(), bank, rows.back());
        return {QStringLiteral("Copy: ") + range, QString(), QString(),
                QStringLiteral("Initialize: ") + range};
    }
    // The clicked row, which is what the commands act on (with "Use Loaded
    // Data" on it need not be the current stack).
    const qint64 p = rows.front();
    const auto stack = displayed(p);
    const QString name = Declaration_Module::FormatGroupProg(p) + QStringLiteral("  ") +
                         (stack ? stack->trimNameCL() : QString());
    const Library_StackClass *lib = libraries_.SLIB.get();
    const QString paste =
        lib && lib->COPY_COUNT > 0 ? QStringLiteral("Paste: ") + lib->copy_RangeString(true) : QString();
    return {QStringLiteral("Copy: ") + name, paste, QStringLiteral("Rename: ") + name,
            QStringLiteral("Initialize: ") + name};
}

// A row that is already the current stack is left alone, which avoids selecting or sending it a
// second time.
void ListBox_StackProg_Class::makeCurrent(qint64 row)
{
    if (row != newStackModule::cur_STK_P())
        Action(row);
}

void ListBox_StackProg_Class::EXE_CopyFromBank()
{
    Library_StackClass *lib = libraries_.SLIB.get();
    if (!lib)
        return;
    // A new copy replaces the old one. Only the count is reset here; the stacks are then added row
    // by row, in the order of get_Selected().
    lib->COPY_COUNT = 0;
    for (qint64 r : get_Selected())
        if (const auto stack = displayed(r))
            lib->copy_Add_Stack(*stack, false);
}

void ListBox_StackProg_Class::EXE_PasteToBank()
{
    const Library_StackClass *lib = libraries_.SLIB.get();
    if (!lib || lib->COPY_COUNT < 1 || !Assert())
        return;
    // Every copied stack, in order, from the selected row on: the question
    // names the slots they replace, cut at the last slot.
    const qint64 first = firstChosen();
    // With 5 stacks copied and row 126 chosen, 126 + 5 - 1 gives 130, which is cut to 127, so the
    // question names slots 126 to 127.
    const QStringList texts = replaceTexts(first, qMin<qint64>(first + lib->COPY_COUNT - 1, 127));
    QList<PATCH_Class> entries;
    // COPY_COUNT says how many entries are in use and can be reset without touching the vector, so
    // the loop stops at whichever of the two ends first.
    for (qint64 k = 0; k < lib->COPY_COUNT && k < qint64(lib->sCOPY.size()); ++k)
        entries << lib->sCOPY[size_t(k)];
    StackHooks::hooks().pasteStacks(texts.value(0), texts.value(1), first, entries);
}

// Element 0 is the title and element 1 the text. A single slot is named with its stack, a range
// only by its two ends.
QStringList ListBox_StackProg_Class::replaceTexts(qint64 first, qint64 last)
{
    if (first == last) {
        const auto stack = displayed(first);
        return {QStringLiteral("Write/Replace Stack Program: "),
                Declaration_Module::FormatGroupProg(first) + QStringLiteral(" ") +
                    (stack ? stack->trimNameCL().trimmed() : QString()) + QStringLiteral(" in the Bank?")};
    }
    return {QStringLiteral("Write/Replace Stack Programs: "),
            Declaration_Module::FormatGroupProg(first) + QStringLiteral("  . . . ") +
                Declaration_Module::FormatGroupProg(last) + QStringLiteral(" in the Bank?")};
}

void ListBox_StackProg_Class::EXE_RenameProgram()
{
    if (count() == 0 || !Assert())
        return;
    const qint64 row = firstChosen();
    makeCurrent(row);
    // The clicked row's stack, also when "Use Loaded Data" left the current
    // stack where it was.
    const auto stack = displayed(row);
    if (stack)
        renwin::instance().Set_RenameSTK(*stack, newStackModule::cur_STK_B(), row, QStringLiteral("BNSTK"));
}

void ListBox_StackProg_Class::EXE_InitializeInBank()
{
    const QVector<qint64> rows = get_Selected();
    if (rows.isEmpty())
        return;
    // One row is named with its stack; several by their first and last slot.
    const QStringList texts = replaceTexts(rows.front(), rows.size() == 1 ? rows.front() : rows.back());
    // The hook gets the chosen rows themselves, not the range in the text: for rows 3, 5 and 9 the
    // text runs from 3 to 9 and the list holds three slots.
    StackHooks::hooks().initializeStacks(texts.value(0), texts.value(1), rows);
}

void ListBox_StackProg_Class::startDrag(Qt::DropActions supportedActions)
{
    // The reset has to follow the base call, because a drop reads the stacks from the drag buffer
    // while the drag is running.
    List_Box_Class::startDrag(supportedActions);
    // However the drag ended, the dragged stacks go.
    if (libraries_.SLIB)
        libraries_.SLIB->DRAG_COUNT = 0;
}
