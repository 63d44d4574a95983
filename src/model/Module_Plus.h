#pragma once

#include <QByteArray>
#include <QtGlobal>

// A stack as the messages the instrument takes for its stack edit buffer
// (08, or 18 with both layer programs) and for a stored stack slot (07, or 0C
// with both layer programs), and which program banks hold the layer programs
// of the plus stack banks. No state; the blocks handed in stay as they are.
namespace Module_Plus
{

// 08 (157 bytes), or with isPlus the 18 message (1341 bytes) that carries the
// two programs too. The stack's type byte is the caller's to set.
QByteArray PACK_EDIT_STACK(bool isSplit, bool isPlus, const QByteArray &stack, const QByteArray &lower,
                           const QByteArray &upper);
// 07 (159 bytes) for a bank that is no plus bank, else 0C (1349 bytes) whose
// stack names the program parts of the same message.
QByteArray PACK_ROM_STACK(bool isSplit, const QByteArray &stack, const QByteArray &lower,
                          const QByteArray &upper, qint64 bank, qint64 slot);
// The program bank of the lower programs of a plus stack bank (upper in the
// next one): split 1 -> 12, split 3 -> 16, double 1 -> 14, double 4 -> 18;
// -1 for every other bank.
qint64 getPPB(bool isSplit, qint64 bank);
// Lengthens block with zero bytes to size; a block of that size or longer stays.
void MEM_AssertSize(QByteArray &block, qint64 size);

} // namespace Module_Plus
