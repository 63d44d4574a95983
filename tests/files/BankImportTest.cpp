#include "files/FilesFixture.h"
#include "files/FilesSession.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "model/BankNames.h"
#include "model/InitialProgram.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "sysex/SysexClass.h"

using BankImport = FilesFixture;

namespace
{
QByteArray programDumps(int count)
{
    QByteArray out;
    for (int s = 0; s < count; ++s)
        out += SysexMessage::programDump(2, s, taggedProgram(2, s));
    return out;
}

// 0 normal, 1 split, 2 double; the whole stack edited.
void stackMode(qint64 m)
{
    ProgramSession::current().STACK_SD = m;
    ProgramSession::current().ParV[2010]->xValue = m;
    ProgramSession::current().ParV[2012]->xValue = 0;
}
} // namespace

// The programs of the file, in file order, fill the bank from place 0; the
// places past the last program hold the initial program, and the image is
// staged as the bank the user chose, whatever the messages name.
TEST_F(BankImport, OneBankFromAnySysexFileIsTheFilesProgramsCompletedWithTheInitialProgram)
{
    QByteArray file = programDumps(100);
    // A stack message in between takes its place with the initial program.
    file.insert(599 * 10, SysexMessage::stackDump(0, 10, taggedStack(2, 0, 10)));
    openPath = this->file(QStringLiteral("hundred.syx"), file);
    EXPECT_EQ(File_Manager::Load_Single_Bank_As1(4), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_EQ(stagedBank, 4);
    EXPECT_EQ(stagedTitle, openPath);
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(4));
    EXPECT_FALSE(staged->OK_PRG[2][0]) << "the bank the messages name stays empty";
    const QByteArray initial = InitialProgram::Basic_Program_VAV();
    EXPECT_EQ(staged->PRG[4][0]->Data, taggedProgram(2, 0));
    EXPECT_EQ(staged->PRG[4][10]->Data, initial);
    EXPECT_EQ(staged->PRG[4][11]->Data, taggedProgram(2, 10));
    EXPECT_EQ(staged->PRG[4][100]->Data, taggedProgram(2, 99));
    EXPECT_EQ(staged->PRG[4][101]->Data, initial);
    EXPECT_EQ(staged->PRG[4][127]->Data, initial);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(BankImport, OneBankFromAFileWithoutProgramsStagesNothing)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        File_Manager::LoadResult result;
        const char *told;
    } cases[] = {
        {"49 bytes", programDumps(1).left(49), File_Manager::LoadResult::NoData,
         "No VA-Z8 Programs Data found in this file!"},
        {"a text file", QByteArray(60, 't'), File_Manager::LoadResult::NoData,
         "No VA-Z8 Programs Data found in this file!"},
        {"stacks only", SysexMessage::stackDump(0, 1, taggedStack(2, 0, 1)), File_Manager::LoadResult::NoData,
         "No VA-Z8 Programs Data found in this file!"},
        {"a program cut short", programDumps(2).left(599 + 300), File_Manager::LoadResult::Staged,
         "The 2nd message of this file, 3 RO-Za: G 1 P 2, is cut short: 1 whole message was read."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        openPath = file(QStringLiteral("bank.syx"), c.bytes);
        EXPECT_EQ(File_Manager::Load_Single_Bank_As1(0), c.result);
        takeStaged();
        EXPECT_EQ(bool(staged), c.result == File_Manager::LoadResult::Staged);
        EXPECT_EQ(told, QStringList{QString::fromLatin1(c.told)});
    }
    openPath.clear();
    EXPECT_EQ(File_Manager::Load_Single_Bank_As1(0), File_Manager::LoadResult::Cancelled);
}

// The stacks of a file go into the stack library by their own category or
// into the one shown; other messages are passed over.
TEST_F(BankImport, StacksOfASysexFileGoIntoTheStackLibraryAsTheUserAnswers)
{
    ASSERT_TRUE(libraries.SLIB);
    Library_StackClass &lib = *libraries.SLIB;
    auto stack = [](int category, int slot) {
        QByteArray r = taggedStack(2, 0, slot);
        r[2] = char(category);
        return SysexMessage::stackDump(0, slot, r);
    };
    const QByteArray file = stack(4, 0) + SysexMessage::programDump(0, 0, taggedProgram(0, 0)) + stack(4, 1) +
                            stack(7, 2) + stack(40, 3);
    int asked = 0;
    int answer = Dialogs::OK;
    Dialogs::hooks().choose = [&](const QString &text, bool, bool, bool) {
        ++asked;
        EXPECT_EQ(text, "Sort Stack Programs into corresponding library categories?");
        return answer;
    };
    stackMode(1);
    lib.Current_Cat = 9;
    EXPECT_TRUE(File_Manager::Load_To_StkLibrary(libraries, file));
    EXPECT_EQ(lib.getCatSize(4), 2);
    EXPECT_EQ(lib.getCatSize(7), 1);
    EXPECT_EQ(lib.getCatSize(9), 1) << "a category the library lacks goes to the one shown";

    answer = Dialogs::NO;
    EXPECT_TRUE(File_Manager::Load_To_StkLibrary(libraries, file));
    EXPECT_EQ(lib.getCatSize(9), 5);

    answer = Dialogs::Cancel;
    EXPECT_FALSE(File_Manager::Load_To_StkLibrary(libraries, file));
    EXPECT_EQ(lib.getCatSize(9), 5);

    // Outside the stack modes the library takes nothing, yet the import ran.
    answer = Dialogs::OK;
    stackMode(0);
    EXPECT_TRUE(File_Manager::Load_To_StkLibrary(libraries, file));
    EXPECT_EQ(lib.getCatSize(4), 2);

    // Nothing to import asks nothing.
    asked = 0;
    EXPECT_FALSE(File_Manager::Load_To_StkLibrary(libraries, QByteArray(3000, 'x')));
    EXPECT_FALSE(File_Manager::Load_To_StkLibrary(libraries, QByteArray()));
    EXPECT_EQ(asked, 0);
}

// Stacks go into the banks the caller names at the slots their messages
// name; plus messages, programs and slots past the bank are passed over.
TEST_F(BankImport, StacksOfACollectionGoIntoTheNamedEditorBanks)
{
    QByteArray file;
    for (int s = 0; s < 128; ++s)
        file += SysexMessage::stackDump(0, s, taggedStack(2, 0, s));
    file += SysexMessage::stackDump(0, 5, taggedStack(3, 7, 5));
    file += SysexMessage::programDump(0, 6, taggedProgram(0, 6));
    QByteArray outside = SysexMessage::stackDump(0, 127, taggedStack(3, 9, 9));
    outside[5] = char(0x7F);
    SysexClass collection;
    collection.Extract(file + outside);
    const QByteArray doubleBefore = ProgramSession::current().stackBanks(false)[2][6]->Data;
    const QByteArray splitZero = ProgramSession::current().stackBanks(true)[0][0]->Data;
    EXPECT_EQ(File_Manager::Load_To_Stack_Banks(collection, 1, 2), 130);
    // The record as the message carries it.
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[1][0]->Data, collection.getStack(0));
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[1][127]->Data, collection.getStack(127));
    EXPECT_NE(collection.getStack(0), collection.getStack(127));
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[0][0]->Data, splitZero)
        << "the bank the messages name is not used";
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[2][5]->Data, collection.getStack(128));
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[2][6]->Data, doubleBefore);
    EXPECT_EQ(File_Manager::Load_To_Stack_Banks(collection, 6, -1), 0) << "no such banks";
}

// Message n goes to place n of the editor's bank, whatever bank and slot it
// names; a message that unpacks to no program leaves its place, and a bank
// the editor does not have changes nothing.
TEST_F(BankImport, ACollectionWritesIntoOneEditorProgramBankInMessageOrder)
{
    SysexClass collection;
    collection.Extract(SysexMessage::programDump(5, 90, taggedProgram(5, 90)) +
                       SysexMessage::programEditDump(taggedProgram(1, 1)) +
                       SysexMessage::stackDump(0, 2, taggedStack(2, 0, 2)) +
                       SysexMessage::programDump(0, 3, taggedProgram(0, 3)));
    const QByteArray third = ProgramSession::current().programBanks()[4][2]->Data;
    const QByteArray named = ProgramSession::current().programBanks()[5][90]->Data;
    QList<int> shown;
    QObject::connect(&ModelEvents::instance(), &ModelEvents::programBankChanged,
                     [&shown](int bank, int) { shown << bank; });
    collection.Load_To_Program_Bank(4);
    // Each place stored is said once, by its store.
    EXPECT_EQ(shown, QList<int>(3, 4));
    EXPECT_EQ(ProgramSession::current().programBanks()[4][0]->Data, taggedProgram(5, 90));
    EXPECT_EQ(ProgramSession::current().programBanks()[4][1]->Data, taggedProgram(1, 1));
    EXPECT_EQ(ProgramSession::current().programBanks()[4][2]->Data, third);
    EXPECT_EQ(ProgramSession::current().programBanks()[4][3]->Data, taggedProgram(0, 3));
    EXPECT_EQ(ProgramSession::current().programBanks()[5][90]->Data, named);
    shown.clear();
    collection.Load_To_Program_Bank(1);
    EXPECT_EQ(shown, QList<int>(3, 1));
    collection.Load_To_Program_Bank(25);
    collection.Load_To_Program_Bank(-1);
    EXPECT_EQ(shown, QList<int>(3, 1));
}

// A program bank file saved from a bank the Bank Loader has no button for
// (a factory bank) is staged as the bank the user had in mind and offered
// for sending there; the user is told where it came from.
TEST_F(BankImport, AFactoryBankFileIsStagedAsTheBankInMind)
{
    struct Case {
        const char *what;
        qint64 inMind;
        qint64 stagedAs;
        const char *told;
    } cases[] = {
        {"bank 3 in mind", 2, 2,
         "The programs of this file belong to bank 8, which the Bank Loader does not show: they are staged "
         "as "
         "bank 3 RO-Za."},
        {"a factory bank in mind", 9, 0,
         "The programs of this file belong to bank 8, which the Bank Loader does not show: they are staged "
         "as "
         "bank 1 VA-Z8."},
    };
    openPath = file(QStringLiteral("factory.vaz8_bank"), programBankFile(7));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        EXPECT_EQ(File_Manager::File_Load_Program_Bank_As(c.inMind), File_Manager::LoadResult::Staged);
        const File_Manager::Staged loaded = FilesSession::current().LoadedSet;
        takeStaged();
        ASSERT_TRUE(staged);
        EXPECT_TRUE(staged->OK_PROG_COMPLETE(c.stagedAs));
        EXPECT_EQ(staged->COUNT_PRG(7), 0);
        EXPECT_EQ(staged->PRG[size_t(c.stagedAs)][127]->Data, taggedProgram(7, 127));
        EXPECT_EQ(loaded.bank, c.inMind);
        EXPECT_EQ(loaded.preselect, c.inMind < 6) << "only a user bank is offered as the destination";
        EXPECT_EQ(told, QStringList{QString::fromLatin1(c.told)});
    }
    // A file that names a user bank as well is staged as its messages say.
    told.clear();
    openPath = file(QStringLiteral("mixed.syx"), programBankFile(7) + programBankFile(1));
    EXPECT_EQ(File_Manager::File_Load_Program_Bank_As(2), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(1));
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(7));
    EXPECT_TRUE(told.isEmpty());
}
