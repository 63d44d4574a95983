/*
 * Builds store messages for stacks of one bank, and for a plus bank can pack the stack's two
 * programs into the same message. add() fixes the record, message and images when it is called;
 * PacedQueue later sends the message and asks writes() what to store for that index. entries_ and
 * the base class's list grow together, which writes() and sentTo() rely on.
 */
#include "transfer/StackQueue.h"

#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/ZZZZZ.h"

#include <memory>
#include <utility>

StackQueue::StackQueue(bool split, qint64 bank, QObject *parent)
    : PacedQueue(parent), split_(split), bank_(bank)
{
}

bool StackQueue::add(const STK_Program &stack, qint64 slot)
{
    return add(stack, slot, QByteArray(), QByteArray());
}

bool StackQueue::add(const STK_Program &stack, qint64 slot, const QByteArray &lower, const QByteArray &upper)
{
    if (!ProgramSession::stackWriteRefusal(split_, bank_).isEmpty() || slot < 0 || slot > 127 || !stack.OK())
        return false;
    Entry entry;
    entry.slot = slot;
    entry.record = stack.Data;
    entry.record[STK_Program::TypeOffset] = char(split_ ? 2 : 3);
    const int plus = SysexMessage::plusProgramBank(split_, int(bank_));
    // A plus bank keeps the stack's programs at its own slot of the plus
    // program banks; the editor's copy names them as the instrument will.
    if (plus >= 0) {
        entry.record[64] = char(plus);
        entry.record[65] = char(slot);
        entry.record[96] = char(plus + 1);
        entry.record[97] = char(slot);
        // An image of any other size is dropped and add() still goes on, as if it had not been
        // given.
        if (lower.size() == VAV_Program::ImageSize)
            entry.lower = lower;
        if (upper.size() == VAV_Program::ImageSize)
            entry.upper = upper;
    }
    STK_Program copy(split_ ? 0 : 1);
    copy.SetData(entry.record, split_ ? 0 : 1);
    QByteArray message = ZZZZZ::Format_Stack_Bank(copy, bank_, slot);
    if (!entry.lower.isEmpty() || !entry.upper.isEmpty()) {
        // The combined message takes both programs, so one that was not given is filled from the
        // editor's banks as they stand now, not at sending; if that slot has none, an empty array
        // is passed.
        auto image = [slot](qint64 bank, const QByteArray &given) {
            if (!given.isEmpty())
                return given;
            const auto program = ProgramSession::current().programAt(bank, slot);
            return program ? program->Data : QByteArray();
        };
        message = SysexMessage::stackPlusDump(int(bank_), int(slot), plus, entry.record,
                                              image(plus, entry.lower), image(plus + 1, entry.upper));
    }
    entries_.append(entry);
    append(QStringLiteral("Transmitting... ") + Declaration_Module::FormatGroupProg(slot) +
               QStringLiteral("  ") + copy.trimName(),
           message);
    return true;
}

bool StackQueue::sentTo(qint64 slot) const
{
    // Messages go out in queue order, so with sent() at 2 only entries 0 and 1 have left; a new
    // start counts from zero again.
    for (int i = 0; i < sent() && i < entries_.size(); ++i)
        if (entries_.at(i).slot == slot)
            return true;
    return false;
}

QString StackQueue::placeOf(const QByteArray &message) const
{
    return Declaration_Module::FormatGroupProg(quint8(message.at(5)));
}

QList<ProgramSession::Written> StackQueue::writes(int index) const
{
    using Written = ProgramSession::Written;
    const Entry &entry = entries_.at(index);
    QList<Written> out{
        {split_ ? Written::SplitStack : Written::DoubleStack, bank_, entry.slot, entry.record}};
    const int plus = SysexMessage::plusProgramBank(split_, int(bank_));
    // Only images handed to add() are stored; one filled in from the editor's banks is there
    // already. The test is on plus and not on bank, since a plus of -1 would give the upper pair
    // bank 0.
    for (const auto &[bank, image] : {std::pair{plus, entry.lower}, std::pair{plus + 1, entry.upper}}) {
        if (plus < 0 || image.isEmpty())
            continue;
        out.append({Written::Program, bank, entry.slot, image});
    }
    return out;
}
