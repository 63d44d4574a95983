/*
 * Decides when an edit counts as a new undo step and passes the captions to the menu hooks. Each
 * Add_ method clears Reseted, which lets the next reset act again; a second reset in a row does
 * nothing. Add_Param and Add_Once also skip a repeat of their own last key, so a run of changes to
 * one parameter sets one caption.
 */
#include "model/newUpdateModule.h"

#include <cmath>

UndoClass::UndoClass() = default;

qint64 UndoClass::recordSlot() const
{
    // Whole 512-byte blocks minus one: 0 bytes give -1, 512 give 0 and 1024 give 1.
    return qint64(std::trunc(double(DATA_U.size()) / 512.0)) - 1;
}

void UndoClass::record(const QString &desc)
{
    // The store never grows, so the slot is -1 and there is no entry to
    // keep the text in; the caption is handed over all the same.
    const qint64 slot = recordSlot();
    if (slot >= 0 && slot < qint64(Description.size()))
        Description[size_t(slot)] = desc;
    setMenuUndo(QStringLiteral("Undo ") + desc);
}

void UndoClass::Reset()
{
    if (Reseted)
        return;
    Reseted = true;
    DATA_U = QByteArray();
    // Forgetting both keys lets the next edit of the same parameter set its caption again.
    previous_ParNo = -1;
    previous_Desc = -1;
    setMenuRedo(QStringLiteral("Redo"));
    setMenuUndo(QStringLiteral("Undo"));
}

void UndoClass::ResetTotal()
{
    if (Reseted)
        return;
    Reseted = true;
    setMenuUndo(QStringLiteral("Can't Undo "));
    setMenuRedo(QStringLiteral("Can't Redo "));
}

void UndoClass::Add_Param(qint64 parNo)
{
    Reseted = false;
    if (parNo == previous_ParNo)
        return;
    previous_ParNo = parNo;
    Data_U_Add();
    record(captionOf(parNo));
}

void UndoClass::Add_Once(qint64 key, const QString &desc)
{
    Reseted = false;
    if (key == previous_Desc)
        return;
    previous_Desc = key;
    Data_U_Add();
    record(desc);
}

void UndoClass::Add_mParams(qint64, const QString &desc)
{
    Reseted = false;
    Data_U_Add();
    record(desc);
}

void UndoClass::Add_Data(const QString &desc)
{
    Reseted = false;
    Data_U_Add();
    record(desc);
}
