/*
 * Reads SysEx messages to learn which stored slots they would overwrite, before anything is sent.
 * The function of judges a single message and returns its writes or a fault; ofFile runs it over a
 * whole file and adds a refusal and the text naming the slots. readStoredDump uses it to admit one
 * stored program or stack, whose slot addressedTo can then change. None of them sends or stores.
 * An empty fault with no writes means that no store was recognised, which is not a refusal.
 */
#include "sysex/StoreWrites.h"

#include "model/BankNames.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/STP_Class.h"
#include "sysex/ZZZZZ.h"

#include <QStringList>

namespace StoreWrites
{

namespace
{

using Written = ProgramSession::Written;

// The instrument's store commands, each with its one length and what the
// user is told a message of it is.
struct StoreShape {
    quint8 command;
    int length;
    const char *what;
};
constexpr StoreShape storeShapes[] = {
    {SysexMessage::ProgramDump, SysexMessage::ProgramDumpLength, "a stored program"},
    {SysexMessage::StackDump, SysexMessage::StackDumpLength, "a stored stack"},
    {SysexMessage::StackPlusDump, SysexMessage::StackPlusDumpLength, "a stored stack with its programs"},
    {SysexMessage::ProgramGroup, SysexMessage::ProgramGroupLength, "a program group"},
    {SysexMessage::StackGroup, SysexMessage::StackGroupLength, "a stack group"},
    {SysexMessage::StackPlusGroup, SysexMessage::StackPlusGroupLength,
     "a group of stacks with their programs"},
    {SysexMessage::StackQuadGroup, SysexMessage::StackQuadGroupLength, "a four-layer stack group"},
};

// Null means the command is not in the table; of then reports neither writes nor a fault.
const StoreShape *storeShapeOf(quint8 command)
{
    for (const StoreShape &shape : storeShapes)
        if (shape.command == command)
            return &shape;
    return nullptr;
}

Read storeFault(const QString &fault)
{
    return {{}, fault};
}

// "A", "A and B", "A, B and C".
QString listedNames(const QStringList &names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

QString slotName(const Written &slot)
{
    if (slot.kind == Written::Program)
        return Declaration_Module::FormatBankProg(slot.bank, slot.place);
    return Declaration_Module::FormatBankStack(slot.kind == Written::SplitStack, slot.bank, slot.place);
}

// Names each slot once however many messages write it, in the order of first appearance. A stack
// message with two layer programs adds just the stack's name, while a program message adds its
// own.
QString overwrittenSlots(const QList<QList<Written>> &written)
{
    QStringList programs;
    QStringList stacks;
    for (const QList<Written> &message : written) {
        // A message that writes a stack carries programs only as that
        // stack's own: the stack names them.
        bool carriesStack = false;
        for (const Written &slot : message)
            carriesStack = carriesStack || slot.kind != Written::Program;
        for (const Written &slot : message) {
            QStringList &names = slot.kind == Written::Program ? programs : stacks;
            if (slot.kind == Written::Program && carriesStack)
                continue;
            if (const QString name = slotName(slot); !names.contains(name))
                names << name;
        }
    }
    QStringList parts;
    if (!programs.isEmpty())
        parts << (programs.size() == 1 ? QStringLiteral("the program stored in ")
                                       : QStringLiteral("the programs stored in ")) +
                     listedNames(programs);
    if (!stacks.isEmpty())
        parts << (stacks.size() == 1 ? QStringLiteral("the stack stored in ")
                                     : QStringLiteral("the stacks stored in ")) +
                     listedNames(stacks);
    return parts.join(QStringLiteral(", and "));
}

} // namespace

// Reader of outside input: a message of a SysEx file, for the slots it writes.
[[gnu::noinline]] Read of(const QByteArray &message)
{
    if (!SysexMessage::isInstrumentMessage(message))
        return {};
    const StoreShape *shape = storeShapeOf(quint8(message.at(3)));
    if (!shape)
        return {};
    const QString what = QLatin1String(shape->what);
    // The length is settled before bytes 4 and 5 or the record are read. A 07 message of 158 bytes
    // gives the fault "a stored stack of 158 bytes instead of 159".
    if (message.size() != shape->length)
        return storeFault(
            QStringLiteral("%1 of %2 bytes instead of %3").arg(what).arg(message.size()).arg(shape->length));
    const qint64 bank = quint8(message.at(4));
    const qint64 slot = quint8(message.at(5));
    switch (shape->command) {
    case SysexMessage::ProgramDump:
        if (bank >= Declaration_Module::BankCount)
            return storeFault(QStringLiteral("%1 for bank %2, which the VA-Z8 does not have")
                                  .arg(what, Declaration_Module::BankNumber(bank)));
        if (slot > 127)
            return storeFault(what + QStringLiteral(" for a slot the VA-Z8 does not have"));
        return {{{Written::Program, bank, slot, ZUR_Zip::UnPackData(message)}}, {}};
    case SysexMessage::StackDump:
    case SysexMessage::StackPlusDump: {
        const QByteArray stack = ZUR_Zip::UnPackData(message.left(SysexMessage::StackDumpLength));
        // A record of the wrong size gets type 0, so it is refused along with the unknown kinds
        // and its type byte is not read.
        const quint8 type =
            stack.size() == STK_Program::ImageSize ? quint8(stack.at(STK_Program::TypeOffset)) : 0;
        if (type != 2 && type != 3)
            return storeFault(what + QStringLiteral(" of neither split nor double kind"));
        const QString kind =
            type == 2 ? QStringLiteral("a stored split stack") : QStringLiteral("a stored double stack");
        if (!newStackModule::isStackBank(type == 2, bank))
            return storeFault(kind + QStringLiteral(" for a bank the VA-Z8 does not have"));
        if (slot > 127)
            return storeFault(kind + QStringLiteral(" for a slot the VA-Z8 does not have"));
        // sentRomWrites returns an empty list for a dump it refuses, which would look like a
        // message that writes nothing. Its conditions have been checked above, so here the list
        // holds at least the stack.
        return {STP_Class::sentRomWrites(message), {}};
    }
    case SysexMessage::ProgramGroup:
        return {ZZZZZ::Distribute_Group_T(message), {}};
    case SysexMessage::StackGroup:
        return {ZZZZZ::Distribute_Stack_Group_T(message), {}};
    case SysexMessage::StackPlusGroup:
        return {ZZZZZ::Distribute_Plus_Group_T(message), {}};
    case SysexMessage::StackQuadGroup:
        return {ZZZZZ::Distribute_StackQuad_Group_T(message), {}};
    default:
        return {};
    }
}

// Reader of outside input: a SysEx file's messages, for the slots they write.
[[gnu::noinline]] File ofFile(const QList<QByteArray> &messages)
{
    File file;
    QList<Written> all;
    for (qsizetype n = 0; n < messages.size(); ++n) {
        Read read = of(messages.at(n));
        // The first faulty message ends the reading. Its number, counted from 1, goes into the
        // refusal and the writes of earlier messages are dropped, so no part of the file is
        // offered by itself.
        if (!read.fault.isEmpty()) {
            file.refusal = QStringLiteral("The ") + SysexMessage::ordinal(n + 1) +
                           QStringLiteral(" message of this file is ") + read.fault +
                           QStringLiteral(". Nothing was sent.");
            file.written.clear();
            return file;
        }
        // The copy into all must come before the move empties read.written. file.written keeps one
        // entry per message, even an empty one, so its index matches the message's.
        all += read.written;
        file.written.append(std::move(read.written));
    }
    // The refusal is asked for the writes of the whole file together. overwritten is filled even
    // when there is a refusal, so it does not show by itself that the file may be sent.
    file.refusal = ProgramSession::writeRefusal(all);
    file.overwritten = overwrittenSlots(file.written);
    return file;
}

bool StoredDump::isProgram() const
{
    return command == SysexMessage::ProgramDump;
}

// Changes only the address bytes of a copy. The 0 to 127 limits keep them valid MIDI data bytes;
// they do not show that the bank exists. For a stack, addressedTo(3, 9) leaves byte 4 alone and
// sets byte 5 to 9, yet a toBank outside the limits is refused even then.
QByteArray StoredDump::addressedTo(qint64 toBank, qint64 toSlot) const
{
    if (message.size() < 6 || toBank < 0 || toBank > 127 || toSlot < 0 || toSlot > 127)
        return QByteArray();
    QByteArray out = message;
    // A stack keeps its bank: its kind's banks are not the programs'.
    if (isProgram())
        out[4] = char(toBank);
    out[5] = char(toSlot);
    return out;
}

// Reader of outside input: a stored program or stack of a SysEx file, for the
// window where its slot is chosen.
[[gnu::noinline]] StoredDump readStoredDump(const QByteArray &message)
{
    // The message is copied into the dump only at the end, so a dump with a problem has an empty
    // message and addressedTo returns nothing for it. Fields such as command or bank may already
    // be set by then.
    StoredDump dump;
    const QString refused = QStringLiteral("This SysEx message cannot be sent: ");
    if (message.size() < 7 || quint8(message.at(0)) != 0xF0 || quint8(message.at(1)) != 0x10 ||
        quint8(message.at(2)) != 0x58 || quint8(message.back()) != 0xF7) {
        dump.problem = refused + QStringLiteral("it is no complete VA-Z8 message.");
        return dump;
    }
    dump.command = quint8(message.at(3));
    if (dump.command != SysexMessage::ProgramDump && dump.command != SysexMessage::StackDump &&
        dump.command != SysexMessage::StackPlusDump) {
        dump.problem = refused + QStringLiteral("it holds no stored program or stack.");
        return dump;
    }
    // The loop leaves out the framing F0 and F7, which have the high bit set; the bytes between
    // them must be 7-bit data.
    for (qsizetype i = 1; i < message.size() - 1; ++i)
        if (quint8(message.at(i)) > 0x7F) {
            dump.problem = refused + QStringLiteral("it holds bytes no MIDI message may carry.");
            return dump;
        }
    // This check settles length, kind, bank and slot, so the unpacking and the type byte below
    // rest on a dump of known shape.
    if (const Read read = of(message); !read.fault.isEmpty()) {
        dump.problem = refused + QStringLiteral("it is ") + read.fault + QStringLiteral(".");
        return dump;
    }
    dump.bank = quint8(message.at(4));
    dump.slot = quint8(message.at(5));
    if (dump.isProgram()) {
        VAV_Program program;
        program.SetData(ZUR_Zip::UnPackData(message));
        dump.name = program.trimName();
    } else {
        STK_Program stack(0);
        stack.SetData(ZUR_Zip::UnPackData(message.left(SysexMessage::StackDumpLength)), 0);
        dump.split = quint8(stack.Data.at(STK_Program::TypeOffset)) == 2;
        dump.name = stack.trimName();
        // A stack's bank is checked for writing now because addressedTo keeps it; a program's bank
        // can still be chosen later.
        if (!ProgramSession::stackWriteRefusal(dump.split, dump.bank).isEmpty()) {
            dump.problem = refused + QStringLiteral("it names no user stack bank.");
            return dump;
        }
    }
    dump.message = message;
    return dump;
}

} // namespace StoreWrites
