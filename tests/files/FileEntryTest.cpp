/*
 * Runs whole files through the load and save entry points for programs, stacks and all user data,
 * and checks what each one stages, hands on, reports or leaves alone. A test writes its bytes with
 * file(), puts the path in openPath or savePath, calls a loader, then takeStaged(), and only then
 * looks at staged, stagedBank and told. Records are tagged with a bank and a slot, so a row that
 * lands in the wrong place differs from the expected one. Tables of cases share one session and
 * one set of hooks, so per-case state is cleared or replaced inside the loops. Damaged input is
 * made by cutting or overwriting correct files at offsets worked out from the record and message
 * sizes.
 */
#include "common/BankEdits.h"
#include "files/FilesFixture.h"
#include "files/K7_FileTypes.h"
#include "files/PROG_Lib_Module.h"
#include "library/Pre_Load_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"

#include "common/DamagedInput.h"
#include "common/UnwritablePath.h"

#include <QDir>

#include <functional>

using FileEntry = FilesFixture;

namespace
{
// Tags every user row of the editor so that each 512- or 150-byte record of
// the all-user-data block says which bank row it came from.
void tagEditorBanks()
{
    // Banks 6 to 11 are skipped because the block has no place for them: banks 0 to 5 fill its
    // program section, 12 and 13 are the layers of Split+, and 14 and 15 those of Double+.
    for (int bank : {0, 1, 2, 3, 4, 5, 12, 13, 14, 15})
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(size_t(bank), size_t(s),
                                     [&](VAV_Program &r) { r.Data = taggedProgram(bank, s); });
    // Split stacks carry kind 2 and a bank tag of 40 or 41 instead of their real bank 0 or 1, so a
    // split row cannot be taken for a double row, tagged 50 to 52, of the same bank and slot.
    for (int bank : {0, 1})
        for (int s = 0; s < 128; ++s)
            BankEdits::changeStack(true, size_t(bank), size_t(s),
                                   [&](STK_Program &r) { r.Data = taggedStack(2, 40 + bank, s); });
    // Double bank 0 ends up in the plain stack section, bank 1 in the plus section and bank 2 in
    // the Binaural section, so the tags 50, 51 and 52 also tell the sections apart.
    for (int bank : {0, 1, 2})
        for (int s = 0; s < 128; ++s)
            BankEdits::changeStack(false, size_t(bank), size_t(s),
                                   [&](STK_Program &r) { r.Data = taggedStack(3, 50 + bank, s); });
}
} // namespace

// Checks the block in both directions: first each sampled row at a hand-computed offset, then the
// same block loaded back. The offsets matter on their own, because a writer and a reader that
// shared one wrong layout would still agree with each other.
TEST_F(FileEntry, TheAllUserDataBlockHoldsEachBankRowAtItsOffset)
{
    tagEditorBanks();
    const QByteArray block = Pre_Load_Module::Collect_Synth_User_Banks();
    // The size follows from the layout: 393,216 bytes of programs, 38,400 of plain stacks, 300,544
    // in the plus section and 19,200 of Binaural make 751,360, and eight 13-byte tags add 104.
    // This is an ASSERT because the offsets below mean nothing for a block of another size.
    ASSERT_EQ(block.size(), 751464);
    // Each section: a 13-byte tag, its records, a 13-byte tag.
    const int programs = 13, stacks = programs + 6 * 65536 + 26, plus = stacks + 2 * 19200 + 26,
              binaural = plus + 2 * 19200 + 4 * 65536 + 26;
    // A bank of 128 programs of 512 bytes takes 65,536 bytes and a bank of 128 stacks of 150 bytes
    // takes 19,200. The records of the four sections therefore start at 13, 393,255, 431,681 and
    // 732,251, each 26 coming from an end tag followed by the next start tag. Rows at slot 127
    // show that a bank is filled to its end, not just begun at the right place.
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
    // mid() clips at the end of the block, so an offset too far along gives a shorter array and a
    // plain mismatch. The streamed name tells which row failed.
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
    // Banks 0, 5, 12 and 15 are the first and last program banks of the program section and of the
    // plus section's layers.
    for (int bank : {0, 5, 12, 15})
        EXPECT_TRUE(staged->OK_PROG_COMPLETE(bank)) << bank;
}

// The three saves run in this order for a reason: the second one writes a good file, and the
// refused save after it is aimed at that same path, so the bytes read earlier can show that it was
// not touched.
TEST_F(FileEntry, SavingAllDataWritesTheBlockAndAFailedSaveKeepsTheOldFile)
{
    // The path is given without an extension and the file is read back with ".vaz8" added, so the
    // save has to append it.
    savePath = dir.filePath(QStringLiteral("mine"));
    EXPECT_TRUE(File_Manager::App_Save_ALL_UserData());
    EXPECT_EQ(read(savePath + ".vaz8"), Pre_Load_Module::Collect_Synth_User_Banks());

    savePath = dir.filePath(QStringLiteral("banks.syx"));
    EXPECT_TRUE(File_Manager::Save_All_Banks_As_Sysex());
    const QByteArray all = read(savePath);
    // Six banks of 128 messages of 599 bytes make 460,032 bytes. The second bank therefore starts
    // at byte 76,672, where the next check reads its header.
    ASSERT_EQ(all.size(), 460032);
    EXPECT_EQ(all.mid(128 * 599, 6), QByteArray::fromHex("F01058020100")) << "message 129 is bank 1, slot 0";

    // Taking one byte off a single record is enough to make its bank incomplete. The save must
    // notice this before it opens the file for writing, or the comparison with the earlier bytes
    // fails.
    BankEdits::changeProgram(4, 9, [&](VAV_Program &r) { r.Data.chop(1); });
    EXPECT_FALSE(File_Manager::Save_All_Banks_As_Sysex());
    EXPECT_EQ(told.last(), QStringLiteral("Program Bank not complete!"));
    EXPECT_EQ(read(savePath), all);

    savePath = unwritablePath(dir);
    EXPECT_FALSE(File_Manager::App_Save_ALL_UserData());
}

// Separates three outcomes that stage nothing: a damaged block, data of another kind, and no file
// chosen. The first two return NoData and differ only in their message; the last returns Cancelled
// and says nothing.
TEST_F(FileEntry, ABadFileSaysWhyAndStagesNothing)
{
    const QByteArray all = Pre_Load_Module::Collect_Synth_User_Banks();
    // The programs' end tag starts at byte 393,229, so a cut at 380,000 leaves no section whole
    // and there is nothing to load. The 366,131-byte cases come in a pair of equal length: the
    // real block cut there is called cut short, while the same number of 'x' bytes is called no
    // data, so the length alone cannot decide the message.
    struct Case {
        const char *name;
        QByteArray bytes;
        bool sysex;
        const char *message;
    } cases[] = {
        // Cut short: in its programs, and where the reader takes no form.
        {"all-data cut short", all.left(380000), false, "The file \"bad\" is cut short: nothing was loaded."},
        {"all-data cut below the oldest form", all.left(366131), false,
         "The file \"bad\" is cut short: nothing was loaded."},
        {"all-data shorter than the oldest form", QByteArray(366131, 'x'), false,
         "No VA-Z8 Data found in this file!"},
        {"all-data without a section", QByteArray(400000, 'x'), false, "No VA-Z8 Data found in this file!"},
        {"all-data empty", QByteArray(), false, "No VA-Z8 Data found in this file!"},
        {"sysex text", QByteArray(3000, 'x'), true, "No VA-Z8 Data found in this file!"},
        {"sysex short text", QByteArray(40, 'x'), true, "No VA-Z8 Data found in this file!"},
        {"sysex only unknown messages", QByteArray(3000, '\xF0') + '\xF7', true,
         "No VA-Z8 Data found in this file!"},
        {"sysex empty", QByteArray(), true, "No VA-Z8 Data found in this file!"},
    };
    for (const Case &c : cases) {
        told.clear();
        // Emptied for each case, so that a set left by an earlier case cannot be mistaken for a
        // result of this one.
        staged.reset();
        openPath = file(QStringLiteral("bad"), c.bytes);
        const auto result = c.sysex ? File_Manager::Load_Sysex_File() : File_Manager::App_Load_ALL_UserData();
        takeStaged();
        EXPECT_EQ(result, File_Manager::LoadResult::NoData) << c.name;
        // Compares the whole list, so a second message after the right one fails the case too.
        EXPECT_EQ(told, QStringList{QString::fromLatin1(c.message)}) << c.name;
        EXPECT_FALSE(staged) << c.name;
    }
    // With an empty path the loaders return Cancelled. told is cleared first, since the last case
    // left its message there and silence is what is checked.
    openPath.clear();
    told.clear();
    EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Cancelled);
    takeStaged();
    EXPECT_EQ(File_Manager::App_Load_ALL_UserData(), File_Manager::LoadResult::Cancelled);
    takeStaged();
    EXPECT_TRUE(told.isEmpty());
}

namespace
{
// 0 normal, 1 split, 2 double, the whole stack edited, in stack bank `bank`.
void fileEntryStackMode(qint64 mode, qint64 bank = 0)
{
    // The mode is set in two places, the session's STACK_SD and parameter 2010, and both have to
    // agree. The stack bank is set last, when the mode is already in place, and not at all in mode
    // 0, where no stack is edited.
    ProgramSession::current().STACK_SD = mode;
    ProgramSession::current().ParV[2010]->xValue = mode;
    ProgramSession::current().ParV[2012]->xValue = 0;
    if (mode > 0)
        newStackModule::set_STK_B(bank);
}

// The instrument's header on F0 ... F7 runs of no length its commands have:
// a stack dump and a stack+ dump one byte too long, and a run of a command
// the instrument does not have, among random bytes.
QByteArray instrumentHeadsOfWrongLengths()
{
    // Inserting one byte at offset 20 turns the 159-byte stack dump into 160 bytes while its
    // header and its closing F7 stay intact, so the length is what is wrong with it.
    const QByteArray tooLong = SysexMessage::stackDump(0, 5, taggedStack(3, 0, 5)).insert(20, '\x01');
    const QByteArray plusTooLong = SysexMessage::stackPlusDump(4, 5, 18, taggedStack(3, 4, 5),
                                                               taggedProgram(18, 5), taggedProgram(19, 5))
                                       .insert(20, '\x01');
    // Four header bytes, 155 data bytes and F7 also make 160 bytes, the length of the overlong
    // stack dump above, but under another command.
    const QByteArray unknown = QByteArray::fromHex("F010587F") + QByteArray(155, '\x01') + '\xF7';
    // The random stretches use fixed seeds, so the file is the same on every run. They also keep
    // the three runs from standing at the very start or end of the file.
    return randomBytes(2000, 5) + tooLong + randomBytes(2000, 6) + plusTooLong + unknown +
           randomBytes(2000, 7);
}
} // namespace

// Bytes that are no file of the instrument's (random bytes break off many a
// would-be message) are told so by every loader, never called cut short;
// a file of the instrument's that is cut short is. Nothing changes, and the
// Bank Loader is handed nothing, but for a file of the instrument's stacks.
TEST_F(FileEntry, NoFileOfTheInstrumentsIsCalledCutShortAndOneOfItsIs)
{
    const QString noData = QStringLiteral("No VA-Z8 Data found in this file!");
    const QString noPrograms = QStringLiteral("No VA-Z8 Programs Data found in this file!");
    const QString cutShort = QStringLiteral("The file \"f.syx\" is cut short: nothing was loaded.");
    // Bank 2, slot 5 of a 599-byte message, shown to the user as "3 RO-Za: G 1 P 6". Groups and
    // programs count from 1 with eight programs to a group: 5 / 8 + 1 = 1 and 5 % 8 + 1 = 6.
    const QByteArray stored = SysexMessage::programDump(2, 5, taggedProgram(2, 5));
    // Another maker's message, cut short.
    const QByteArray foreign = QByteArray("\xF0\x43\x10\x4C", 4) + QByteArray(200, '\x01') + '\x90';
    // Another maker's whole messages.
    const QByteArray foreignWhole = QByteArray("\xF0\x43\x10\x4C", 4) + QByteArray(200, '\x01') + '\xF7';
    // 128 messages of 159 bytes, 20,352 bytes in all. Double stacks are used because the stack
    // loaders below run in double mode.
    const QByteArray stackBank = [] {
        QByteArray out;
        for (int s = 0; s < 128; ++s)
            out += SysexMessage::stackDump(0, s, taggedStack(3, 0, s));
        return out;
    }();
    // The 6th stack lost ten bytes inside it; its F7 stands.
    const QByteArray stackBankShortOfBytes = QByteArray(stackBank).remove(159 * 5 + 40, 10);
    // An edit-buffer dump, unlike the stored dumps of the bank above; overwriting its byte 80 with
    // 0x90 later makes the message break off there while its beginning stays recognisable.
    const QByteArray stackEdit = SysexMessage::stackEditDump(taggedStack(3, 0, 1));
    // Random bytes framed as a message of a stack file's size, its own and a stack+ file's.
    const QByteArray framedRandom = '\xF0' + randomBytes(155, 8) + '\xF7';
    // With F0 and F7 around them the random bytes come to 157 and 1,349 bytes. Framing and size
    // are right for a stack and a stack+ file, so the refusal has to come from the content, and it
    // says the file holds no such stack instead of calling it cut short.
    const QByteArray framedRandomPlus = '\xF0' + randomBytes(1347, 9) + '\xF7';
    using Load = std::function<void()>;
    const Load single = [] { File_Manager::Load_RAM_Program_As(); };
    const Load sysex = [] { File_Manager::Load_Sysex_File(); };
    // Captures this and reads openPath when it is called, not when it is built, because the loop
    // sets the path just before each call.
    const Load dropped = [this] {
        PROG_Lib_Module::Drop_Prg_File(openPath, 0, QStringLiteral("ProgEdit"), 0);
    };
    // The stack loaders, in double stack mode.
    const Load stackBankLoad = [] {
        fileEntryStackMode(2);
        NewStackFunModule::Load_Bank_Stack();
        fileEntryStackMode(0);
    };
    const Load singleStack = [] {
        fileEntryStackMode(2);
        NewStackFunModule::Load_Stack_As(QString(), 0, 0, true);
        fileEntryStackMode(0);
    };
    // Uses stack bank 4, both for the edit mode and as the bank argument; this is what makes the
    // expected text speak of a double+ stack instead of a double stack.
    const Load singleStackPlus = [] {
        fileEntryStackMode(2, 4);
        NewStackFunModule::Load_Stack_As(QString(), 4, 0, true);
        fileEntryStackMode(0);
    };
    const Load stackLibrary = [this] {
        fileEntryStackMode(2);
        File_Manager::Load_To_StkLibrary(libraries, read(openPath));
        fileEntryStackMode(0);
    };
    // A value apart from 0, so that "the Bank Loader was not called" differs from "it was called
    // with no messages".
    constexpr qint64 NotHanded = -1;
    // Two kinds of stack bank damage end differently here. A bank that stops 100 bytes early,
    // inside its last message, is refused as a whole and nothing is handed on. A bank whose 6th
    // message lost ten bytes but kept its F7 gives up that one stack, and the other 127 are handed
    // on with a message naming it.
    struct Case {
        const char *what;
        Load load;
        QByteArray bytes;
        QString told;
        // How many messages the Bank Loader is handed.
        qint64 handed = NotHanded;
        // A memory set is staged for the Bank Loader.
        bool stages = false;
    } const cases[] = {
        {"Load Single Program, 5,000 random bytes", single, randomBytes(5000, 1), noData},
        {"Load Single Program, other random bytes", single, randomBytes(5000, 2), noData},
        {"Load Single Program, random bytes of a program's size", single, randomBytes(599, 3), noData},
        {"Load Single Program, another maker's message cut short", single, foreign, noData},
        {"Load Single Program, a program cut short", single, stored.left(300), cutShort},
        {"Load Single Program, a program short of bytes before its end", single,
         QByteArray(stored).remove(100, 5), cutShort},
        {"Load Single Program, a stack cut short", single,
         SysexMessage::stackDump(0, 5, taggedStack(2, 0, 5)).left(100),
         QStringLiteral("The file \"f.syx\" holds a stack, not a program: nothing was loaded.")},
        {"dropped on the editor, random bytes", dropped, randomBytes(5000, 1), noData},
        {"dropped on the editor, a program cut short", dropped, stored.left(300), cutShort},
        {"Load Sysex File, a small file of random bytes", sysex, randomBytes(1500, 4), noData},
        {"Load Sysex File, a small file of random bytes with a whole run in it", sysex,
         randomBytes(1500, 4) + "\xF0\x01\xF7", noData},
        {"Load Sysex File, another maker's message cut short", sysex, foreign, noData},
        {"Load Sysex File, a small file of a program cut short", sysex, stored.left(300),
         QStringLiteral("The 1st message of this file, 3 RO-Za: G 1 P 6, is cut short. Nothing was sent.")},
        {"Load Sysex File, random bytes", sysex, randomBytes(5000, 1), noData},
        {"Load Program Bank, random bytes", [] { File_Manager::File_Load_Program_Bank_As(0); },
         randomBytes(5000, 1), noPrograms},
        {"Load Program Bank, a bank among random bytes", [] { File_Manager::File_Load_Program_Bank_As(0); },
         randomBytes(3000, 10) + programBankFile(3) + randomBytes(3000, 11), QString(), NotHanded, true},
        {"one bank, random bytes", [] { File_Manager::Load_Single_Bank_As1(0); }, randomBytes(5000, 1),
         noPrograms},
        {"all user data, random bytes", [] { File_Manager::App_Load_ALL_UserData(); }, randomBytes(5000, 1),
         noData},
        {"Load Stack Bank, 400,000 random bytes", stackBankLoad, randomBytes(400000, 1), noPrograms},
        {"Load Stack Bank, random bytes that end inside a would-be message", stackBankLoad,
         randomBytes(5000, 1) + "\xF0\x01\x02", noPrograms},
        {"Load Stack Bank, the instrument's header on runs of other lengths", stackBankLoad,
         instrumentHeadsOfWrongLengths(), noPrograms},
        {"Load Stack Bank, another maker's messages", stackBankLoad, foreignWhole + foreignWhole, noPrograms},
        {"Load Stack Bank, a stack bank cut short", stackBankLoad, stackBank.left(stackBank.size() - 100),
         cutShort},
        {"Load Stack Bank, a stack bank", stackBankLoad, stackBank, QString(), 128},
        {"Load Stack Bank, a stack bank among random bytes", stackBankLoad,
         randomBytes(3000, 10) + stackBank + randomBytes(3000, 11), QString(), 128},
        {"Load Stack Bank, a stack bank with a stack short of bytes", stackBankLoad, stackBankShortOfBytes,
         QStringLiteral("The 6th message of this file, Split or Double: G 1 P 6, is cut short: 127 whole "
                        "messages were read."),
         127},
        {"Load Double Stack, random bytes framed as a stack file's message", singleStack, framedRandom,
         QStringLiteral("The file \"f.syx\" could not be read: it holds no double stack.")},
        {"Load Double Stack, a stack cut short", singleStack, withByte(stackEdit, 80, 0x90), cutShort},
        {"Load Double+ Stack, random bytes framed as a stack+ file's message", singleStackPlus,
         framedRandomPlus,
         QStringLiteral("The file \"f.syx\" could not be read: it holds no double+ stack.")},
        {"stack library from a SysEx file, random bytes", stackLibrary, randomBytes(400000, 1), QString()},
    };
    // Collects whatever a loader would send to the instrument. It is not cleared between cases, so
    // one send makes every later case fail as well; the first failing case is the one to look at.
    QList<QByteArray> sent;
    SysexHooks::hooks().sendSysex = [&sent](const QByteArray &m) { sent << m; };
    qint64 handed = NotHanded;
    // Stands in for the Bank Loader and reads the count at the moment of the call, so the loader
    // must have put the parsed messages into the session before it calls this hook.
    StackHooks::hooks().loadSysexToBanks = [&handed](const QString &, qint64) {
        handed = SysexSession::current().SysexC->Count;
    };
    // A question is recorded like a message and answered with Cancel. A loader that asks something
    // unexpected therefore fails the comparison of told and does not go on to change anything on a
    // Yes.
    Dialogs::hooks().choose = [this](const QString &question, bool, bool, bool) {
        told << question;
        return Dialogs::Cancel;
    };
    // Taken once before the loop, so a change made by one case is also seen by the cases after it.
    const QByteArray editBefore = ProgramSession::current().programEdit(0)->Data;
    const QByteArray stackEditsBefore =
        ProgramSession::current().stackEdit(0)->Data + ProgramSession::current().stackEdit(1)->Data;
    const qint64 libraryBefore = libraries.SLIB->getCatSize(libraries.SLIB->Current_Cat);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        handed = NotHanded;
        // A fresh object for each case. Comparing its address afterwards shows that a refused file
        // did not replace the session's messages, which comparing counts could miss.
        const auto before = std::make_shared<SysexClass>();
        SysexSession::current().SysexC = before;
        openPath = file(QStringLiteral("f.syx"), c.bytes);
        c.load();
        takeStaged();
        // No case resets staged, yet cases that expect nothing follow one that stages a bank. For
        // this to hold, takeStaged() has to leave staged empty after a load that staged nothing.
        EXPECT_EQ(bool(staged), c.stages);
        // Joined with '|', so that an extra message changes the text and fails the case; an empty
        // expected text means that nothing at all was said.
        EXPECT_EQ(told.join('|').toStdString(), c.told.toStdString());
        EXPECT_EQ(handed, c.handed);
        // Files that are handed on or staged may bring their own message list, so the address is
        // compared for the refused and ignored ones alone.
        if (c.handed == NotHanded && !c.stages)
            EXPECT_EQ(SysexSession::current().SysexC.get(), before.get());
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, editBefore);
        EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data + ProgramSession::current().stackEdit(1)->Data,
                  stackEditsBefore);
        EXPECT_EQ(libraries.SLIB->getCatSize(libraries.SLIB->Current_Cat), libraryBefore);
        EXPECT_TRUE(sent.isEmpty());
    }
}

// Covers three routes: a bank of programs goes to the Bank Loader, a group transmission is handed
// to its own view, and a bank file opened for a given bank is staged together with that bank's
// number.
TEST_F(FileEntry, ASysexFileGoesToTheBankLoaderOrTheGroupTransmissionByItsFirstMessage)
{
    openPath = file(QStringLiteral("bank.syx"), programBankFile(3));
    EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(3));
    // Load_Sysex_File is not given a target bank, and -1 stands for that;
    // File_Load_Program_Bank_As(4) further down yields 4 instead.
    EXPECT_EQ(stagedBank, -1);
    EXPECT_EQ(SysexSession::current().SysexC->Count, 128);

    // Built by hand with just F0 at the start, 0x15 at offset 3 and F7 at the end of 4,765 bytes.
    // The rest is zero, so these bytes and the length are all that the loader can recognise it by.
    QByteArray group(4765, '\0');
    group[0] = char(0xF0);
    group[3] = 0x15;
    group[4764] = char(0xF7);
    openPath = file(QStringLiteral("group.syx"), group);
    EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Handed);
    takeStaged();
    EXPECT_EQ(groupsShown, 1);

    // Emptied so that the following ASSERT proves the bank file itself was staged, and not the set
    // from the start of the test.
    staged.reset();
    openPath = file(QStringLiteral("bank.vaz8_bank"), programBankFile(2));
    EXPECT_EQ(File_Manager::File_Load_Program_Bank_As(4), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(2)) << "the messages say where they go";
    EXPECT_EQ(stagedBank, 4);
}

// A small file of a few stored programs or stacks is a part of a bank: the
// Bank Loader takes it as it takes a larger one, with a message cut short
// among them named; a file of one stored dump, or of edit buffers, is
// offered to the instrument.
TEST_F(FileEntry, ASmallSysexFileOfAFewStoredDumpsGoesToTheBankLoader)
{
    const QByteArray p1 = SysexMessage::programDump(2, 1, taggedProgram(2, 1));
    const QByteArray p9 = SysexMessage::programDump(2, 9, taggedProgram(2, 9));
    const QByteArray p2 = SysexMessage::programDump(0, 2, taggedProgram(0, 2));
    const QByteArray s5 = SysexMessage::stackDump(0, 5, taggedStack(3, 0, 5));
    const QByteArray s6 = SysexMessage::stackDump(0, 6, taggedStack(3, 0, 6));
    // Counts how often a dump is offered to the instrument, so that offering and staging can be
    // told apart and a double offer is noticed.
    int syxShown = 0;
    SysexHooks::hooks().showSyx = [&syxShown](const QByteArray &) { ++syxShown; };
    struct Case {
        const char *what;
        QByteArray bytes;
        File_Manager::LoadResult result;
        QList<int> programSlots; // staged in bank 2
        QList<int> doubleSlots;  // staged in double stack bank 0
        QString told;
    } cases[] = {
        {"two program dumps", p1 + p9, File_Manager::LoadResult::Staged, {1, 9}, {}, {}},
        {"two program dumps with line ends",
         p1 + "\r\n" + p9 + "\r\n",
         File_Manager::LoadResult::Staged,
         {1, 9},
         {},
         {}},
        {"three program dumps of two banks", p1 + p2 + p9, File_Manager::LoadResult::Staged, {1, 9}, {}, {}},
        {"two stack dumps", s5 + s6, File_Manager::LoadResult::Staged, {}, {5, 6}, {}},
        {"a program dump and one cut short",
         p1 + p2.left(300),
         File_Manager::LoadResult::Staged,
         {1},
         {},
         "The 2nd message of this file, 1 VA-Z8: G 1 P 3, is cut short: 1 whole message was read."},
        {"one program dump", p1 + "\n", File_Manager::LoadResult::Sent, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        syxShown = 0;
        // Guards the table itself: these cases are about small files, and three program dumps
        // already take 1,797 bytes. A fourth would make 2,396 and stop the test here.
        ASSERT_LT(c.bytes.size(), 2000);
        openPath = file(QStringLiteral("few.syx"), c.bytes);
        EXPECT_EQ(File_Manager::Load_Sysex_File(), c.result);
        takeStaged();
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        // A single stored dump is offered once and leaves nothing staged, so the slot checks
        // below, which read through staged, have to be skipped.
        if (c.result != File_Manager::LoadResult::Staged) {
            EXPECT_FALSE(staged);
            EXPECT_EQ(syxShown, 1);
            continue;
        }
        ASSERT_TRUE(staged);
        EXPECT_EQ(syxShown, 0);
        // Goes through all 128 slots and not just the expected ones, so a slot marked as loaded
        // without being in the file fails as well. Bank 2 and double bank 0 are the ones looked
        // at; the bank 0 program of the three-dump case is not.
        for (int slot = 0; slot < 128; ++slot) {
            EXPECT_EQ(staged->OK_PRG[2][size_t(slot)], c.programSlots.contains(slot)) << slot;
            EXPECT_EQ(staged->OK_DBL[0][size_t(slot)], c.doubleSlots.contains(slot)) << slot;
        }
        for (int slot : c.programSlots)
            EXPECT_EQ(staged->PRG[2][size_t(slot)]->Data, taggedProgram(2, slot));
    }
}

// The one reader of the all-user-data block loads every whole section and
// names the damaged ones; the Bank Loader's load of a block does the same.
TEST_F(FileEntry, AnAllDataFileWithADamagedSectionLoadsTheOthersAndNamesIt)
{
    tagEditorBanks();
    const QByteArray all = Pre_Load_Module::Collect_Synth_User_Banks();
    // Replaces one character inside the first occurrence of the tag and keeps the length, so every
    // other section stays at its offset and one broken tag is the whole damage.
    auto damaged = [&all](const char *tag) {
        QByteArray b = all;
        const qsizetype at = b.indexOf(tag);
        b[at + 3] = '#';
        return b;
    };
    // The byte dropped at 600,000 lies in the plus section, whose records run from 431,681 to
    // 732,225, and moves everything behind it forward by one. Binaural records then start at
    // 732,250 instead of 732,251 and are still expected, so a reader going by fixed offsets alone
    // would fail this case.
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *told; // nullptr: nothing
        bool programs, stacks, plus, binaural;
    } cases[] = {
        {"whole", all, nullptr, true, true, true, true},
        {"one byte more", all + "x", nullptr, true, true, true, true},
        {"cut by one byte", all.chopped(1),
         "Some banks of this file are damaged and were not loaded: Binaural.", true, true, true, false},
        {"the stacks' start tag", damaged("VA_Z8  Stack>"),
         "Some banks of this file are damaged and were not loaded: Split and Double.", true, false, true,
         true},
        {"the programs' end tag", damaged("<VA_Z8   Data"),
         "Some banks of this file are damaged and were not loaded: Program Banks.", false, true, true, true},
        {"a byte lost inside the plus section", all.left(600000) + all.mid(600001),
         "Some banks of this file are damaged and were not loaded: Split+ and Double+.", true, true, false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        openPath = file(QStringLiteral("all.vaz8"), c.bytes);
        EXPECT_EQ(File_Manager::App_Load_ALL_UserData(), File_Manager::LoadResult::Staged);
        takeStaged();
        ASSERT_TRUE(staged);
        EXPECT_EQ(told, c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList{});
        // One bank stands for each section's flag, except that the plain stacks are checked as
        // split and double, and the plus section by its split bank 1 and by program bank 15, its
        // last layer.
        EXPECT_EQ(staged->OK_PROG_COMPLETE(5), c.programs);
        if (c.programs)
            EXPECT_EQ(staged->PRG[5][127]->Data, taggedProgram(5, 127));
        EXPECT_EQ(staged->OK_SPL_COMPLETE(0), c.stacks);
        EXPECT_EQ(staged->OK_DBL_COMPLETE(0), c.stacks);
        EXPECT_EQ(staged->OK_SPL_COMPLETE(1), c.plus);
        EXPECT_EQ(staged->OK_PROG_COMPLETE(15), c.plus);
        EXPECT_EQ(staged->OK_DBL_COMPLETE(2), c.binaural);
        if (c.binaural)
            EXPECT_EQ(staged->DBL[2][0]->Data, taggedStack(3, 52, 0));
    }
}

namespace
{
// A SysEx file of every bank the instrument holds: 6 program, 4 split and
// 6 double banks, 2,048 messages.
QByteArray wholeInstrument()
{
    // The order is programs, split, double. Split and double messages of banks 0 to 3 are built by
    // the same call with the same numbers, so the kind inside the record, 2 or 3, is what sets
    // them apart. With 599 and 159 bytes a message, the file comes to 663,552 bytes.
    QByteArray out;
    for (int b = 0; b < 6; ++b)
        out += programBankFile(b);
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
            out += SysexMessage::stackDump(b, s, taggedStack(2, b, s));
    for (int b = 0; b < 6; ++b)
        for (int s = 0; s < 128; ++s)
            out += SysexMessage::stackDump(b, s, taggedStack(3, b, s));
    return out;
}
} // namespace

// A file is loaded as far as it goes, and a file that was not taken whole
// says so: how many messages were left out, or that it ends inside a
// message and how many whole ones were read.
TEST_F(FileEntry, ASysexFileNotTakenWholeSaysHowMuchWasRead)
{
    // Five messages more than fit. The bank number wraps at 6 so that every message names a real
    // program bank: with a capacity of 4,736 the last n is 4,740, and 4,740 / 128 = 37 gives bank
    // 1.
    QByteArray beyond;
    for (int n = 0; n < SysexClass::Capacity + 5; ++n)
        beyond += SysexMessage::programDump((n / 128) % 6, n % 128, taggedProgram(0, n % 128));
    // 51 messages less one byte: the 51st lacks just its F7 and must not be counted as whole. It
    // is slot 50, named G 7 P 3 because 50 / 8 + 1 = 7 and 50 % 8 + 1 = 3.
    const QByteArray fifty = programBankFile(2).left(51 * 599 - 1);
    const QByteArray bank = programBankFile(2);
    // Program 10 cut where program 11 starts; programs 20 and 30 ended by
    // another status byte, and the file ends inside program 127.
    const QByteArray cutInside = bank.left(599 * 10 + 300) + bank.mid(599 * 11);
    // Slots 20, 30 and 127 are damaged, leaving 128 - 3 = 125 whole messages. Dropping the last
    // byte takes the F7 of slot 127, and the two overwritten bytes each sit at offset 50 of their
    // message.
    QByteArray threeCut = bank.left(bank.size() - 1);
    threeCut[599 * 20 + 50] = char(0x90);
    threeCut[599 * 30 + 50] = char(0xF1);
    struct Case {
        const char *what;
        QByteArray bytes;
        QString told;
    } cases[] = {
        {"the whole instrument", wholeInstrument(), QString()},
        {"past the capacity", beyond,
         QStringLiteral(
             "This file holds more messages than can be loaded at once: the first %1 were loaded, the "
             "last 5 were left out.")
             .arg(SysexClass::Capacity)},
        {"50 programs and a cut one", fifty,
         QStringLiteral(
             "The 51st message of this file, 3 RO-Za: G 7 P 3, is cut short: 50 whole messages were read.")},
        {"a program cut inside the file", cutInside,
         QStringLiteral(
             "The 11th message of this file, 3 RO-Za: G 2 P 3, is cut short: 127 whole messages were read.")},
        {"three programs cut", threeCut,
         QStringLiteral(
             "3 messages of this file are cut short, the 21st (3 RO-Za: G 3 P 5), the 31st (3 RO-Za: G 4 P "
             "7) and the 128th (3 RO-Za: G 16 P 8): 125 whole messages were read.")},
        {"past the capacity and cut", beyond + bank.left(300) + bank.left(599),
         QStringLiteral(
             "This file holds more messages than can be loaded at once: the first %1 were loaded, the "
             "last 6 were left out. The %2 message of this file, 3 RO-Za: G 1 P 1, is cut short as well.")
             .arg(SysexClass::Capacity)
             .arg(QStringLiteral("4742nd"))},
    };
    // In the last case 4,741 whole messages are followed by a cut one and another whole one. The
    // cut one still has a position, the 4742nd, and the whole one after it raises the number left
    // out from 5 to 6. That ordinal is written out while the count uses SysexClass::Capacity, so a
    // change of the capacity means changing the text too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        openPath = file(QStringLiteral("many.syx"), c.bytes);
        EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Staged);
        takeStaged();
        ASSERT_TRUE(staged);
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
    }
    // Each bank of the whole instrument came in whole, the last one too.
    openPath = file(QStringLiteral("all.syx"), wholeInstrument());
    File_Manager::Load_Sysex_File();
    takeStaged();
    ASSERT_TRUE(staged);
    for (int b = 0; b < 6; ++b) {
        EXPECT_TRUE(staged->OK_PROG_COMPLETE(b)) << b;
        EXPECT_TRUE(staged->OK_DBL_COMPLETE(b)) << b;
    }
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE(staged->OK_SPL_COMPLETE(b)) << b;
    // Loaded again because the loop above compares the messages alone; here the staged set must
    // hold exactly the 50 programs that the message speaks of.
    openPath = file(QStringLiteral("fifty.syx"), fifty);
    File_Manager::Load_Sysex_File();
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->COUNT_PRG(2), 50);
    // The bank file loaders tell the same.
    told.clear();
    EXPECT_EQ(File_Manager::File_Load_Program_Bank_As(2), File_Manager::LoadResult::Staged);
    EXPECT_EQ(
        told,
        QStringList{
            "The 51st message of this file, 3 RO-Za: G 7 P 3, is cut short: 50 whole messages were read."});
    // The program after the one cut inside the file is staged in its place.
    openPath = file(QStringLiteral("cut.syx"), cutInside);
    File_Manager::Load_Sysex_File();
    takeStaged();
    ASSERT_TRUE(staged);
    // Slot 10 is missing and slot 11 present, so the cut message must neither swallow the F0 that
    // follows it nor shift the later programs down by one slot.
    EXPECT_EQ(staged->COUNT_PRG(2), 127);
    EXPECT_TRUE(staged->OK_PRG[2][11]);
    EXPECT_FALSE(staged->OK_PRG[2][10]);
}

// Staging a factory Double+ bank keeps its programs in the staged set; the
// editor's own layer banks change only when the bank is sent.
TEST_F(FileEntry, StagingAPlusBankFileChangesNothingOfTheEditors)
{
    // This local array hides the fixture's file() method, which is why the call below goes through
    // this->.
    QByteArray file;
    // The messages name 18 as their lower layer bank, and the upper layer is expected in 19. The
    // records are tagged 30 and 31, so staged programs cannot be confused with ones the editor
    // already holds in those banks.
    for (int s = 0; s < 128; ++s)
        file += SysexMessage::stackPlusDump(4, s, 18, taggedStack(3, 4, s), taggedProgram(30, s),
                                            taggedProgram(31, s));
    QByteArray before;
    for (int bank : {18, 19})
        for (int s = 0; s < 128; ++s)
            before += ProgramSession::current().programBanks()[size_t(bank)][size_t(s)]->Data;
    openPath = this->file(QStringLiteral("fdouble.syx"), file);
    EXPECT_EQ(File_Manager::File_Load_Program_Bank_As(0), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->OK_DBL_COMPLETE(4));
    EXPECT_EQ(staged->PRG[18][9]->Data, taggedProgram(30, 9));
    EXPECT_EQ(staged->PRG[19][9]->Data, taggedProgram(31, 9));
    QByteArray after;
    for (int bank : {18, 19})
        for (int s = 0; s < 128; ++s)
            after += ProgramSession::current().programBanks()[size_t(bank)][size_t(s)]->Data;
    // Compared inside EXPECT_TRUE so that a failure prints this sentence and not the contents of
    // 256 programs.
    EXPECT_TRUE(after == before) << "the editor's programs of banks 18 and 19 changed";
}

// Every refusal says why and changes nothing: a folder in the file's place,
// a file that cannot be read, one larger than any file of the editor's, a bank file too short
// to hold a program, a single-program file of another size.
TEST_F(FileEntry, RefusedFilesSayWhyAndStageNothing)
{
    QDir(dir.path()).mkdir(QStringLiteral("folder.syx"));
    const QString unreadable = dir.filePath(QStringLiteral("folder.syx"));
    // The first 49 bytes of a program message. The bank loader and the single-program loader word
    // this differently: the former finds no programs data, while the latter recognises the start
    // of a message and calls it cut short.
    const QString shortFile = file(QStringLiteral("short.syx"), programBankFile(0).left(49));
    const QString huge = file(QStringLiteral("huge.syx"), QByteArray());
    ASSERT_TRUE(makeTooLargeFile(huge));
    // Opens, and every read of it fails.
    const QString readError = QStringLiteral("/proc/self/mem");
    // Both texts are kept in named arrays because the table stores plain pointers into them; a
    // temporary would be gone before the loop reads it. The two limits differ, so the same huge
    // file is refused with a different text by each loader.
    const QByteArray sysexTooLarge = tooLargeFileText(K7_FileTypes::LargestSysexFile).toUtf8();
    const QByteArray bankTooLarge = tooLargeFileText(K7_FileTypes::LargestBankFile).toUtf8();
    const char *aFolder = "The file could not be read: it is a folder, not a file.";
    const QByteArray editBefore = ProgramSession::current().programEdit(0)->Data;
    using Load = std::function<bool()>;
    // Turns a loader without arguments into a yes-or-no call that is true just for Staged. Loaders
    // that take a bank number do not fit this pointer type and are wrapped one by one in the
    // table.
    auto staging = [](File_Manager::LoadResult (*load)()) {
        return [load] { return load() == File_Manager::LoadResult::Staged; };
    };
    struct Case {
        const char *what;
        QString path;
        Load load;
        const char *told;
    } cases[] = {
        {"all data, a folder in its place", unreadable, staging(&File_Manager::App_Load_ALL_UserData),
         aFolder},
        {"sysex, a folder in its place", unreadable, staging(&File_Manager::Load_Sysex_File), aFolder},
        {"program bank, a folder in its place", unreadable,
         [] { return File_Manager::File_Load_Program_Bank_As(0) == File_Manager::LoadResult::Staged; },
         aFolder},
        {"one bank, a folder in its place", unreadable,
         [] { return File_Manager::Load_Single_Bank_As1(0) == File_Manager::LoadResult::Staged; }, aFolder},
        {"single program, a folder in its place", unreadable,
         [] { return File_Manager::Load_RAM_Program_As(); }, aFolder},
        {"sysex, a read error", readError, staging(&File_Manager::Load_Sysex_File),
         "The file could not be read."},
        {"all data, a read error", readError, staging(&File_Manager::App_Load_ALL_UserData),
         "The file could not be read."},
        {"single program, a read error", readError, [] { return File_Manager::Load_RAM_Program_As(); },
         "The file could not be read."},
        {"sysex, too large", huge, staging(&File_Manager::Load_Sysex_File), sysexTooLarge.constData()},
        {"program bank, too large", huge,
         [] { return File_Manager::File_Load_Program_Bank_As(0) == File_Manager::LoadResult::Staged; },
         bankTooLarge.constData()},
        {"program bank under 50 bytes", shortFile,
         [] { return File_Manager::File_Load_Program_Bank_As(0) == File_Manager::LoadResult::Staged; },
         "No VA-Z8 Programs Data found in this file!"},
        {"single program of another size, cut short", shortFile,
         [] { return File_Manager::Load_RAM_Program_As(); },
         "The file \"short.syx\" is cut short: nothing was loaded."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        openPath = c.path;
        // False covers every LoadResult other than Staged, so it is the exact message below that
        // shows the file was refused for the expected reason.
        EXPECT_FALSE(c.load());
        takeStaged();
        EXPECT_FALSE(staged);
        EXPECT_EQ(told, QStringList{QString::fromLatin1(c.told)});
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, editBefore);
    }
}
