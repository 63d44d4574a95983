// Feeds arbitrary bytes to the file loaders: the SysEx file router, the
// all-user-data loaders and the program bank loaders, each staging into a
// memory set, the single-program and template readers and loaders, and the
// stacks of a SysEx file put into the stack banks and the stack library.
// Byte 0 picks the loader (bits 0-2); its bits 3-7 give the bank a loader is
// asked for and answer the questions (FuzzHarness::Choices); the rest is the
// file. A set may only ever hold whole records, a file the loaders refuse
// stages nothing, and every stored program and stack stays a whole record.
#include "common/fuzz/Compact.h"
#include "common/fuzz/FuzzHarness.h"

#include "files/File_Manager.h"
#include "files/FilesSession.h"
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
#include "transfer/StagedBanks.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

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
    for (const auto &bank : ProgramSession::current().OB_PROG)
        for (const auto &program : bank)
            if (program && program->Data.size() != VAV_Program::ImageSize)
                std::abort();
    for (const auto &edit : ProgramSession::current().EVL_EDIT)
        if (edit && edit->Data.size() != VAV_Program::ImageSize)
            std::abort();
    for (const auto *row : {&ProgramSession::current().OB_SPL, &ProgramSession::current().OB_DBL})
        for (const auto &bank : *row)
            for (const auto &stack : bank)
                if (stack && stack->Data.size() != STK_Program::ImageSize)
                    std::abort();
}

// A single program file opened into the edit buffer, and the same bytes as
// a filter template file appended to the templates.
void programAndTemplates(const QByteArray &bytes)
{
    FuzzHarness::offerFile(bytes, QStringLiteral("program.vaz8_prog"));
    (void)File_Manager::Load_RAM_Program_As();
    const qint64 before = FilesSession::current().FLT_COL_count;
    const qint64 added = ZUR_FileL_Module::Load_Flt_Templates(bytes);
    if (added < 0 || FilesSession::current().FLT_COL_count != before + added)
        std::abort();
    for (qint64 k = 0; k < FilesSession::current().FLT_COL_count; ++k) {
        const auto &entry = FilesSession::current().FLT_COL[size_t(k)];
        if (!entry || entry->Data.size() != VAV_Program::ImageSize)
            std::abort();
    }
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
// The readers that need no editor: a single program file and a filter
// template file read back the same, and the Bank Loader's own reader of an
// all-user-data block. They run without the editor's state, so an input of
// theirs does not pay for putting it back.
bool pureReader(quint8 kind, const QByteArray &bytes)
{
    if (kind == 3) {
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
        // So is every filter template, and its file reads back the same.
        const auto templates = TemplateFile::parse(TemplateFile::Kind::Filter, bytes);
        if (templates) {
            const auto again =
                TemplateFile::parse(TemplateFile::Kind::Filter,
                                    TemplateFile::serialise(TemplateFile::Kind::Filter, *templates.value));
            if (!again || *again.value != *templates.value)
                std::abort();
            for (const QByteArray &image : *templates.value)
                if (image.size() != 512)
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
    if (pureReader(kind, bytes))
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
        result = File_Manager::Load_Synth_All(bytes, QString());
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
