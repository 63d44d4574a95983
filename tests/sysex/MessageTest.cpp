#include "SysexFixture.h"

#include "common/DamagedInput.h"

#include "model/Declarations.h"
#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"

#include <functional>

using namespace SysexMessage;

namespace
{

QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 37 + seed) & 0xFF);
    return b;
}

} // namespace

// Each case: a built message, the bytes it must start with, its length and
// where it must end with F7.
TEST(Messages, HeadsAndLengthsAreByteExact)
{
    const QByteArray image = pattern(512, 1);
    const QByteArray stack = pattern(150, 2);
    struct Case {
        const char *what;
        QByteArray message;
        QByteArray head;
        int length;
    } cases[] = {
        {"program dump bank 3 slot 127", programDump(3, 127, image), hex("F010580203 7F"), 599},
        {"program edit dump", programEditDump(image), hex("F0105803"), 597},
        {"stack dump", stackDump(2, 9, stack), hex("F0105807 02 09"), 159},
        {"stack edit dump", stackEditDump(stack), hex("F0105808"), 157},
        {"stack-plus edit dump", stackPlusEditDump(stack, image, image), hex("F0105818"), 1341},
        {"stack-plus dump", stackPlusDump(1, 5, 12, stack, image, image), hex("F010580C 01 05"), 1349},
        {"program request bank 0 slot 0", programRequest(0, 0), hex("F0105805 0000 F7"), 7},
        {"program request bank 3 slot 127", programRequest(3, 127), hex("F0105805 037F F7"), 7},
        {"edit-buffer request", programEditRequest(), hex("F0105806F7"), 5},
        {"stack request", stackRequest(4, 12), hex("F0105809 040C F7"), 7},
        {"stack edit-buffer request", stackEditRequest(), hex("F010580AF7"), 5},
        {"global request", globalRequest(), hex("F010580EF7"), 5},
        {"request without fields", bareRequest(), hex("F0105851F7"), 5},
        {"program store", programStore(2, 17, 0x33), hex("F0105850 0211 33 F7"), 8},
        {"stack store", stackStore(1, 127), hex("F010580B 017F F7"), 7},
        {"identity request", identityRequest(), hex("F07E7F0601F7"), 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.message.size(), c.length);
        EXPECT_TRUE(c.message.startsWith(c.head)) << c.message.left(8).toHex().constData();
        EXPECT_EQ(quint8(c.message.back()), 0xF7);
    }
}

TEST(Messages, WrongSizedRecordGivesAMessageTooShortForItsKind)
{
    EXPECT_EQ(programDump(0, 0, pattern(500, 1)).size(), 7);
    EXPECT_EQ(stackDump(0, 0, pattern(149, 1)).size(), 7);
    EXPECT_EQ(kind(programDump(0, 0, pattern(500, 1))), 0);
}

TEST(Messages, StackPlusDumpCarriesTheStackAndBothProgramsAtTheirWindows)
{
    const QByteArray stack = pattern(150, 3);
    const QByteArray lower = pattern(512, 4);
    const QByteArray upper = pattern(512, 5);
    const QByteArray m = stackPlusDump(1, 5, 12, stack, lower, upper);
    EXPECT_EQ(m.mid(158, 3), hex("020C05"));
    EXPECT_EQ(m.mid(753, 3), hex("020D05"));

    const QByteArray record = ZUR_Zip::UnPackData(stackWindow(m, 0));
    EXPECT_EQ(quint8(record[64]), 12);
    EXPECT_EQ(quint8(record[65]), 5);
    EXPECT_EQ(quint8(record[96]), 13);
    EXPECT_EQ(quint8(record[97]), 5);
    // The caller's record keeps its own references.
    EXPECT_EQ(stack, pattern(150, 3));

    EXPECT_EQ(ZUR_Zip::UnPackData(programWindow(m, 155)), lower);
    EXPECT_EQ(ZUR_Zip::UnPackData(programWindow(m, 750)), upper);
    // A record whose type is neither split nor double is no stack kind.
    EXPECT_EQ(kind(m), 0);
    QByteArray split = stack;
    split[1] = 2;
    EXPECT_EQ(kind(stackPlusDump(1, 5, 12, split, lower, upper)), 1002);
}

TEST(Messages, StackPlusEditDumpPadsAShortProgramWithZeros)
{
    const QByteArray stack = pattern(150, 1);
    const QByteArray lower = pattern(500, 2);
    const QByteArray upper = pattern(512, 3);
    const QByteArray m = stackPlusEditDump(stack, lower, upper);
    ASSERT_EQ(m.size(), 1341);
    const QByteArray out = ZUR_Zip::UnPackData(m);
    EXPECT_EQ(out.left(133), stack.left(133));
    EXPECT_EQ(out.mid(133, 512), lower + QByteArray(12, '\0'));
    EXPECT_EQ(out.mid(645, 6), QByteArray(6, '\0'));
    EXPECT_EQ(out.mid(651, 512), upper);
}

TEST(Messages, PlusProgramBanks)
{
    struct Case {
        bool split;
        int bank;
        int program;
    } cases[] = {{true, 1, 12}, {true, 3, 16}, {false, 1, 14}, {false, 4, 18}, {true, 0, -1},
                 {true, 2, -1}, {true, 4, -1}, {false, 3, -1}, {false, 0, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(plusProgramBank(c.split, c.bank), c.program) << c.split << " " << c.bank;
}

// Classification needs the exact length and the command byte together.
TEST(Messages, KindByLengthAndCommand)
{
    auto make = [](int length, quint8 command, quint8 byte8 = 0) {
        QByteArray m(length, '\0');
        m[0] = char(0xF0);
        m[1] = 0x10;
        m[2] = 0x58;
        m[3] = char(command);
        if (length > 8)
            m[8] = char(byte8);
        m[length - 1] = char(0xF7);
        return m;
    };
    struct Case {
        int length;
        quint8 command;
        quint8 byte8;
        int kind;
    } cases[] = {
        {599, 0x02, 0, 5},   {599, 0x03, 0, 0},     {159, 0x07, 2, 2},   {159, 0x07, 3, 3},
        {159, 0x02, 2, 0},   {1349, 0x0C, 3, 1003}, {4765, 0x15, 0, 21}, {4764, 0x15, 0, 0},
        {1237, 0x16, 0, 22}, {10757, 0x17, 0, 23},  {4933, 0x19, 0, 25}, {4933, 0x16, 0, 0},
        {5, 0x06, 0, 0},     {597, 0x03, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kind(make(c.length, c.command, c.byte8)), c.kind) << c.length << " " << int(c.command);
    EXPECT_EQ(kind(QByteArray()), 0);
}

TEST(Messages, CompleteMessagesAreTakenFromAroundAndBetweenOtherBytes)
{
    struct Case {
        const char *bytes;
        QList<QByteArray> messages;
    } cases[] = {
        {"F010580EF7", {hex("F010580EF7")}},
        {"F010580EF7 0A", {hex("F010580EF7")}},
        {"0D0A F010580EF7 F010580601F7 0A", {hex("F010580EF7"), hex("F010580601F7")}},
        // A new start drops the unfinished one; another status byte breaks it.
        {"F01058 F010580EF7", {hex("F010580EF7")}},
        {"F0105890 0EF7 F07E7F0601F7", {hex("F07E7F0601F7")}},
        // Real-time bytes inside a message are no part of it.
        {"F8 F010F858FF0EF7 FE", {hex("F010580EF7")}},
        {"F7 F010 58", {}},
        {"0D0A", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SysexMessage::completeMessages(hex(c.bytes)), c.messages) << c.bytes;
}

// Long runs of data bytes: a message of every length is taken whole, and a
// status byte breaks it (or F0 starts it again) wherever it stands, on
// either side of each eight- and 32-byte step, while a real-time byte there
// leaves it whole.
TEST(Messages, LongMessagesAreTakenWholeAndBrokenWhereverAStatusByteStands)
{
    const QByteArray lead = hex("0A0B0C");
    for (int length = 0; length <= 80; ++length) {
        const QByteArray message = char(0xF0) + QByteArray(length, '\x11') + char(0xF7);
        EXPECT_EQ(SysexMessage::completeMessages(lead + message + lead), QList<QByteArray>{message})
            << length;
        for (int at = 1; at <= length; ++at) {
            QByteArray broken = message;
            broken[at] = char(0x90);
            EXPECT_TRUE(SysexMessage::completeMessages(lead + broken).isEmpty()) << length << " " << at;
            QByteArray restarted = message;
            restarted[at] = char(0xF0);
            EXPECT_EQ(SysexMessage::completeMessages(lead + restarted), QList<QByteArray>{restarted.mid(at)})
                << length << " " << at;
            QByteArray clocked = message;
            clocked.insert(at, char(0xF8));
            EXPECT_EQ(SysexMessage::completeMessages(lead + clocked), QList<QByteArray>{message})
                << length << " " << at;
        }
    }
}

// Messages cut short are named by their place among all the file's messages
// and, where their head got that far, the bank and slot they were for as the
// lists name them; a stack's head does not tell its kind, so a bank byte both
// kinds have names both banks, and one no bank has names none. Real-time
// bytes inside a head are no part of it.
TEST(Messages, CutMessagesAreNamedByTheirPlaceAndSlot)
{
    const QByteArray whole = hex("F010580EF7");
    const QByteArray program = hex("F0105802021205");     // bank 3, slot 18, cut after its head
    const QByteArray stack = hex("F010580C0109");         // stack bank byte 1, slot 9
    const QByteArray doubleOnly = hex("F01058070409");    // only the double banks have bank byte 4
    const QByteArray noStackBank = hex("F01058070609");   // no stack bank has bank byte 6
    const QByteArray module = hex("F01059027F7F");        // the desktop module's, bank byte 127 slot 127
    const QByteArray clocked = hex("F010F8580202FE1205"); // real-time bytes inside the head
    const QByteArray edit = hex("F01058030102");          // an edit buffer has no slot
    const QByteArray foreign = hex("F0430002021205");     // another maker's
    auto times = [](const QByteArray &bytes, int n) {
        QByteArray out;
        for (int i = 0; i < n; ++i)
            out += bytes;
        return out;
    };
    struct Case {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {program, "The 1st message of this file, 3 RO-Za: G 3 P 3, is cut short"},
        {times(whole, 10) + stack, "The 11th message of this file, Split+ or Double+: G 2 P 2, is cut short"},
        {doubleOnly, "The 1st message of this file, Factory Double+: G 2 P 2, is cut short"},
        {noStackBank, "The 1st message of this file is cut short"},
        {times(whole, 11) + module, "The 12th message of this file is cut short"},
        {times(whole, 12) + clocked, "The 13th message of this file, 3 RO-Za: G 3 P 3, is cut short"},
        {times(whole, 20) + edit, "The 21st message of this file is cut short"},
        {times(whole, 21) + foreign, "The 22nd message of this file is cut short"},
        {hex("F010"), "The 1st message of this file is cut short"},
        {program + whole + edit + stack, "3 messages of this file are cut short, the 1st (3 RO-Za: G 3 P 3), "
                                         "the 3rd and the 4th (Split+ or Double+: G 2 P 2)"},
        {times(edit, 6) + whole + times(edit, 2),
         "8 messages of this file are cut short, the 1st, the 2nd, the 3rd, the 4th, the 5th and 3 more"},
        {times(whole, 3), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        const Split split = splitMessages(c.bytes, [](QByteArrayView) {});
        EXPECT_EQ(cutMessagesText(split.cuts), QString::fromLatin1(c.text));
    }
}

TEST(Messages, RecognisesOnlyThisInstrumentAndTheIdentityReply)
{
    struct Case {
        QByteArray message;
        bool instrument;
        bool identity;
    } cases[] = {
        {hex("F0105806F7"), true, false},
        {hex("F0105806"), false, false},     // no final F7
        {hex("F0115802F7"), false, false},   // another manufacturer
        {hex("F0105906F7"), true, false},    // the desktop module
        {hex("F0105A06F7"), false, false},   // another family
        {hex("F07F7F0201F7"), false, false}, // universal real-time, byte 3 = 02
        {hex("F07E000602105800000001020000F7"), false, true},
        {hex("F07E000601F7"), false, false}, // the identity request itself
        {QByteArray(), false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isInstrumentMessage(c.message), c.instrument) << c.message.toHex().constData();
        EXPECT_EQ(isIdentityReply(c.message), c.identity) << c.message.toHex().constData();
    }
}

TEST(Messages, WindowsNeverReachPastTheMessage)
{
    const QByteArray m(600, '\x01');
    EXPECT_EQ(programWindow(m, 1).size(), 599);
    EXPECT_TRUE(programWindow(m, 2).isEmpty());
    EXPECT_TRUE(stackWindow(m, 442).isEmpty());
    EXPECT_TRUE(stackWindow(m, -1).isEmpty());
}

// What bytes show of the instrument's messages: a whole one has its head, a
// command of the instrument's and that command's length; one whose head
// shows it and that broke off, or ended early, is cut short at its place
// among all the runs; anything else is another's, whole or cut.
TEST(Messages, OnlyTheInstrumentsMessagesAreShownWholeOrCut)
{
    const QByteArray stored = programDump(2, 5, QByteArray(512, '\x11'));
    const QByteArray stack = stackDump(0, 5, QByteArray(150, '\x22'));
    const QByteArray edit = stackEditDump(QByteArray(150, '\x22'));
    const QByteArray module = QByteArray(stored).replace(2, 1, "\x59");
    const QByteArray foreign = hex("F043000201F7");
    const QByteArray foreignCut = hex("F04300020190");
    const QByteArray global = hex("F010580F00") + QByteArray(100, '\x01') + char(0xF7);
    struct Case {
        const char *what;
        QByteArray bytes;
        int whole;
        const char *cuts;
        bool endsInside;
        qint64 others;
        qint64 otherCuts;
    } const cases[] = {
        {"dumps and requests of both families", stored + module + edit + hex("F0105806F7") + global, 5, "",
         false, 0, 0},
        {"a real-time byte inside", withByteInserted(stack, 80, 0xF8), 1, "", false, 0, 0},
        {"a dump short of a byte, its F7 kept", foreignCut + edit + QByteArray(stack).remove(80, 1), 1,
         "The 3rd message of this file, Split or Double: G 1 P 6, is cut short", false, 0, 1},
        {"a dump a byte too long", QByteArray(stack).insert(80, '\x01'), 0, "", false, 1, 0},
        {"a global dump of more values than there are", QByteArray(global).insert(10, '\x01'), 0, "", false,
         1, 0},
        {"a global dump of no values", hex("F010580FF7"), 0, "The 1st message of this file is cut short",
         false, 0, 0},
        {"a command the instrument does not have", hex("F010587F01F7") + hex("F010587F0190"), 0, "", false, 1,
         1},
        {"another maker's, whole and cut", foreign + foreignCut + foreign, 0, "", false, 2, 1},
        {"ending inside the instrument's", edit + stack.left(100), 1,
         "The 2nd message of this file, Split or Double: G 1 P 6, is cut short", true, 0, 0},
        {"ending inside another's", edit + hex("F04300"), 1, "", false, 0, 1},
        {"cut and ended early among others",
         QByteArray(stored).remove(100, 5) + foreignCut + stack.left(50) + foreign +
             QByteArray(stack).remove(9, 3),
         0,
         "3 messages of this file are cut short, the 1st (3 RO-Za: G 1 P 6), the 3rd (Split or Double: G 1 P "
         "6) "
         "and the 5th (Split or Double: G 1 P 6)",
         false, 1, 1},
    };
    // Every message the editor builds is a whole one of the instrument's.
    const QByteArray record(150, '\x22'), image(512, '\x11');
    const QList<QByteArray> built = {
        stored,
        programEditDump(image),
        stack,
        edit,
        stackPlusDump(1, 5, 14, record, image, image),
        stackPlusEditDump(record, image, image),
        programRequest(1, 2),
        programEditRequest(),
        stackRequest(1, 2),
        stackEditRequest(),
        globalRequest(),
        bareRequest(),
        programStore(1, 2, 0),
        stackStore(1, 2),
        group(ProgramGroup, QList<QByteArray>(8, programEntry(1, 2, image))),
        group(StackGroup, QList<QByteArray>(8, stackEntry(1, 2, record))),
        group(StackPlusGroup, QList<QByteArray>(8, QByteArray(StackPlusEntryLength, '\x01'))),
        group(StackQuadGroup, QList<QByteArray>(32, stackEntry(1, 2, record)))};
    for (const QByteArray &m : built)
        EXPECT_TRUE(isWholeInstrumentMessage(m)) << m.left(8).toHex().constData() << " " << m.size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Shown shown = shownMessages(c.bytes);
        EXPECT_EQ(shown.whole.size(), c.whole);
        for (const QByteArray &m : shown.whole)
            EXPECT_TRUE(isWholeInstrumentMessage(m)) << m.left(8).toHex().constData();
        EXPECT_EQ(cutMessagesText(shown.cuts).toStdString(), c.cuts);
        EXPECT_EQ(shown.endsInside, c.endsInside);
        EXPECT_EQ(shown.others, c.others);
        EXPECT_EQ(shown.otherCuts, c.otherCuts);
    }
}

// A single-message file is cut short only where what broke off inside it
// shows itself as the instrument's: random bytes framed by F0 and F7 are no
// message.
TEST(Messages, AFramedFileIsCutShortOnlyWhereTheInstrumentsMessageBrokeOff)
{
    const QByteArray edit = stackEditDump(QByteArray(150, '\x22'));
    EXPECT_EQ(framedFileMessage(withByte(edit, 80, 0x90)).error, FormatError::Truncated);
    EXPECT_EQ(framedFileMessage(withByte(edit, 80, 0xF0)).error, FormatError::Truncated);
    EXPECT_EQ(framedFileMessage(hex("F0430002019000") + edit.mid(7)).error, FormatError::WrongMarker);
    EXPECT_EQ(framedFileMessage(char(0xF0) + randomBytes(155, 8) + char(0xF7)).error,
              FormatError::WrongMarker);
    EXPECT_EQ(*framedFileMessage(edit).value, edit);
}
