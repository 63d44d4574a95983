#include "transfer/StagedBanks.h"

#include "files/File_Manager.h"
#include "files/VAV_Class.h"
#include "library/Library_Class.h"
#include "model/Declaration_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

#include <QList>

namespace StagedBanks
{

namespace
{

constexpr int ProgBankLen = VAV_Class::ProgBankLen;
constexpr int StackBankLen = VAV_Class::StackBankLen;
constexpr int Slots = VAV_Class::Slots;

QByteArray section(const char *head, const char *tail, const QByteArray &block)
{
    return File_Manager::GET_DATA_FROM_FILE(QByteArray(head), QByteArray(tail), block);
}

const QString EmptyCell = QStringLiteral("          empty");

const STK_Program *stagedStack(const VAV_Class &set, bool isSplit, qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= VAV_Class::StackBanks || slot < 0 || slot >= Slots)
        return nullptr;
    const auto &stack = (isSplit ? set.SPL : set.DBL)[size_t(bank)][size_t(slot)];
    return stack && stack->OK() ? stack.get() : nullptr;
}

QByteArray editorProgram(qint64 bank, qint64 slot)
{
    const auto program = Declaration_Module::programAt(bank, slot);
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
    if (const VAV_Program *program = stagedProgram(set, stagedBank, slot))
        return program->Data;
    return editorProgram(editorBank, slot);
}

} // namespace

bool LoadUserData(const QByteArray &block, VAV_Class &set)
{
    if (block.size() < SmallestBlock)
        return false;
    Pre_Load_Programs(block, set);
    Pre_Load_Stacks(block, set);
    Pre_Load_StacksPlus(block, set);
    Pre_Load_StacksDouble(block, set);
    return true;
}

void Pre_Load_Programs(const QByteArray &block, VAV_Class &set)
{
    const QByteArray content = section("VA_Z8   Data>", "<VA_Z8   Data", block);
    // The set has 25 program banks; whole banks beyond them have no place.
    const qsizetype banks = qMin<qsizetype>(content.size() / ProgBankLen, VAV_Class::ProgramBanks);
    for (qsizetype b = 0; b < banks; ++b)
        set.Prog_Load_PROG_Data(b, content.mid(b * ProgBankLen, ProgBankLen));
}

void Pre_Load_Stacks(const QByteArray &block, VAV_Class &set)
{
    const QByteArray content = section("VA_Z8  Stack>", "<VA_Z8  stack", block);
    if (content.size() != 2 * StackBankLen)
        return;
    set.Stack_Load_SPLIT_Data(0, content.left(StackBankLen));
    set.Stack_Load_DOUBLE_Data(0, content.mid(StackBankLen));
}

void Pre_Load_StacksPlus(const QByteArray &block, VAV_Class &set)
{
    const QByteArray content = section("VA_Z8 StackP>", "<VA_Z8 stackP", block);
    if (content.size() != 2 * StackBankLen + 4 * ProgBankLen)
        return;
    int at = 0;
    auto piece = [&](int length) {
        const QByteArray bytes = content.mid(at, length);
        at += length;
        return bytes;
    };
    set.Stack_Load_SPLIT_Data(1, piece(StackBankLen));
    set.Prog_Load_PROG_Data(12, piece(ProgBankLen));
    set.Prog_Load_PROG_Data(13, piece(ProgBankLen));
    set.Stack_Load_DOUBLE_Data(1, piece(StackBankLen));
    set.Prog_Load_PROG_Data(14, piece(ProgBankLen));
    set.Prog_Load_PROG_Data(15, piece(ProgBankLen));
}

void Pre_Load_StacksDouble(const QByteArray &block, VAV_Class &set)
{
    const QByteArray content = section("VA_Z8 StackB>", "<VA_Z8 stackB", block);
    if (content.size() == StackBankLen)
        set.Stack_Load_DOUBLE_Data(2, content);
}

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
    layout.sendAll = layout.programDestinations && programsShown != 1;
    // The one staged program bank is the source, whichever bank it is.
    if (programsShown == 1 && preselection >= 0 && preselection < ProgramButtons) {
        layout.source = shownProgram;
        layout.destination = preselection;
    }
    return layout;
}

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

QVector<QByteArray> programBankGroups(const VAV_Class &set, qint64 source, qint64 destination)
{
    QVector<QByteArray> groups;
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
    auto record = [&](int slot) {
        if (const STK_Program *stack = stagedStack(set, isSplit, bank, slot))
            return stack->Data;
        return editorStack(isSplit, bank, slot);
    };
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
