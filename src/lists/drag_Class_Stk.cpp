#include "lists/drag_Class_Stk.h"

#include "lists/ListsSession.h"

#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/STP_Class.h"
#include "sysex/SysexHooks.h"

namespace
{

// The stack of a slot of the current stack mode with the two programs it names.
struct Collected {
    QByteArray stack;
    QByteArray lower;
    QByteArray upper;
};

Collected collect(const QByteArray &stack)
{
    STP_Class whole;
    whole.CollectStack(stack);
    return {whole.S_DATA, whole.L_DATA, whole.U_DATA};
}

// False when nothing was written (the user has been told why).
bool writeInto(const Collected &c, qint64 bank, qint64 slot)
{
    STP_Class whole;
    return !whole.write_STACK_ROM_DATA(c.stack, c.lower, c.upper, bank, slot, true).isEmpty();
}

} // namespace

void drag_Class_Stk::reset()
{
    DRAG.clear();
    DRAG_COUNT = 0;
    exBn_A = exPr_A = exBn_B = exPr_B = -1;
}

void drag_Class_Stk::Source_B(qint64 bank, qint64 row)
{
    // No row under the pointer: no target, so a drop there writes nothing.
    if (row < 0) {
        exBn_B = exPr_B = -1;
        return;
    }
    exBn_B = bank;
    exPr_B = row;
}

bool drag_Class_Stk::drag_row_PRG(const QList<int> &selectedRows, DragItem &item, const QString &tag,
                                  qint64 bank, qint64 row)
{
    if (row < 0)
        return false;
    reset();
    const bool split = VAV_Mode_Module::is_SPLIT();
    for (const int r : selectedRows) {
        const auto stored = newStackModule::stackAt(split, bank, r);
        if (!stored || !stored->OK())
            continue;
        auto copy = std::make_shared<STK_Program>(-2);
        copy->CopyFrom(*stored);
        DRAG.push_back(copy);
        ++DRAG_COUNT;
    }
    if (DRAG_COUNT == 0)
        return false;
    exBn_A = bank;
    exPr_A = row;
    item.text = tag;
    return true;
}

qint64 drag_Class_Stk::drop_toBanks(const DragItem &item, qint64 bank, const QString &tag)
{
    if (item.text == tag) {
        // The target row is read before the exchange forgets it.
        const qint64 select = DRAG_COUNT == 1 ? exPr_B : -1;
        if (DRAG_COUNT == 1)
            Drag_End();
        reset();
        return select;
    }
    // Only a drag that put its stack here is written; a program dragged onto a
    // stack list must not write a stack left over from an earlier drag.
    if (isStackDrag(item.text) && DRAG_COUNT == 1 && DRAG.front() && DRAG.front()->OK() && exPr_B >= 0)
        writeInto(collect(DRAG.front()->GetData()), bank, exPr_B);
    reset();
    return -1;
}

void drag_Class_Stk::Drag_End()
{
    if (exPr_A < 0 || exPr_B < 0 || exBn_A < 0 || exBn_B < 0)
        return;
    if (exBn_A == exBn_B && exPr_A == exPr_B)
        return;
    const bool split = VAV_Mode_Module::is_SPLIT();
    const auto source = newStackModule::stackAt(split, exBn_A, exPr_A);
    const auto target = newStackModule::stackAt(split, exBn_B, exPr_B);
    if (!source || !target || !source->OK() || !target->OK())
        return;
    // Both are collected before either slot is written.
    const Collected a = collect(source->GetData());
    const Collected b = collect(target->GetData());
    const qint64 bankA = exBn_A, rowA = exPr_A, bankB = exBn_B, rowB = exPr_B;
    reset();
    STP_Class swap;
    swap.swap_STACKS(a.stack, a.lower, a.upper, bankA, rowA, b.stack, b.lower, b.upper, bankB, rowB);
}

bool drag_Class_Stk::isStackDrag(const QString &text)
{
    return text.startsWith(QLatin1String("drag ")) && text.endsWith(QLatin1String("stk\r"));
}

namespace List_Module
{

drag_Class_Stk &DRAG_S()
{
    return ListsSession::current().controller;
}

} // namespace List_Module
