#pragma once

#include <QtGlobal>

#include <memory>

class VAV_Program;
class STK_Program;

// The places a received stack or program is stored into, checked against the
// tables first: banks and slots come from the instrument or a file. Received
// stacks themselves are taken apart by the stack-transfer object (STP_Class).
namespace StackTransfer
{

// The program at bank 0..24, slot 0..127, made when the place is empty; null
// for a place outside the tables.
std::shared_ptr<VAV_Program> programSlot(qint64 bank, qint64 slot);
// The same for split banks 0..3 and double banks 0..5.
std::shared_ptr<STK_Program> stackSlot(bool split, qint64 bank, qint64 slot);

} // namespace StackTransfer
