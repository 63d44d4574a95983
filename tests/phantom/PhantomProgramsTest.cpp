/*
 * Exercises the work on single programs inside the shown phantom bank: selecting, naming,
 * categories, initialising, copy and paste, the pop-up menu, storing the edit program and sending
 * one. Commands act on the selected rows of PHAN_P, and storedImage then tells whether the change
 * also reached the bank behind them. That second look matters because ACTIVE decides it: with
 * phantom banks shown an edit goes through to the store, while in the factory view the stored bank
 * must stay as it was.
 */
#include "PhantomFixture.h"

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"

using PhantomPrograms = PhantomFixture;

TEST_F(PhantomPrograms, SlotTextsAndRangeNames)
{
    // A slot is shown as a group of 8 and a place in it, both counted from 1. Slot 8 gives 8 / 8 +
    // 1 = 2 and 8 % 8 + 1 = 1; slot 127 gives 16 and 8.
    struct Slot {
        qint64 slot;
        const char *text;
    } places[] = {{0, "G 1   P 1"}, {7, "G 1   P 8"}, {8, "G 2   P 1"}, {127, "G 16   P 8"}};
    for (const Slot &s : places)
        EXPECT_EQ(PhantomClass::FormatPhan(s.slot), QString::fromLatin1(s.text));

    // Rows are numbered from 1 in the text. Two neighbours are joined by "and", a longer run by
    // "... to". Ends outside the bank are brought back to 0 and 127, so -3 to 200 names the whole
    // bank, while a reversed pair such as 9, 2 keeps its order.
    struct Range {
        qint64 first, last;
        const char *text;
    } ranges[] = {
        {5, 5, "6  B0 P005"},
        {0, 1, "1  B0 P000 and 2  B0 P001"},
        {0, 3, "1  B0 P000... to 4  B0 P003"},
        {-3, 200, "1  B0 P000... to 128  B0 P127"},
        {9, 2, "10  B0 P009... to 3  B0 P002"},
    };
    for (const Range &r : ranges)
        EXPECT_EQ(store->String_PhantomRange(r.first, r.last), QString::fromLatin1(r.text)) << r.first;
}

TEST_F(PhantomPrograms, TheProgramRowStaysAcrossBanksAndAViewFindsAValidSelection)
{
    store->selectPrograms({17});
    store->selectBank(1);
    EXPECT_EQ(store->phan_PROG, 17);
    EXPECT_EQ(nameAt(17), "B1 P017");
    EXPECT_EQ(store->get_Selected(), (QList<qint64>{17}));

    // A selection past the last bank: the first bank, no program.
    store->phan_BANK = 7;
    // phan_BANK was set directly to an index with no bank, as only 0 and 1 exist; populate has to
    // repair it before it fills the rows.
    store->populate();
    EXPECT_EQ(store->phan_BANK, 0);
    EXPECT_EQ(store->phan_PROG, -1);
    EXPECT_TRUE(store->get_Selected().isEmpty());
    EXPECT_EQ(nameAt(3), "B0 P003");
}

TEST_F(PhantomPrograms, RenamingInPlaceReachesTheBankOnlyWhilePhantomBanksAreShown)
{
    store->selectPrograms({4});
    store->EXE_renamePhantomRow(4, QStringLiteral("A name of twenty-five ch"));
    EXPECT_EQ(store->PHAN_P[4]->Name(), "A name of twenty-fiv");
    VAV_Program stored;
    stored.Data = storedImage(0, 4);
    EXPECT_EQ(stored.Name(), "A name of twenty-fiv");

    // Only the flag changes, so the rows still hold Bank A's programs. The rename therefore alters
    // the shown program in row 5 while the stored image of the same slot keeps its bytes.
    store->ACTIVE = false;
    store->EXE_renamePhantomRow(5, QStringLiteral("Factory rename"));
    EXPECT_EQ(nameAt(5), "Factory rename");
    EXPECT_EQ(storedImage(0, 5), taggedImage(0, 5));
}

TEST_F(PhantomPrograms, CategoryInitialiseAndCopyActOnTheSelectedRows)
{
    qint64 picked = 9;
    // The hook reads picked by reference, so assigning to it below changes the next answer. A
    // negative answer means nothing was picked and leaves the category at 9.
    PhantomClass::hooks().pickCategory = [&picked] { return picked; };
    store->selectPrograms({17});
    store->EXE_ChangeCategory();
    EXPECT_EQ(quint8(storedImage(0, 17)[124]), 9);
    EXPECT_EQ(store->get_Selected(), (QList<qint64>{17}));
    picked = -1;
    store->EXE_ChangeCategory();
    EXPECT_EQ(quint8(storedImage(0, 17)[124]), 9);

    // Rows 2 and 5 initialised; the selection becomes the run 2, 3.
    VAV_Program initial;
    initial.INITIALIZE();
    store->selectPrograms({2, 5});
    store->EXE_InitializePhantom();
    EXPECT_EQ(storedImage(0, 2), initial.Data);
    EXPECT_EQ(storedImage(0, 5), initial.Data);
    // Row 3 ends up selected but was not among the rows chosen, so it must keep its own program.
    EXPECT_EQ(storedImage(0, 3), taggedImage(0, 3));
    EXPECT_EQ(store->get_Selected(), (QList<qint64>{2, 3}));

    // The copy holds its own bytes: a rename after the copy does not reach it.
    store->selectPrograms({4, 9, 10});
    store->EXE_CopyFromPhantom();
    ASSERT_EQ(copyBuffer.size(), 3);
    store->EXE_renamePhantomRow(4, QStringLiteral("Renamed"));
    EXPECT_EQ(copyBuffer[0]->Data, taggedImage(0, 4));
    EXPECT_EQ(copyBuffer[2]->trimName(), "B0 P010");

    // The factory view: category and initialise do nothing, copy still works.
    store->ACTIVE = false;
    store->selectPrograms({6});
    store->EXE_InitializePhantom();
    picked = 3;
    store->EXE_ChangeCategory();
    EXPECT_EQ(store->PHAN_P[6]->Data, taggedImage(0, 6));
    store->EXE_CopyFromPhantom();
    EXPECT_EQ(copyBuffer.size(), 1);
}

TEST_F(PhantomPrograms, PasteFillsFromTheSelectedSlotUpToTheLastAndKeepsTheBuffer)
{
    for (int k = 0; k < 5; ++k) {
        auto p = std::make_shared<VAV_Program>();
        p->SetData(taggedImage(7, k));
        copyBuffer << p;
    }
    store->selectPrograms({125});
    // Five programs pasted at 125 find only three slots, 125 to 127. The first three are stored,
    // the last two are left out, and the selection covers just the slots filled.
    store->EXE_PasteToPhantom();
    EXPECT_EQ(storedImage(0, 125), taggedImage(7, 0));
    EXPECT_EQ(storedImage(0, 127), taggedImage(7, 2));
    EXPECT_EQ(store->get_Selected(), (QList<qint64>{125, 126, 127}));
    EXPECT_EQ(copyBuffer.size(), 5);
    // The pasted programs are copies: a later rename leaves the buffer alone.
    store->EXE_renamePhantomRow(125, QStringLiteral("Other"));
    // The copyBuffer hook hands out shared pointers to the buffer's own programs, so a row that
    // took over such a pointer would carry its new name back into the buffer.
    EXPECT_EQ(copyBuffer[0]->Data, taggedImage(7, 0));

    store->ACTIVE = false;
    store->selectPrograms({0});
    store->EXE_PasteToPhantom();
    EXPECT_EQ(storedImage(0, 0), taggedImage(0, 0));
}

TEST_F(PhantomPrograms, ThePopUpMenuOffersWhatTheViewAndTheBufferAllow)
{
    auto texts = [this] {
        QStringList out;
        for (const PhantomClass::MenuItem &item : store->PROG_MenuItems())
            out << item.text + QLatin1Char('/') + QString::number(item.tag);
        return out;
    };
    const QString name3 = QStringLiteral("B0 P003").leftJustified(20);
    store->selectPrograms({3});
    // Each entry is the item's text and its command tag: 5 add, 1 copy, 2 paste, 4 initialise, 0
    // the separator. With an empty buffer no paste is offered, and a single program appears with
    // its name padded to 20 places.
    EXPECT_EQ(texts(), (QStringList{"Add Current Program /5", "Copy " + name3 + "/1", "-/0",
                                    "Initialize " + name3 + "/4"}));
    auto a = std::make_shared<VAV_Program>(), b = std::make_shared<VAV_Program>();
    a->SetData(taggedImage(3, 1));
    b->SetData(taggedImage(3, 2));
    copyBuffer = {a, b};
    store->selectPrograms({2, 3, 4});
    EXPECT_EQ(texts(),
              (QStringList{"Add Current Program /5", "Copy: 3  B0 P002... to 5  B0 P004/1",
                           "Paste B3 P001...B3 P002/2", "-/0", "Initialize: 3  B0 P002... to 5  B0 P004/4"}));
    store->ACTIVE = false;
    store->selectPrograms({3});
    EXPECT_EQ(texts(), (QStringList{"Copy " + name3 + "/1"}));

    // Unknown tags do nothing; the known ones run their command.
    store->ACTIVE = true;
    for (int tag : {0, 3, 6})
        store->EXE_PROG_menu(tag);
    EXPECT_EQ(storedImage(0, 3), taggedImage(0, 3));
    store->EXE_PROG_menu(2);
    EXPECT_EQ(storedImage(0, 3), taggedImage(3, 1));
}

TEST_F(PhantomPrograms, StoringTheEditProgramAsksBeforeItReplacesAndRenamesTheEditBuffer)
{
    const int layer = VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0;
    ProgramSession::current().changeEdit(layer, taggedImage(9, 9));
    const VAV_Program *edit = ProgramSession::current().programEdit(layer);
    // The row that stores comes last, because the others expect slot 17 and the edit buffer's name
    // B9 P009 to be untouched. A prog of -1 becomes an empty selection, which is told as an error
    // before any question is asked.
    struct Case {
        const char *what;
        bool active;
        qint64 bank, prog;
        int answer;
        bool stored;
        QStringList told, asked;
    } cases[] = {
        {"factory view", false, 0, 17, Dialogs::OK, false, {}, {}},
        {"no program selected", true, 0, -1, Dialogs::OK, false, {"Select program destination."}, {}},
        {"No keeps the slot", true, 0, 17, Dialogs::NO, false, {}, {"Replace B0 P017?"}},
        {"Cancel keeps the slot", true, 0, 17, Dialogs::Cancel, false, {}, {"Replace B0 P017?"}},
        {"Yes stores", true, 0, 17, Dialogs::OK, true, {}, {"Replace B0 P017?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        asked.clear();
        store->ACTIVE = c.active;
        store->phan_BANK = c.bank;
        store->selectPrograms(c.prog >= 0 ? QList<qint64>{c.prog} : QList<qint64>{});
        chooseAnswer = c.answer;
        EXPECT_EQ(store->EXE_AddCurrentProg(QStringLiteral("Twenty-five characters!!"), 4, true), c.stored);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(storedImage(0, 17) != taggedImage(0, 17), c.stored);
        EXPECT_EQ(edit->trimName(), c.stored ? "Twenty-five characte" : "B9 P009");
    }
    // The 24 characters given are cut to the 20 a program name holds, in the slot as well as in
    // the edit buffer.
    EXPECT_EQ(nameAt(17), "Twenty-five characte");
    EXPECT_EQ(store->PHAN_P[17]->Cat(), 4);
    EXPECT_EQ(store->get_Selected(), (QList<qint64>{17}));

    // A slot holding the initial program is replaced without a question,
    // when the initial name fills all 20 places.
    VAV_Program initial;
    initial.INITIALIZE();
    asked.clear();
    store->selectPrograms({20});
    store->EXE_InitializePhantom();
    store->EXE_AddCurrentProg(QStringLiteral("New"), 1, true);
    EXPECT_EQ(asked.isEmpty(), initial.Name().trimmed() == initial.Name());

    // Without confirm (the Write Program dialog) nothing is asked or told.
    told.clear();
    asked.clear();
    store->selectPrograms({30});
    EXPECT_TRUE(store->EXE_AddCurrentProg(QStringLiteral("Quiet"), 2, false));
    EXPECT_TRUE(told.isEmpty() && asked.isEmpty());

    PhantomClass empty;
    EXPECT_FALSE(empty.EXE_AddCurrentProg(QStringLiteral("X"), 0, true));
    EXPECT_EQ(told, QStringList{"No banks avaiable!"});
}

TEST_F(PhantomPrograms, SendingAProgramNeedsASelectionAndSendsItsEditDump)
{
    store->selectPrograms({});
    EXPECT_FALSE(store->Send_and_edit());
    EXPECT_TRUE(sent.isEmpty());

    store->selectPrograms({5});
    EXPECT_TRUE(store->Send_and_edit());
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), SysexMessage::programEditDump(taggedImage(0, 5)));

    sent.clear();
    // sendRow takes its row from the argument, not from the selection, which is still on 5. Row
    // 128 is one past the last and returns an empty text.
    EXPECT_EQ(store->sendRow(6), "Sent: B0 P006");
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), SysexMessage::programEditDump(taggedImage(0, 6)));
    EXPECT_EQ(store->sendRow(128), QString());
}
