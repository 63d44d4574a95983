/*
 * Checks the memory set that holds banks between a file and the editor. Bytes go through
 * SysexClass::Extract and LoadSysexCollection into a VAV_Class, and come back out through
 * stackBankFile or single program dumps. The first tests look at one step at a time: raw bank
 * data, placing of messages, plus stacks with their two layer programs, and copies. The table at
 * the end runs whole files both ways. Programs and stacks carry their bank and slot in their
 * bytes, so one stored in the wrong place shows up in a comparison.
 */
#include "common/BankEdits.h"
#include "common/FormatRoundTrip.h"
#include "files/FilesFixture.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/SysexClass.h"

using MemorySet = FilesFixture;

namespace
{
// Splits the file into messages first, then stores them in set. The result counts the messages
// stored and those skipped for having no place; set keeps what it held before in slots the file
// does not name.
Distribution distribute(const QByteArray &file, VAV_Class &set)
{
    SysexClass collection;
    collection.Extract(file);
    return LoadSysexCollection(collection, set);
}
} // namespace

TEST_F(MemorySet, ANewSetHoldsNothingAndLoadsTakeWholeBanksOnly)
{
    VAV_Class set;
    EXPECT_EQ(set.COUNT_PRG(0), 0);
    EXPECT_FALSE(set.OK_SPL_COMPLETE(0));
    EXPECT_EQ(set.marked[220], -1);
    EXPECT_EQ(set.marked[221], 0);
    QByteArray bank;
    for (int s = 0; s < 128; ++s)
        bank += taggedProgram(3, s);
    // A bank is 128 images of 512 bytes, 65536 in all. One byte less stores nothing, not even the
    // 127 images that are whole, while the five extra bytes in the next load are ignored.
    set.Prog_Load_PROG_Data(3, bank.left(65535));
    EXPECT_EQ(set.COUNT_PRG(3), 0);
    set.Prog_Load_PROG_Data(3, bank + "extra");
    EXPECT_TRUE(set.OK_PROG_COMPLETE(3));
    EXPECT_EQ(set.PRG[3][127]->Data, taggedProgram(3, 127));
    set.Prog_Load_PROG_Data(25, bank);
    // 19200 bytes are 128 records of 150. The split bank of the same number must stay empty, since
    // split and double stacks are kept apart.
    set.Stack_Load_DOUBLE_Data(2, QByteArray(19200, 'd'));
    EXPECT_EQ(set.COUNT_DBL(2), 128);
    EXPECT_EQ(set.COUNT_SPL(2), 0);
    struct {
        qint64 slot;
        const char *text;
    } formats[] = {{0, "G 1 P 1"}, {7, "G 1 P 8"}, {8, "G 2 P 1"}, {127, "G 16 P 8"}};
    // Eight programs make a group and both numbers start at 1: slot 127 is group 127 / 8 + 1 = 16,
    // program 127 % 8 + 1 = 8.
    for (const auto &f : formats)
        EXPECT_EQ(VAV_Class::Stack_get_Format(f.slot), QString::fromLatin1(f.text));
}

TEST_F(MemorySet, MessagesGoWhereTheyPointAndThoseWithNoPlaceAreCountedAndLeftOut)
{
    VAV_Class set;
    QByteArray file = programBankFile(2);
    file += SysexMessage::programDump(25, 0, taggedProgram(25, 0)); // no bank 25
    file += SysexMessage::stackDump(6, 0, taggedStack(2, 6, 0));    // no stack bank 6
    QByteArray past = SysexMessage::programDump(0, 0, taggedProgram(0, 0));
    // Byte 5 of a dump is the slot. 0x7F is 127, the last valid one, so this message is stored in
    // bank 0, slot 127 and not skipped.
    past[5] = char(0x7F);
    file += past;
    file += SysexMessage::programDump(12, 4, taggedProgram(12, 4));
    file += SysexMessage::stackDump(1, 3, taggedStack(2, 1, 3));
    const Distribution d = distribute(file, set);
    EXPECT_EQ(d.skipped, 2);
    // The whole bank gives 128. The dump moved to slot 127, the program for bank 12 and the split
    // stack add three, and the two messages without a place are counted only as skipped.
    EXPECT_EQ(d.stored, 128 + 3);
    EXPECT_TRUE(set.OK_PROG_COMPLETE(2));
    EXPECT_FALSE(set.OK_PRG[2][128]);
    EXPECT_TRUE(set.OK_PRG[12][4]);
    EXPECT_TRUE(set.OK_PRG[0][127]);
    EXPECT_TRUE(set.OK_SPL[1][3]);
    EXPECT_EQ(set.COUNT_PRG(13), 0) << "a plain stack dump brings no programs";
}

TEST_F(MemorySet, PlusMessagesBringTheirProgramsToThePlusBanks)
{
    // lower is the bank that takes the first layer program, and the second goes to the bank after
    // it: split bank 1 uses 12 and 13, double bank 4 uses 18 and 19. A lower of -1 marks a stack
    // bank without plus programs.
    struct Case {
        bool split;
        int bank;
        int lower;
    } cases[] = {{true, 1, 12}, {true, 3, 16}, {false, 1, 14}, {false, 4, 18}, {true, 0, -1}};
    const QByteArray editorLower = ProgramSession::current().programBanks()[18][5]->Data;
    const QByteArray editorUpper = ProgramSession::current().programBanks()[19][5]->Data;
    for (const Case &c : cases) {
        VAV_Class set;
        // The programs are tagged bank 7, which is none of the target banks, so finding them there
        // shows they came from the message. For split bank 0 the message names bank 12 all the
        // same: the stack is stored and its programs are dropped.
        const QByteArray message = SysexMessage::stackPlusDump(c.bank, 5, c.lower < 0 ? 12 : c.lower,
                                                               taggedStack(c.split ? 2 : 3, c.bank, 5),
                                                               taggedProgram(7, 1), taggedProgram(7, 2));
        distribute(message, set);
        EXPECT_TRUE((c.split ? set.OK_SPL : set.OK_DBL)[size_t(c.bank)][5]) << c.bank;
        if (c.lower < 0) {
            EXPECT_EQ(set.COUNT_PRG(12) + set.COUNT_PRG(13), 0);
            continue;
        }
        EXPECT_EQ(set.PRG[size_t(c.lower)][5]->Data, taggedProgram(7, 1)) << c.bank;
        EXPECT_EQ(set.PRG[size_t(c.lower + 1)][5]->Data, taggedProgram(7, 2)) << c.bank;
        // Staging changes nothing of the editor's, the factory Double+
        // bank's layer programs included.
        EXPECT_EQ(ProgramSession::current().programBanks()[18][5]->Data, editorLower) << c.bank;
        EXPECT_EQ(ProgramSession::current().programBanks()[19][5]->Data, editorUpper) << c.bank;
    }
}

TEST_F(MemorySet, CopiesTakeWhatExistsLeaveTheRestAndShareNothing)
{
    VAV_Class set;
    // The copy calls return how many slots had nothing to copy, so 0 means a whole bank.
    EXPECT_EQ(set.Prog_Copy_Bank(3), 0);
    EXPECT_TRUE(set.OK_PROG_COMPLETE(3));
    BankEdits::changeProgram(3, 0, [&](VAV_Program &r) { r.Data[200] = 'x'; });
    EXPECT_NE(set.PRG[3][0]->Data.at(200), 'x');

    VAV_Class loader;
    for (int s = 0; s < 10; ++s)
        loader.storeProgram(2, s, taggedProgram(2, s));
    // The loader holds 10 of 128 programs, so 118 are missing. They go from its bank 2 to bank 7
    // here, and bank 2 of the receiving set must stay empty.
    EXPECT_EQ(set.Prog_Copy_PstLoaderBank(&loader, 2, 7), 118);
    EXPECT_EQ(set.COUNT_PRG(7), 10);
    EXPECT_EQ(set.COUNT_PRG(2), 0);
    // Without a loader all 128 slots count as missing.
    EXPECT_EQ(set.Prog_Copy_PstLoaderBank(nullptr, 2, 7), 128);

    EXPECT_FALSE(set.Prog_Copy_Data(4, QByteArray(65535, 'a')));
    // 65024 is 127 times 512, so the z bytes fill exactly the last slot and prove that slot 127 is
    // cut at the right place.
    EXPECT_TRUE(set.Prog_Copy_Data(4, QByteArray(65024, 'a') + QByteArray(512, 'z')));
    EXPECT_EQ(set.PRG[4][127]->Data, QByteArray(512, 'z'));
}

TEST_F(MemorySet, PlusStackBankFilesTakeTheirProgramsFromTheSet)
{
    VAV_Class set;
    for (int s = 0; s < 128; ++s) {
        set.storeStack(true, 1, s, taggedStack(2, 1, s));
        set.storeProgram(12, s, taggedProgram(12, s));
    }
    // A plus bank is written whole or not at all: with the stacks and lower programs present but
    // bank 13 empty, the file is empty.
    EXPECT_TRUE(set.stackBankFile(true, 1).isEmpty()) << "the upper programs are missing";
    for (int s = 0; s < 128; ++s)
        set.storeProgram(13, s, taggedProgram(13, s));
    const QByteArray file = set.stackBankFile(true, 1);
    ASSERT_EQ(file.size(), 128 * 1349);
    // The editor's own plus programs must not be the ones written.
    BankEdits::changeProgram(12, 5, [&](VAV_Program &r) { r.Data.fill('e'); });
    VAV_Class back;
    SysexClass collection;
    collection.Extract(file);
    LoadSysexCollection(collection, back);
    EXPECT_EQ(back.PRG[12][5]->Data, taggedProgram(12, 5));
    EXPECT_EQ(back.PRG[13][127]->Data, taggedProgram(13, 127));

    // The records carry type 3, double, but are stored in a split bank; the check at the end
    // expects type 2 in the set.
    for (int s = 0; s < 128; ++s)
        set.storeStack(true, 0, s, taggedStack(3, 0, s));
    const QByteArray plain = set.stackBankFile(true, 0);
    ASSERT_EQ(plain.size(), 20352);
    // Plain stack messages are 159 bytes, so the sixth one starts at 795. It must begin with the
    // SysEx start byte F0 and have slot 5 in its sixth byte.
    EXPECT_EQ(plain.mid(159 * 5, 6), QByteArray::fromHex("F01058070005"));
    EXPECT_EQ(set.SPL[0][0]->Data.at(1), 2) << "the record is typed as the bank it is saved from";
}

// --- the round-trip table: file bytes -> memory set -> file bytes ---

namespace
{
// Says which bank of the set a case is about. split counts only when programs is false. Copies
// share one set through the pointer.
struct Staged {
    std::shared_ptr<VAV_Class> set;
    bool split = true;
    int bank = 0;
    bool programs = true;
};

Parsed<Staged> parseBankFile(const QByteArray &bytes, bool programs, bool split, int bank)
{
    SysexClass collection;
    collection.Extract(bytes);
    Staged s{std::make_shared<VAV_Class>(), split, bank, programs};
    const Distribution d = LoadSysexCollection(collection, *s.set);
    // This must come before the check for a whole bank: an empty set is incomplete too, so a text
    // file would otherwise be reported as cut short.
    if (d.stored == 0)
        return Parsed<Staged>::fail(FormatError::WrongMarker);
    const bool complete = programs ? s.set->OK_PROG_COMPLETE(bank)
                                   : (split ? s.set->OK_SPL_COMPLETE(bank) : s.set->OK_DBL_COMPLETE(bank));
    if (!complete)
        return Parsed<Staged>::fail(FormatError::Truncated);
    return Parsed<Staged>::ok(s);
}

// Reads all 128 programs without checking that they are there. parseBankFile guarantees it by
// refusing an incomplete bank.
QByteArray writeBankFile(const Staged &s)
{
    if (!s.programs)
        return s.set->stackBankFile(s.split, s.bank);
    QByteArray out;
    for (int n = 0; n < 128; ++n)
        out += SysexMessage::programDump(s.bank, n, s.set->PRG[size_t(s.bank)][size_t(n)]->Data);
    return out;
}

// The four characters are the start of the program name, which taggedProgram builds from the slot
// modulo 100. Slot 127 therefore shows as P027.
QString summary(const Staged &s)
{
    if (s.programs)
        return QStringLiteral("programs bank=%1 first=%2 last=%3")
            .arg(s.bank)
            .arg(QString::fromLatin1(s.set->PRG[size_t(s.bank)][0]->Data.mid(102, 4)),
                 QString::fromLatin1(s.set->PRG[size_t(s.bank)][127]->Data.mid(102, 4)));
    return QStringLiteral("%1 bank=%2 count=%3")
        .arg(s.split ? "split" : "double")
        .arg(s.bank)
        .arg(s.split ? s.set->COUNT_SPL(s.bank) : s.set->COUNT_DBL(s.bank));
}

// A negative lower gives plain stack messages; otherwise each message also carries the programs
// for banks lower and lower + 1.
QByteArray stackBank(int type, int bank, int lower)
{
    QByteArray out;
    for (int n = 0; n < 128; ++n) {
        QByteArray record = taggedStack(type, bank, n);
        if (lower < 0)
            out += SysexMessage::stackDump(bank, n, record);
        else
            out += SysexMessage::stackPlusDump(bank, n, lower, record, taggedProgram(lower, n),
                                               taggedProgram(lower + 1, n));
    }
    return out;
}

std::vector<FormatCase> bankFiles()
{
    // The inner function copies the three values, since it is called long after parser has
    // returned. The cut-short case below keeps 100 whole dumps and 20 bytes of the next, so
    // programs are stored but the bank is incomplete.
    auto parser = [](bool programs, bool split, int bank) {
        return [=](const QByteArray &b) { return parseBankFile(b, programs, split, bank); };
    };
    return {
        formatCase("ProgramBankTwo", programBankFile(2), "programs bank=2 first=P000 last=P027",
                   parser(true, true, 2), writeBankFile, summary),
        formatCase("SplitBank", stackBank(2, 0, -1), "split bank=0 count=128", parser(false, true, 0),
                   writeBankFile, summary),
        formatCase("DoubleBankBinaural", stackBank(3, 2, -1), "double bank=2 count=128",
                   parser(false, false, 2), writeBankFile, summary),
        formatCase("SplitPlusBank", stackBank(2, 1, 12), "split bank=1 count=128", parser(false, true, 1),
                   writeBankFile, summary),
        formatCase("DoublePlusBank", stackBank(3, 1, 14), "double bank=1 count=128", parser(false, false, 1),
                   writeBankFile, summary),
        formatRefusal("ProgramBankCutShort", programBankFile(2).left(599 * 100 + 20), FormatError::Truncated,
                      parser(true, true, 2)),
        formatRefusal("TextFile", QByteArray(300, 'x'), FormatError::WrongMarker, parser(true, true, 2)),
        formatRefusal("Empty", QByteArray(), FormatError::WrongMarker, parser(true, true, 2)),
    };
}
} // namespace

VAZ8_FORMAT_ROUND_TRIP(BankFileRoundTrip, bankFiles);
