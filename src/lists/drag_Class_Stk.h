#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class STK_Program;

// What travels with a drag between the lists: only a tag text. The dragged
// records stay in the drag controller.
struct DragItem {
    QString text;
};

// The one stack drag-and-drop controller: it holds copies of the dragged
// stacks and the source and target slots (bank, row; -1 when unset) of a
// drag between stack lists, and carries out the exchange or the write on the
// drop. Banks are banks of the current stack mode.
class drag_Class_Stk
{
  public:
    std::vector<std::shared_ptr<STK_Program>> DRAG;
    qint64 DRAG_COUNT = 0;
    qint64 exBn_A = -1;
    qint64 exPr_A = -1;
    qint64 exBn_B = -1;
    qint64 exPr_B = -1;

    // Back to no drag: nothing held, source and target unset.
    void reset();
    // Records (bank, row) as the drop target; a negative row (no row under
    // the pointer) leaves no target.
    void Source_B(qint64 bank, qint64 row);
    // Starts a drag of the selected rows of a list of bank: holds a copy of
    // each of their stacks, records (bank, row) as the source and puts tag
    // into the drag item. False (no drag) for a negative row or when no
    // selected row holds a stack.
    bool drag_row_PRG(const QList<int> &selectedRows, DragItem &item, const QString &tag, qint64 bank,
                      qint64 row);
    // A drop on a list of bank whose own drags carry tag. Answers the row the
    // list should select afterwards (a change of selection there selects the
    // stack), or -1 for none.
    qint64 drop_toBanks(const DragItem &item, qint64 bank, const QString &tag);
    // Exchanges the source and the target slot, each stack with the two
    // programs it names, stored, sent and shown; nothing when either is
    // unset or both are the same slot.
    void Drag_End();

    // True for the tag of a drag that put stacks into this controller.
    static bool isStackDrag(const QString &text);
};

namespace List_Module
{

// The stack controller of the lists session.
drag_Class_Stk &DRAG_S();

} // namespace List_Module
