/*
 * Works on a staged memory set: fills it from a user data block, sums it up per bank, lists and
 * copies its slots, and builds the group messages that send a bank. Slot lookups pass through
 * stagedProgram and stagedStack, which answer null for a position out of range, an empty slot or a
 * record that is not OK, so callers test only the pointer. Where that test fails, the message
 * builders take the editor's data for the slot instead. Nothing is remembered between calls; the
 * set passed in carries all the state, so it has to be filled before the other functions have
 * anything to report.
 */
#include "transfer/StagedBanks.h"

#include "files/File_Manager.h"
#include "files/VAV_Class.h"
#include "library/LibraryFormat.h"
#include "library/Library_Class.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

#include <QList>

namespace StagedBanks
{

namespace
{

// Both group builders step through the slots by eight and fill first to first + 7, so this must
// stay a multiple of eight; otherwise the last group would run past the end of the bank.
constexpr int Slots = VAV_Class::Slots;

const QString EmptyCell = QStringLiteral("          empty");

// The stack counterpart of stagedProgram. One limit, StackBanks, serves the split and the double
// arrays alike, whatever number of buttons each kind has.
const STK_Program *stagedStack(const VAV_Class &set, bool isSplit, qint64 bank, qint64 slot)
{
    // Has to come before the size_t casts below: a bank or slot of -1 would turn into a huge
    // index.
    if (bank < 0 || bank >= VAV_Class::StackBanks || slot < 0 || slot >= Slots)
        return nullptr;
    const auto &stack = (isSplit ? set.SPL : set.DBL)[size_t(bank)][size_t(slot)];
    // The pointer is borrowed from the set, so it must not be kept beyond a change to that slot.
    return stack && stack->OK() ? stack.get() : nullptr;
}

// An empty array, not an error, stands for a slot where the editor has no program; it goes on into
// the message entry as it is.
QByteArray editorProgram(qint64 bank, qint64 slot)
{
    const auto program = ProgramSession::current().programAt(bank, slot);
    return program ? program->Data : QByteArray();
}

QByteArray editorStack(bool isSplit, qint64 bank, qint64 slot)
{
    const auto stack = newStackModule::stackAt(isSplit, bank, slot);
    return stack ? stack->Data : QByteArray();
}

// The staged program where the set holds one, else what the editor has.
QByteArray programOrEditors(const VAV_Class &set, qint64 stagedBank, qint64 editorBank, qint64 slot)
{
    // The two banks differ when a bank is sent elsewhere. With staged bank 2 going to bank 5, a
    // slot 10 missing from the set is filled from the editor's bank 5, slot 10, so the
    // destination's own program is sent there and not the one from bank 2.
    if (const VAV_Program *program = stagedProgram(set, stagedBank, slot))
        return program->Data;
    return editorProgram(editorBank, slot);
}

} // namespace

// On failure neither the set nor note is touched, so a note left from an earlier load still stands
// and means nothing after false.
bool LoadUserData(const QByteArray &block, VAV_Class &set, QString *note)
{
    const auto parsed = LibraryFormat::parseUserDataInPlace(block);
    if (!parsed)
        return false;
    set.Load_UserData(*parsed.value);
    if (note)
        *note = File_Manager::unreadSectionsNote(parsed.value->unread);
    return true;
}

// Marks every program bank that some button can send, then returns the unmarked ones that hold
// programs, in ascending order.
QVector<qint64> hiddenProgramBanks(const VAV_Class &set)
{
    std::array<bool, VAV_Class::ProgramBanks> reached{};
    for (int b = 0; b < ProgramButtons; ++b)
        reached[size_t(b)] = true;
    // A plus stack bank that is shown sends its layer programs with it.
    auto layers = [&](bool isSplit, int buttons) {
        for (int b = 0; b < buttons; ++b) {
            // A negative result means the stack bank has no layer programs. Otherwise the layers
            // are in banks p and p + 1, so an answer of 6 marks 6 and 7; the last test keeps p + 1
            // inside the array. A plus bank without staged stacks marks nothing, and programs
            // staged in its layer banks then count as hidden.
            const int p = SysexMessage::plusProgramBank(isSplit, b);
            const qint64 n = isSplit ? set.COUNT_SPL(b) : set.COUNT_DBL(b);
            if (p >= 0 && n > 0 && p + 1 < VAV_Class::ProgramBanks)
                reached[size_t(p)] = reached[size_t(p + 1)] = true;
        }
    };
    layers(true, SplitButtons);
    layers(false, DoubleButtons);
    QVector<qint64> hidden;
    for (int b = 0; b < VAV_Class::ProgramBanks; ++b)
        if (!reached[size_t(b)] && set.COUNT_PRG(b) > 0)
            hidden.append(b);
    return hidden;
}

// Counts each bank once and derives all flags and notes from those counts. Only a program bank
// with n equal to Slots opens the destinations; stack banks get a row as soon as they hold one
// stack.
Layout Sort_Data(const VAV_Class &set, qint64 preselection)
{
    Layout layout;
    auto countText = [](qint64 n) { return QString::number(n) + QStringLiteral("  programs."); };
    int programsShown = 0;
    qint64 shownProgram = -1;
    for (int b = 0; b < ProgramButtons; ++b) {
        const qint64 n = set.COUNT_PRG(b);
        layout.programs[size_t(b)] = n;
        if (n == Slots)
            layout.programDestinations = true;
        if (n > 0) {
            ++programsShown;
            // Ends up as the last bank that holds programs, so it identifies the source only when
            // programsShown is 1, which is tested before it is used.
            shownProgram = b;
            layout.rows.append(
                {QStringLiteral("Bank: ") + Declaration_Module::BankProgName(b), countText(n)});
        }
    }
    for (int b = 0; b < SplitButtons; ++b) {
        const qint64 n = set.COUNT_SPL(b);
        layout.splits[size_t(b)] = n;
        if (n > 0)
            layout.rows.append({Declaration_Module::BankStackName(true, b), countText(n)});
    }
    for (int b = 0; b < DoubleButtons; ++b) {
        const qint64 n = set.COUNT_DBL(b);
        layout.doubles[size_t(b)] = n;
        if (n > 0)
            layout.rows.append({Declaration_Module::BankStackName(false, b), countText(n)});
    }
    // A complete bank implies programsShown is at least 1, so "not 1" means two or more. Bank 0
    // with 128 programs and bank 2 with 40 give true, although bank 2 is only partly filled.
    layout.sendAll = layout.programDestinations && programsShown != 1;
    // A bank goes to the instrument whole, all 128 programs: the part of one
    // would take the editor's programs for the slots the file did not hold.
    if (programsShown > 0 && !layout.programDestinations) {
        // One part per partly filled bank: counts of 40 and 12 read "40 of the 128 programs of
        // bank ... and 12 of the 128 programs of bank ...".
        QStringList parts;
        for (int b = 0; b < ProgramButtons; ++b)
            if (layout.programs[size_t(b)] > 0)
                parts << QString::number(layout.programs[size_t(b)]) + QStringLiteral(" of the ") +
                             QString::number(Slots) + QStringLiteral(" programs of bank ") +
                             Declaration_Module::BankProgName(b);
        layout.partialNote = QStringLiteral("This file holds ") + parts.join(QStringLiteral(" and ")) +
                             QStringLiteral(". Only a whole bank can be sent, so there is no bank to load ") +
                             (parts.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")) +
                             QStringLiteral(" to.");
    }
    // The one staged program bank that can be sent is the source, whichever
    // bank it is: there is nothing else to choose. The destination is
    // chosen only where the load named one.
    if (programsShown == 1 && layout.programDestinations) {
        layout.source = shownProgram;
        // A preselection outside 0 to 5, such as -1, leaves destination at -1: the source is set
        // but no target is chosen.
        if (preselection >= 0 && preselection < ProgramButtons)
            layout.destination = preselection;
    }
    layout.hidden = hiddenProgramBanks(set);
    if (!layout.hidden.isEmpty()) {
        qint64 programs = 0;
        QStringList banks;
        for (const qint64 b : std::as_const(layout.hidden)) {
            programs += set.COUNT_PRG(b);
            banks << Declaration_Module::BankProgName(b);
        }
        // Verb and noun follow different counts: three programs in a single bank give "belong to
        // bank", while one program gives "belongs to bank".
        layout.hiddenNote =
            Declaration_Module::counted(programs, QStringLiteral("program"), QStringLiteral("programs")) +
            QStringLiteral(" of this file ") +
            (programs == 1 ? QStringLiteral("belongs") : QStringLiteral("belong")) + QStringLiteral(" to ") +
            (banks.size() == 1 ? QStringLiteral("bank ") : QStringLiteral("banks ")) +
            banks.join(QStringLiteral(", ")) +
            QStringLiteral(", which the Bank Loader does not show: it sends program banks 1 "
                           "to 6 and the stack banks only.");
    }
    return layout;
}

// The set keeps ownership, so the result is good only while that slot stays as it is. The range
// test also protects the unsigned index casts.
const VAV_Program *stagedProgram(const VAV_Class &set, qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= VAV_Class::ProgramBanks || slot < 0 || slot >= Slots)
        return nullptr;
    const auto &program = set.PRG[size_t(bank)][size_t(slot)];
    return program && program->OK() ? program.get() : nullptr;
}

QStringList listRow(VAV_Class &set, Kind kind, qint64 bank, qint64 slot)
{
    if (kind == Kind::Program) {
        if (stagedProgram(set, bank, slot)) {
            // Fetched again from the set because stagedProgram returns a const pointer, while
            // reading the name may change the record. The check just made guarantees that the slot
            // is not null.
            VAV_Program &program = *set.PRG[size_t(bank)][size_t(slot)];
            return {Declaration_Module::FormatBankProg(bank, slot), program.NameCL(), program.Category()};
        }
        return {QString(), QString(), EmptyCell};
    }
    const bool isSplit = kind == Kind::Split;
    if (stagedStack(set, isSplit, bank, slot)) {
        STK_Program &stack = *(isSplit ? set.SPL : set.DBL)[size_t(bank)][size_t(slot)];
        return {Declaration_Module::BankStackName_sm(isSplit, bank) + QLatin1Char(' ') +
                    VAV_Class::Stack_get_Format(slot),
                stack.NameCL(), stack.Category()};
    }
    return {QString(), QString(), EmptyCell};
}

// Copies follow the order of rows, and a row given twice is copied twice. The library is called
// even when no row held a program, then with an empty list and a result of 0.
int copyPrograms(const VAV_Class &set, qint64 bank, const QVector<qint64> &rows, Library_Class &library)
{
    QVector<std::shared_ptr<VAV_Program>> copies;
    for (const qint64 row : rows) {
        if (const VAV_Program *program = stagedProgram(set, bank, row)) {
            auto copy = std::make_shared<VAV_Program>();
            copy->CopyFrom(*program);
            copies.append(copy);
        }
    }
    library.copy_Add_Programs(copies, true);
    return int(copies.size());
}

// Programs are read from source but addressed to destination, so a bank can be sent to another
// place without changing the set.
QVector<QByteArray> programBankGroups(const VAV_Class &set, qint64 source, qint64 destination)
{
    QVector<QByteArray> groups;
    // Sixteen passes of eight slots: the third has first = 16 and covers slots 16 to 23.
    for (int first = 0; first < Slots; first += 8) {
        QList<QByteArray> entries;
        for (int slot = first; slot < first + 8; ++slot)
            entries.append(SysexMessage::programEntry(int(destination), slot,
                                                      programOrEditors(set, source, destination, slot)));
        groups.append(SysexMessage::group(SysexMessage::ProgramGroup, entries));
    }
    return groups;
}

QVector<QByteArray> stackBankGroups(const VAV_Class &set, bool isSplit, qint64 bank)
{
    QVector<QByteArray> groups;
    // The editor's stack is read from the same bank and slot, since a stack bank is sent to its
    // own place and has no separate destination.
    auto record = [&](int slot) {
        if (const STK_Program *stack = stagedStack(set, isSplit, bank, slot))
            return stack->Data;
        return editorStack(isSplit, bank, slot);
    };
    // The sign of p decides both the shape of each entry and the group type below; the two must
    // agree, so both test the same value.
    const int p = SysexMessage::plusProgramBank(isSplit, int(bank));
    for (int first = 0; first < Slots; first += 8) {
        QList<QByteArray> entries;
        for (int slot = first; slot < first + 8; ++slot) {
            if (p < 0) {
                entries.append(SysexMessage::stackEntry(int(bank), slot, record(slot)));
                continue;
            }
            // A plus group names its stacks' bank as 1; the layer programs'
            // banks tell which plus bank they belong to.
            QByteArray entry = SysexMessage::stackEntry(1, slot, record(slot));
            // Each entry joins three records in fixed order: the stack, the program from bank p,
            // then the one from p + 1. Source and editor bank are the same here because layers
            // stay in their own banks.
            entry.append(SysexMessage::programEntry(p, slot, programOrEditors(set, p, p, slot)));
            entry.append(SysexMessage::programEntry(p + 1, slot, programOrEditors(set, p + 1, p + 1, slot)));
            entries.append(entry);
        }
        groups.append(
            SysexMessage::group(p < 0 ? SysexMessage::StackGroup : SysexMessage::StackPlusGroup, entries));
    }
    return groups;
}

} // namespace StagedBanks
