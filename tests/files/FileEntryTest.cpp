#include "files/FilesFixture.h"
#include "files/K7_FileTypes.h"
#include "library/Pre_Load_Module.h"
#include "model/Declaration_Module.h"
#include "model/newStackModule.h"
#include "sysex/SysexClass.h"

#include "common/UnwritablePath.h"

using FileEntry = FilesFixture;

namespace
{
// Tags every user row of the editor so that each 512- or 150-byte record of
// the all-user-data block says which bank row it came from.
void tagEditorBanks()
{
    for (int bank : {0, 1, 2, 3, 4, 5, 12, 13, 14, 15})
        for (int s = 0; s < 128; ++s)
            Declaration_Module::OB_PROG[size_t(bank)][size_t(s)]->Data = taggedProgram(bank, s);
    for (int bank : {0, 1})
        for (int s = 0; s < 128; ++s)
            newStackModule::OB_SPL[size_t(bank)][size_t(s)]->Data = taggedStack(2, 40 + bank, s);
    for (int bank : {0, 1, 2})
        for (int s = 0; s < 128; ++s)
            newStackModule::OB_DBL[size_t(bank)][size_t(s)]->Data = taggedStack(3, 50 + bank, s);
}
} // namespace

TEST_F(FileEntry, TheAllUserDataBlockHoldsEachBankRowAtItsOffset)
{
    tagEditorBanks();
    const QByteArray block = Pre_Load_Module::Collect_Synth_User_Banks();
    ASSERT_EQ(block.size(), 751464);
    // Each section: a 13-byte tag, its records, a 13-byte tag.
    const int programs = 13, stacks = programs + 6 * 65536 + 26, plus = stacks + 2 * 19200 + 26,
              binaural = plus + 2 * 19200 + 4 * 65536 + 26;
    struct Row {
        const char *what;
        int offset;
        QByteArray record;
    } rows[] = {
        {"program bank 0", programs, taggedProgram(0, 0)},
        {"program bank 5, slot 127", programs + 5 * 65536 + 127 * 512, taggedProgram(5, 127)},
        {"Split", stacks, taggedStack(2, 40, 0)},
        {"Double", stacks + 19200, taggedStack(3, 50, 0)},
        {"Split+", plus, taggedStack(2, 41, 0)},
        {"Split+ lower", plus + 19200, taggedProgram(12, 0)},
        {"Split+ upper", plus + 19200 + 65536, taggedProgram(13, 0)},
        {"Double+", plus + 19200 + 2 * 65536, taggedStack(3, 51, 0)},
        {"Double+ lower", plus + 2 * 19200 + 2 * 65536, taggedProgram(14, 0)},
        {"Double+ upper, slot 127", plus + 2 * 19200 + 3 * 65536 + 127 * 512, taggedProgram(15, 127)},
        {"Binaural", binaural, taggedStack(3, 52, 0)},
    };
    for (const Row &r : rows)
        EXPECT_EQ(block.mid(r.offset, r.record.size()), r.record) << r.what;

    // Loaded again, every row comes back at its bank of the memory set.
    openPath = file(QStringLiteral("all.vaz8"), block);
    EXPECT_EQ(File_Manager::App_Load_ALL_UserData(), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_EQ(stagedTitle, openPath);
    EXPECT_EQ(staged->PRG[5][127]->Data, taggedProgram(5, 127));
    EXPECT_EQ(staged->PRG[15][127]->Data, taggedProgram(15, 127));
    EXPECT_EQ(staged->SPL[1][0]->Data, taggedStack(2, 41, 0));
    EXPECT_EQ(staged->DBL[2][0]->Data, taggedStack(3, 52, 0));
    for (int bank : {0, 5, 12, 15})
        EXPECT_TRUE(staged->OK_PROG_COMPLETE(bank)) << bank;
}

TEST_F(FileEntry, SavingAllDataWritesTheBlockAndAFailedSaveKeepsTheOldFile)
{
    savePath = dir.filePath(QStringLiteral("mine"));
    EXPECT_TRUE(File_Manager::App_Save_ALL_UserData());
    EXPECT_EQ(read(savePath + ".vaz8"), Pre_Load_Module::Collect_Synth_User_Banks());

    savePath = dir.filePath(QStringLiteral("banks.syx"));
    EXPECT_TRUE(File_Manager::Save_All_Banks_As_Sysex());
    const QByteArray all = read(savePath);
    ASSERT_EQ(all.size(), 460032);
    EXPECT_EQ(all.mid(128 * 599, 6), QByteArray::fromHex("F01058020100")) << "message 129 is bank 1, slot 0";

    Declaration_Module::OB_PROG[4][9]->Data.chop(1);
    EXPECT_FALSE(File_Manager::Save_All_Banks_As_Sysex());
    EXPECT_EQ(told.last(), QStringLiteral("Program Bank not complete!"));
    EXPECT_EQ(read(savePath), all);

    savePath = unwritablePath(dir);
    EXPECT_FALSE(File_Manager::App_Save_ALL_UserData());
}

TEST_F(FileEntry, ABadFileSaysWhyAndStagesNothing)
{
    const QByteArray all = Pre_Load_Module::Collect_Synth_User_Banks();
    struct Case {
        const char *name;
        QByteArray bytes;
        bool sysex;
        const char *message;
    } cases[] = {
        {"all-data one byte short", all.left(all.size() - 1), false, "No VA-Z8 Data found in this file!"},
        {"all-data of another size", all + "x", false, "No VA-Z8 Data found in this file!"},
        {"all-data empty", QByteArray(), false, "No VA-Z8 Data found in this file!"},
        {"sysex text", QByteArray(3000, 'x'), true, "No VA-Z8 Data found in this file!"},
        {"sysex short text", QByteArray(40, 'x'), true, "No VA-Z8 Data found in this file!"},
        {"sysex only unknown messages", QByteArray(3000, '\xF0') + '\xF7', true,
         "No VA-Z8 Data found in this file!"},
        {"sysex empty", QByteArray(), true, "No VA-Z8 Data found in this file!"},
    };
    for (const Case &c : cases) {
        told.clear();
        staged.reset();
        openPath = file(QStringLiteral("bad"), c.bytes);
        const auto result = c.sysex ? File_Manager::Load_Sysex_File() : File_Manager::App_Load_ALL_UserData();
        takeStaged();
        EXPECT_EQ(result, File_Manager::LoadResult::NoData) << c.name;
        EXPECT_EQ(told, QStringList{QString::fromLatin1(c.message)}) << c.name;
        EXPECT_FALSE(staged) << c.name;
    }
    openPath.clear();
    told.clear();
    EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Cancelled);
    takeStaged();
    EXPECT_EQ(File_Manager::App_Load_ALL_UserData(), File_Manager::LoadResult::Cancelled);
    takeStaged();
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(FileEntry, ASysexFileGoesToTheBankLoaderOrTheGroupTransmissionByItsFirstMessage)
{
    openPath = file(QStringLiteral("bank.syx"), programBankFile(3));
    EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(3));
    EXPECT_EQ(stagedBank, -1);
    EXPECT_EQ(ZUR_FileL_Module::SysexC->Count, 128);

    QByteArray group(4765, '\0');
    group[0] = char(0xF0);
    group[3] = 0x15;
    group[4764] = char(0xF7);
    openPath = file(QStringLiteral("group.syx"), group);
    EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Handed);
    takeStaged();
    EXPECT_EQ(groupsShown, 1);

    staged.reset();
    openPath = file(QStringLiteral("bank.vaz8_bank"), programBankFile(2));
    EXPECT_EQ(File_Manager::File_Load_Program_Bank_As(4), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(2)) << "the messages say where they go";
    EXPECT_EQ(stagedBank, 4);
}
