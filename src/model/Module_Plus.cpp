/*
 * Chooses the plain or the plus stack message and leaves its bytes to SysexMessage; a stored
 * stack's form follows from its bank.
 */
#include "model/Module_Plus.h"

#include "model/SysexMessage.h"

namespace Module_Plus
{

QByteArray PACK_EDIT_STACK(bool, bool isPlus, const QByteArray &stack, const QByteArray &lower,
                           const QByteArray &upper)
{
    if (!isPlus)
        return SysexMessage::stackEditDump(stack);
    return SysexMessage::stackPlusEditDump(stack, lower, upper);
}

QByteArray PACK_ROM_STACK(bool isSplit, const QByteArray &stack, const QByteArray &lower,
                          const QByteArray &upper, qint64 bank, qint64 slot)
{
    const qint64 plus = getPPB(isSplit, bank);
    if (plus < 0)
        return SysexMessage::stackDump(int(bank), int(slot), stack);
    // Double bank 4 arrives here with plus 18, so its upper program belongs to bank 19.
    return SysexMessage::stackPlusDump(int(bank), int(slot), int(plus), stack, lower, upper);
}

qint64 getPPB(bool isSplit, qint64 bank)
{
    // A bank outside 0 to 5 counts as no plus bank.
    if (bank < 0 || bank > 5)
        return -1;
    return SysexMessage::plusProgramBank(isSplit, int(bank));
}

void MEM_AssertSize(QByteArray &block, qint64 size)
{
    // A block of 150 bytes with size 157 gains 7 zeros.
    if (block.size() < size)
        block.append(QByteArray(size - block.size(), '\0'));
}

} // namespace Module_Plus
