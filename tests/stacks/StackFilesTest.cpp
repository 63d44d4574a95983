/*
 * Follows stack files from bytes to banks and back. A table of formats first checks the StackFiles
 * parsers and writers on their own. The StackFileTest cases then go through NewStackFunModule as
 * the user does: a dialog hook gives the path, the file is parsed, a question may be asked, and
 * the result goes to a stack slot or an edit buffer and out as a message, which the tests find in
 * syx. Bank files end at the Bank Loader hook instead. The editor mode and the selected stack bank
 * decide which kind of file is expected, so the tests set them before they load or save.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "StackFixture.h"
#include "base/Dialogs.h"
#include "common/DamagedInput.h"
#include "common/FormatRoundTrip.h"
#include "editor/ui/EditX.h"
#include "model/Module_Plus.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackFiles.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"

namespace
{

using StackFiles::SingleStack;

// Builds a 150-byte stack record with the type at 1, the category at 2 and the name at 3 to 22.
// The other bytes depend on place and seed and stay below 128: byte 30 with seed 1 is 151 & 127 =
// 23. A shifted or mixed-up record therefore does not compare equal.
QByteArray record(quint8 type, quint8 seed, const char *name)
{
    QByteArray r(150, '\0');
    for (int i = 0; i < 150; ++i)
        r[i] = char((i * 5 + seed) & 0x7F);
    r[1] = char(type);
    r[2] = 7;
    const QByteArray n = QByteArray(name).leftJustified(20, ' ');
    r.replace(3, 20, n);
    return r;
}

// Unlike the stack record, a program image uses all eight bits, so a top bit lost in packing would
// show: byte 50 with seed 1 is 151.
QByteArray image(quint8 seed)
{
    QByteArray p(512, '\0');
    for (int i = 0; i < 512; ++i)
        p[i] = char((i * 3 + seed) & 0xFF);
    return p;
}

const char *formName(SingleStack::Form f)
{
    switch (f) {
    case SingleStack::Form::Record:
        return "record";
    case SingleStack::Form::Edit:
        return "edit";
    case SingleStack::Form::Store:
        return "store";
    }
    return "?";
}

// Puts what a parser found into one line of text for the expected strings of the table. Programs
// are given by their joint size, so two whole ones read 1024; an empty lower one reads none.
QString describe(const SingleStack &s)
{
    return QString("%1 plus=%2 type=%3 name=%4 programs=%5")
        .arg(formName(s.form))
        .arg(s.plus)
        .arg(quint8(s.stack.at(1)))
        .arg(QString::fromLatin1(s.stack.mid(3, 20)).trimmed())
        .arg(s.lower.isEmpty() ? QString("none") : QString::number(s.lower.size() + s.upper.size()));
}

// Reads the first and the last stack, so the bank must not be empty.
QString describeBank(const StackFiles::StackBank &b)
{
    return QString("stacks=%1 plus=%2 first=%3/%4 last=%5/%6")
        .arg(b.stacks.size())
        .arg(b.plus)
        .arg(b.stacks.front().bank)
        .arg(b.stacks.front().slot)
        .arg(b.stacks.back().bank)
        .arg(b.stacks.back().slot);
}

// Builds a whole bank of 128 store messages in slot order: plain ones for double bank 3, or plus
// ones for double bank 4, whose programs live in bank 18 and the one after it. The upper image has
// the seed slot + 1, so swapped programs can be told apart.
QByteArray bankFile(bool plus)
{
    QByteArray out;
    for (int slot = 0; slot < 128; ++slot) {
        QByteArray r = record(3, quint8(slot), "BANK");
        out += plus
                   ? SysexMessage::stackPlusDump(4, slot, 18, r, image(quint8(slot)), image(quint8(slot + 1)))
                   : SysexMessage::stackDump(3, slot, r);
    }
    return out;
}

std::vector<FormatCase> stackFormats()
{
    const QByteArray split = record(2, 1, "SPLIT ONE");
    const QByteArray dbl = record(3, 2, "DOUBLE TWO");
    // A message carries record bytes 0 to 132: a file as written has zeros past them.
    QByteArray carried = dbl;
    carried.replace(133, 17, QByteArray(17, '\0'));
    // A message carries 133 + 518 + 518 = 1169 bytes of a plus record. Byte 1170 lies past them,
    // so it comes back only if the bare record is not passed through a message form.
    QByteArray plusRecord = SysexMessage::stackPlusRecord(split, image(4), image(5));
    plusRecord[1170] = 9; // a bare plus record is kept whole

    auto plain = [](const QByteArray &b) { return StackFiles::parseStackFile(b); };
    auto plus = [](const QByteArray &b) { return StackFiles::parseStackPlusFile(b); };
    auto bank = [](const QByteArray &b) { return StackFiles::parseStackBankFile(b); };

    const QByteArray edit = SysexMessage::stackEditDump(split);
    // Byte 3 of the 41st message is changed from 7 to 8. The file keeps its proper length, so it
    // is the message head that has to give it away.
    QByteArray brokenBank = bankFile(false);
    brokenBank[159 * 40 + 3] = 0x08;

    // The refusals separate length from content. PlainFramedOddLength has 20 + 130 + 7 = 157
    // bytes, the right total, but its message starts at 20 and is too short.
    // PlusFramedRecordLength has the plus total of 1191 + 1 + 148 + 1 = 1341 bytes around a frame
    // of 150, the length of a bare stack record. BankCut lacks one byte of 128 * 159 = 20352.
    return {
        formatCase("PlainEditMessage", edit, "edit plus=0 type=2 name=SPLIT ONE programs=none", plain,
                   StackFiles::serialiseStackFile, describe),
        formatCase("PlainStoreMessage", SysexMessage::stackDump(3, 77, carried),
                   "store plus=0 type=3 name=DOUBLE TWO programs=none", plain, StackFiles::serialiseStackFile,
                   describe),
        formatCase("BareRecord", dbl, "record plus=0 type=3 name=DOUBLE TWO programs=none", plain,
                   StackFiles::serialiseStackFile, describe),
        formatCase("PlusEditMessage", SysexMessage::stackPlusEditDump(split, image(1), image(2)),
                   "edit plus=1 type=2 name=SPLIT ONE programs=1024", plus, StackFiles::serialiseStackFile,
                   describe),
        formatCase("PlusStoreMessage", SysexMessage::stackPlusDump(1, 9, 14, dbl, image(3), image(4)),
                   "store plus=1 type=3 name=DOUBLE TWO programs=1024", plus, StackFiles::serialiseStackFile,
                   describe),
        formatCase("BarePlusRecord", plusRecord, "record plus=1 type=2 name=SPLIT ONE programs=none", plus,
                   StackFiles::serialiseStackFile, describe),
        formatCase("StackBank", bankFile(false), "stacks=128 plus=0 first=3/0 last=3/127", bank,
                   StackFiles::serialiseStackBankFile, describeBank),
        formatCase("PlusStackBank", bankFile(true), "stacks=128 plus=1 first=4/0 last=4/127", bank,
                   StackFiles::serialiseStackBankFile, describeBank),
        formatRefusal("PlainOddLength", edit.left(156), FormatError::WrongSize, plain),
        formatRefusal("PlainNoF0", QByteArray(157, 'A'), FormatError::WrongMarker, plain),
        formatRefusal("PlainOnlyF7BeforeByte15",
                      QByteArray(1, '\xF0') + QByteArray(10, 'A') + QByteArray(1, '\xF7') +
                          QByteArray(145, 'A'),
                      FormatError::WrongMarker, plain),
        formatRefusal("PlainFramedOddLength", QByteArray(20, 'A') + edit.left(130) + QByteArray(7, '\xF7'),
                      FormatError::WrongSize, plain),
        formatRefusal("PlusPlainLength", edit, FormatError::WrongSize, plus),
        formatRefusal("PlusFramedRecordLength",
                      QByteArray(1191, 'A') + QByteArray(1, '\xF0') + QByteArray(148, 'A') +
                          QByteArray(1, '\xF7'),
                      FormatError::WrongSize, plus),
        formatRefusal("BankCut", bankFile(false).left(20351), FormatError::WrongSize, bank),
        formatRefusal("BankForeignMessage", brokenBank, FormatError::WrongMarker, bank),
    };
}

VAZ8_FORMAT_ROUND_TRIP(StackFormatRoundTrip, stackFormats);

TEST(StackFileFraming, StrayBytesAroundTheMessageAreSkipped)
{
    const QByteArray r = record(2, 3, "STRAY");
    // Two stray bytes make the file 2 + 157 = 159 long, exactly the length of a store message. The
    // parser must therefore find the message by its frame and not judge the form by the file's
    // size.
    const QByteArray file = QByteArray::fromHex("1122") + SysexMessage::stackEditDump(r);
    ASSERT_EQ(file.size(), 159);
    const auto parsed = StackFiles::parseStackFile(file);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value->form, SingleStack::Form::Edit);
    EXPECT_EQ(parsed.value->stack.left(133), r.left(133));
    EXPECT_EQ(parsed.value->stack.mid(133), QByteArray(17, '\0'));
}

// Files and answers of the dialogs, in a folder of the test's own.
class StackFileTest : public StackTest
{
  protected:
    // The folder and what the tests put in it are removed when the fixture object goes.
    QTemporaryDir dir;
    // The paths the dialogs answer with. Left empty, they stand for a cancelled dialog.
    QString savePath, openPath;
    // Questions and messages share this list in the order they come; a message has MSG in front.
    // An empty list thus means that the user was told nothing at all.
    QStringList asked;
    // No is the default, so a question a test did not expect does not lead to a store.
    bool answer = false;
    // Titles of the open and the save dialogs, and the file names the save dialogs proposed.
    QStringList titles, suggested;

    // Replaces the dialogs by functions that note what they are given and answer from the fields.
    // They read the fields when called, so a test can change path and answer between two steps.
    // They hold this object's address and must not be called after it is gone.
    void SetUp() override
    {
        StackTest::SetUp();
        Dialogs::Hooks &h = Dialogs::hooks();
        h.saveFile = [this](const QString &title, const QString &, const QString &name) {
            titles << title;
            suggested << name;
            return savePath;
        };
        h.openFile = [this](const QString &title, const QString &) {
            titles << title;
            return openPath;
        };
        h.confirm = [this](const QString &text) {
            asked << text;
            return answer;
        };
        h.message = [this](const QString &text) { asked << "MSG " + text; };
    }
    QString file(const char *name) const { return dir.filePath(name); }
    // ASSERT_TRUE leaves only this helper when the file cannot be opened; the test is marked as
    // failed but goes on.
    void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes a new handle on a slot of the split or double stack banks, owned by the caller. In a
    // statement such as stack(false, 4, 6)->Data = r it is destroyed at the semicolon; later
    // checks make a new one.
    static std::unique_ptr<BankEdits::StackEdit> stack(bool split, int bank, int slot)
    {
        return std::make_unique<BankEdits::StackEdit>(split, bank, slot);
    }
};

TEST_F(StackFileTest, SavedEditBufferComesBackWithItsCarriedBytes)
{
    mode(1);
    newStackModule::set_STK_B(0);
    // The pointer is taken once and read after later fills, so the edit buffer has to be refilled
    // in place and not exchanged for another object.
    const STK_Program *edit = ProgramSession::current().stackEdit(0);
    QByteArray r = record(2, 9, "AB/Split.");
    r[4] = 3; // a name byte below 20: the file keeps it, the record shows a space
    ProgramSession::current().takeStackIntoEdit(0, r);
    savePath = file("one.vaz8_split");
    // Bank and slot -1 stand for the edit buffer. The proposed file name comes from the bytes A,
    // 3, / and Split with a dot: the control byte and the slash become spaces and the dot is
    // dropped, which leaves two spaces after the A.
    NewStackFunModule::Save_Stack_As(-1, -1);
    EXPECT_EQ(titles, QStringList{"Save VA-Z8 SPLIT Program"});
    EXPECT_EQ(suggested, QStringList{"A  Split"});
    const QByteArray saved = read(savePath);
    ASSERT_EQ(saved.size(), 157);
    EXPECT_EQ(saved, SysexMessage::stackEditDump(r));
    EXPECT_EQ(quint8(edit->Data[4]), 3);

    // Back into the edit buffer: bytes 0 to 132 as saved, the rest 0, and sent as an edit message.
    ProgramSession::current().takeStackIntoEdit(0, record(2, 1, "OTHER"));
    syx.clear();
    openPath = savePath;
    // The last argument sends the stack to the edit buffer, with no slot to replace and so no
    // question.
    NewStackFunModule::Load_Stack_As({}, 0, 0, true);
    EXPECT_EQ(edit->Data.left(133), r.left(133));
    EXPECT_EQ(edit->Data.mid(133), QByteArray(17, '\0'));
    ASSERT_EQ(syx.size(), 1);
    EXPECT_EQ(syx[0], SysexMessage::stackEditDump(edit->Data));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(StackFileTest, PlusSaveOfAStoredStackCarriesThePlusBankProgramsOfItsSlot)
{
    mode(2);
    newStackModule::set_STK_B(4);
    // Double bank 4 owns program banks 18 and 19. With seed 4 the record has 64 * 5 + 4 = 324, &
    // 127 = 68 at byte 64 and 73 at byte 65, so its references do not name these programs: they
    // are found by the slot, 6.
    program(18, 6)->SetData(programPattern(1));
    program(19, 6)->SetData(programPattern(2));
    stack(false, 4, 6)->Data = record(3, 4, "PLUS");
    savePath = file("p.vaz8_doubleplus");
    NewStackFunModule::Save_Stack_As(4, 6);
    EXPECT_EQ(titles, QStringList{"Save VA-Z8 DOUBLE+ Program"});
    const auto parsed = StackFiles::parseStackPlusFile(read(savePath));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value->lower, programPattern(1));
    EXPECT_EQ(parsed.value->upper, programPattern(2));
}

TEST_F(StackFileTest, ABareRecordFromTheListGoesToTheEditBufferWithoutAQuestion)
{
    mode(1);
    newStackModule::set_STK_B(0);
    const QByteArray before = stack(true, 0, 3)->Data;
    openPath = file("bare.vaz8_split");
    write(openPath, record(2, 5, "BARE"));
    // The load is asked for from slot 3, but a bare record is no store message, so it goes to the
    // edit buffer and slot 3 stays as it is. All 150 bytes arrive there, while the message sent on
    // carries only the first 133.
    NewStackFunModule::Load_Stack_As({}, 0, 3, false);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(stack(true, 0, 3)->Data, before);
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, record(2, 5, "BARE"));
    ASSERT_EQ(syx.size(), 1);
    EXPECT_EQ(syx[0].size(), 157);
}

// The question names the slot of the current mode's bank; a No changes
// nothing; a Yes stores there, whatever the file's own place and kind.
TEST_F(StackFileTest, AStoredStackFileGoesWhereTheUserConfirmed)
{
    mode(1);
    newStackModule::set_STK_B(0);
    stack(true, 0, 10)->Data = record(2, 1, "OLD ONE");
    // The file holds a double stack, so the double bank at the same slot is watched too: the stack
    // must not land there.
    const QByteArray doubleBefore = stack(false, 0, 10)->Data;
    openPath = file("s.syx");
    // A double stack stored at double bank 3, slot 77.
    write(openPath, SysexMessage::stackDump(3, 77, record(3, 6, "NEW ONE")));

    answer = false;
    NewStackFunModule::Load_Stack_As({}, 0, 10, false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0],
              "Replace " + Declaration_Module::FormatBankStack(true, 0, 10) + " OLD ONE with NEW ONE?");
    EXPECT_EQ(stack(true, 0, 10)->trimName(), "OLD ONE");
    EXPECT_TRUE(syx.isEmpty());

    answer = true;
    NewStackFunModule::Load_Stack_As({}, 0, 10, false);
    EXPECT_EQ(stack(true, 0, 10)->trimName(), "NEW ONE");
    // The record came with type 3 and is stored as 2, because the confirmed slot is in a split
    // bank.
    EXPECT_EQ(stack(true, 0, 10)->get_Type(), 2);
    EXPECT_EQ(stack(false, 0, 10)->Data, doubleBefore);
    ASSERT_FALSE(syx.isEmpty());
    // The last two bytes are the place: bank 0 and slot hex 0A = 10, the confirmed one, not the 3
    // and 77 the file names.
    EXPECT_EQ(syx[0].left(6), QByteArray::fromHex("F0105807000A"));
}

TEST_F(StackFileTest, APlusStoredFileIsAppliedOnlyAfterYes)
{
    mode(1);
    newStackModule::set_STK_B(1); // split bank 1: programs in banks 12 and 13
    // A plus store file touches several places, so each is noted before the question: both
    // programs of slot 20, the stack there, the stack at the selected slot, and the program edit
    // buffer.
    const auto lowerBefore = program(12, 20)->Data, upperBefore = program(13, 20)->Data;
    const auto editLower = ProgramSession::current().programEdit(0)->Data;
    stack(true, 1, 20)->Data = record(2, 1, "OLD");
    const auto slotBefore = stack(true, 1, 20)->Data;
    const auto currentBefore = stack(true, 1, newStackModule::cur_STK_P())->Data;
    openPath = file("p.vaz8_splitplus");
    // The file names slot 90 of the same bank, so slot 20 below can only come from the user's
    // choice.
    write(openPath, SysexMessage::stackPlusDump(1, 90, 12, record(2, 7, "PLUS NEW"), image(8), image(9)));

    answer = false;
    NewStackFunModule::Load_Stack_As({}, 1, 20, false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(program(12, 20)->Data, lowerBefore);
    EXPECT_EQ(program(13, 20)->Data, upperBefore);
    EXPECT_EQ(stack(true, 1, 20)->Data, slotBefore);
    EXPECT_EQ(stack(true, 1, newStackModule::cur_STK_P())->Data, currentBefore);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, editLower);
    EXPECT_TRUE(syx.isEmpty());

    answer = true;
    NewStackFunModule::Load_Stack_As({}, 1, 20, false);
    EXPECT_EQ(program(12, 20)->Data, image(8));
    EXPECT_EQ(program(13, 20)->Data, image(9));
    const auto stored = stack(true, 1, 20);
    EXPECT_EQ(stored->trimName(), "PLUS NEW");
    // The references follow the programs to the confirmed place, bank 12 and slot 20, whatever the
    // file's record held.
    EXPECT_EQ(stored->get_Bank_LOWER(), 12);
    EXPECT_EQ(stored->get_Program_UPPER(), 20);
    ASSERT_FALSE(syx.isEmpty());
    EXPECT_EQ(syx[0], Module_Plus::PACK_ROM_STACK(true, stored->Data, image(8), image(9), 1, 20));
}

// A plus edit-buffer file for a slot: nothing before Yes; on Yes its stack is
// stored at the confirmed slot with the file's own two programs, its
// references name them there, and the instrument gets exactly what was stored.
// The programs its references named where it was saved are not taken, and
// the edit buffers are left alone.
TEST_F(StackFileTest, APlusEditFileForASlotIsStoredWithItsOwnProgramsAfterYes)
{
    mode(1);
    newStackModule::set_STK_B(1); // split bank 1: programs in banks 12 and 13
    // Known programs go where the file's references point, 4/2 and 5/3. They differ from the two
    // images in the file, so the compares below show which pair was stored.
    program(4, 2)->SetData(programPattern(21));
    program(5, 3)->SetData(programPattern(22));
    QByteArray r = record(2, 3, "EDIT FILE");
    r[64] = 4;
    r[65] = 2;
    r[96] = 5;
    r[97] = 3;
    const auto editLower = ProgramSession::current().programEdit(0)->Data;
    const auto editUpper = ProgramSession::current().programEdit(1)->Data;
    const auto slotBefore = stack(true, 1, 40)->Data;
    const auto lowerBefore = program(12, 40)->Data;
    openPath = file("e.vaz8_splitplus");
    write(openPath, SysexMessage::stackPlusEditDump(r, image(31), image(32)));

    answer = false;
    NewStackFunModule::Load_Stack_As({}, 1, 40, false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, editLower);
    EXPECT_EQ(stack(true, 1, 40)->Data, slotBefore);
    EXPECT_EQ(program(12, 40)->Data, lowerBefore);
    EXPECT_TRUE(syx.isEmpty());

    answer = true;
    NewStackFunModule::Load_Stack_As({}, 1, 40, false);
    const auto stored = stack(true, 1, 40);
    EXPECT_EQ(stored->trimName(), "EDIT FILE");
    EXPECT_EQ(program(12, 40)->Data, image(31));
    EXPECT_EQ(program(13, 40)->Data, image(32));
    // The references change from 4/2 to 12/40 and from 5/3 to 13/40. Left as they were, the stored
    // stack would play programs other than the ones it came with.
    EXPECT_EQ(stored->get_Bank_LOWER(), 12);
    EXPECT_EQ(stored->get_Program_LOWER(), 40);
    EXPECT_EQ(stored->get_Bank_UPPER(), 13);
    EXPECT_EQ(stored->get_Program_UPPER(), 40);
    // The programs the references named where the file was saved stay as they were.
    EXPECT_EQ(program(4, 2)->Data, programPattern(21));
    EXPECT_EQ(program(5, 3)->Data, programPattern(22));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, editLower);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, editUpper);
    ASSERT_FALSE(syx.isEmpty());
    EXPECT_EQ(syx[0], Module_Plus::PACK_ROM_STACK(true, stored->Data, image(31), image(32), 1, 40));
}

TEST_F(StackFileTest, APlusEditFileToTheEditBufferSendsItsOwnPrograms)
{
    mode(2);
    newStackModule::set_STK_B(1);
    // The stack goes to the edit buffer alone, so the selected slot of double bank 1 must stay as
    // it is.
    const auto slotBefore = stack(false, 1, newStackModule::cur_STK_P())->Data;
    openPath = file("e.vaz8_doubleplus");
    write(openPath, SysexMessage::stackPlusEditDump(record(3, 2, "EDIT PLUS"), image(11), image(12)));
    NewStackFunModule::Load_Stack_As({}, 0, 0, true);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, image(11));
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, image(12));
    EXPECT_EQ(ProgramSession::current().stackEdit(1)->trimName(), "EDIT PLUS");
    EXPECT_EQ(stack(false, 1, newStackModule::cur_STK_P())->Data, slotBefore);
    ASSERT_EQ(syx.size(), 1);
    // The sent message has the form of a plus edit file, so the file parser can unpack it and show
    // both programs in it.
    const auto sent = StackFiles::parseStackPlusFile(syx[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent.value->lower, image(11));
    EXPECT_EQ(sent.value->upper, image(12));
}

// A cancelled dialog changes nothing and says nothing; a file that cannot be
// opened or read, is larger than any file of the editor's, is empty, or
// holds no stack of the mode says why and changes nothing.
TEST_F(StackFileTest, FilesThatAreNoStackFileSayWhyAndChangeNothing)
{
    struct Case {
        const char *file; // nullptr: cancelled; from "/" a path of its own
        QByteArray bytes; // not written for "folder" and "huge.vaz8_split"
        bool plus;
        const char *told;
    };
    const QByteArray edit = SysexMessage::stackEditDump(record(2, 0, "WHOLE"));
    const QByteArray plusEdit = SysexMessage::stackPlusEditDump(record(2, 0, "WHOLE"), image(1), image(2));
    // A message cut short where another begins, or where another status byte
    // stands, is never read together with what follows it.
    const QByteArray merged = withByte(edit, 80, 0xF0);
    const QByteArray status = withByte(edit, 80, 0x90);
    const QByteArray plusMerged = withByte(plusEdit, 700, 0xF0);
    // Kept in a variable of its own because the table below stores only a pointer into it; a
    // temporary would be gone before the loop reads it.
    const QByteArray tooLarge = tooLargeFileText(StackFiles::LargestFile).toUtf8();
    const Case cases[] = {
        {nullptr, {}, false, nullptr},
        {"folder", {}, false, "The file could not be read: it is a folder, not a file."},
        // Opens, and every read of it fails.
        {"/proc/self/mem", {}, false, "The file could not be read."},
        {"/proc/self/mem", {}, true, "The file could not be read."},
        {"huge.vaz8_split", {}, false, tooLarge.constData()},
        {"empty.vaz8_split", {}, false, "The file \"empty.vaz8_split\" is empty: nothing was loaded."},
        {"four", QByteArray(4, '\xF0'), false,
         "The file \"four\" could not be read: it holds no split stack."},
        {"cut.vaz8_split", edit.left(100), false,
         "The file \"cut.vaz8_split\" could not be read: it holds no split stack."},
        {"long", edit + "x", false, "The file \"long\" could not be read: it holds no split stack."},
        // A stack file's length with no message in it.
        {"letters", QByteArray(157, 'A'), false,
         "The file \"letters\" could not be read: it holds no split stack."},
        {"plain.vaz8_splitplus", edit, true,
         "The file \"plain.vaz8_splitplus\" could not be read: it holds no split+ stack."},
        {"merged.vaz8_split", merged, false,
         "The file \"merged.vaz8_split\" is cut short: nothing was loaded."},
        {"status.vaz8_split", status, false,
         "The file \"status.vaz8_split\" is cut short: nothing was loaded."},
        {"merged.vaz8_splitplus", plusMerged, true,
         "The file \"merged.vaz8_splitplus\" is cut short: nothing was loaded."},
    };
    QDir(dir.path()).mkdir("folder");
    ASSERT_TRUE(makeTooLargeFile(file("huge.vaz8_split")));
    // Each pass sets mode and bank again and notes the buffer anew, so that one case cannot cover
    // for another. Bank 1 is chosen for the plus cases since it is a split bank with programs of
    // its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "cancelled");
        mode(1);
        newStackModule::set_STK_B(c.plus ? 1 : 0);
        const QByteArray before = ProgramSession::current().stackEdit(0)->Data;
        asked.clear();
        syx.clear();
        // A path from the root is used as it stands and must not be written to. The folder and the
        // huge file are already made above, so they are skipped as well.
        const bool own = c.file && c.file[0] == '/';
        openPath = !c.file ? QString() : own ? QString::fromLatin1(c.file) : file(c.file);
        if (c.file && !own && qstrcmp(c.file, "folder") != 0 && qstrcmp(c.file, "huge.vaz8_split") != 0)
            write(openPath, c.bytes);
        const bool loaded = c.plus ? NewStackFunModule::open_Any_Stack_Plus_As({}, 0, 0, true)
                                   : NewStackFunModule::open_Any_Stack_As({}, 0, 0, true);
        EXPECT_FALSE(loaded);
        // The whole list is compared, so a second message or a question would fail the test too.
        // For the cancelled dialog it has to be empty.
        EXPECT_EQ(asked, c.told ? QStringList{QStringLiteral("MSG ") + c.told} : QStringList());
        EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, before);
        EXPECT_TRUE(syx.isEmpty());
    }
}

TEST_F(StackFileTest, BankFilesHoldTheBankAsStoreMessages)
{
    mode(2);
    newStackModule::set_STK_B(3);
    const QByteArray dbl = NewStackFunModule::collect_Bank_Double(3);
    // 128 messages of 159 bytes make 20352, and for plus bank 4 below 128 * 1349 = 172672. The
    // first message has bank 3 and slot 0 in its head.
    ASSERT_EQ(dbl.size(), 20352);
    EXPECT_TRUE(dbl.startsWith(QByteArray::fromHex("F010580703 00")));
    EXPECT_EQ(NewStackFunModule::collect_Bank_Double(4).size(), 172672);

    // A split bank's stack that said double is written as split, and stays split.
    stack(true, 0, 5)->Data = record(3, 1, "WAS DOUBLE");
    const QByteArray split = NewStackFunModule::collect_Bank_Split(0);
    // Messages stand in slot order without gaps, so the one of slot 5 begins at 5 * 159 = 795.
    EXPECT_EQ(quint8(ZUR_Zip::UnPackData(split.mid(5 * 159, 159)).at(1)), 2);
    EXPECT_EQ(stack(true, 0, 5)->get_Type(), 2);

    // The plus bank's message of slot s carries the plus program banks' programs at s.
    program(18, 2)->SetData(programPattern(5));
    const auto parsed = StackFiles::parseStackBankFile(NewStackFunModule::collect_Bank_Double(4));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value->stacks[2].lower, programPattern(5));

    savePath = file("b.vaz8_dblBank");
    NewStackFunModule::Save_Stack_Bank_As(3);
    EXPECT_EQ(read(savePath), NewStackFunModule::collect_Bank_Double(3));
    EXPECT_EQ(suggested, QStringList{Declaration_Module::BankStackName(false, 3) + " Bank"});
    EXPECT_EQ(titles, QStringList{"Save VA-Z8 DOUBLE Bank"});
}

TEST_F(StackFileTest, SavingABankNeedsTheWholeStack)
{
    // Normal mode, the lower layer of a split stack and the upper layer of a double one: in none
    // of them is a whole stack selected, so not even the dialog may open. A path is ready all the
    // same, so that a save let through would show.
    for (auto [m, l] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
        mode(m);
        layer(l);
        savePath = file("x");
        NewStackFunModule::Save_Stack_Bank_As(0);
        EXPECT_TRUE(titles.isEmpty()) << m;
    }
}

TEST_F(StackFileTest, AFailedSaveKeepsThePreviousFileAndSaysSo)
{
    mode(1);
    newStackModule::set_STK_B(0);
    // A file where the folder should be: nothing can be written there.
    write(file("blocker"), "x");
    // The path goes through the file blocker as if it were a folder, so creating the target fails.
    // The message has to name this path, and blocker must keep its one byte.
    savePath = dir.filePath("blocker/b.vaz8_splitbank");
    NewStackFunModule::Save_Stack_Bank_As(0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("MSG The file could not be saved. \"" + savePath))
        << asked[0].toStdString();
    EXPECT_FALSE(QFile::exists(savePath));
    EXPECT_EQ(read(file("blocker")), "x");
}

TEST_F(StackFileTest, ALoadedBankFileGoesToTheBankLoader)
{
    mode(2);
    newStackModule::set_STK_B(0);
    QString loaderFile;
    // -1 is no kind the loader is given here, so as long as it stands, the loader was not called.
    qint64 loaderKind = -1;
    StackHooks::hooks().loadSysexToBanks = [&](const QString &name, qint64 kind) {
        loaderFile = name;
        loaderKind = kind;
    };
    // Files that hold no bank say why, and leave what the Bank Loader holds.
    auto staged = std::make_shared<SysexClass>();
    SysexSession::current().SysexC = staged;
    const QByteArray whole = NewStackFunModule::collect_Bank_Double(0);
    // The answer depends on how far the file gets. 49 letters are refused as no double bank, while
    // 50 bring the text about missing program data. Cutting 100 bytes off a whole bank leaves 59
    // of the last message, which counts as cut short.
    struct Refused {
        const char *name;
        QByteArray bytes;
        const char *told;
    } refused[] = {
        {"empty.vaz8_dblBank", {}, "The file \"empty.vaz8_dblBank\" is empty: nothing was loaded."},
        {"short.vaz8_dblBank", QByteArray(49, 'A'),
         "The file \"short.vaz8_dblBank\" could not be read: it holds no double bank."},
        {"cut.vaz8_dblBank", whole.left(whole.size() - 100),
         "The file \"cut.vaz8_dblBank\" is cut short: nothing was loaded."},
        {"letters.vaz8_dblBank", QByteArray(50, 'A'), "No VA-Z8 Programs Data found in this file!"},
    };
    for (const Refused &r : refused) {
        asked.clear();
        openPath = file(r.name);
        write(openPath, r.bytes);
        NewStackFunModule::Load_Bank_Stack();
        EXPECT_EQ(asked, QStringList{QStringLiteral("MSG ") + r.told}) << r.name;
        EXPECT_EQ(loaderKind, -1) << r.name;
    }
    EXPECT_EQ(SysexSession::current().SysexC, staged);
    asked.clear();

    openPath = file("bank.vaz8_dblBank");
    write(openPath, NewStackFunModule::collect_Bank_Double(0));
    NewStackFunModule::Load_Bank_Stack();
    // The loader gets the bare file name without its folder, and kind 1 for a double bank.
    EXPECT_EQ(loaderFile, "bank.vaz8_dblBank");
    EXPECT_EQ(loaderKind, 1);
    EXPECT_EQ(SysexSession::current().SysexC->Count, 128);
    EXPECT_EQ(titles.back(), "Load VA-Z8 DOUBLE Bank");

    // Normal mode: no dialog.
    titles.clear();
    mode(0);
    NewStackFunModule::Load_Bank_Stack();
    EXPECT_TRUE(titles.isEmpty());
}

// A bank file with messages cut short inside it goes to the Bank Loader
// without them, and the user hears how many were cut, as every SysEx file
// load tells it; none is read together with the message after it.
TEST_F(StackFileTest, ABankFileWithMessagesCutInsideItSaysHowMany)
{
    mode(2);
    newStackModule::set_STK_B(0);
    qint64 loaderKind = -1;
    StackHooks::hooks().loadSysexToBanks = [&](const QString &, qint64 kind) { loaderKind = kind; };
    const QByteArray whole = NewStackFunModule::collect_Bank_Double(0);
    auto message = [&whole](int n) { return whole.mid(159 * n, 159); };
    // A status byte takes the place of byte 70 in the 8th message, which ends that message early.
    // The inserted F8 of the next line is a MIDI real-time byte, which may stand inside a SysEx
    // message and has to be taken out without harm to it.
    const QByteArray status = withByte(whole, 159 * 7 + 70, 0x90);
    const QByteArray clocked = withByteInserted(whole, 159 * 9 + 50, 0xF8);
    // Messages count from 1 and places run in groups of 8: index 40 is the 41st message and 40 = 5
    // * 8 + 0, so group 6, program 1. The case with two cuts keeps 10 bytes of index 3 and 100
    // bytes of index 64, which is 8 * 8 and so group 9, program 1, and 128 - 2 = 126 remain.
    struct Case {
        const char *what;
        QByteArray bytes;
        qint64 count;
        const char *told; // nullptr: nothing
    } cases[] = {
        {"one cut where the next begins", whole.left(159 * 40 + 80) + whole.mid(159 * 41), 127,
         "The 41st message of this file, Split or Double: G 6 P 1, is cut short: 127 whole messages were "
         "read."},
        {"one cut by a status byte", status, 127,
         "The 8th message of this file, Split or Double: G 1 P 8, is cut short: 127 whole messages were "
         "read."},
        {"two cut", whole.left(159 * 3 + 10) + whole.mid(159 * 4, 159 * 60 + 100) + whole.mid(159 * 65), 126,
         "2 messages of this file are cut short, the 4th (Split or Double: G 1 P 4) and the 65th (Split or "
         "Double: "
         "G 9 P 1): 126 whole messages were read."},
        {"a real-time byte inside", clocked, 128, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        loaderKind = -1;
        // A new object for each pass, so the count read below comes from this file and not from
        // the one before.
        SysexSession::current().SysexC = std::make_shared<SysexClass>();
        openPath = file("cut.vaz8_dblBank");
        write(openPath, c.bytes);
        NewStackFunModule::Load_Bank_Stack();
        EXPECT_EQ(loaderKind, 1);
        const auto &loaded = *SysexSession::current().SysexC;
        ASSERT_EQ(loaded.Count, c.count);
        for (qint64 n = 0; n < loaded.Count; ++n)
            EXPECT_EQ(loaded.SYX[n].size(), 159) << n;
        EXPECT_EQ(asked, c.told ? QStringList{QStringLiteral("MSG ") + c.told} : QStringList());
    }
    // Looks at what the last case of the table left, the one with the real-time byte in message 9.
    // That case has to stay last, or this compares another file.
    EXPECT_EQ(SysexSession::current().SysexC->SYX[9], message(9));
}

// The main window's File menu reaches the stack files; a stack edit buffer
// requested for a file is saved when it arrives.
TEST_F(StackFileTest, TheFileMenuAndTheRequestedEditBufferReachTheStackFiles)
{
    // As the library's wiring installs it; the Bank Loader as a recorder.
    SysexHooks::hooks().saveStack = [] { NewStackFunModule::Save_Stack_As(-1, -1); };
    StackHooks::hooks().loadSysexToBanks = [](const QString &, qint64) {};
    EditX &window = EditX::instance();
    savePath = file("menu.vaz8_splitbank");
    mode(1);
    newStackModule::set_STK_B(2);
    window.runCommand("FileSaveStackBank");
    EXPECT_EQ(read(savePath), NewStackFunModule::collect_Bank_Split(2));
    // An empty path cancels the two load dialogs that follow. Their titles are still noted, which
    // is enough to show that the menu commands reach them.
    openPath.clear();
    window.runCommand("FileLoadStackBank");
    mode(2);
    newStackModule::set_STK_B(0);
    window.runCommand("ProgramLoadSingleProgram");
    EXPECT_EQ(titles,
              (QStringList{"Save VA-Z8 SPLIT Bank", "Load VA-Z8 SPLIT Bank", "Load VA-Z8 Double Program"}));

    // Save Single Program in a stack mode asks for the stack edit buffer and
    // saves it as it arrives.
    titles.clear();
    rec.clear();
    savePath = file("single.vaz8_double");
    window.runCommand("ProgramSaveSingleProgram");
    // The command only asks for the buffer and notes that a save is waiting; the save itself has
    // to wait for the dump.
    EXPECT_TRUE(ZUR_MIDI_Module::waiting().save);
    const QByteArray arrived = SysexMessage::stackEditDump(record(3, 4, "FROM THE VA-Z8"));
    // Plays the part of the MIDI input delivering the dump. The dialog is posted, not opened at
    // once, so it appears only when the posted events are run below.
    Rec_Midi_Module::Panel_S_Dump(arrived);
    EXPECT_TRUE(titles.isEmpty()) << "no dialog inside the MIDI input";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(titles, QStringList{"Save VA-Z8 DOUBLE Program"});
    EXPECT_EQ(suggested.back(), "FROM THE VA-Z8");
    // The saved file is the dump byte for byte, so nothing was lost on the way through the edit
    // buffer.
    EXPECT_EQ(read(savePath), arrived);
    EditX::destroyInstance();
}

} // namespace
