#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class VAV_Program;
class STK_Program;

// Takes received stack dumps apart and stores them: the stack into its split
// or double bank (or the stack edit buffer), and the two layer programs of a
// stack-plus dump into the plus program banks. Banks and slots that come from
// the instrument or a file are checked against the tables first.
namespace StackTransfer
{

// The program at bank 0..24, slot 0..127, made when the place is empty; null
// for a place outside the tables.
std::shared_ptr<VAV_Program> programSlot(qint64 bank, qint64 slot);
// The same for split banks 0..3 and double banks 0..5.
std::shared_ptr<STK_Program> stackSlot(bool split, qint64 bank, qint64 slot);

// The name of a stack record: 20 bytes from offset 3, bytes below 20 read as
// spaces, trimmed.
QString stackName(const QByteArray &record);

struct RomResult {
    bool valid = false;  // bank and slot lie inside the stack tables
    bool stored = false; // the stack was split or double and is stored
    bool split = false;
    QString name;
};

// A 159-byte 07 or 1349-byte 0C dump for stack bank, slot.
RomResult set_RomData(const QByteArray &message, qint64 bank, qint64 slot);
// A 157-byte 08 or 1341-byte 18 dump into the stack edit buffer of its type
// (and, for 18, both program edit buffers); returns that edit buffer's index
// (0 split, 1 double). With write the Write Stack window follows.
int set_EditData(const QByteArray &message, bool write);

} // namespace StackTransfer
