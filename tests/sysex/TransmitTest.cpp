/*
 * Covers the way out to the instrument: writing single programs, formatting stack dumps, small
 * text and file helpers, and sending the contents of a SysEx file. The file tests go through
 * Send_File_Sysex, which splits the contents into messages, refuses cut ones with a box, asks
 * before sending and lets the editor take over what it sent. Results are read from the fixture's
 * recorders and from the edit buffers and banks in ProgramSession. Expected messages come from the
 * SysexMessage builders or from hex text.
 */
#include "SysexFixture.h"

#include "model/ProgramSession.h"
#include "model/ZUR_Zip.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexSession.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace SysexMessage;

namespace
{
VAV_Program programOf(const QByteArray &image)
{
    VAV_Program p;
    p.Data = image;
    return p;
}
} // namespace

TEST_F(SysexTest, WritingAProgramSendsItsDumpAndKeepsANewCopy)
{
    const VAV_Program p = programOf(testImage(3, 127));
    // Kept to show that the slot gets another object, which comparing the contents alone could not
    // tell.
    auto before = ProgramSession::current().programBanks()[3][127];
    ZZZZZ::Send_Write_Program(p, 3, 127);
    ASSERT_EQ(sent.size(), 1);
    // 599 is 592 bytes of packed image, six bytes in front (F0 10 58 02, bank, slot) and the
    // closing F7. Bank 3 and slot 127 make 03 7F.
    EXPECT_EQ(sent[0].size(), 599);
    EXPECT_TRUE(sent[0].startsWith(hex("F0105802037F")));
    EXPECT_NE(ProgramSession::current().programBanks()[3][127], before);
    EXPECT_EQ(programData(3, 127), p.Data);
    // The store says which bank changed, once; the caller says nothing.
    EXPECT_EQ(refreshed, QList<qint64>{3});
}

TEST_F(SysexTest, WritingOutsideTheUserBanksOrWithAShortImageDoesNothing)
{
    const VAV_Program good = programOf(testImage(0, 0));
    const VAV_Program shortImage = programOf(testImage(0, 0).left(500));
    // Each call breaks one rule only: a bank past the user banks, a slot past 127, and 500 bytes
    // in place of 512.
    ZZZZZ::Send_Write_Program(good, 6, 0);
    ZZZZZ::Send_Write_Program(good, 0, 128);
    ZZZZZ::Send_Write_Program(shortImage, 0, 0);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(SysexTest, SendingToTheEditBufferLoadsOnlyWhenAsked)
{
    const VAV_Program p = programOf(testImage(1, 1));
    const QByteArray edit = ProgramSession::current().programEdit(0)->Data;
    ZZZZZ::Send_Edit_Program(p, false);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], programEditDump(p.Data));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, edit);

    ModeControls::setMode(2);
    // Layers count from 1 and edit buffers from 0, so layer 2 loads programEdit(1).
    ModeControls::setLayer(2);
    ZZZZZ::Send_Edit_Program(p, true);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, p.Data);
}

// The type byte is set in the message, never in the caller's record.
TEST_F(SysexTest, StackDumpTakesTheModesTypeWithoutTouchingTheRecord)
{
    // Mode 2 stands for type 3, while the record says 2, so the two can be told apart in the
    // message.
    ModeControls::setMode(2);
    STK_Program stack(0);
    stack.Data = testStack(2, 0, 0);
    const QByteArray m = ZZZZZ::Format_Stack_Bank(stack, 0, 9);
    // The 133 bytes that packing keeps make 19 groups of 7, each sent as 8: 152, plus six bytes in
    // front and F7.
    ASSERT_EQ(m.size(), 159);
    EXPECT_EQ(quint8(ZUR_Zip::UnPackData(m)[1]), 3);
    EXPECT_EQ(quint8(stack.Data[1]), 2);
}

TEST_F(SysexTest, StackDumpForAPlusBankCarriesItsPrograms)
{
    ModeControls::setMode(1);
    // Stack bank 1, slot 5 draws on slot 5 of program banks 12 and 13 here.
    putProgram(12, 5, testImage(12, 5));
    putProgram(13, 5, testImage(13, 5));
    STK_Program stack(0);
    stack.Data = testStack(2, 1, 5);
    const QByteArray m = ZZZZZ::Format_Stack_Bank(stack, 1, 5);
    // The stack part ends at 158. Each program adds 3 bytes of its own and 592 packed, so 158 + 2
    // * 595 + 1 for F7 is 1349.
    ASSERT_EQ(m.size(), 1349);
    EXPECT_EQ(m.mid(158, 3), hex("020C05"));
    // The second program's data starts at 158 + 595 + 3 = 756; the window is given 750, six bytes
    // earlier, where a single dump's header would begin.
    EXPECT_EQ(ZUR_Zip::UnPackData(programWindow(m, 750)), testImage(13, 5));
}

TEST_F(SysexTest, SmallServices)
{
    // The zero at index 2 becomes a blank in the returned text and also in the caller's array,
    // which the check on name[2] shows.
    QByteArray name = hex("414200 43") + QByteArray(16, ' ');
    EXPECT_EQ(ZZZZZ::CleanName(name), QStringLiteral("AB C") + QString(16, QLatin1Char(' ')));
    EXPECT_EQ(quint8(name[2]), 32);

    // Bytes lose their leading zero and run together: 06 gives 6, so F0 10 58 06 F7 reads
    // F010586F7. The long message below is cut and ends in dots.
    EXPECT_EQ(ZZZZZ::FormatSysex(hex("F0105806F7")), QStringLiteral("(Size: 5)  F010586F7"));
    const QString long599 = ZZZZZ::FormatSysex(programDump(0, 0, testImage(0, 0)));
    EXPECT_TRUE(long599.startsWith(QStringLiteral("(Size: 599)  F0105820")));
    EXPECT_TRUE(long599.endsWith(QStringLiteral(" ...")));

    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("Sort bank programs into corresponding library categories?"), true,
                            true, true),
              mokAnswer);
}

TEST_F(SysexTest, SafeWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.bin"));
    auto bytesOf = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(ZZZZZ::Save_Settings(path, QByteArray("old")));
    EXPECT_EQ(bytesOf(), QByteArray("old"));
    // The second save has to replace the first, not add to it.
    EXPECT_TRUE(ZZZZZ::Save_Settings(path, QByteArray("new")));
    EXPECT_EQ(bytesOf(), QByteArray("new"));
    // Writes that cannot happen say so instead of reporting success.
    EXPECT_FALSE(ZZZZZ::Save_Settings(dir.path(), QByteArray("x")));
    EXPECT_FALSE(ZZZZZ::Save_Settings(QString(), QByteArray("x")));
}

TEST_F(SysexTest, SendingOneMessageFromAFile)
{
    const QByteArray image = testImage(5, 5);
    // A stored program is neither asked about nor sent from here, since it goes to the Send
    // window; the bare F0 10 F7 is not sent either, and nothing is asked.
    struct Case {
        QByteArray message;
        QString question; // empty: nothing asked
        bool yes;
        int sent;
    } cases[] = {
        {programEditDump(image), "Send Program Edit Buffer to VA-Z8?", true, 1},
        {programEditDump(image), "Send Program Edit Buffer to VA-Z8?", false, 0},
        {stackEditDump(testStack(2, 0, 0)), "Send Stack Edit Buffer to VA-Z8?", true, 1},
        {stackPlusEditDump(testStack(2, 0, 0), image, image), "Send Stack+ Edit Buffer to VA-Z8?", true, 1},
        {hex("F010580EF7"), "Unrecognized object! Send to VA-Z8 anyway?", true, 1},
        {programDump(0, 0, image), "", true, 0},
        {hex("F010F7"), "", true, 0},
    };
    for (const Case &c : cases) {
        questions.clear();
        sent.clear();
        answerYes = c.yes;
        Rec_Midi_Module::Send_File_Sysex(c.message);
        EXPECT_EQ(questions, c.question.isEmpty() ? QStringList() : QStringList{c.question});
        // Entering the stack mode may ask for the stack edit buffer as well.
        EXPECT_EQ(sent.count(c.message), c.sent) << c.question.toStdString();
    }
    // Not cleared in the loop, so the one entry stands for all cases together and comes from the
    // stored program dump.
    EXPECT_EQ(actions, QStringList{"showSyx"});
}

TEST_F(SysexTest, FileOfSeveralMessagesSendsEachOrSaysThereIsNone)
{
    const QByteArray first = hex("F010580EF7");
    const QByteArray second = hex("F07E7F0601F7");
    // Slot 18 is 2 * 8 + 2, and both parts are shown from 1: G 3 P 3. Bank 2 is likewise shown as
    // 3.
    const QByteArray image = testImage(2, 18);
    const QByteArray stored = programDump(2, 18, image);
    // A status byte such as 90 or F1, other than a real-time one, cuts a message short even when
    // an F7 follows. Six bytes are enough to name the slot, as with stored.left(6), because bank
    // and slot are bytes 4 and 5. One cut message holds back the whole file, complete ones
    // included.
    struct Case {
        QByteArray content;
        QList<QByteArray> sent;
        QString box; // empty: none, and the question was asked
    } cases[] = {
        {first + "\n", {first}, {}},
        {first + second, {first, second}, {}},
        {first + "\r\n" + second + "\r\n", {first, second}, {}},
        // Real-time bytes inside a message are no part of it.
        {hex("F010F8580EFEF7"), {first}, {}},
        // A message cut short is never sent in part, wherever it is cut, and
        // the box names it by its place and, where it got that far, its slot.
        {hex("F010580E") + "\n", {}, "The 1st message of this file is cut short. Nothing was sent."},
        {first + hex("F01058"), {}, "The 2nd message of this file is cut short. Nothing was sent."},
        {hex("F01058") + second, {}, "The 1st message of this file is cut short. Nothing was sent."},
        {hex("F0105890") + first, {}, "The 1st message of this file is cut short. Nothing was sent."},
        {hex("F010580EF1F7"), {}, "The 1st message of this file is cut short. Nothing was sent."},
        {first + second + stored.left(300),
         {},
         "The 3rd message of this file, 3 RO-Za: G 3 P 3, is cut short. Nothing was sent."},
        {stored.left(200) + first + stored.left(6) + second + stackDump(1, 9, testStack(3, 1, 9)).left(50),
         {},
         "3 messages of this file are cut short, the 1st (3 RO-Za: G 3 P 3), the 3rd (3 RO-Za: G 3 P 3) and "
         "the 5th (Split+ or Double+: G 2 P 2). Nothing was sent."},
        {"\r\n\r\n", {}, "The file holds no complete SysEx message. Nothing was sent."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content.left(40).toHex().constData());
        sent.clear();
        boxes.clear();
        questions.clear();
        Rec_Midi_Module::Send_File_Sysex(c.content);
        // One question covers the whole file, even with two messages in it; a refused file asks
        // none.
        EXPECT_EQ(questions, c.box.isEmpty() ? QStringList{"Unrecognized object! Send to VA-Z8 anyway?"}
                                             : QStringList{});
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList{} : QStringList{c.box});
    }
    // No also means no message.
    sent.clear();
    boxes.clear();
    answerYes = false;
    Rec_Midi_Module::Send_File_Sysex(first + "\n");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

// What the editor sent from a file it takes as what the instrument now holds,
// each dump as its kind asks and wherever in the file it stands; it is no
// answer to a request that waits for the instrument, nor a received dump to
// be offered for saving.
TEST_F(SysexTest, DumpsSentFromAFileAreTakenWithoutServingWhatWaitsForTheInstrument)
{
    const QByteArray image = testImage(4, 9);
    const QByteArray record = testStack(2, 0, 3);
    // A global dump made by hand: 40 bytes with the header in 0 to 3 and F7 at 39. The 01 filling
    // keeps bit 7 clear, as a data byte must.
    QByteArray global(40, '\x01');
    global.replace(0, 4, hex("F010580F"));
    global[39] = char(0xF7);
    struct Case {
        const char *what;
        QByteArray content;
        ZUR_MIDI_Module::Waiting waiting;
        QByteArray program; // the program edit buffer after, empty: not looked at
        QByteArray stack;   // the split stack edit buffer after, empty: not looked at
        int globals;
    } cases[] = {
        {"a line end before the dump", "\r\n" + programEditDump(image), {}, image, {}, 0},
        {"a library add waits", programEditDump(image), {.library = true}, image, {}, 0},
        {"every request waits", programEditDump(image), {true, true, true, true, true}, image, {}, 0},
        {"a stack copy waits", stackEditDump(record), {.copy = true}, {}, carried(record), 0},
        {"a stack library add waits",
         "\n" + stackEditDump(record),
         {.library = true},
         {},
         carried(record),
         0},
        {"a program and the globals", programEditDump(image) + global, {.write = true}, image, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from other contents than it expects, so a load left over from the case
        // before cannot pass for its own. A stack case may also have changed the mode.
        ModeControls::setMode(0);
        ProgramSession::current().changeEdit(0, testImage(0, 0));
        ProgramSession::current().takeStackIntoEdit(0, testStack(2, 0, 0));
        (void)ZUR_MIDI_Module::takeWaiting();
        ZUR_MIDI_Module::wait(c.waiting);
        actions.clear();
        globalDumps.clear();
        sent.clear();
        Rec_Midi_Module::Send_File_Sysex(c.content);
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(sent.isEmpty());
        if (!c.program.isEmpty())
            EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, c.program);
        if (!c.stack.isEmpty())
            EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, c.stack);
        EXPECT_EQ(globalDumps.size(), c.globals);
        EXPECT_TRUE(actions.isEmpty()) << actions.join(", ").toStdString();
        // What waited still waits for the instrument's own answer.
        const ZUR_MIDI_Module::Waiting left = ZUR_MIDI_Module::waiting();
        EXPECT_EQ(left.library, c.waiting.library);
        EXPECT_EQ(left.phantom, c.waiting.phantom);
        EXPECT_EQ(left.write, c.waiting.write);
        EXPECT_EQ(left.copy, c.waiting.copy);
        EXPECT_EQ(left.save, c.waiting.save);
    }
    (void)ZUR_MIDI_Module::takeWaiting();
}

// A file of a few stored programs is a bank: it is not refused for its
// length, and the Send window, which takes one, is not opened for it.
TEST_F(SysexTest, FileOfSeveralStoredDumpsIsNotSentAsOne)
{
    const QByteArray two = programDump(0, 1, testImage(0, 1)) + programDump(0, 2, testImage(0, 2));
    Rec_Midi_Module::Send_File_Sysex(two);
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(boxes,
              QStringList{"This file holds 2 messages: the Send window takes one stored program or stack. "
                          "Nothing was sent."});
    boxes.clear();
    // Line ends around a single dump do not count as messages, so this one still opens the Send
    // window.
    Rec_Midi_Module::Send_File_Sysex("\n" + programDump(0, 1, testImage(0, 1)) + "\n");
    EXPECT_EQ(actions, QStringList{"showSyx"});
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SysexTest, FileProgramEditDumpLoadsTheEditorOnlyAfterYes)
{
    const QByteArray image = testImage(5, 6);
    // The same message goes in twice and only the answer differs, so the load depends on the
    // answer alone.
    answerYes = false;
    Rec_Midi_Module::Send_File_Sysex(programEditDump(image));
    EXPECT_NE(ProgramSession::current().programEdit(0)->Data, image);
    answerYes = true;
    Rec_Midi_Module::Send_File_Sysex(programEditDump(image));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, image);
}

// The globals change only when the user agrees to send the file's dump.
TEST_F(SysexTest, FileGlobalDumpAppliesOnlyAfterYes)
{
    QByteArray global(40, '\x01');
    global.replace(0, 4, hex("F010580F"));
    global[39] = char(0xF7);
    answerYes = false;
    Rec_Midi_Module::Send_File_Sysex(global);
    EXPECT_EQ(questions, QStringList{"Send Global Settings to VA-Z8?"});
    EXPECT_TRUE(globalDumps.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    answerYes = true;
    Rec_Midi_Module::Send_File_Sysex(global);
    // The dump is handed to the editor once and sent unchanged.
    EXPECT_EQ(globalDumps.size(), 1);
    EXPECT_EQ(sent, QList<QByteArray>{global});
}
