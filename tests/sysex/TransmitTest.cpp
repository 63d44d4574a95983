#include "SysexFixture.h"

#include "model/ProgramSession.h"
#include "model/ZUR_Zip.h"
#include "sysex/Rec_Midi_Module.h"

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
    auto before = ProgramSession::current().OB_PROG[3][127];
    ZZZZZ::Send_Write_Program(p, 3, 127, false);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].size(), 599);
    EXPECT_TRUE(sent[0].startsWith(hex("F0105802037F")));
    EXPECT_NE(ProgramSession::current().OB_PROG[3][127], before);
    EXPECT_EQ(programData(3, 127), p.Data);
    EXPECT_TRUE(refreshed.isEmpty());

    ZZZZZ::Send_Write_Program(p, 3, 5, true);
    EXPECT_EQ(refreshed, QList<qint64>{3});
}

TEST_F(SysexTest, WritingOutsideTheUserBanksOrWithAShortImageDoesNothing)
{
    const VAV_Program good = programOf(testImage(0, 0));
    const VAV_Program shortImage = programOf(testImage(0, 0).left(500));
    ZZZZZ::Send_Write_Program(good, 6, 0, true);
    ZZZZZ::Send_Write_Program(good, 0, 128, true);
    ZZZZZ::Send_Write_Program(shortImage, 0, 0, true);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(SysexTest, SendingToTheEditBufferLoadsOnlyWhenAsked)
{
    const VAV_Program p = programOf(testImage(1, 1));
    const QByteArray edit = ProgramSession::current().EVL_EDIT[0]->Data;
    ZZZZZ::Send_Edit_Program(p, false);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], programEditDump(p.Data));
    EXPECT_EQ(ProgramSession::current().EVL_EDIT[0]->Data, edit);

    ModeControls::setMode(2);
    ModeControls::setLayer(2);
    ZZZZZ::Send_Edit_Program(p, true);
    EXPECT_EQ(ProgramSession::current().EVL_EDIT[1]->Data, p.Data);
}

// The type byte is set in the message, never in the caller's record.
TEST_F(SysexTest, StackDumpTakesTheModesTypeWithoutTouchingTheRecord)
{
    ModeControls::setMode(2);
    STK_Program stack(0);
    stack.Data = testStack(2, 0, 0);
    const QByteArray m = ZZZZZ::Format_Stack_Bank(stack, 0, 9);
    ASSERT_EQ(m.size(), 159);
    EXPECT_EQ(quint8(ZUR_Zip::UnPackData(m)[1]), 3);
    EXPECT_EQ(quint8(stack.Data[1]), 2);
}

TEST_F(SysexTest, StackDumpForAPlusBankCarriesItsPrograms)
{
    ModeControls::setMode(1);
    putProgram(12, 5, testImage(12, 5));
    putProgram(13, 5, testImage(13, 5));
    STK_Program stack(0);
    stack.Data = testStack(2, 1, 5);
    const QByteArray m = ZZZZZ::Format_Stack_Bank(stack, 1, 5);
    ASSERT_EQ(m.size(), 1349);
    EXPECT_EQ(m.mid(158, 3), hex("020C05"));
    EXPECT_EQ(ZUR_Zip::UnPackData(programWindow(m, 750)), testImage(13, 5));
}

TEST_F(SysexTest, SmallServices)
{
    QByteArray name = hex("414200 43") + QByteArray(16, ' ');
    EXPECT_EQ(ZZZZZ::CleanName(name), QStringLiteral("AB C") + QString(16, QLatin1Char(' ')));
    EXPECT_EQ(quint8(name[2]), 32);

    EXPECT_EQ(ZZZZZ::FormatSysex(hex("F0105806F7")), QStringLiteral("(Size: 5)  F010586F7"));
    const QString long599 = ZZZZZ::FormatSysex(programDump(0, 0, testImage(0, 0)));
    EXPECT_TRUE(long599.startsWith(QStringLiteral("(Size: 599)  F0105820")));
    EXPECT_TRUE(long599.endsWith(QStringLiteral(" ...")));

    EXPECT_EQ(ZZZZZ::MOKBox(QStringLiteral("Sort bank programs into corresponding library categories?"), true,
                            true, true),
              mokAnswer);
}

TEST_F(SysexTest, WholeFileReadAndSafeWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.bin"));
    EXPECT_EQ(ZZZZZ::Open_File(QString()).bytes, QByteArray());
    EXPECT_FALSE(ZZZZZ::Open_File(path).bytes);
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_EQ(ZZZZZ::Open_File(path).bytes, QByteArray());

    EXPECT_TRUE(ZZZZZ::Save_Settings(path, QByteArray("old")));
    EXPECT_EQ(ZZZZZ::Open_File(path).bytes, QByteArray("old"));
    EXPECT_TRUE(ZZZZZ::Save_Settings(path, QByteArray("new")));
    EXPECT_EQ(ZZZZZ::Open_File(path).bytes, QByteArray("new"));
    // Writes that cannot happen say so instead of reporting success.
    EXPECT_FALSE(ZZZZZ::Save_Settings(dir.path(), QByteArray("x")));
    EXPECT_FALSE(ZZZZZ::Save_Settings(QString(), QByteArray("x")));
}

TEST_F(SysexTest, SendingOneMessageFromAFile)
{
    const QByteArray image = testImage(5, 5);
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
    EXPECT_EQ(actions, QStringList{"showSyx"});
}

TEST_F(SysexTest, FileOfSeveralMessagesSendsEachOrSaysThereIsNone)
{
    const QByteArray first = hex("F010580EF7");
    const QByteArray second = hex("F07E7F0601F7");
    const QString cutShort =
        QStringLiteral("This file holds a SysEx message that is cut short. Nothing was sent.");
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
        // A message cut short is never sent in part, wherever it is cut.
        {hex("F010580E") + "\n", {}, cutShort},
        {first + hex("F01058"), {}, cutShort},
        {hex("F01058") + second, {}, cutShort},
        {hex("F0105890") + first, {}, cutShort},
        {hex("F010580EF1F7"), {}, cutShort},
        {"\r\n\r\n", {}, "The file holds no complete SysEx message. Nothing was sent."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content.toHex().constData());
        sent.clear();
        boxes.clear();
        questions.clear();
        Rec_Midi_Module::Send_File_Sysex(c.content);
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

TEST_F(SysexTest, FileProgramEditDumpLoadsTheEditorOnlyAfterYes)
{
    const QByteArray image = testImage(5, 6);
    answerYes = false;
    Rec_Midi_Module::Send_File_Sysex(programEditDump(image));
    EXPECT_NE(ProgramSession::current().EVL_EDIT[0]->Data, image);
    answerYes = true;
    Rec_Midi_Module::Send_File_Sysex(programEditDump(image));
    EXPECT_EQ(ProgramSession::current().EVL_EDIT[0]->Data, image);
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
    EXPECT_EQ(globalDumps.size(), 1);
    EXPECT_EQ(sent, QList<QByteArray>{global});
}
