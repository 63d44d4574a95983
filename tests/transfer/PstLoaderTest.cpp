/*
 * Checks the bank loader window by building staged banks in memory, loading them and reading back
 * its public widgets and state. Data enters as a raw user block, a ready set or a SysEx
 * collection, lands in the set the window holds as OXE, and leaves through the send buttons as
 * group messages. The fixture replaces the transmit window with a hook that copies those messages
 * and sends as many as a test asks for, so the editor's banks can be compared before and after.
 * Window, session, hooks and editor banks are shared state, so tests that loop over cases clear
 * the message boxes or destroy the window between passes where leftovers would matter. A source
 * has to be picked before a destination, because picking a source drops the destination.
 */
#include "TransferFixture.h"
#include "common/TestOutput.h"

#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"
#include "transfer/StagedBanks.h"
#include "transfer/ui/PstLoader.h"
#include "widgets/ui/List_BoxClass.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <array>

namespace
{

// One program bank in a block: 128 images of 512 bytes. The sizes checked in the first test rest
// on this figure.
constexpr int BankLen = 65536;

// A staged program image that names its bank and slot.
QByteArray staged(int bank, int slot)
{
    // Name and seed both follow from bank and slot, so a test can rebuild the expected image
    // anywhere. Bank 2 slot 9 gives the name "ST 2-9" and the seed 2 * 128 + 9 = 265.
    return namedImage("ST " + QByteArray::number(bank) + "-" + QByteArray::number(slot), 3,
                      bank * 128 + slot);
}

// Images are joined in slot order with nothing between them, so slot s starts at byte 512 * s.
// Bank-wise loads and the sections of a user block both take this layout.
QByteArray programBank(int bank)
{
    QByteArray out;
    for (int s = 0; s < 128; ++s)
        out += staged(bank, s);
    return out;
}

// Fills the record with a pattern that depends on the seed, then writes the real fields over it.
// The order matters: filling last would wipe type, category and name.
QByteArray stackRecord(int type, int seed)
{
    QByteArray r(STK_Program::ImageSize, '\0');
    // The mask keeps the filler in 7 bits. With seed 35 the first bytes are 35, 42 and 49.
    for (int i = 0; i < r.size(); ++i)
        r[i] = char((i * 7 + seed) & 0x7F);
    r[STK_Program::TypeOffset] = char(type);
    r[STK_Program::CategoryOffset] = char(2);
    // The name is padded to 20 characters because replacing 20 bytes with a shorter text would
    // shrink the record and shift all that follows it in a bank.
    r.replace(STK_Program::NameOffset, 20,
              QByteArray("STK " + QByteArray::number(seed)).leftJustified(20, ' '));
    return r;
}

// Slot s gets the seed plus s, so a slot can be checked alone: slot 5 of stackBank(3, 30) equals
// stackRecord(3, 35).
QByteArray stackBank(int type, int seed)
{
    QByteArray out;
    for (int s = 0; s < 128; ++s)
        out += stackRecord(type, seed + s);
    return out;
}

// The closing tag is passed separately since it is not a mirror of the opening one: "Stack>"
// closes with a lower-case "stack".
QByteArray tagged(const char *head, const QByteArray &content, const char *tail)
{
    return QByteArray(head) + content + QByteArray(tail);
}

// An all-user-data block as the editor writes one: programs, stacks, and in
// the newest form the plus and Binaural sections.
QByteArray userBlock(int banks, bool newest, QByteArray stacks = {})
{
    QByteArray programs;
    for (int b = 0; b < banks; ++b)
        programs += programBank(b);
    // A null array, the default argument, asks for the ordinary stacks: a split bank followed by a
    // double bank. A test passes its own bytes here to damage this section alone.
    if (stacks.isNull())
        stacks = stackBank(2, 0) + stackBank(3, 50);
    // With five banks this comes to 5 * 65536 program bytes, 2 * 128 * 150 stack bytes and four
    // tags of 13 bytes, 366132 in all.
    QByteArray block =
        tagged("VA_Z8   Data>", programs, "<VA_Z8   Data") + tagged("VA_Z8  Stack>", stacks, "<VA_Z8  stack");
    if (newest) {
        // The plus section interleaves stacks and layers: the split stacks, program banks 12 and
        // 13, the double stacks, then program banks 14 and 15. The order has to hold, since the
        // parts carry no tags of their own.
        QByteArray plus = stackBank(2, 10);
        for (int b = 12; b < 14; ++b)
            plus += programBank(b);
        plus += stackBank(3, 20);
        for (int b = 14; b < 16; ++b)
            plus += programBank(b);
        block += tagged("VA_Z8 StackP>", plus, "<VA_Z8 stackP");
        // The Binaural section holds one more double bank, which the tests find as double bank 2.
        block += tagged("VA_Z8 StackB>", stackBank(3, 30), "<VA_Z8 stackB");
    }
    return block;
}

// The program images a program group message carries, slot order.
QList<QByteArray> groupPrograms(const QByteArray &group, int *bank = nullptr)
{
    QList<QByteArray> out;
    // A group message carries eight programs. Their entries follow one leading byte at equal
    // distances, so entry k starts at 1 + ProgramEntryLength * k.
    for (int k = 0; k < 8; ++k) {
        const QByteArray window =
            SysexMessage::programWindow(group, 1 + SysexMessage::ProgramEntryLength * k);
        // The bank is read from the packed window, before unpacking. It is written on each pass,
        // so the caller gets the bank of the eighth entry.
        if (bank)
            *bank = quint8(window.at(4));
        out << ZUR_Zip::UnPackData(window);
    }
    return out;
}

} // namespace

// Shared setup for the window tests: a transmit hook in place of the real dialog, a recorder for
// played keys, and six editor banks whose contents cannot be mistaken for staged ones.
struct PstLoaderTest : TransferTest {
    void SetUp() override
    {
        TransferTest::SetUp();
        // Stands in for the window that sends a group of messages. It runs inside the send action,
        // so when that action returns a test can already look at the messages and their effect on
        // the editor.
        SysexHooks::hooks().showGroupTransmit = [this](const QString &, bool) {
            ASSERT_TRUE(SysexSession::current().SysexC);
            // Count sets how many entries are taken, not the size of SYX. The copy is taken before
            // anything is sent and replaces that of an earlier transmission.
            transmitted = SysexSession::current().SysexC->SYX.mid(0, SysexSession::current().SysexC->Count);
            // The user sends the first messages and closes the window.
            for (int i = 0; i < sendBeforeClosing && i < transmitted.size(); ++i)
                ZZZZZ::Send_Write_Group(*SysexSession::current().SysexC, i);
        };
        PstLoader::hooks().playKey = [this](const QString &key) { keys << key; };
        // The seed 900 + b * 128 + s lets a test rebuild what the editor held at first: bank 5
        // slot 40 has the seed 900 + 640 + 40 = 1580.
        for (int b = 0; b < 6; ++b)
            for (int s = 0; s < 128; ++s)
                putProgram(b, s, namedImage("EDITOR", 1, 900 + b * 128 + s));
    }
    void TearDown() override
    {
        // The window outlives a single call to instance(), so it is destroyed here to give the
        // next test a fresh one. This comes before the base teardown, while the fixture's state
        // still stands.
        PstLoader::destroyInstance();
        TransferTest::TearDown();
    }

    // Loads raw block bytes, so the section reader is tested along with the window. The reference
    // holds until the instance is destroyed.
    PstLoader &loaded(const QByteArray &block, qint64 preselection = -1)
    {
        PstLoader &w = PstLoader::instance(libraries);
        w.Load_UserData(block, QStringLiteral("title"), preselection);
        return w;
    }

    // A set holding the given programs of staged banks.
    PstLoader &withPrograms(const QVector<std::pair<int, int>> &bankAndCount, qint64 preselection = -1)
    {
        // Each pair is a zero-based bank and a number of programs, which fill the slots from 0 up.
        // A count of 128 makes a whole bank, and a smaller one leaves the upper slots empty.
        auto set = std::make_shared<VAV_Class>();
        for (const auto &[bank, count] : bankAndCount)
            for (int s = 0; s < count; ++s)
                set->storeProgram(bank, s, staged(bank, s));
        PstLoader &w = PstLoader::instance(libraries);
        w.Load_Set(set, QStringLiteral("set"), preselection);
        return w;
    }

    // Messages of the latest transmission, in sending order. Tests clear it or expect it empty to
    // show that nothing was offered for sending.
    QVector<QByteArray> transmitted;
    // Number of messages the simulated user sends before closing. With the default 0 the messages
    // are prepared but the editor and the instrument get none of them.
    int sendBeforeClosing = 0;
    QStringList keys;
};

// The reader takes blocks from 366132 bytes on, each section on its own.
TEST_F(PstLoaderTest, AllUserDataBlocksStageTheBanksTheirSectionsHold)
{
    struct Case {
        const char *what;
        QByteArray block;
        int programBanks;
        bool stacks;
        bool newest;
        bool told; // the damaged stacks section is named
    };
    // Kept apart because two cases use it, once as it is and once with its end tag altered, and
    // because its size marks the lower limit checked below.
    const QByteArray five = userBlock(5, false);
    // The last three cases damage only the stacks section: one byte short, one byte long, and an
    // end tag in the wrong case. The program banks must still load, and the message must name what
    // was left out.
    const Case cases[] = {
        {"the oldest form", five, 5, true, false, false},
        {"six banks", userBlock(6, false), 6, true, false, false},
        {"the newest form", userBlock(6, true), 6, true, true, false},
        {"six and a half banks", userBlock(6, false) + QByteArray(BankLen / 2, 'x'), 6, true, false, false},
        {"a stacks section one byte short", userBlock(6, false, stackBank(2, 0) + stackBank(3, 0).chopped(1)),
         6, false, false, true},
        {"a stacks section one byte long", userBlock(6, false, stackBank(2, 0) + stackBank(3, 0) + "x"), 6,
         false, false, true},
        {"a stacks end tag with a capital S", QByteArray(five).replace("<VA_Z8  stack", "<VA_Z8  Stack"), 5,
         false, false, true},
    };
    // Ties the builder to the reader's limit. If either changed, the cases below would no longer
    // test the smallest accepted block.
    ASSERT_EQ(five.size(), StagedBanks::SmallestBlock);
    // One more program bank than the smallest block: 366132 + 65536.
    ASSERT_EQ(userBlock(6, false).size(), 431668);
    // The plus section adds 2 * 19200 + 4 * 65536 + 26 bytes and the Binaural section 19200 + 26,
    // which is 319796 on top of 431668.
    ASSERT_EQ(userBlock(6, true).size(), 751464);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PstLoader &w = loaded(c.block);
        for (int b = 0; b < 6; ++b) {
            // Banks fill from 0 without gaps, so a bank is complete exactly when its number is
            // below the expected count.
            EXPECT_EQ(w.OXE->OK_PROG_COMPLETE(b), b < c.programBanks) << b;
            EXPECT_EQ(w.PushL[b]->isVisibleTo(w.Content), b < c.programBanks) << b;
        }
        EXPECT_EQ(w.OXE->OK_SPL_COMPLETE(0), c.stacks);
        EXPECT_EQ(w.OXE->OK_DBL_COMPLETE(0), c.stacks);
        EXPECT_EQ(w.OXE->OK_SPL_COMPLETE(1), c.newest);
        EXPECT_EQ(w.OXE->OK_DBL_COMPLETE(1), c.newest);
        // Double bank 2 comes from the Binaural section and the checks above it from the plus
        // section, so both optional sections are covered.
        EXPECT_EQ(w.OXE->OK_DBL_COMPLETE(2), c.newest);
        for (int b = 12; b < 16; ++b)
            EXPECT_EQ(w.OXE->OK_PROG_COMPLETE(b), c.newest) << b;
        EXPECT_EQ(w.PushDBLA[2]->isVisibleTo(w.Content), c.newest);
        EXPECT_EQ(boxes,
                  c.told ? QStringList{"Some banks of this file are damaged and were not loaded: Split and "
                                       "Double."}
                         : QStringList{});
        // The message list belongs to the fixture and outlives the window. Without clearing it,
        // the next case would also see this one's message.
        boxes.clear();
        PstLoader::destroyInstance();
    }
    // The staged image is the block's, byte for byte.
    PstLoader &w = loaded(userBlock(6, true));
    EXPECT_EQ(w.OXE->PRG[13][77]->Data, staged(13, 77));
    // The Binaural stacks start at seed 30, so slot 5 holds the record of seed 35.
    EXPECT_EQ(w.OXE->DBL[2][5]->Data, stackRecord(3, 35));
}

TEST_F(PstLoaderTest, ABlockTooShortToReadSaysSoAndStagesNothing)
{
    // Two whole banks and a chosen source come first, so that the failed load has something to
    // take away. On a fresh window the checks below would hold by themselves.
    PstLoader &w = withPrograms({{0, 128}, {1, 128}});
    w.button_Source(1);
    QByteArray block = userBlock(5, false);
    // One byte less than the smallest block, 366131, which puts this just below the limit the
    // first test accepts.
    block.chop(1);
    w.Load_UserData(block, QStringLiteral("short.vaz8"), -1);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No VA-Z8 Programs Data found in this file!")});
    EXPECT_EQ(w.StatC->text(), QStringLiteral("short.vaz8"));
    EXPECT_EQ(w.OXE->COUNT_PRG(0), 0);
    // The value -1 means that no source is chosen. The choice has to go with the banks, or it
    // would point into a set that is now empty.
    EXPECT_EQ(w.source_Bank, -1);
    for (QPushButton *b : w.PushL)
        EXPECT_FALSE(b->isVisibleTo(w.Content));
    EXPECT_FALSE(w.LDbank->isVisibleTo(w.Content));
}

// What the layout shows of a set, and which source and destination it
// chooses for a single staged bank meant for a given bank.
TEST_F(PstLoaderTest, TheLayoutShowsEveryStagedBankAndPreselectsOnlyASingleOne)
{
    // One staged set, the bank it is meant for, and the layout expected. For preselection, source
    // and destination -1 means none.
    struct Case {
        const char *what;
        QVector<std::pair<int, int>> banks;
        qint64 preselection;
        bool destinations;
        bool sendAll;
        qint64 source;
        qint64 destination;
        // What the destination column says when it offers no program bank.
        const char *note = "";
    };
    // The case names count banks from 0 as the code does, while the texts shown count from 1:
    // "bank 3 alone" is the bank displayed as 4 DO-RE. Destinations need at least one whole bank,
    // and the button that sends all needs a further staged bank beside it.
    const Case cases[] = {
        {"nothing staged", {}, -1, false, false, -1, -1},
        // The one bank that can be sent is the source; no bank was named
        // for it, so the user picks the destination.
        {"one complete bank", {{0, 128}}, -1, true, false, 0, -1},
        {"bank 3 alone", {{3, 128}}, -1, true, false, 3, -1},
        {"one complete bank meant for bank 2", {{0, 128}}, 2, true, false, 0, 2},
        // The bank that is shown is the source, not bank 0.
        {"bank 4 alone meant for bank 1", {{4, 128}}, 1, true, false, 4, 1},
        {"two complete banks", {{0, 128}, {3, 128}}, 2, true, true, -1, -1},
        {"one complete and one partly filled", {{0, 128}, {1, 40}}, 2, true, true, -1, -1},
        {"37 programs alone",
         {{5, 37}},
         -1,
         false,
         false,
         -1,
         -1,
         "This file holds 37 of the 128 programs of bank 6 USER. Only a whole bank can be sent, so there is "
         "no bank to load it to."},
        // Part of a bank cannot be sent whole: nothing is chosen for it.
        {"127 programs alone meant for bank 2",
         {{1, 127}},
         2,
         false,
         false,
         -1,
         -1,
         "This file holds 127 of the 128 programs of bank 2 VE-8. Only a whole bank can be sent, so there is "
         "no bank to load it to."},
        {"two partly filled banks",
         {{0, 40}, {3, 20}},
         -1,
         false,
         false,
         -1,
         -1,
         "This file holds 40 of the 128 programs of bank 1 VA-Z8 and 20 of the 128 programs of bank 4 DO-RE. "
         "Only a whole bank can be sent, so there is no bank to load them to."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PstLoader &w = withPrograms(c.banks, c.preselection);
        for (int b = 0; b < 6; ++b) {
            // A bank missing from the case counts as empty, so its source button and its number
            // must both be hidden.
            int count = 0;
            for (const auto &[bank, n] : c.banks)
                if (bank == b)
                    count = n;
            EXPECT_EQ(w.PushL[b]->isVisibleTo(w.Content), count > 0) << b;
            EXPECT_EQ(w.NoP[b]->isVisibleTo(w.Content), count > 0) << b;
            if (count > 0)
                EXPECT_EQ(w.NoP[b]->text(), QString::number(count));
            EXPECT_EQ(w.PushA[b]->isVisibleTo(w.Content), c.destinations) << b;
        }
        EXPECT_EQ(w.PushAll->isVisibleTo(w.Content), c.sendAll);
        EXPECT_EQ(w.source_Bank, c.source);
        EXPECT_EQ(w.destin_Bank, c.destination);
        // The listing and the summary take turns: a chosen source shows its programs, otherwise
        // the summary is shown.
        EXPECT_EQ(w.LDbank->isVisibleTo(w.Content), c.source >= 0);
        EXPECT_EQ(w.ContList->isVisibleTo(w.Content), c.source < 0);
        // Two rows precede the bank rows, and an empty set still has them.
        EXPECT_EQ(w.ContList->topLevelItemCount(), 2 + c.banks.size());
        EXPECT_EQ(w.PushSend->isVisibleTo(w.Content), c.destination >= 0);
        EXPECT_EQ(w.LoadToNote->isVisibleTo(w.Content), *c.note != '\0');
        EXPECT_EQ(w.LoadToNote->text(), QString::fromLatin1(c.note));
        // Measures the note wrapped at the label's width. The height of 10000 is room enough for
        // the text to run on, so the result is the height it needs, not the height it was given.
        const QRect words = QFontMetrics(w.LoadToNote->font())
                                .boundingRect(QRect(0, 0, w.LoadToNote->width(), 10000), Qt::TextWordWrap,
                                              w.LoadToNote->text());
        EXPECT_LE(words.height(), w.LoadToNote->height()) << "the note fits its place";
        // The cases with a note write to the same name, so the picture left at the end is that of
        // the last one, which has the longest text.
        if (*c.note != '\0')
            w.grab().save(testOutputPath(QStringLiteral("PstLoader-note.png")));
        PstLoader::destroyInstance();
    }
}

TEST_F(PstLoaderTest, TheSummaryNamesEachBankAndItsCount)
{
    auto set = std::make_shared<VAV_Class>();
    for (int s = 0; s < 128; ++s) {
        set->storeProgram(0, s, staged(0, s));
        set->storeProgram(1, s, staged(1, s));
    }
    // A partly filled stack bank gets a row and a destination button too, unlike a lone partly
    // filled program bank, which cannot be sent.
    for (int s = 0; s < 17; ++s)
        set->storeStack(false, 1, s, stackRecord(3, s));
    PstLoader &w = PstLoader::instance(libraries);
    w.Load_Set(set, QStringLiteral("set"), -1);
    // Two leading rows and one for each of the three staged banks. The loop below skips the
    // leading rows by adding 2.
    ASSERT_EQ(w.ContList->topLevelItemCount(), 5);
    const QStringList expected[] = {{"Bank: 1 VA-Z8", "128  programs."},
                                    {"Bank: 2 VE-8", "128  programs."},
                                    {"Double+", "17  programs."}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(w.ContList->topLevelItem(2 + r)->text(1), expected[r][0]);
        EXPECT_EQ(w.ContList->topLevelItem(2 + r)->text(2), expected[r][1]);
    }
    EXPECT_EQ(w.NoDBLP[1]->text(), QStringLiteral("17"));
    EXPECT_TRUE(w.PushDBLA[1]->isVisibleTo(w.Content));
    EXPECT_TRUE(w.PushAll->isVisibleTo(w.Content));
}

// Every name a summary row can show fits its column, the longest stack bank
// names too.
TEST_F(PstLoaderTest, TheSummaryShowsEveryBankNameWhole)
{
    auto set = std::make_shared<VAV_Class>();
    // One entry is enough to give a bank its row, so this fills six program banks and six double
    // banks, and the next loop four split banks: 16 rows.
    for (int b = 0; b < 6; ++b) {
        set->storeProgram(b, 0, staged(b, 0));
        set->storeStack(false, b, 0, stackRecord(3, b));
    }
    for (int b = 0; b < 4; ++b)
        set->storeStack(true, b, 0, stackRecord(2, b));
    PstLoader &w = PstLoader::instance(libraries);
    w.Load_Set(set, QStringLiteral("set"), -1);
    ASSERT_EQ(w.ContList->topLevelItemCount(), 2 + 16);
    const QFontMetrics metrics(w.ContList->font());
    QStringList names;
    for (int r = 2; r < w.ContList->topLevelItemCount(); ++r) {
        const QString name = w.ContList->topLevelItem(r)->text(1);
        names << name;
        // The cell draws its text 4 pixels in from either side.
        EXPECT_LE(metrics.horizontalAdvance(name) + 8, w.ContList->columnWidth(1)) << qPrintable(name);
    }
    // Makes sure that the long names were among those measured. If they were missing, the width
    // checks would pass without testing the hard case.
    EXPECT_TRUE(names.contains(QStringLiteral("Factory Binaural")));
    EXPECT_TRUE(names.contains(QStringLiteral("Factory Double")));
    // At least 100 pixels must remain for the third column, so the name column cannot be widened
    // at the cost of the counts.
    EXPECT_LE(w.ContList->columnWidth(0) + w.ContList->columnWidth(1) + 100, w.ContList->width())
        << "the counts keep room";
}

// A new load offers only its own destinations: none of an earlier load stays
// live, SEND included.
TEST_F(PstLoaderTest, ANewLoadTakesAwayTheDestinationsOfTheOneBefore)
{
    // The set is mixed on purpose: two whole program banks, a split bank and a double bank bring
    // up each kind of destination button as well as the button that sends all.
    auto set = std::make_shared<VAV_Class>();
    set->Prog_Load_PROG_Data(0, programBank(0));
    set->Prog_Load_PROG_Data(1, programBank(1));
    set->storeStack(true, 2, 0, stackRecord(2, 1));
    set->storeStack(false, 0, 0, stackRecord(3, 1));
    PstLoader &w = PstLoader::instance(libraries);
    w.Load_Set(set, QStringLiteral("first"), -1);
    // The source goes first. The other way round, choosing it would drop the destination again.
    w.PushL_Action(0);
    w.PushA_Action(3);
    // These four have to be visible now, or their absence after the next load would prove nothing.
    ASSERT_TRUE(w.PushSend->isVisibleTo(w.Content));
    ASSERT_TRUE(w.PushDBLA[0]->isVisibleTo(w.Content));
    ASSERT_TRUE(w.PushSPLA[2]->isVisibleTo(w.Content));
    ASSERT_TRUE(w.PushAll->isVisibleTo(w.Content));

    struct Case {
        const char *what;
        std::shared_ptr<VAV_Class> set;
        bool programDestinations;
    } cases[] = {
        {"an empty load", std::make_shared<VAV_Class>(), false},
        {"a load of program bank 5 alone",
         [] {
             auto only = std::make_shared<VAV_Class>();
             only->Prog_Load_PROG_Data(5, programBank(5));
             return only;
         }(),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same window is used throughout, and the full set is loaded again so that the second
        // case also starts with live buttons, not with what the first case left.
        w.Load_Set(set, QStringLiteral("first"), -1);
        // A destination alone brings SEND up, without a source, so the next load has it to take
        // away.
        w.PushA_Action(3);
        w.Load_Set(c.set, QStringLiteral("next"), -1);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(w.PushA[i]->isVisibleTo(w.Content), c.programDestinations) << i;
            EXPECT_FALSE(w.PushDBLA[i]->isVisibleTo(w.Content)) << i;
        }
        for (int j = 0; j < 4; ++j)
            EXPECT_FALSE(w.PushSPLA[j]->isVisibleTo(w.Content)) << j;
        EXPECT_FALSE(w.PushSend->isVisibleTo(w.Content));
        EXPECT_FALSE(w.PushAll->isVisibleTo(w.Content));
    }
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(transmitted.isEmpty());
}

// Program banks that no button reaches are named; the layer banks of a shown
// plus stack bank travel with it and are not.
TEST_F(PstLoaderTest, StagedProgramBanksWithoutAButtonAreNamed)
{
    // Banks are counted from 0 here and from 1 in the messages, so bank 7 is reported as bank 8.
    struct Case {
        const char *what;
        QVector<int> programBanks;
        int doubleBank; // a staged double stack bank, or -1
        const char *told;
        int oneProgramOf; // a bank staged with one program, or -1
    } cases[] = {
        {"a factory bank",
         {7},
         -1,
         "128 programs of this file belong to bank 8, which the Bank Loader does not show: it sends program "
         "banks 1 to 6 and the stack banks only.",
         -1},
        {"one program of a factory bank",
         {},
         -1,
         "1 program of this file belongs to bank 8, which the Bank Loader does not show: it sends program "
         "banks 1 to 6 and the stack banks only.",
         7},
        {"two factory banks beside a user bank",
         {0, 6, 11},
         -1,
         "256 programs of this file belong to banks 7, 12, which the Bank Loader does not show: it sends "
         "program "
         "banks 1 to 6 and the stack banks only.",
         -1},
        {"the layers of the factory Double+ bank", {18, 19}, 4, nullptr, -1},
        {"the same layers without their stacks",
         {18, 19},
         -1,
         "256 programs of this file belong to banks 19, 20, which the Bank Loader does not show: it sends "
         "program banks 1 to 6 and the stack banks only.",
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        auto set = std::make_shared<VAV_Class>();
        // Whole banks count 128 programs each. For banks 0, 6 and 11 the message says 256, since
        // bank 0 has a button and is left out of the sum.
        for (const int b : c.programBanks)
            set->Prog_Load_PROG_Data(b, programBank(b));
        if (c.oneProgramOf >= 0)
            set->storeProgram(c.oneProgramOf, 3, staged(c.oneProgramOf, 3));
        // Double bank 4 takes its layers from program banks 18 and 19. With it staged they need no
        // message, and without it they are reported like other banks that have no button.
        if (c.doubleBank >= 0)
            set->storeStack(false, c.doubleBank, 0, stackRecord(3, 1));
        PstLoader &w = PstLoader::instance(libraries);
        w.Load_Set(set, QStringLiteral("set"), -1);
        // A null text means that no message may appear at all.
        EXPECT_EQ(boxes, c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList{});
        PstLoader::destroyInstance();
    }
}

// A SysEx file's messages go to the banks and slots they name; messages
// naming a place the set does not have are left out.
TEST_F(PstLoaderTest, SysexMessagesOutsideTheTablesAreLeftOut)
{
    // A whole bank 3 comes first, then three messages with a bank or slot out of range, then a
    // good one for bank 2. The good one at the end shows that reading goes on after those left
    // out.
    auto collection = std::make_shared<SysexClass>();
    for (int s = 0; s < 128; ++s)
        collection->additem(SysexMessage::programDump(3, s, staged(3, s)));
    collection->additem(SysexMessage::programDump(40, 2, staged(0, 0)));
    collection->additem(SysexMessage::programDump(1, 200, staged(0, 0)));
    collection->additem(SysexMessage::stackDump(9, 5, stackRecord(3, 1)));
    collection->additem(SysexMessage::programDump(2, 9, staged(2, 9)));
    // The loader takes its messages from the session's current collection, so this has to be set
    // before the load is called.
    SysexSession::current().SysexC = collection;
    PstLoader &w = PstLoader::instance(libraries);
    w.Load_SysexToBanks(QStringLiteral("bank.syx"), 3);
    EXPECT_TRUE(w.OXE->OK_PROG_COMPLETE(3));
    EXPECT_EQ(w.OXE->COUNT_PRG(2), 1);
    // Slot 200 of bank 1 must be dropped, not folded back into the 128 slots, so the bank stays
    // empty.
    EXPECT_EQ(w.OXE->COUNT_PRG(1), 0);
    EXPECT_EQ(w.NoP[2]->text(), QStringLiteral("1"));
    // A SysEx load chooses nothing, whatever bank it was given.
    EXPECT_EQ(w.source_Bank, -1);
    EXPECT_EQ(w.destin_Bank, -1);
    EXPECT_EQ(w.StatC->text(), QStringLiteral("bank.syx"));
}

TEST_F(PstLoaderTest, ListingABankShows128RowsWithEmptySlotsMarked)
{
    auto set = std::make_shared<VAV_Class>();
    QByteArray odd = staged(2, 9);
    // Overwrites the first letter of "ST 2-9" with a control byte, which the listing has to
    // replace so that the rest of the name keeps its place.
    odd[VAV_Program::NameOffset] = char(3);
    set->storeProgram(2, 9, odd);
    set->storeStack(false, 1, 20, stackRecord(3, 4));
    PstLoader &w = PstLoader::instance(libraries);
    w.Load_Set(set, QStringLiteral("set"), -1);
    w.PushL_Action(2);
    ASSERT_EQ(w.LDbank->rowCount(), 128);
    // Slots are shown in groups of eight, both numbers from 1: slot 9 is 1 * 8 + 1, hence G 2 P 2.
    EXPECT_EQ(w.LDbank->item(9, 0)->text(), QStringLiteral("3 RO-Za: G 2 P 2"));
    EXPECT_TRUE(w.LDbank->item(9, 1)->text().startsWith(QStringLiteral(" T 2-9")))
        << "a name byte below 20 shows as a space";
    EXPECT_EQ(w.LDbank->item(9, 1)->text().size(), 20);
    // An empty slot keeps its row, so that row and slot numbers stay equal. The menu relies on
    // this to find the program behind a row.
    EXPECT_EQ(w.LDbank->item(8, 0)->text(), QString());
    EXPECT_EQ(w.LDbank->item(8, 2)->text(), QStringLiteral("          empty"));
    EXPECT_FALSE(w.ContList->isVisibleTo(w.Content));

    w.PushDBLL_Action(1);
    // Slot 20 is 2 * 8 + 4, hence G 3 P 5.
    EXPECT_EQ(w.LDbank->item(20, 0)->text(), QStringLiteral("U-DBL+ G 3 P 5"));
    EXPECT_EQ(w.LDbank->item(20, 1)->text(), QStringLiteral("STK 4               "));
    EXPECT_EQ(w.LDbank->item(0, 2)->text(), QStringLiteral("          empty"));
    EXPECT_FALSE(w.PushDBLL[1]->isChecked());
    // With a stack bank listed there is no program bank behind the rows, which -1 tells.
    EXPECT_EQ(w.listedProgramBank(), -1);
    // A heading click never sorts.
    EXPECT_FALSE(w.LDbank->horizontalHeader()->sectionsClickable());
}

// The choice of source and destination, and what SEND says when one is
// missing.
TEST_F(PstLoaderTest, SendNeedsASourceAndADestination)
{
    // Two whole banks, so that the load chooses no source and the test starts with neither choice
    // made.
    PstLoader &w = withPrograms({{0, 128}, {1, 128}});
    w.PushSend_Action();
    w.PushA_Action(3);
    EXPECT_TRUE(w.PushA[3]->isChecked());
    EXPECT_TRUE(w.PushSend->isVisibleTo(w.Content));
    // SEND moves to the row of the chosen destination, so its place shows where the bank will go.
    EXPECT_EQ(w.PushSend->y(), w.PushA[3]->y());
    w.PushSend_Action();
    // A source drops the destination; SEND stays on its row.
    w.PushL_Action(1);
    EXPECT_EQ(w.destin_Bank, -1);
    EXPECT_FALSE(w.PushA[3]->isChecked());
    EXPECT_TRUE(w.PushSend->isVisibleTo(w.Content));
    w.PushSend->click();
    // The first press lacks both choices and asks for the source, so the source is checked before
    // the destination. None of the three presses gets as far as the question.
    EXPECT_EQ(boxes,
              (QStringList{"Please select source.", "Please select source.", "Please select destination."}));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(transmitted.isEmpty());
    // A stack bank listed clears the program choice and hides SEND.
    w.PushA_Action(2);
    w.PushSPLL_Action(0);
    EXPECT_EQ(w.source_Bank, -1);
    EXPECT_EQ(w.destin_Bank, -1);
    EXPECT_FALSE(w.PushSend->isVisibleTo(w.Content));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(w.PushL[i]->isChecked() || w.PushA[i]->isChecked());
}

// A file of one whole bank: its bank is chosen as the source, so that one
// click on a destination and SEND bring the question.
TEST_F(PstLoaderTest, AOneBankFileNeedsOnlyItsDestination)
{
    PstLoader &w = withPrograms({{2, 128}});
    // Answering no ends the test at the question, which is enough to show that both choices were
    // in place.
    answerYes = false;
    EXPECT_TRUE(w.PushL[2]->isChecked());
    EXPECT_TRUE(w.LDbank->isVisibleTo(w.Content));
    w.PushA_Action(5);
    w.PushSend_Action();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(questions, QStringList{QStringLiteral("This will replace Bank 6 USER. Are you sure?")});
}

// A staged bank of 100 programs sent to bank 5: the whole bank goes out,
// the staged programs where there are some and the editor's elsewhere. The
// editor's bank changes only as the messages are sent.
TEST_F(PstLoaderTest, SendingABankChangesTheEditorOnlyForWhatWasSent)
{
    // Bank 0 is whole and is there to bring up the destinations, which 100 programs alone would
    // not do.
    PstLoader &w = withPrograms({{2, 100}, {0, 128}});
    w.PushL_Action(2);
    w.PushA_Action(5);

    // The refusal comes first and must leave both choices standing, because the second press sends
    // without choosing again.
    answerYes = false;
    w.PushSend_Action();
    EXPECT_EQ(questions, QStringList{QStringLiteral("This will replace Bank 6 USER. Are you sure?")});
    EXPECT_TRUE(transmitted.isEmpty());

    answerYes = true;
    sendBeforeClosing = 3;
    // Slot 40 lies in group 5, beyond the three groups that go out, so it has to keep this image.
    const QByteArray before = ProgramSession::current().programBanks()[5][40]->Data;
    w.PushSend_Action();
    // 128 slots at eight to a message. The staged programs end inside message 12, which carries
    // slots 96 to 103: four staged ones and four of the editor's.
    ASSERT_EQ(transmitted.size(), 16);
    for (int g = 0; g < 16; ++g) {
        int bank = -1;
        const QList<QByteArray> programs = groupPrograms(transmitted[g], &bank);
        EXPECT_EQ(bank, 5);
        for (int k = 0; k < 8; ++k) {
            const int slot = 8 * g + k;
            EXPECT_EQ(programs[k],
                      slot < 100 ? staged(2, slot) : namedImage("EDITOR", 1, 900 + 5 * 128 + slot))
                << slot;
        }
    }
    // Three groups went out before the window was closed: 24 slots changed.
    for (int slot = 0; slot < 24; ++slot)
        EXPECT_EQ(ProgramSession::current().programBanks()[5][slot]->Data, staged(2, slot)) << slot;
    EXPECT_EQ(ProgramSession::current().programBanks()[5][40]->Data, before);
    EXPECT_EQ(sysex().size(), 3);
    // The editor's slot holds its own copy.
    w.OXE->PRG[2][0]->Data[200] = char(0x55);
    EXPECT_EQ(ProgramSession::current().programBanks()[5][0]->Data, staged(2, 0));
    // Sending leaves the choice in place, so the same bank can be sent again at once.
    EXPECT_EQ(w.source_Bank, 2);
    EXPECT_EQ(w.destin_Bank, 5);
}

TEST_F(PstLoaderTest, SendToOrdinalLocationsSendsEveryShownBankToItsOwnNumber)
{
    // Bank 3 is staged before bank 0, so the checks below also show that the banks go out by
    // number and not in the order they were added.
    PstLoader &w = withPrograms({{3, 128}, {0, 128}});
    w.PushAll_Action();
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(transmitted.size(), 32);
    int bank = -1;
    EXPECT_EQ(groupPrograms(transmitted[0], &bank)[0], staged(0, 0));
    EXPECT_EQ(bank, 0);
    // Messages 16 to 31 belong to bank 3. The last entry of message 31 is slot 15 * 8 + 7 = 127.
    EXPECT_EQ(groupPrograms(transmitted[31], &bank)[7], staged(3, 127));
    EXPECT_EQ(bank, 3);
    // Nothing reached the editor: the window was closed before Start.
    EXPECT_EQ(ProgramSession::current().programBanks()[0][0]->Data, namedImage("EDITOR", 1, 900));
}

// A stack bank goes to the bank of its own number; staged stacks over the
// editor's, and a plus bank with the staged layer programs.
TEST_F(PstLoaderTest, StackBanksAreSentFromTheirDestinationButtons)
{
    auto set = std::make_shared<VAV_Class>();
    // A single stack at slot 5 leaves its neighbours to be filled from the editor, so one message
    // holds both kinds.
    set->storeStack(false, 0, 5, stackRecord(3, 77));
    set->Stack_Load_SPLIT_Data(1, stackBank(2, 10));
    // The programs that split bank 1 uses as its lower layer. They must travel with the stacks.
    set->Prog_Load_PROG_Data(12, programBank(12));
    PstLoader &w = PstLoader::instance(libraries);
    w.Load_Set(set, QStringLiteral("set"), -1);
    ASSERT_TRUE(w.PushDBLA[0]->isVisibleTo(w.Content));

    answerYes = false;
    w.PushDBLA_Action(0);
    EXPECT_EQ(questions, QStringList{QStringLiteral("This will replace Stack Bank Double. Are you sure?")});
    EXPECT_TRUE(transmitted.isEmpty());

    answerYes = true;
    const QByteArray editors = ProgramSession::current().stackBanks(false)[0][6]->Data;
    w.PushDBLA_Action(0);
    ASSERT_EQ(transmitted.size(), 16);
    // The captured messages go into a collection of their own so that their type can be read: 22
    // for this plain stack bank, and 23 for the plus bank further down.
    SysexClass sent;
    for (const QByteArray &m : transmitted)
        sent.additem(m);
    EXPECT_EQ(sent.syxType(0), 22);
    const QByteArray first = transmitted[0];
    // Entry 5 of the first message is the staged stack and entry 6 the editor's. The comparison
    // covers the first 133 bytes of the 150-byte image and says nothing of the rest.
    const QByteArray window5 = SysexMessage::stackWindow(first, SysexMessage::StackEntryLength * 5);
    EXPECT_EQ(ZUR_Zip::UnPackData(window5).left(133), stackRecord(3, 77).left(133));
    const QByteArray window6 = SysexMessage::stackWindow(first, SysexMessage::StackEntryLength * 6);
    EXPECT_EQ(ZUR_Zip::UnPackData(window6).left(133), editors.left(133));
    EXPECT_NE(ProgramSession::current().stackBanks(false)[0][5]->Data.left(133), stackRecord(3, 77).left(133))
        << "nothing was sent, nothing changed";

    transmitted.clear();
    sendBeforeClosing = 1;
    w.PushSPLA_Action(1);
    ASSERT_EQ(transmitted.size(), 16);
    SysexClass plus;
    plus.additem(transmitted[0]);
    EXPECT_EQ(plus.syxType(0), 23);
    // The first group went out: its stacks and their lower programs are the staged ones.
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[1][3]->Data.left(133), stackRecord(2, 13).left(133));
    // Slot 3 is in the first group of eight, so its stack and its layer program have both reached
    // the editor.
    EXPECT_EQ(ProgramSession::current().programBanks()[12][3]->Data, staged(12, 3));
    // Slot 8 opens the second group, which was not sent, so the editor must not have the staged
    // stack there.
    EXPECT_NE(ProgramSession::current().stackBanks(true)[1][8]->Data.left(133), stackRecord(2, 18).left(133));
}

// A contextual click on a listed program bank: copy and audition.
TEST_F(PstLoaderTest, TheListingsMenuCopiesAndAuditionsTheSelectedPrograms)
{
    // Bank 1 is filled up to slot 59, which leaves row 70 empty for the last check.
    PstLoader &w = withPrograms({{0, 128}, {1, 60}});
    w.PushL_Action(1);
    ASSERT_TRUE(libraries.PLIB);
    Library_Class &library = *libraries.PLIB;
    QStringList shown;
    // Replaces the popup menu: it records the texts offered and answers with menuChoice as the
    // index of the item picked. The list changes only when a menu opens, so an empty list after a
    // clear means that none did.
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
        shown.clear();
        for (const auto &i : items)
            shown << i.text;
        return menuChoice;
    };
    // Sends a real mouse click to the viewport instead of calling the menu code, so the table's
    // own handling of the right button is tested too.
    auto rightClick = [&](int row) {
        const QRect cell = w.LDbank->visualRect(w.LDbank->model()->index(row, 1));
        QTest::mouseClick(w.LDbank->viewport(), Qt::RightButton, {}, cell.center());
    };

    // No row selected: no menu, and the click selects nothing.
    rightClick(4);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(w.selectedRows().isEmpty());

    // Rows 3 to 7: one copy item; the click on row 20 acts on them.
    w.LDbank->setCurrentCell(3, 0);
    // Five rows are selected across all three columns. The click on row 20, outside them, must
    // neither move nor clear the selection.
    w.LDbank->setRangeSelected(QTableWidgetSelectionRange(3, 0, 7, 2), true);
    menuChoice = 0;
    rightClick(20);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Copy  Programs")});
    ASSERT_EQ(library.COPY_COUNT, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(library.COPY[size_t(i)]->Data, staged(1, 3 + i));
    // Changes the staged image after copying. If the library shared it, the copy would change as
    // well.
    w.OXE->PRG[1][3]->Data[300] = char(0x44);
    EXPECT_EQ(library.COPY[0]->Data, staged(1, 3)) << "the copy is its own";

    // One row: copy, separator and audition, which loads the edit buffer
    // and sends it, and changes no bank.
    w.LDbank->clearSelection();
    w.LDbank->setCurrentCell(9, 0);
    w.LDbank->selectRow(9);
    // The separator counts as an item, so audition has index 2.
    menuChoice = 2;
    rightClick(9);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0],
              QStringLiteral("Copy  2 VE-8: G 2 P 2  ") + QStringLiteral("ST 1-9").leftJustified(20));
    EXPECT_EQ(shown[2], QStringLiteral("Audit - send to edit buffer"));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, staged(1, 9));
    ASSERT_EQ(sysex().size(), 1);
    EXPECT_EQ(sysex()[0], ZZZZZ::Format_VAV_Program_Edit(*w.OXE->PRG[1][9]));
    // The editor's slot still has its first image, seed 900 + 128 + 9 = 1037: audition goes
    // through the edit buffer alone.
    EXPECT_EQ(ProgramSession::current().programBanks()[1][9]->Data, namedImage("EDITOR", 1, 900 + 128 + 9));
    EXPECT_EQ(library.COPY_COUNT, 5);

    // An empty slot opens no menu; nor does a listed stack bank.
    shown.clear();
    w.LDbank->setCurrentCell(70, 0);
    w.LDbank->selectRow(70);
    rightClick(70);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(PstLoaderTest, TheWindowFollowsItsSizeAndClosesOnEscapeAndQuit)
{
    PstLoader &w = withPrograms({{0, 128}});
    w.Content->resize(842, 578);
    QApplication::processEvents();
    // The close button keeps its distance from the lower right corner: 90 pixels from the right
    // and 36 from the bottom, at this size and at the next.
    EXPECT_EQ(w.ButClose->pos(), QPoint(752, 542));
    EXPECT_EQ(w.PushAll->pos(), QPoint(414, 542));
    // Both lists stay 100 pixels shorter than the content, so they grow with the window.
    EXPECT_EQ(w.LDbank->height(), 478);
    EXPECT_EQ(w.ContList->height(), 478);
    w.Content->resize(1000, 678);
    QApplication::processEvents();
    EXPECT_EQ(w.ButClose->pos(), QPoint(910, 642));
    EXPECT_EQ(w.LDbank->height(), 578);
    EXPECT_EQ(w.LDbank->width(), 470);
    EXPECT_EQ(w.PushA[0]->x(), 626);

    QTest::keyClick(&w, Qt::Key_A);
    // An ordinary key goes to the play hook as a lower-case letter and does not close the window.
    EXPECT_EQ(keys, QStringList{QStringLiteral("a")});
    QTest::keyClick(&w, Qt::Key_Escape);
    QApplication::processEvents();
    // Closing defers the deletion, and processEvents() alone does not carry it out here, so the
    // pending deletions are sent by hand. From here on w must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PstLoader::exists());

    PstLoader &again = PstLoader::instance(libraries);
    // A window opened after the close starts empty and does not take over the earlier set or
    // choice.
    EXPECT_EQ(again.source_Bank, -1);
    EXPECT_EQ(again.OXE->COUNT_PRG(0), 0);
    const QList<QAction *> items = again.menuBar()->actions().first()->menu()->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Load All VA-Z8 Data"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Load Program Bank"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Load Sysex File"));
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->text(), QStringLiteral("&Quit"));
    // Load Program Bank starts a new collection even when the dialog is cancelled.
    auto old = std::make_shared<SysexClass>();
    SysexSession::current().SysexC = old;
    // An empty file name is what the dialog hook returns for a cancelled dialog.
    Dialogs::hooks().openFile = [](const QString &, const QString &) { return QString(); };
    items[1]->trigger();
    // The test still holds the old collection, so a new one cannot happen to get the same address.
    EXPECT_NE(SysexSession::current().SysexC, old);
    items[4]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PstLoader::exists());
}

// Rendered at 1x and 2x with a bank listed: every caption fits its
// control, and the listing's rows are drawn.
TEST_F(PstLoaderTest, RendersItsColumnsWithEveryCaptionInsideItsControl)
{
    PstLoader &w = loaded(userBlock(6, true));
    // Source first, then destination, so that SEND is visible in the pictures too.
    w.PushL_Action(1);
    w.PushA_Action(4);
    // Row 2 is selected and row 5 is examined below, so the selection colours do not enter the
    // pixel count.
    w.LDbank->selectRow(2);
    for (const qreal ratio : {1.0, 2.0}) {
        // The image grows with the ratio while the window is still drawn in its logical size, so
        // the 2x picture has twice the pixels each way.
        QImage image(w.size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        // Magenta serves as a marker: a pixel of the cell that still has it was not painted.
        image.fill(Qt::magenta);
        w.render(&image);
        image.save(testOutputPath(QStringLiteral("PstLoader-%1x.png").arg(int(ratio))));
        // A listing row off the selection: black cells with coloured text.
        const QRect cell = w.LDbank->visualRect(w.LDbank->model()->index(5, 1));
        const QPoint origin = w.LDbank->viewport()->mapTo(&w, cell.topLeft());
        int coloured = 0;
        for (int x = 0; x < cell.width(); ++x)
            for (int y = 0; y < cell.height(); ++y) {
                // Cell positions are logical, while the image is read in device pixels, hence the
                // factor. At 2x this reads every second pixel each way, which is enough to find
                // the text.
                const QColor c =
                    image.pixelColor(int((origin.x() + x) * ratio), int((origin.y() + y) * ratio));
                EXPECT_NE(c, QColor(Qt::magenta));
                // The cell background is black, so a clearly blue part can only come from the
                // name.
                if (c.blue() > 120)
                    ++coloured;
            }
        EXPECT_GT(coloured, 10) << "the name is drawn";
    }
    // Leaves 6 pixels beyond the width of the text, so that a caption does not touch the edges of
    // its control.
    auto fits = [](const QWidget *control, const QString &text, const QFont &font) {
        return QFontMetrics(font).horizontalAdvance(text) + 6 <= control->width();
    };
    QList<QPushButton *> buttons;
    for (auto *b : w.PushL)
        buttons << b;
    for (auto *b : w.PushSPLL)
        buttons << b;
    for (auto *b : w.PushDBLL)
        buttons << b;
    buttons << w.PushSend << w.PushAll << w.ButClose;
    for (QPushButton *b : buttons)
        EXPECT_TRUE(fits(b, b->text(), b->font())) << qPrintable(b->text());
    for (QLabel *l : {w.StaticText1, w.StaticText2, w.StaticText3})
        EXPECT_TRUE(fits(l, l->text(), l->font())) << qPrintable(l->text());
    // Pins two captions by their text, since the width check alone would also pass for empty ones.
    EXPECT_EQ(w.PushDBLL[5]->text(), QStringLiteral("F-BINAURAL"));
    EXPECT_EQ(w.PushL[0]->text(), QStringLiteral("1 VA-Z8"));
}
