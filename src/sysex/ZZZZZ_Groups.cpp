#include "base/Dialogs.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"

#include "model/BankNames.h"
#include "model/BankText.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include <QVector>

// Group messages carry eight consecutive slots of a bank (thirty-two stacks
// in a quad group). Readers never parse a group whole: each entry is cut out
// with the bytes before it as a window of a single dump's shape and length.
namespace ZZZZZ
{

namespace
{

QByteArray programImage(qint64 bank, qint64 slot)
{
    auto program = SysexSession::programs().programAt(bank, slot);
    return program ? program->Data : QByteArray();
}

QByteArray stackRecord(bool split, qint64 bank, qint64 slot)
{
    auto stack = newStackModule::stackAt(split, bank, slot);
    return stack ? stack->Data : QByteArray();
}

// Start of the 599-byte window of program entry k of a program group.
constexpr int programGroupWindow(int k)
{
    return 1 + SysexMessage::ProgramEntryLength * k;
}

// Calls visit(windowStart) for every stack entry of a stack, quad or plus
// group, walking as the instrument's own files are walked.
template <typename Visit> void forEachStackEntry(const QByteArray &message, int step, Visit visit)
{
    for (int cursor = 0; cursor + 1 < message.size() - 100; cursor += step)
        visit(cursor);
}

struct Window {
    qint64 bank = 0;
    qint64 slot = 0;
    QByteArray data; // the unpacked record, empty when the window is cut short
};

Window programWindowAt(const QByteArray &message, int start)
{
    Window w;
    const QByteArray window = SysexMessage::programWindow(message, start);
    if (window.isEmpty())
        return w;
    w.bank = quint8(window.at(4));
    w.slot = quint8(window.at(5));
    w.data = ZUR_Zip::UnPackData(window);
    return w;
}

Window stackWindowAt(const QByteArray &message, int start, quint8 *type)
{
    Window w;
    const QByteArray window = SysexMessage::stackWindow(message, start);
    if (window.isEmpty())
        return w;
    w.bank = quint8(window.at(4));
    w.slot = quint8(window.at(5));
    *type = quint8(window.at(8));
    w.data = ZUR_Zip::UnPackData(window);
    return w;
}

QString cleanedName(const QByteArray &record, int offset)
{
    QByteArray name = record.mid(offset, 20);
    return CleanName(name);
}

// The plus stack bank whose layer programs live in program bank P; -1 when
// P belongs to none of the kind.
qint64 plusBankOfProgramBank(bool split, qint64 programBank)
{
    for (qint64 bank = 0; bank < newStackModule::BankRows; ++bank)
        if (SysexMessage::plusProgramBank(split, bank) == programBank)
            return bank;
    return -1;
}

// Every plus group names its stacks' bank as 01; the bank they belong to is
// the plus bank that owns the entry's lower program bank, so that a
// "Factory Split+" group does not land in "Split+".
qint64 plusEntryBank(const QByteArray &message, int cursor, quint8 type, qint64 entryBank)
{
    const Window lower = programWindowAt(message, cursor + 155);
    if (lower.data.isEmpty() || (type != 2 && type != 3))
        return entryBank;
    const qint64 owner = plusBankOfProgramBank(type == 2, lower.bank);
    return owner >= 0 ? owner : entryBank;
}

using Written = ProgramSession::Written;

// A program entry names the slot it fills; one that is cut short or names
// no slot of the banks fills none, and the message still goes.
void collectProgram(QList<Written> &out, const Window &w)
{
    if (w.data.size() != SysexMessage::ProgramImageLength || w.slot < 0 || w.slot > 127 || w.bank < 0 ||
        w.bank >= Declaration_Module::BankCount)
        return;
    out.append({Written::Program, w.bank, w.slot, w.data});
}

void collectStack(QList<Written> &out, const Window &w, quint8 type, qint64 bank)
{
    if (w.data.size() != SysexMessage::StackRecordLength || (type != 2 && type != 3) ||
        !newStackModule::isStackBank(type == 2, bank) || w.slot < 0 || w.slot > 127)
        return;
    out.append({type == 2 ? Written::SplitStack : Written::DoubleStack, bank, w.slot, w.data});
}

void listStack(const Window &w, quint8 type, qint64 bank)
{
    if (w.data.isEmpty() || (type != 2 && type != 3))
        return;
    SysexSession::current().SysexFileContent.append(
        Declaration_Module::FormatBankStack(type == 2, bank, w.slot) + QLatin1Char(' ') +
        cleanedName(w.data, 3));
}

void checkStacks(const QByteArray &message, int step, bool plus)
{
    forEachStackEntry(message, step, [&](int cursor) {
        quint8 type = 0;
        const Window w = stackWindowAt(message, cursor, &type);
        listStack(w, type, plus ? plusEntryBank(message, cursor, type, w.bank) : w.bank);
    });
    SysexSession::current().SysexFileContent.append(QString());
}

void collectStacks(QList<Written> &out, const QByteArray &message)
{
    forEachStackEntry(message, SysexMessage::StackEntryLength, [&](int cursor) {
        quint8 type = 0;
        const Window w = stackWindowAt(message, cursor, &type);
        collectStack(out, w, type, w.bank);
    });
}

void makeCollection(const QVector<QByteArray> &messages)
{
    auto collection = std::make_shared<SysexClass>();
    for (const QByteArray &m : messages)
        collection->additem(m);
    SysexSession::current().SysexC = collection;
    auto &h = SysexHooks::hooks();
    h.showGroupTransmit(QString(), false);
}

bool confirm(const QString &text)
{
    return Dialogs::confirm(text);
}

bool isPlusBank(bool split, qint64 bank)
{
    return SysexMessage::plusProgramBank(split, bank) >= 0;
}

} // namespace

QByteArray Build_Program_Group(qint64 sourceBank, qint64 targetBank, qint64 firstSlot)
{
    QList<QByteArray> entries;
    for (qint64 slot = firstSlot; slot < firstSlot + 8; ++slot)
        entries.append(
            SysexMessage::programEntry(int(targetBank), int(slot), programImage(sourceBank, slot)));
    return SysexMessage::group(SysexMessage::ProgramGroup, entries);
}

QByteArray Build_Stack_Group(qint64 sourceBank, qint64 targetBank, qint64 firstSlot, qint64 stackType)
{
    QList<QByteArray> entries;
    for (qint64 slot = firstSlot; slot < firstSlot + 8; ++slot)
        entries.append(SysexMessage::stackEntry(int(targetBank), int(slot),
                                                stackRecord(stackType == 2, sourceBank, slot)));
    return SysexMessage::group(SysexMessage::StackGroup, entries);
}

QByteArray Build_StuckPlus_Group(qint64 plusBank, qint64 firstSlot, qint64 stackType)
{
    const bool split = stackType == 2;
    const int p = SysexMessage::plusProgramBank(split, plusBank);
    if (p < 0)
        return QByteArray();
    QList<QByteArray> entries;
    for (qint64 slot = firstSlot; slot < firstSlot + 8; ++slot) {
        QByteArray entry = SysexMessage::stackEntry(1, int(slot), stackRecord(split, plusBank, slot));
        entry.append(SysexMessage::programEntry(p, int(slot), programImage(p, slot)));
        entry.append(SysexMessage::programEntry(p + 1, int(slot), programImage(p + 1, slot)));
        entries.append(entry);
    }
    return SysexMessage::group(SysexMessage::StackPlusGroup, entries);
}

// Each group's own entries, to describe it and to send it, stay functions
// of their own (not inlined into the file's check or send), so that a fuzz
// seed is seen to reach each group: the plain and the four-layer stack
// group would otherwise be the same code.
// Reader of outside input: a program group.
[[gnu::noinline]] void check_Group_T(const QByteArray &message)
{
    for (int k = 0; k < 8; ++k) {
        const Window w = programWindowAt(message, programGroupWindow(k));
        if (w.data.isEmpty())
            continue;
        SysexSession::current().SysexFileContent.append(
            QStringLiteral("Bank ") + BankText::programSlot(w.bank, w.slot) + QLatin1Char(' ') +
            cleanedName(w.data, VAV_Program::NameOffset));
    }
    SysexSession::current().SysexFileContent.append(QString());
}

// Reader of outside input: a plain stack group.
[[gnu::noinline]] void check_Stack_Group_T(const QByteArray &message)
{
    checkStacks(message, SysexMessage::StackEntryLength, false);
}

// Reader of outside input: a four-layer stack group.
[[gnu::noinline]] void check_StackQuad_Group_T(const QByteArray &message)
{
    checkStacks(message, SysexMessage::StackEntryLength, false);
}

// Reader of outside input: a stack group with its programs.
[[gnu::noinline]] void check_Plus_Group_T(const QByteArray &message)
{
    checkStacks(message, SysexMessage::StackPlusEntryLength, true);
}

// Reader of outside input: the slots a program group fills.
[[gnu::noinline]] QList<ProgramSession::Written> Distribute_Group_T(const QByteArray &message)
{
    QList<Written> out;
    for (int k = 0; k < 8; ++k)
        collectProgram(out, programWindowAt(message, programGroupWindow(k)));
    return out;
}

// Reader of outside input: the slots a plain stack group fills.
[[gnu::noinline]] QList<ProgramSession::Written> Distribute_Stack_Group_T(const QByteArray &message)
{
    QList<Written> out;
    collectStacks(out, message);
    return out;
}

// Reader of outside input: the slots a four-layer stack group fills.
[[gnu::noinline]] QList<ProgramSession::Written> Distribute_StackQuad_Group_T(const QByteArray &message)
{
    QList<Written> out;
    collectStacks(out, message);
    return out;
}

// Reader of outside input: the slots a stack group with its programs fills.
[[gnu::noinline]] QList<ProgramSession::Written> Distribute_Plus_Group_T(const QByteArray &message)
{
    QList<Written> out;
    forEachStackEntry(message, SysexMessage::StackPlusEntryLength, [&](int cursor) {
        quint8 type = 0;
        const Window stack = stackWindowAt(message, cursor, &type);
        collectStack(out, stack, type, plusEntryBank(message, cursor, type, stack.bank));
        collectProgram(out, programWindowAt(message, cursor + 155));
        collectProgram(out, programWindowAt(message, cursor + 750));
    });
    return out;
}

QList<ProgramSession::Written> groupWrites(const SysexClass &collection, qint64 index)
{
    if (index < 0 || index >= collection.Count)
        return {};
    const QByteArray &message = collection.SYX[index];
    switch (collection.syxType(index)) {
    case 21:
        return Distribute_Group_T(message);
    case 23:
        return Distribute_Plus_Group_T(message);
    case 22:
        return Distribute_Stack_Group_T(message);
    case 25:
        return Distribute_StackQuad_Group_T(message);
    default:
        return {};
    }
}

QString Group_Write_Refusal(const SysexClass &collection, qint64 index)
{
    return ProgramSession::writeRefusal(groupWrites(collection, index));
}

void check_sysex_file(qint64 index)
{
    if (const auto &collection = SysexSession::current().SysexC)
        check_sysex_file(*collection, index);
}

// Reader of outside input: a SysEx file's message.
void check_sysex_file(const SysexClass &collection, qint64 index)
{
    if (index < 0 || index >= collection.Count)
        return;
    const QByteArray &message = collection.SYX[index];
    switch (collection.syxType(index)) {
    case 21:
        check_Group_T(message);
        break;
    case 22:
        check_Stack_Group_T(message);
        break;
    case 23:
        check_Plus_Group_T(message);
        break;
    case 25:
        check_StackQuad_Group_T(message);
        break;
    default:
        SysexSession::current().SysexFileContent.append(FormatSysex(message));
        break;
    }
}

void Send_Write_Group(qint64 index)
{
    if (const auto &collection = SysexSession::current().SysexC)
        Send_Write_Group(*collection, index);
}

bool Send_Write_Group(const SysexClass &collection, qint64 index)
{
    if (index < 0 || index >= collection.Count)
        return false;
    // The editor's banks take a group only once it has left, so they never
    // hold what the instrument did not receive; a group that fills a stack
    // slot the instrument does not keep does not go.
    return SysexSession::programs().sendNextAndStore(collection.SYX[index], groupWrites(collection, index)) ==
           ProgramSession::Sent::Left;
}

QVector<QByteArray> FormatGroup_Arr_Program_Bank(qint64 sourceBank, qint64 targetBank)
{
    QVector<QByteArray> groups;
    groups.reserve(16);
    for (int g = 0; g < 16; ++g)
        groups.append(Build_Program_Group(sourceBank, targetBank, 8 * g));
    return groups;
}

QVector<QByteArray> FormatGroup_Arr_Stack_Bank(bool isSplit, qint64 sourceBank, qint64 targetBank)
{
    const qint64 stackType = isSplit ? 2 : 3;
    QVector<QByteArray> groups;
    groups.reserve(16);
    if (isPlusBank(isSplit, sourceBank)) {
        for (int g = 0; g < 16; ++g)
            groups.append(Build_StuckPlus_Group(sourceBank, 8 * g, stackType));
        return groups;
    }
    // Plain stack groups are never addressed to a plus bank.
    if (isPlusBank(isSplit, targetBank))
        targetBank = sourceBank;
    for (int g = 0; g < 16; ++g)
        groups.append(Build_Stack_Group(sourceBank, targetBank, 8 * g, stackType));
    return groups;
}

QVector<QByteArray> FormatGroup_Arr_Programs(const QVector<QByteArray> &images, qint64 targetBank)
{
    QVector<QByteArray> groups;
    groups.reserve(16);
    for (int g = 0; g < 16; ++g) {
        QList<QByteArray> entries;
        for (int slot = 8 * g; slot < 8 * g + 8; ++slot)
            entries.append(SysexMessage::programEntry(int(targetBank), slot, images.value(slot)));
        groups.append(SysexMessage::group(SysexMessage::ProgramGroup, entries));
    }
    return groups;
}

void Transmit_Groups(const QVector<QByteArray> &groups)
{
    makeCollection(groups);
}

void Transmit_Program_Bank(qint64 sourceBank, qint64 targetBank, bool ask)
{
    // Refused, as every write is, before anything is asked or opened.
    if (ProgramSession::refusesProgramsIn(targetBank))
        return;
    if (!SysexHooks::checkConnection())
        return;
    if (ask && !confirm(QStringLiteral("This will replace Bank ") +
                        Declaration_Module::BankProgName(sourceBank) + QStringLiteral(". Are you sure?")))
        return;
    makeCollection(FormatGroup_Arr_Program_Bank(sourceBank, targetBank));
}

void Transmit_Stack_Bank(bool isSplit, qint64 bank, bool ask)
{
    if (!SysexHooks::checkConnection())
        return;
    if (ask && !confirm(QStringLiteral("This will replace Bank ") +
                        Declaration_Module::BankStackName(isSplit, bank) + QStringLiteral(". Are you sure?")))
        return;
    makeCollection(FormatGroup_Arr_Stack_Bank(isSplit, bank, bank));
}

void Transmit_All_Program_Banks(bool ask)
{
    if (!SysexHooks::checkConnection())
        return;
    if (ask && !confirm(QStringLiteral("This will replace VA-Z8 Program banks.  Are you sure?")))
        return;
    QVector<QByteArray> groups;
    for (qint64 bank = 0; bank < ProgramSession::UserProgramBanks; ++bank)
        groups += FormatGroup_Arr_Program_Bank(bank, bank);
    makeCollection(groups);
}

} // namespace ZZZZZ
