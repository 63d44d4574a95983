// Feeds arbitrary bytes to the file loaders: the SysEx file router, the
// all-user-data loader and the program bank loader, each staging into a
// memory set, and the single-program and template readers. Byte 0 picks the loader (bits
// 0-1); the rest is the file. The
// set may only ever hold whole records, and a file the loaders refuse stages
// nothing.
#include "common/fuzz/FuzzHarness.h"

#include "files/File_Manager.h"
#include "files/Seq_Module.h"
#include "files/VAV_Class.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"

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
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzHarness::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzHarness::beginInput(0);
    std::shared_ptr<VAV_Class> staged;
    SysexHooks::hooks().showGroupTransmit = [](const QString &, bool) {};
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    File_Manager::LoadResult result = File_Manager::LoadResult::Cancelled;
    switch (data[0] & 3) {
    case 0:
        result = File_Manager::LoadSysexFileToBanks(bytes, QString());
        break;
    case 1:
        result = File_Manager::Load_Synth_All(bytes, QString());
        break;
    case 3: {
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
        break;
    }
    default:
        FuzzHarness::offerFile(bytes, QStringLiteral("bank.vaz8_bank"));
        result = File_Manager::File_Load_Program_Bank_As(data[0] >> 2);
        break;
    }
    staged = File_Manager::LoadedSet.set;
    if ((result == File_Manager::LoadResult::Staged) != bool(staged))
        std::abort();
    if (staged) {
        checkSet(*staged);
        for (int b = 0; b < VAV_Class::StackBanks; ++b)
            for (bool split : {true, false}) {
                const QByteArray file = staged->stackBankFile(split, b);
                if (!file.isEmpty() && file.size() != 128 * 159 && file.size() != 128 * 1349)
                    std::abort();
            }
    }
    FuzzHarness::endInput();
    return 0;
}
