// Feeds arbitrary bytes to the file loaders: the SysEx file router, the
// all-user-data loaders and the program bank loaders, each staging into a
// memory set, the single-program and template readers and loaders, and the
// stacks of a SysEx file put into the stack banks and the stack library.
// Byte 0 picks the loader (bits 0-2); its bits 3-7 give the bank a loader is
// asked for and answer the questions (FuzzHarness::Choices); the rest is the
// file. With loader 1, bits 3-4 pick instead of the block as read File ›
// Load All Data (1) or the file chosen for an operating-system update (2).
// With loader 3, bits 3-4 pick instead of the single-program reader the
// filter-template store read at start-up and written back at quit (1), a
// file dropped on the program panel (bit 5) or the main window (2), or Load
// Raw Sysex Data (3). A set may only ever hold whole records, a file the
// loaders refuse stages nothing or is said, a store read at start-up is
// written back as it was or with all it held, and every stored program and
// stack stays a whole record.
#include "common/fuzz/Compact.h"
#include "common/fuzz/FuzzHarness.h"

#include "files/File_Manager.h"
#include "files/FilesSession.h"
#include "files/PROG_Lib_Module.h"
#include "files/Seq_Module.h"
#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "library/LibraryFormat.h"
#include "library/Library_StackClass.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "transfer/OsUpdate.h"
#include "transfer/StagedBanks.h"

#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace
{
void checkSet(const VAV_Class &set)
{
    for (int b = 0; b < VAV_Class::ProgramBanks; ++b)
        for (int s = 0; s < VAV_Class::Places; ++s) {
            const auto &p = set.PRG[size_t(b)][size_t(s)];
            if (bool(p) != set.OK_PRG[size_t(b)][size_t(s)] || (p && p->Data.size() != 512))
                std::abort();
        }
    for (int b = 0; b < VAV_Class::StackBanks; ++b)
        for (int s = 0; s < VAV_Class::Places; ++s)
            for (const auto *stacks : {&set.SPL, &set.DBL}) {
                const auto &st = (*stacks)[size_t(b)][size_t(s)];
                if (st && st->Data.size() != 150)
                    std::abort();
            }
    for (int s = 0; s < VAV_Class::Places; ++s)
        if (set.OK_PRG[0][128] || set.OK_SPL[0][128] || set.OK_DBL[0][128])
            std::abort();
}

// The editor's own banks and edit buffers keep whole records.
void checkEditor()
{
    for (const auto &bank : ProgramSession::current().programBanks())
        for (const auto &program : bank)
            if (program && program->Data.size() != VAV_Program::ImageSize)
                std::abort();
    for (const auto *edit :
         {ProgramSession::current().programEdit(0), ProgramSession::current().programEdit(1)})
        if (edit && edit->Data.size() != VAV_Program::ImageSize)
            std::abort();
    for (const bool split : {true, false})
        for (const auto &bank : ProgramSession::current().stackBanks(split))
            for (const auto &stack : bank)
                if (stack && stack->Data.size() != STK_Program::ImageSize)
                    std::abort();
}

// A single program file opened into the edit buffer, and the same bytes as
// a filter template file appended to the templates: the templates taken are
// the whole records between the file's tags, and the file the editor writes
// of its templates reads back as the same templates.
void programAndTemplates(const QByteArray &bytes)
{
    FuzzHarness::offerFile(bytes, QStringLiteral("program.vaz8_prog"));
    (void)File_Manager::Load_RAM_Program_As();
    FilesSession &files = FilesSession::current();
    const qint64 before = files.FLT_COL_count;
    const qint64 added = ZUR_FileL_Module::Load_Flt_Templates(bytes);
    const QByteArray between = File_Manager::GET_DATA_FROM_FILE(QByteArrayLiteral("VA_Z8FltTmpl>"),
                                                                QByteArrayLiteral("<VA_Z8FltTmpl"), bytes);
    if (added != between.size() / VAV_Program::ImageSize || files.FLT_COL_count != before + added)
        std::abort();
    for (qint64 k = 0; k < files.FLT_COL_count; ++k) {
        const auto &entry = files.FLT_COL[size_t(k)];
        if (!entry || entry->Data.size() != VAV_Program::ImageSize)
            std::abort();
        if (k >= before &&
            QByteArrayView(entry->Data) !=
                QByteArrayView(between).sliced((k - before) * VAV_Program::ImageSize, VAV_Program::ImageSize))
            std::abort();
    }
    const qint64 held = files.FLT_COL_count;
    const QByteArray written = ZUR_FileL_Module::Save_Flt_Templates();
    if (ZUR_FileL_Module::Load_Flt_Templates(written) != held)
        std::abort();
    for (qint64 k = 0; k < held; ++k)
        if (files.FLT_COL[size_t(held + k)]->Data != files.FLT_COL[size_t(k)]->Data)
            std::abort();
}

// The filter-template store, read at start-up and written back at quit: the
// file stays as it was (a store that did not read whole is held), or it was
// read whole, every template between its tags, and is written with them.
void templateStore(const QByteArray &bytes)
{
    FuzzHarness::writeFile(QStringLiteral("vaz8fltlib.ini"), bytes, false);
    ZUR_FileL_Module::Open_Flt_Store();
    FilesSession &files = FilesSession::current();
    for (qint64 k = 0; k < files.FLT_COL_count; ++k)
        if (!files.FLT_COL[size_t(k)] || files.FLT_COL[size_t(k)]->Data.size() != VAV_Program::ImageSize)
            std::abort();
    if (!ZUR_FileL_Module::Save_Flt_Store())
        std::abort();
    QFile file(ZUR_FileL_Module::Flt_StorePath());
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray now = file.readAll();
    if (now == bytes)
        return;
    const QByteArray startTag = QByteArrayLiteral("VA_Z8FltTmpl>");
    const QByteArray endTag = QByteArrayLiteral("<VA_Z8FltTmpl");
    const qsizetype start = bytes.indexOf(startTag);
    const qsizetype from = start + startTag.size();
    const qsizetype end = start < 0 ? -1 : bytes.indexOf(endTag, from);
    if (end < 0 || (end - from) % VAV_Program::ImageSize != 0)
        std::abort();
    const qsizetype writtenFrom = now.indexOf(startTag) + startTag.size();
    const qsizetype writtenEnd = now.indexOf(endTag, writtenFrom);
    if (writtenFrom < startTag.size() || writtenEnd < 0 ||
        QByteArrayView(now).sliced(writtenFrom, writtenEnd - writtenFrom) !=
            QByteArrayView(bytes).sliced(from, end - from))
        std::abort();
}

bool saidSomething()
{
    for (const QString &call : FuzzHarness::record().calls)
        if (call.startsWith(QLatin1String("message ")))
            return true;
    return false;
}

// The file chosen for an operating-system update goes to the sender only
// when it is an update; anything else is said.
void osUpdate(const QByteArray &bytes)
{
    FuzzHarness::offerFile(bytes, QStringLiteral("update.syx"));
    const std::optional<QByteArray> update = OsUpdate::chooseFile();
    if (update.has_value() != OsUpdate::problem(bytes).isEmpty() || (update && *update != bytes))
        std::abort();
    if (!update && !saidSomething())
        std::abort();
}

// A file dropped on the program panel (bit 2 of choice bits 3-7) or on the
// main window: a single program lands in the edit buffer whole, an
// all-user-data block is staged, and anything else is said.
File_Manager::LoadResult droppedFile(const QByteArray &bytes, bool onPanel)
{
    FuzzHarness::offerFile(bytes, QStringLiteral("dropped.vaz8"));
    const QString path = FuzzHarness::preferencesFolder() + QStringLiteral("dropped.vaz8");
    const auto result = PROG_Lib_Module::Drop_Prg_File(
        path, 0, onPanel ? QStringLiteral("ProgEdit") : QStringLiteral("AllData"), 0);
    if (result == PROG_Lib_Module::DropResult::NoData && !saidSomething())
        std::abort();
    if (onPanel && result == PROG_Lib_Module::DropResult::Loaded) {
        const auto image = File_Manager::parseSingleProgramFile(bytes);
        if (!image)
            std::abort();
        bool found = false;
        for (const auto *edit :
             {ProgramSession::current().programEdit(0), ProgramSession::current().programEdit(1)})
            found = found || (edit && edit->Data == *image.value);
        if (!found)
            std::abort();
    }
    return !onPanel && result == PROG_Lib_Module::DropResult::Loaded ? File_Manager::LoadResult::Staged
                                                                     : File_Manager::LoadResult::Cancelled;
}

// The stacks of a SysEx file into two stack banks, and into the library.
void stacksOfFile(const QByteArray &bytes, qint64 splitBank, qint64 doubleBank)
{
    SysexClass collection;
    collection.Extract(bytes);
    qint64 stacks = 0;
    for (qint64 n = 0; n < collection.Count; ++n)
        stacks += collection.syxType(n) == 2 || collection.syxType(n) == 3;
    const qint64 stored = File_Manager::Load_To_Stack_Banks(collection, splitBank, doubleBank);
    if (stored < 0 || stored > stacks)
        std::abort();
    (void)File_Manager::Load_To_StkLibrary(FuzzHarness::libraries(), bytes);
    for (const QByteArray &block : FuzzHarness::libraries().SLIB->DATAS)
        if (block.size() % LibraryFormat::StackEntrySize != 0)
            std::abort();
}
// The readers that need no editor: a single program file reads back the
// same, and the Bank Loader's own reader of an all-user-data block. They run
// without the editor's state, so an input of theirs does not pay for putting
// it back.
bool pureReader(quint8 kind, quint8 high, const QByteArray &bytes)
{
    if (kind == 3 && high == 0) {
        // A single program is always a whole image that reads back the same.
        const auto parsed = File_Manager::parseSingleProgramFile(bytes);
        if (parsed) {
            if (parsed.value->size() != 512)
                std::abort();
            const auto again =
                File_Manager::parseSingleProgramFile(File_Manager::singleProgramFile(*parsed.value));
            if (!again || *again.value != *parsed.value)
                std::abort();
        }
        return true;
    }
    if (kind == 6) {
        // The Bank Loader's own reader of an all-user-data block: nothing
        // under the smallest block is taken.
        VAV_Class set;
        if (StagedBanks::LoadUserData(bytes, set) && bytes.size() < StagedBanks::SmallestBlock)
            std::abort();
        checkSet(set);
        return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const quint8 high = data[0] >> 3;
    const quint8 kind = data[0] & 7;
    // The readers of an all-user-data block, the pure readers and the loaders
    // of a file written from the bytes keep none of them: they read them
    // where libFuzzer holds them, as a copy of up to 750 kB costs more than
    // the read. The loaders that keep messages or blocks get a copy of their
    // own, in a buffer kept from input to input: a copy of its own for each
    // input would be fresh memory, which the address checker faults in page
    // by page (at 750 kB as long as the load itself). A store that still
    // shares the buffer at the next input keeps its bytes: the buffer is
    // copied before it is written again.
    const char *body = reinterpret_cast<const char *>(data) + 1;
    const qsizetype length = qsizetype(size - 1);
    const bool ownCopy = kind == 0 || kind == 5 || kind == 7;
    static QByteArray kept;
    if (ownCopy)
        Compact::takeAsIs(kept, body, length);
    const QByteArray bytes = ownCopy ? kept : QByteArray::fromRawData(body, length);
    if (pureReader(kind, high, bytes))
        return 0;
    FuzzHarness::beginInput(high);
    std::shared_ptr<VAV_Class> staged;
    SysexHooks::hooks().showGroupTransmit = [](const QString &, bool) {};
    File_Manager::LoadResult result = File_Manager::LoadResult::Cancelled;
    switch (kind) {
    case 0:
        result = File_Manager::LoadSysexFileToBanks(bytes, QString());
        break;
    case 1:
        // With choice bits: 1 File › Load All Data, 2 the file chosen for an
        // operating-system update, else the block as read.
        if ((high & 3) == 1) {
            FuzzHarness::offerFile(bytes, QStringLiteral("all.vaz8"));
            result = File_Manager::App_Load_ALL_UserData();
        } else if ((high & 3) == 2) {
            osUpdate(bytes);
        } else {
            result = File_Manager::Load_Synth_All(bytes, QString());
        }
        break;
    case 2:
        FuzzHarness::offerFile(bytes, QStringLiteral("bank.vaz8_bank"));
        result = File_Manager::File_Load_Program_Bank_As(high);
        break;
    case 4: {
        FuzzHarness::offerFile(bytes, QStringLiteral("bank.vaz8_bank"));
        result = File_Manager::Load_Single_Bank_As1(high);
        // The one bank it stages is whole, where the bank was asked for.
        const qint64 bank = high < VAV_Class::ProgramBanks ? high : 0;
        if (const auto &set = FilesSession::current().LoadedSet.set)
            for (int s = 0; s < 128; ++s)
                if (!set->OK_PRG[size_t(bank)][size_t(s)])
                    std::abort();
        break;
    }
    case 3:
        // With choice bits: 1 the filter-template store, 2 a dropped file,
        // 3 Load Raw Sysex Data.
        if ((high & 3) == 1)
            templateStore(bytes);
        else if ((high & 3) == 2)
            result = droppedFile(bytes, high & 4);
        else {
            FuzzHarness::offerFile(bytes, QStringLiteral("raw.syx"));
            result = File_Manager::Load_Sysex_File();
            if ((result == File_Manager::LoadResult::NoData ||
                 result == File_Manager::LoadResult::Unreadable) &&
                !saidSomething())
                std::abort();
        }
        break;
    case 5:
        programAndTemplates(bytes);
        break;
    default:
        stacksOfFile(bytes, high & 7, high >> 3);
        break;
    }
    checkEditor();
    staged = FilesSession::current().LoadedSet.set;
    if ((result == File_Manager::LoadResult::Staged) != bool(staged))
        std::abort();
    if (staged) {
        checkSet(*staged);
        // The stack bank file of one bank, chosen by the input, is whole: a
        // file of every complete bank would cost more than the load itself
        // (two plus banks are 345 kB of packed dumps), and each bank is the
        // same code on other records.
        const bool split = high & 1;
        const qint64 bank = (high >> 1) % VAV_Class::StackBanks;
        const QByteArray file = staged->stackBankFile(split, bank);
        if (!file.isEmpty() && file.size() != 128 * 159 && file.size() != 128 * 1349)
            std::abort();
    }
    FuzzHarness::endInput();
    return 0;
}
