/*
 * Exercises the library's copy buffer, which takes programs from lists, bank slots, library
 * entries and snapshots and pastes them into a bank, the edit program or the snapshots. The
 * fixture's hooks stand in for the dialogs and the MIDI output: questions land in asked, messages
 * in told and outgoing sysex as hex in sent, while answer decides each question. Tests fill the
 * buffer, paste, then compare those records with the buffer and the current session. The records
 * grow through a whole test, so a test that loops over pastes clears them itself.
 */
#include "common/BankEdits.h"
#include <QSignalSpy>

#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "library/QSnapShots.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include <QVector>
#include <optional>

using CopyBufferTest = LibraryFixture;

namespace
{
// Builds a program outside any bank, in category 1. The image pads the name with spaces to its
// fixed length, which is why names are trimmed before they are compared.
std::shared_ptr<VAV_Program> program(const QByteArray &name, char fill = 'p')
{
    auto p = std::make_shared<VAV_Program>();
    p->Data = programImage(name, 1, fill);
    return p;
}
} // namespace

TEST_F(CopyBufferTest, FillsAppendOrStartAfreshAndHoldTheirOwnBytes)
{
    lib().copy_Add_Programs({program("A"), program("B")}, true);
    // The flag decides between starting afresh (true) and appending (false): 2 + 3 gives 5, and
    // the range text spans both fills.
    lib().copy_Add_Programs({program("C"), program("D"), program("E")}, false);
    ASSERT_EQ(lib().COPY_COUNT, 5);
    EXPECT_EQ(lib().Copy_RangeString(true), "A ... E");

    // A program copied from a bank keeps the bytes it had when copied.
    BankEdits::changeProgram(0, 3, [](VAV_Program &p) { p.SetNameA("Before"); });
    lib().copy_Add_OneProgram(*ProgramSession::current().programAt(0, 3), true);
    BankEdits::changeProgram(0, 3, [](VAV_Program &p) {
        // Both the name and a parameter byte change, so a copy still sharing the slot's data would
        // show up in either check.
        p.SetNameA("After");
        p.setByte(10, 99);
    });
    EXPECT_EQ(lib().COPY_COUNT, 1);
    EXPECT_EQ(lib().COPY[0]->Name().trimmed(), "Before");
    EXPECT_NE(lib().COPY[0]->byteAt(10), 99);

    lib().AddItem(programImage("L0", 2), 2);
    lib().AddItem(programImage("L1", 2), 2);
    // Entries are taken in the order of the index list, not of the library. Category 2 holds only
    // entries 0 and 1, so 7 is skipped; the "and" form below appears for exactly two programs.
    lib().copy_Add_ProgramsFromLib({1, 0, 7}, 2, true);
    EXPECT_EQ(lib().Copy_RangeString(true), "L1 and L0");
    // A library entry renamed later does not change what was copied.
    lib().set_Name(2, 1, "Renamed");
    EXPECT_EQ(lib().COPY[0]->Name().trimmed(), "L1");
}

TEST_F(CopyBufferTest, RangeTextNamesFirstAndLast)
{
    struct Case {
        QStringList names;
        QString range, first;
    } cases[] = {
        {{}, "", ""},
        {{"  One "}, "One", "One"},
        {{"One", "Two"}, "One and Two", "One"},
        {{"One", "Two", "Three", "Four"}, "One ... Four", "One"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names.join(',').toStdString());
        QVector<std::shared_ptr<VAV_Program>> programs;
        for (const QString &n : c.names)
            programs << program(n.toLatin1());
        lib().copy_Add_Programs(programs, true);
        EXPECT_EQ(lib().Copy_RangeString(true), c.range);
        EXPECT_EQ(lib().Copy_RangeString(false), c.first);
        EXPECT_EQ(lib().copy_HasPrograms(), !c.names.isEmpty());
    }
    // A blank first name still leaves something to paste.
    lib().copy_Add_Programs({program("")}, true);
    // An empty text therefore does not mean an empty buffer; copy_HasPrograms tells the two apart.
    EXPECT_TRUE(lib().Copy_RangeString(false).isEmpty());
    EXPECT_TRUE(lib().copy_HasPrograms());
}

TEST_F(CopyBufferTest, PasteToBankAsksNamingTheBankItWritesAndCutsAtTheEnd)
{
    struct Case {
        int copies, first;
        QString question;
        // Slots left up to 127 limit this: 5 copies from 125 fill 125, 126 and 127, so 3 are
        // written. With one slot left the question takes its singular form and names the program
        // about to be replaced.
        int written;
    } cases[] = {
        {3, 0,
         "Write/Replace Programs: " + Declaration_Module::FormatBankProg(2, 0) + "  . . . " +
             Declaration_Module::FormatBankProg(2, 2) + " in the Bank?",
         3},
        {5, 125,
         "Write/Replace Programs: " + Declaration_Module::FormatBankProg(2, 125) + "  . . . " +
             Declaration_Module::FormatBankProg(2, 127) + " in the Bank?",
         3},
        {4, 127,
         "Write/Replace Program: " + Declaration_Module::FormatBankProg(2, 127) + " Slot 127 in the Bank?",
         1},
        {1, 10,
         "Write/Replace Program: " + Declaration_Module::FormatBankProg(2, 10) + " Slot 10 in the Bank?", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        // Names are set anew for each case because the pastes overlap: the second case writes slot
        // 127, whose old name the third expects in its question.
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(2, size_t(s),
                                     [&](VAV_Program &r) { r.SetNameA(QString("Slot %1").arg(s)); });
        QVector<std::shared_ptr<VAV_Program>> programs;
        for (int i = 0; i < c.copies; ++i)
            programs << program(QByteArray("Copy ") + QByteArray::number(i), char('a' + i));
        lib().copy_Add_Programs(programs, true);
        asked.clear();
        sent.clear();
        // Created after the renaming, so that only signals from the paste are counted.
        QSignalSpy spy(&ModelEvents::instance(), &ModelEvents::programBankChanged);
        lib().copy_PasteToBank(2, c.first);
        // Joining the records makes a second question fail the comparison too.
        EXPECT_EQ(asked.join("|").toStdString(), c.question.toStdString());
        EXPECT_EQ(sent.size(), c.written);
        for (int i = 0; i < c.written; ++i)
            EXPECT_EQ(ProgramSession::current().programBanks()[2][size_t(c.first + i)]->Name().trimmed(),
                      QString("Copy %1").arg(i));
        // Each slot written is said once, by the store that wrote it.
        ASSERT_EQ(spy.count(), c.written);
        for (int i = 0; i < c.written; ++i) {
            EXPECT_EQ(spy.at(i).at(0).toInt(), 2);
            EXPECT_EQ(spy.at(i).at(1).toInt(), c.first + i);
        }
    }
}

TEST_F(CopyBufferTest, PasteToBankThatIsDeclinedRefusedOrEmptyWritesNothing)
{
    const QByteArray before = ProgramSession::current().programBanks()[7][0]->Data;
    lib().copy_PasteToBank(2, 0); // empty buffer
    lib().copy_Add_Programs({program("New")}, true);
    // A negative first slot is turned away before the user is asked, just as the empty buffer was.
    lib().copy_PasteToBank(2, -1);
    EXPECT_TRUE(asked.isEmpty());
    answer = false;
    lib().copy_PasteToBank(2, 0);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_NE(ProgramSession::current().programBanks()[2][0]->Name().trimmed(), "New");
    // A factory bank is the editor's reference copy: refused with a message.
    answer = true;
    lib().copy_PasteToBank(7, 0);
    EXPECT_EQ(told, QStringList{"Programs can only be written into the user banks."});
    EXPECT_EQ(ProgramSession::current().programBanks()[7][0]->Data, before);
    // Nothing cleared sent on the way, so this covers all four attempts.
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(CopyBufferTest, PasteToEditSendsTheFirstProgram)
{
    lib().copy_PasteToEdit();
    EXPECT_TRUE(sent.isEmpty());
    lib().copy_Add_Programs({program("First"), program("Second")}, true);
    lib().copy_PasteToEdit();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("f0105803"));
    // Besides sending, the paste puts the program into the session's own edit program.
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Name().trimmed(), "First");
}

TEST_F(CopyBufferTest, SnapshotsTakeCopiesAndGiveTheSelectedBack)
{
    QSignalSpy spy(&ModelEvents::instance(), &ModelEvents::snapshotsChanged);
    lib().copy_Add_Programs({program("S1"), program("S2")}, true);
    lib().copy_PasteToSnaps(libraries);
    // Pasting leaves the buffer filled, so the second paste adds the same two again: 2 + 2
    // snapshots, with one signal for each.
    lib().copy_PasteToSnaps(libraries);
    EXPECT_EQ(libraries.SnapPrgCount, 4);
    EXPECT_EQ(spy.count(), 4);
    lib().COPY[0]->SetNameA("Changed");
    EXPECT_EQ(QSnapShots::at(libraries, 0)->Name().trimmed(), "S1");

    // The snapshots now stand as S1, S2, S1, S2, so places 1 and 2 give S2 and S1. This fill has
    // no flag and replaces the buffer, and an empty selection below empties it.
    lib().copy_Add_ProgramsFromSnap(libraries, {1, 2});
    EXPECT_EQ(lib().Copy_RangeString(true), "S2 and S1");
    lib().copy_Add_ProgramsFromSnap(libraries, {});
    EXPECT_EQ(lib().COPY_COUNT, 0);
}

TEST_F(CopyBufferTest, CategoryPopupOffersTheNamedCategories)
{
    int choice = -1;
    QVector<ModelHooks::MenuItem> shown;
    // The hook captures by reference, so setting choice later changes the next answer.
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &items, auto,
                                    auto) -> std::optional<int> {
        shown = items;
        // No value stands for a popup closed without a choice, which pop_Category returns as -1.
        return choice < 0 ? std::nullopt : std::optional<int>(choice);
    };
    EXPECT_EQ(lib().pop_Category(), -1);
    ASSERT_EQ(shown.size(), 26);
    EXPECT_EQ(shown[25].text, "Arpeggiator");
    choice = 10;
    EXPECT_EQ(lib().pop_Category(), 10);
}

TEST_F(CopyBufferTest, CopyOfTheEditBufferRequestsIt)
{
    lib().copy_Add_EditProgram();
    // The buffer is not filled here: the call sends a request and sets this flag to mark the copy
    // as pending.
    EXPECT_TRUE(ZUR_MIDI_Module::waiting().copy);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last(), "f0105806f7");
}
