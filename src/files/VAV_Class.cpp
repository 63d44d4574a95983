/*
 * Holds a set of program and stack banks in memory, fills it from files, the current session,
 * another set or a SysEx collection, and turns stack banks back into SysEx files. Records arrive
 * through storeProgram and storeStack, or for plus stacks directly in LoadSysexCollection, and
 * each one stored also sets its OK flag. The counts and completeness checks read only those flags,
 * and a stack bank is written out only when they show it full. A plus stack bank also needs two
 * program banks, the lower layer and the upper one after it, so loading, copying and saving handle
 * the three together.
 */
#include "files/VAV_Class.h"

#include "files/File_Manager.h"
#include "files/K7_FileTypes.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include "sysex/SysexClass.h"

namespace
{
// Tested on the signed numbers before any cast to size_t, where a negative bank would become a
// huge index. Callers that work on a whole bank pass slot 0 to test the bank alone.
bool programPlace(qint64 bank, qint64 slot)
{
    return bank >= 0 && bank < VAV_Class::ProgramBanks && slot >= 0 && slot < VAV_Class::Slots;
}

bool stackPlace(qint64 bank, qint64 slot)
{
    return bank >= 0 && bank < VAV_Class::StackBanks && slot >= 0 && slot < VAV_Class::Slots;
}

// A bank outside the range counts as 0 records, so the completeness checks below answer false for
// it without a test of their own.
template <typename Flags> qint64 countOf(const Flags &flags, qint64 bank, qint64 banks)
{
    if (bank < 0 || bank >= banks)
        return 0;
    qint64 n = 0;
    for (int s = 0; s < VAV_Class::Slots; ++s)
        n += flags[size_t(bank)][size_t(s)] ? 1 : 0;
    return n;
}

// The lower program bank of a plus stack bank (upper in the next), or -1.
int plusBank(bool isSplit, qint64 bank)
{
    return SysexMessage::plusProgramBank(isSplit, int(bank));
}
} // namespace

VAV_Class::VAV_Class()
{
    // The bound is inclusive: 221 entries, 0 to 220, start at -1.
    for (int i = 0; i <= 220; ++i)
        marked[size_t(i)] = -1;
}

// Makes a deep copy, so the stored record does not depend on the caller's buffer. A named
// QByteArray also lands here; only a temporary or a moved one takes the overload that keeps its
// bytes without copying.
bool VAV_Class::storeProgram(qint64 bank, qint64 slot, QByteArrayView image)
{
    return storeProgram(bank, slot, image.toByteArray());
}

bool VAV_Class::storeStack(bool isSplit, qint64 bank, qint64 slot, QByteArrayView record)
{
    return storeStack(isSplit, bank, slot, record.toByteArray());
}

bool VAV_Class::storeProgram(qint64 bank, qint64 slot, QByteArray &&image)
{
    // The place is tested before the move, so a refused image is still whole in the caller's
    // hands.
    if (!programPlace(bank, slot))
        return false;
    // A new object replaces the old one rather than being written into it: whoever still shares
    // the former program keeps it unchanged. The image's length is not looked at, so callers must
    // pass a whole program.
    auto program = std::make_shared<VAV_Program>();
    program->Data = std::move(image);
    PRG[size_t(bank)][size_t(slot)] = program;
    OK_PRG[size_t(bank)][size_t(slot)] = true;
    return true;
}

bool VAV_Class::storeStack(bool isSplit, qint64 bank, qint64 slot, QByteArray &&record)
{
    if (!stackPlace(bank, slot))
        return false;
    // The type number is 0 for a split and 1 for a double; the same choice then decides which
    // array and which flags are written.
    auto stack = std::make_shared<STK_Program>(isSplit ? 0 : 1);
    stack->Data = std::move(record);
    (isSplit ? SPL : DBL)[size_t(bank)][size_t(slot)] = stack;
    (isSplit ? OK_SPL : OK_DBL)[size_t(bank)][size_t(slot)] = true;
    return true;
}

void VAV_Class::Prog_Load_PROG_Data(qint64 bank, QByteArrayView data)
{
    // The length is tested first because sliced must stay within the data: the last program, n =
    // 127, takes bytes 65024 to 65535. Shorter data changes nothing, and bytes past the bank are
    // ignored.
    if (data.size() < ProgBankLen || bank < 0 || bank >= ProgramBanks)
        return;
    for (int n = 0; n < Slots; ++n)
        storeProgram(bank, n, data.sliced(n * 512, 512));
}

void VAV_Class::Stack_Load_SPLIT_Data(qint64 bank, QByteArrayView data)
{
    // All or nothing, as for programs: 128 records of 150 bytes, the last one starting at byte
    // 19050.
    if (data.size() < StackBankLen || bank < 0 || bank >= StackBanks)
        return;
    for (int n = 0; n < Slots; ++n)
        storeStack(true, bank, n, data.sliced(n * 150, 150));
}

void VAV_Class::Stack_Load_DOUBLE_Data(qint64 bank, QByteArrayView data)
{
    if (data.size() < StackBankLen || bank < 0 || bank >= StackBanks)
        return;
    for (int n = 0; n < Slots; ++n)
        storeStack(false, bank, n, data.sliced(n * 150, 150));
}

// Each section is taken only when its length is exact and is otherwise passed over. Places that no
// section covers keep what they held, so a set that was filled before is added to, not cleared.
void VAV_Class::Load_UserData(const LibraryFormat::UserDataView &data)
{
    const int banks = qMin(int(data.programBanks.size()), ProgramBanks);
    for (int b = 0; b < banks; ++b)
        Prog_Load_PROG_Data(b, data.programBanks[b]);
    // The sections are read in place: each record is copied once, into its own.
    if (data.stacks.size() == 2 * StackBankLen) {
        const QByteArrayView stacks = data.stacks;
        Stack_Load_SPLIT_Data(0, stacks.first(StackBankLen));
        Stack_Load_DOUBLE_Data(0, stacks.sliced(StackBankLen));
    }
    // Two stack banks and four program banks make 38400 + 262144 = 300544 bytes. This section
    // comes after programBanks, so its programs win in banks 12 to 15 if both hold them.
    if (data.plusStacks && data.plusStacks->size() == 2 * StackBankLen + 4 * ProgBankLen) {
        // Stacks, lower programs, upper programs: split first, then double.
        const QByteArrayView plus = *data.plusStacks;
        qsizetype at = 0;
        // Each call takes the next bytes and moves at forward, so the order of the calls below is
        // the layout of the section. The pieces start at 0, 19200, 84736, 150272, 169472 and
        // 235008.
        auto piece = [&](int length) {
            const QByteArrayView bytes = plus.sliced(at, length);
            at += length;
            return bytes;
        };
        Stack_Load_SPLIT_Data(1, piece(StackBankLen));
        Prog_Load_PROG_Data(12, piece(ProgBankLen));
        Prog_Load_PROG_Data(13, piece(ProgBankLen));
        Stack_Load_DOUBLE_Data(1, piece(StackBankLen));
        Prog_Load_PROG_Data(14, piece(ProgBankLen));
        Prog_Load_PROG_Data(15, piece(ProgBankLen));
    }
    // There is one bank here, of doubles only, and no programs come with it.
    if (data.binauralStacks && data.binauralStacks->size() == StackBankLen)
        Stack_Load_DOUBLE_Data(2, *data.binauralStacks);
}

bool VAV_Class::OK_PROG_COMPLETE(qint64 bank) const
{
    return COUNT_PRG(bank) == Slots;
}

bool VAV_Class::OK_SPL_COMPLETE(qint64 bank) const
{
    return COUNT_SPL(bank) == Slots;
}

bool VAV_Class::OK_DBL_COMPLETE(qint64 bank) const
{
    return COUNT_DBL(bank) == Slots;
}

qint64 VAV_Class::COUNT_PRG(qint64 bank) const
{
    return countOf(OK_PRG, bank, ProgramBanks);
}

qint64 VAV_Class::COUNT_SPL(qint64 bank) const
{
    return countOf(OK_SPL, bank, StackBanks);
}

qint64 VAV_Class::COUNT_DBL(qint64 bank) const
{
    return countOf(OK_DBL, bank, StackBanks);
}

QString VAV_Class::Stack_get_Format(qint64 slot)
{
    // Both numbers are shown from 1: slot 19 is group 2, place 3, and reads "G 3 P 4".
    const qint64 group = slot / 8;
    const qint64 place = slot - 8 * group;
    return QStringLiteral("G ") + QString::number(group + 1) + QStringLiteral(" P ") +
           QString::number(place + 1);
}

// --- copies ---

namespace
{
// Copies the 128 places that hold a record; the rest stay as they were.
template <typename Source, typename Store> int copyBank(Source source, Store store)
{
    int missing = 0;
    for (int n = 0; n < VAV_Class::Slots; ++n) {
        const auto record = source(n);
        // An empty source place is counted without calling store, so the destination keeps its old
        // record and flag there. A result of 0 means that all 128 places were copied.
        if (!record || !store(n, record->Data))
            ++missing;
    }
    return missing;
}
} // namespace

int VAV_Class::Prog_Copy_Bank(qint64 bank)
{
    // A bank out of range reports every place as missing, and source is never asked for it.
    if (!programPlace(bank, 0))
        return Slots;
    return copyBank([&](int n) { return ProgramSession::current().programAt(bank, n); },
                    [&](int n, const QByteArray &d) { return storeProgram(bank, n, d); });
}

int VAV_Class::Stack_Copy_Bank_SPLIT(qint64 bank)
{
    // The test must come before the copy, because the source lambda indexes the session's banks
    // directly.
    if (!stackPlace(bank, 0))
        return Slots;
    return copyBank(
        [&](int n) { return ProgramSession::current().stackBanks(true)[size_t(bank)][size_t(n)]; },
        [&](int n, const QByteArray &d) { return storeStack(true, bank, n, d); });
}

int VAV_Class::Stack_Copy_Bank_DOUBLE(qint64 bank)
{
    if (!stackPlace(bank, 0))
        return Slots;
    return copyBank(
        [&](int n) { return ProgramSession::current().stackBanks(false)[size_t(bank)][size_t(n)]; },
        [&](int n, const QByteArray &d) { return storeStack(false, bank, n, d); });
}

int VAV_Class::Stack_Copy_Bank(qint64 bank)
{
    // The mode decides which kind is copied. Outside both modes nothing is copied and the result
    // is 0.
    int missing = 0;
    if (VAV_Mode_Module::is_SPLIT())
        missing += Stack_Copy_Bank_SPLIT(bank);
    if (VAV_Mode_Module::is_DOUBLE())
        missing += Stack_Copy_Bank_DOUBLE(bank);
    return missing;
}

int VAV_Class::Prog_Copy_Phantom(const PhantomClass &store, qint64 bank)
{
    if (!programPlace(bank, 0))
        return Slots;
    // The phantom store may hold fewer than 128 programs; places past its end give null and count
    // as missing.
    return copyBank([&](int n) { return n < int(store.PHAN_P.size()) ? store.PHAN_P[size_t(n)] : nullptr; },
                    [&](int n, const QByteArray &d) { return storeProgram(bank, n, d); });
}

bool VAV_Class::Prog_Copy_Data(qint64 bank, const QByteArray &data)
{
    // Stricter than Prog_Load_PROG_Data: the data must be exactly one bank long, and the caller
    // learns whether it was taken.
    if (data.size() != ProgBankLen || !programPlace(bank, 0))
        return false;
    for (int n = 0; n < Slots; ++n)
        storeProgram(bank, n, QByteArrayView(data).sliced(n * 512, 512));
    return true;
}

int VAV_Class::Prog_Copy_PstLoaderBank(const VAV_Class *loader, qint64 sourceBank, qint64 destinationBank)
{
    // The two banks are tested apart because they may differ: a program keeps its slot but can
    // change its bank.
    if (!loader || !programPlace(sourceBank, 0) || !programPlace(destinationBank, 0))
        return Slots;
    return copyBank([&](int n) { return loader->PRG[size_t(sourceBank)][size_t(n)]; },
                    [&](int n, const QByteArray &d) { return storeProgram(destinationBank, n, d); });
}

namespace
{
int copyLoaderStacks(VAV_Class &set, const VAV_Class *loader, bool isSplit, qint64 bank)
{
    if (!loader || !stackPlace(bank, 0))
        return VAV_Class::Slots;
    const auto &from = isSplit ? loader->SPL : loader->DBL;
    int missing = copyBank([&](int n) { return from[size_t(bank)][size_t(n)]; },
                           [&](int n, const QByteArray &d) { return set.storeStack(isSplit, bank, n, d); });
    // The stacks of a plus bank refer to the programs in its two layer banks, so these are copied
    // to the same banks of this set. The result then counts three banks and can reach 384.
    const int p = plusBank(isSplit, bank);
    if (p < 0)
        return missing;
    for (int layer = 0; layer < 2; ++layer)
        missing += copyBank([&](int n) { return loader->PRG[size_t(p + layer)][size_t(n)]; },
                            [&](int n, const QByteArray &d) { return set.storeProgram(p + layer, n, d); });
    return missing;
}
} // namespace

int VAV_Class::Stack_Copy_PstLoader_SPLIT(const VAV_Class *loader, qint64 bank)
{
    return copyLoaderStacks(*this, loader, true, bank);
}

int VAV_Class::Stack_Copy_PstLoader_DOUBLE(const VAV_Class *loader, qint64 bank)
{
    return copyLoaderStacks(*this, loader, false, bank);
}

// --- stack bank files ---

QByteArray VAV_Class::stackBankFile(bool isSplit, qint64 bank)
{
    // This also turns away a bank out of range, which counts 0 records. The loop below
    // dereferences every place without a test and relies on the full count.
    if (!(isSplit ? OK_SPL_COMPLETE(bank) : OK_DBL_COMPLETE(bank)))
        return QByteArray();
    const int p = plusBank(isSplit, bank);
    // Each plus message carries its stack with both programs, so a single gap in either layer bank
    // leaves no file to write.
    if (p >= 0 && !(OK_PROG_COMPLETE(p) && OK_PROG_COMPLETE(p + 1)))
        return QByteArray();
    auto &stacks = isSplit ? SPL : DBL;
    QByteArray out;
    out.reserve(Slots * (p >= 0 ? SysexMessage::StackPlusDumpLength : SysexMessage::StackDumpLength));
    for (int n = 0; n < Slots; ++n) {
        STK_Program &stack = *stacks[size_t(bank)][size_t(n)];
        // Called on the stored record itself, not on a copy, and before its Data goes into the
        // message.
        stack.setType(isSplit);
        if (p < 0)
            out += SysexMessage::stackDump(int(bank), n, stack.Data);
        else
            out += SysexMessage::stackPlusDump(int(bank), n, p, stack.Data, PRG[size_t(p)][size_t(n)]->Data,
                                               PRG[size_t(p + 1)][size_t(n)]->Data);
    }
    return out;
}

namespace
{
bool saveStackBank(VAV_Class &set, qint64 bank, bool plus)
{
    using namespace K7_FileTypes;
    if (!VAV_Mode_Module::is_SPLIT() && !VAV_Mode_Module::is_DOUBLE())
        return false;
    // Split is asked first and decides alone; double is what remains after the test above.
    const bool isSplit = VAV_Mode_Module::is_SPLIT();
    const QByteArray data = set.stackBankFile(isSplit, bank);
    // An incomplete bank ends here, before any dialog is shown.
    if (data.isEmpty())
        return false;
    const QString name = Declaration_Module::BankStackName(isSplit, bank);
    // Here plus selects only the title and the file type. Whether the messages carry programs was
    // settled by the bank number in stackBankFile.
    if (isSplit)
        return plus ? File_Manager::File_Save_As(data, QStringLiteral("Save VA-Z8 Split+ Bank"),
                                                 join({&VAZ8SplitPlusBank(), &RawSysex()}), name)
                    : File_Manager::File_Save_As(data, QStringLiteral("Save VA-Z8 Split Bank"),
                                                 join({&VAZ8SplitBank(), &RawSysex()}), name);
    return plus ? File_Manager::File_Save_As(data, QStringLiteral("Save VA-Z8 Double+ Bank"),
                                             join({&VAZ8DoublePlusBank(), &RawSysex()}), name)
                : File_Manager::File_Save_As(data, QStringLiteral("Save VA-Z8 DOUBLE Bank"),
                                             join({&VAZ8DoubleBank(), &RawSysex()}), name);
}
} // namespace

bool VAV_Class::Stack_Save_Bank(qint64 bank)
{
    return saveStackBank(*this, bank, VAV_Mode_Module::is_PLUS());
}

bool VAV_Class::Stack_Save_Bank_Plus(qint64 bank)
{
    return saveStackBank(*this, bank, true);
}

void VAV_Class::change_to_SPLIT()
{
    // Both must hold for the switch to be left out: being in split without stack mode, or in stack
    // mode with doubles, still changes the mode.
    if (!VAV_Mode_Module::is_STACK() || !VAV_Mode_Module::is_SPLIT())
        VAV_Mode_Module::Change_Mode_SPLIT();
}

void VAV_Class::change_to_DOUBLE()
{
    if (!VAV_Mode_Module::is_STACK() || !VAV_Mode_Module::is_DOUBLE())
        VAV_Mode_Module::Change_Mode_DOUBLE();
}

void VAV_Class::change_to_NORMAL()
{
    if (VAV_Mode_Module::is_STACK())
        VAV_Mode_Module::Change_Mode_NORMAL();
}

// --- distribution ---

Distribution LoadSysexCollection(const SysexClass &collection, VAV_Class &set)
{
    Distribution result;
    for (qint64 i = 0; i < collection.Count; ++i) {
        const qint64 kind = collection.syxType(i);
        // 5 is a program, 2 and 3 a split and a double stack, 1002 and 1003 their plus forms.
        // Other messages are counted neither as stored nor as skipped.
        if (kind != 5 && kind != 2 && kind != 3 && kind != 1002 && kind != 1003)
            continue;
        const QByteArray &message = collection.SYX[i];
        // Read as unsigned, so a byte of 0x80 or more becomes 128 to 255 rather than a negative
        // number, and the place tests judge it. A message of these kinds must have at least six
        // bytes.
        const qint64 bank = quint8(message.at(4));
        const qint64 slot = quint8(message.at(5));
        bool stored = false;
        if (kind == 5) {
            stored = set.storeProgram(bank, slot, collection.getProgram(i));
        } else if (kind == 2 || kind == 3) {
            stored = set.storeStack(kind == 2, bank, slot, collection.getStack(i));
        } else if (stackPlace(bank, slot)) {
            // This branch writes the arrays itself instead of going through storeStack, so the
            // place has to be tested here; a bad one counts as skipped.
            const bool isSplit = kind == 1002;
            auto stack = std::make_shared<STK_Program>(isSplit ? 0 : 1);
            if (isSplit)
                stack->load_PlusData_S(message, bank, slot);
            else
                stack->load_PlusData_D(message, bank, slot);
            (isSplit ? set.SPL : set.DBL)[size_t(bank)][size_t(slot)] = stack;
            (isSplit ? set.OK_SPL : set.OK_DBL)[size_t(bank)][size_t(slot)] = true;
            const int p = plusBank(isSplit, bank);
            if (p >= 0) {
                // Both voices are read from the stack, so it must have been loaded from the
                // message first. The lower voice goes to bank p and the upper to p + 1, in the
                // stack's own slot. Without a plus bank the stack is kept alone.
                set.storeProgram(p, slot, stack->VOICE_DN);
                set.storeProgram(p + 1, slot, stack->VOICE_UP);
            }
            stored = true;
        }
        // Messages are counted, not places: two for the same bank and slot add 2, and the later
        // one replaces the earlier.
        if (stored)
            ++result.stored;
        else
            ++result.skipped;
    }
    return result;
}
