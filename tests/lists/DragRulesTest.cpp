// The program drag controller: what each kind of drag carries, and what a
// drop does on each kind of list, from a table of (source, target, row).
#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "common/BankEdits.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "lists/drag_Class_Prg.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

#include <gtest/gtest.h>

namespace
{

// The library category that SetUp fills with five entries, lib0 to lib4. The first entry appended
// to it therefore lands at index 5, written "lib3:5" in the table.
constexpr qint64 LibCat = 3;

// The first six kinds load the controller through one of its drag_row methods. Foreign and
// StackTag only put text into the item, and Ended loads a bank drag and then ends it before the
// drop.
enum class Source { Browser, Manager, Library, Phantom, Top, Kids, Foreign, StackTag, Ended };
enum class Target { Browser, Manager, Library, CategoryBox, Phantom, Top };

// The table fills these fields by position, so a field added or moved here has to be added or
// moved in every row of the table.
struct Case {
    const char *name;
    Source source;
    // Read for the Browser, Manager and Ended sources only; the other rows hold a 0 that start()
    // ignores.
    qint64 sourceBank; // bank of a bank list
    QList<int> rows;   // selected rows; the first is the drag row
    Target target;
    // Ignored for the Library target, where drop() uses LibCat instead.
    qint64 targetBank; // bank of a bank list, category of a category box
    qint64 targetRow;  // row under the drop point, -1 for none
    // Matters only in cases that expect a question; the others simply say true.
    bool answer;       // the answer to a question
    // Expected afterwards: places and the names they hold ("b3s9", "lib3:5",
    // "ph5", "top2"), messages sent, questions, messages shown, payload left.
    QList<QPair<QString, QString>> names;
    // Counts single sysex messages, one for each instrument slot written. An exchange of two bank
    // slots gives 2, overwriting one slot gives 1, and changes to the library, phantom or top list
    // give 0.
    int sent;
    int asked;
    int told;
    // Compared with DRAG_COUNT after the drop. It is 0 in every case, so a drop has to empty the
    // payload even when it is refused, ignored or answered No.
    qint64 payloadLeft;
};

// Builds one known state for every list a program can be dragged from or to, and replaces
// questions, messages and sysex output with recorders. A drag runs in three steps: a drag_row
// method loads the controller and tags the item, Source_B names the target place, and a drop
// method acts on both. nameAt then reads the result back from whichever store the place belongs
// to.
class DragRulesTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    QStringList asked, told;
    QList<QByteArray> sent;
    bool answer = true;
    // Bound once when the fixture is built and then used through repeated SetUp calls, so the
    // tests rely on DRAG_P() meaning the same object throughout.
    drag_Class_Prg &drag = List_Module::DRAG_P();
    // The phantom list's store: one bank "Named", program 5 selected.
    std::shared_ptr<PhantomClass> store;

    // The table test calls this again for each case, on top of the call made by the test
    // framework, so everything a case can change has to be put back here.
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        asked.clear();
        told.clear();
        sent.clear();
        answer = true;
        // Reads answer at the time of the question, so a test can still choose the reply after
        // SetUp has run.
        Dialogs::hooks().confirm = [this](const QString &t) {
            asked << t;
            return answer;
        };
        Dialogs::hooks().message = [this](const QString &t) { told << t; };
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        // The paced Send box: its two lines are the question; on OK it
        // writes each program into its slot.
        SysexHooks::hooks().writePrograms = [this](qint64 bank, const QVector<qint64> &places,
                                                   const QList<QByteArray> &images, const QString &textA,
                                                   const QString &textB) {
            asked << textA + textB;
            if (!answer)
                return false;
            // Places and images run in step: image k goes to slot places[k]. With four library
            // entries dropped at slot 126 only slots 126 and 127 are written, which is why that
            // case expects one question and two messages.
            for (qsizetype k = 0; k < places.size(); ++k) {
                VAV_Program program;
                program.SetData(images.at(k));
                ZZZZZ::Send_Write_Program(program, bank, places.at(k));
            }
            return true;
        };
        for (int b = 0; b < 12; ++b)
            for (int s = 0; s < 128; ++s)
                BankEdits::changeProgram(size_t(b), size_t(s), [&](VAV_Program &r) {
                    r.SetNameA(QStringLiteral("b%1s%2").arg(b).arg(s));
                });
        libraries.PLIB = std::make_shared<Library_Class>();
        // The images carry category 7 but are filed under LibCat, so the category an entry is
        // stored under differs from the one inside its program data.
        for (int i = 0; i < 5; ++i)
            libraries.PLIB->AddItem(image(QStringLiteral("lib%1").arg(i), 7), LibCat);
        store = std::make_shared<PhantomClass>();
        // A phantom bank is handed over as one block, the images of its 128 programs one after
        // another in slot order.
        QByteArray bank;
        for (int p = 0; p < 128; ++p)
            bank += image(QStringLiteral("ph%1").arg(p), 0);
        store->add_Bank(bank, "Named");
        store->phan_BANK = 0;
        store->Select_Bank();
        // Drops from other lists start at this selected slot and not at the row under the mouse:
        // three programs dropped on row 40 go to slots 5, 6 and 7, and slot 40 keeps its own.
        store->phan_PROG = 5;
        for (int i = 0; i < 3; ++i) {
            auto top = std::make_shared<VAV_Program>();
            top->SetData(image(QStringLiteral("top%1").arg(i), 0));
            ProgramSession::current().TopKids[size_t(i)] = top;
            auto kid = std::make_shared<VAV_Program>();
            kid->SetData(image(QStringLiteral("kid%1").arg(i), 0));
            ProgramSession::current().MW_Kid[size_t(i)] = kid;
        }
        // The count decides which entries are valid, and the first program appended takes index 3.
        // That makes "top3" the place to look at for both an accepted and an ignored drop.
        ProgramSession::current().TopKidsCount = 3;
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    // Makes raw program data from a copy of bank 0, slot 0, so everything but the name and
    // category is that of an existing program. The banks must therefore be set up before this is
    // called; the bank program itself is not changed.
    static QByteArray image(const QString &name, int category)
    {
        VAV_Program p;
        p.CopyFrom(*ProgramSession::current().programBanks()[0][0]);
        p.SetNameA(name);
        p.SetCat(category);
        return p.GetData();
    }

    static QString nameOf(const std::shared_ptr<const VAV_Program> &p)
    {
        return p ? p->trimName() : QString();
    }

    // Turns a place from the table into the name held there. "lib3:5" is category 3, entry 5;
    // "ph40" and "top3" are plain indexes; anything else is read as bank and slot, so "b3s9" loses
    // its first letter and splits at the "s" into 3 and 9. A malformed place is not caught.
    QString nameAt(const QString &place) const
    {
        if (place.startsWith("lib")) {
            const QStringList parts = place.mid(3).split(':');
            // An entry past the end reads as an empty name, so a row can state with {"lib3:5", ""}
            // that nothing was appended.
            if (parts[1].toLongLong() >= libraries.PLIB->getCatSize(parts[0].toLongLong()))
                return QString();
            VAV_Program p;
            p.SetData(libraries.PLIB->getItem(parts[1].toLongLong(), parts[0].toLongLong()));
            return p.OK() ? p.trimName() : QString();
        }
        if (place.startsWith("ph"))
            return nameOf(store->PHAN_P[size_t(place.mid(2).toInt())]);
        if (place.startsWith("top")) {
            const int i = place.mid(3).toInt();
            // The count is checked first, so a program left in the array beyond it is not taken
            // for a list entry.
            return i < ProgramSession::current().TopKidsCount
                       ? nameOf(ProgramSession::current().TopKids[size_t(i)])
                       : QString();
        }
        const QStringList parts = place.mid(1).split('s');
        return nameOf(ProgramSession::current().programAt(parts[0].toLongLong(), parts[1].toLongLong()));
    }

    // Starts the drag as the source list does; the item's text is the tag.
    bool start(const Case &c, DragItem &item)
    {
        // Foreign and StackTag cases select no rows; they get row 0 here and do not use it.
        const qint64 row = c.rows.isEmpty() ? 0 : c.rows.front();
        switch (c.source) {
        case Source::Browser:
            return drag.drag_row_PRG(c.rows, item, drag_Class_Prg::TagBrowser, c.sourceBank, row);
        case Source::Manager:
            return drag.drag_row_PRG(c.rows, item, drag_Class_Prg::TagBank, c.sourceBank, row);
        case Source::Library:
            return drag.drag_row_LIBLIST(c.rows, item, LibCat, row);
        case Source::Phantom:
            return drag.drag_row_PHAN(store.get(), c.rows, item, row);
        case Source::Top:
            return drag.drag_row_TOPKIDS(c.rows, item, row);
        case Source::Kids:
            return drag.drag_row_KIDS(c.rows, item, row);
        case Source::Foreign:
            // The controller is not called, so the drop arrives with a text it did not write and
            // no payload of its own.
            item.text = QStringLiteral("hello");
            return true;
        case Source::StackTag:
            item.text = QStringLiteral("drag prx stk\r");
            return true;
        case Source::Ended:
            // A bank drag that ended outside every list, then a foreign drop.
            drag.drag_row_PRG(c.rows, item, drag_Class_Prg::TagBrowser, c.sourceBank, row);
            // The item is not passed to dragEnded, so it still holds what the bank drag wrote into
            // it. The drop must be stopped by the emptied payload, not by a missing tag.
            List_Module::dragEnded();
            return true;
        }
        return false;
    }

    // Plays the part of the target list: it names the place under the mouse, then calls the drop
    // method for that kind of list.
    void drop(const Case &c, const DragItem &item)
    {
        const qint64 bankB = c.target == Target::Library ? LibCat : c.targetBank;
        // Must come before the drop call, because none of the drop methods is given the row.
        drag.Source_B(bankB, c.targetRow);
        switch (c.target) {
        case Target::Browser:
            drag.drop_toBanks(item, c.targetBank, drag_Class_Prg::TagBrowser);
            break;
        case Target::Manager:
            drag.drop_toBanks(item, c.targetBank, drag_Class_Prg::TagBank);
            break;
        case Target::Library:
            drag.drop_toLibList(item, LibCat, drag_Class_Prg::TagLib);
            break;
        case Target::CategoryBox:
            drag.drop_toLibCat(item, c.targetBank);
            break;
        case Target::Phantom:
            drag.drop_toPhantom(store.get(), item);
            break;
        case Target::Top:
            drag.drop_toTopKids(item);
            break;
        }
    }
};

using P = QPair<QString, QString>;

// Each row lists places that must change and often places that must not: "manager onto browser
// overwrites" expects b2s4 in both b0s8 and its own slot, which tells a copy from an exchange.
// Rows are selected in any order but travel in list order, so {9, 2, 5} becomes library entries 5,
// 6 and 7 holding b1s2, b1s5 and b1s9. A refusal with a message counts in told; one without leaves
// sent, asked and told at 0.
const Case cases[] = {
    // Bank browser lists: one program exchanges, also between banks; the
    // target is written first.
    {"browser exchange between banks",
     Source::Browser,
     1,
     {5},
     Target::Browser,
     3,
     9,
     true,
     {P("b3s9", "b1s5"), P("b1s5", "b3s9")},
     2,
     0,
     0,
     0},
    {"browser dropped on its own row",
     Source::Browser,
     1,
     {5},
     Target::Browser,
     1,
     5,
     true,
     {P("b1s5", "b1s5")},
     0,
     0,
     0,
     0},
    {"browser dropped below the rows",
     Source::Browser,
     1,
     {5},
     Target::Browser,
     3,
     -1,
     true,
     {P("b1s5", "b1s5"), P("b3s0", "b3s0")},
     0,
     0,
     0,
     0},
    {"browser several onto own kind refused",
     Source::Browser,
     1,
     {2, 5, 9},
     Target::Browser,
     1,
     20,
     true,
     {P("b1s20", "b1s20")},
     0,
     0,
     0,
     0},
    {"browser onto a factory bank refused",
     Source::Browser,
     1,
     {5},
     Target::Browser,
     7,
     9,
     true,
     {P("b7s9", "b7s9"), P("b1s5", "b1s5")},
     0,
     0,
     1,
     0},
    // The bank manager's list: exchange within its bank; other lists overwrite.
    {"manager exchange",
     Source::Manager,
     2,
     {4},
     Target::Manager,
     2,
     8,
     true,
     {P("b2s8", "b2s4"), P("b2s4", "b2s8")},
     2,
     0,
     0,
     0},
    {"manager onto browser overwrites",
     Source::Manager,
     2,
     {4},
     Target::Browser,
     0,
     8,
     true,
     {P("b0s8", "b2s4"), P("b2s4", "b2s4")},
     1,
     0,
     0,
     0},
    {"library one entry onto a bank row, no question",
     Source::Library,
     0,
     {1},
     Target::Manager,
     0,
     10,
     true,
     {P("b0s10", "lib1")},
     1,
     0,
     0,
     0},
    {"library four entries cut at the last slot",
     Source::Library,
     0,
     {0, 1, 2, 3},
     Target::Manager,
     0,
     126,
     true,
     {P("b0s126", "lib0"), P("b0s127", "lib1")},
     2,
     1,
     0,
     0},
    {"library four entries, answered No",
     Source::Library,
     0,
     {0, 1, 2, 3},
     Target::Manager,
     0,
     126,
     false,
     {P("b0s126", "b0s126"), P("b0s127", "b0s127")},
     0,
     1,
     0,
     0},
    {"library onto a bank above 5 refused",
     Source::Library,
     0,
     {1},
     Target::Browser,
     6,
     10,
     true,
     {P("b6s10", "b6s10")},
     0,
     0,
     1,
     0},
    {"library below the rows of a bank list",
     Source::Library,
     0,
     {1},
     Target::Browser,
     0,
     -1,
     true,
     {P("b0s0", "b0s0")},
     0,
     0,
     0,
     0},
    // The library list: exchange within; others are appended.
    {"library exchange",
     Source::Library,
     0,
     {1},
     Target::Library,
     0,
     3,
     true,
     {P("lib3:1", "lib3"), P("lib3:3", "lib1")},
     0,
     0,
     0,
     0},
    {"library several onto itself refused",
     Source::Library,
     0,
     {1, 2},
     Target::Library,
     0,
     4,
     true,
     {P("lib3:1", "lib1"), P("lib3:5", "")},
     0,
     0,
     0,
     0},
    {"bank programs appended to the library",
     Source::Browser,
     1,
     {9, 2, 5},
     Target::Library,
     0,
     0,
     true,
     {P("lib3:5", "b1s2"), P("lib3:6", "b1s5"), P("lib3:7", "b1s9")},
     0,
     0,
     0,
     0},
    {"phantom program into category box 4",
     Source::Phantom,
     0,
     {8},
     Target::CategoryBox,
     4,
     -1,
     true,
     {P("lib4:0", "ph8")},
     0,
     0,
     0,
     0},
    {"library drag on a category box adds nothing itself",
     Source::Library,
     0,
     {1},
     Target::CategoryBox,
     4,
     -1,
     true,
     {P("lib4:0", "")},
     0,
     0,
     0,
     0},
    // The phantom list: from the selected slot 5 on, after a question.
    {"three onto the phantom list",
     Source::Manager,
     0,
     {0, 1, 2},
     Target::Phantom,
     0,
     40,
     true,
     {P("ph5", "b0s0"), P("ph6", "b0s1"), P("ph7", "b0s2"), P("ph40", "ph40")},
     0,
     1,
     0,
     0},
    {"phantom No empties the payload",
     Source::Manager,
     0,
     {0},
     Target::Phantom,
     0,
     40,
     false,
     {P("ph5", "ph5")},
     0,
     1,
     0,
     0},
    {"phantom exchange",
     Source::Phantom,
     0,
     {3},
     Target::Phantom,
     0,
     12,
     true,
     {P("ph3", "ph12"), P("ph12", "ph3")},
     0,
     0,
     0,
     0},
    // The generator's kept list.
    {"offspring appended to the top list",
     Source::Kids,
     0,
     {0, 2},
     Target::Top,
     0,
     -1,
     true,
     {P("top3", "kid0"), P("top4", "kid2")},
     0,
     0,
     0,
     0},
    {"top onto itself ignored", Source::Top, 0, {0}, Target::Top, 0, -1, true, {P("top3", "")}, 0, 0, 0, 0},
    {"browser onto the top list ignored",
     Source::Browser,
     1,
     {5},
     Target::Top,
     0,
     -1,
     true,
     {P("top3", "")},
     0,
     0,
     0,
     0},
    // Nothing that is not a loaded program drag writes anything.
    {"foreign text on a bank list",
     Source::Foreign,
     0,
     {},
     Target::Browser,
     0,
     4,
     true,
     {P("b0s4", "b0s4")},
     0,
     0,
     0,
     0},
    {"stack tag on a bank list",
     Source::StackTag,
     0,
     {},
     Target::Manager,
     0,
     4,
     true,
     {P("b0s4", "b0s4")},
     0,
     0,
     0,
     0},
    {"foreign text on the library",
     Source::Foreign,
     0,
     {},
     Target::Library,
     0,
     0,
     true,
     {P("lib3:5", "")},
     0,
     0,
     0,
     0},
    {"a drag that ended elsewhere leaves nothing to drop",
     Source::Ended,
     1,
     {5},
     Target::Manager,
     0,
     4,
     true,
     {P("b0s4", "b0s4")},
     0,
     0,
     0,
     0},
    {"a drag that ended elsewhere, then the library",
     Source::Ended,
     1,
     {5},
     Target::Library,
     0,
     0,
     true,
     {P("lib3:5", "")},
     0,
     0,
     0,
     0},
};

} // namespace

TEST_F(DragRulesTest, EachDropDoesWhatItsSourceAndTargetSay)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the whole state, so no case sees the programs or the recorded lists of the one
        // before.
        SetUp();
        // Has to follow SetUp, which sets answer back to true.
        answer = c.answer;
        DragItem item;
        // A failure here leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(start(c, item));
        drop(c, item);
        for (const auto &[place, name] : c.names)
            EXPECT_EQ(nameAt(place), name) << qPrintable(place);
        EXPECT_EQ(sent.size(), c.sent);
        EXPECT_EQ(asked.size(), c.asked);
        EXPECT_EQ(told.size(), c.told);
        // The controller outlives the case, so a payload left behind could also be picked up by a
        // later drop.
        EXPECT_EQ(drag.DRAG_COUNT, c.payloadLeft);
        TearDown();
    }
}

TEST_F(DragRulesTest, AnExchangeWritesTheTargetFirstAndKeepsBothPrograms)
{
    // Both programs are copied before the drop, since the expected messages need their old
    // contents and the exchange replaces what the two slots hold.
    VAV_Program a, b;
    a.CopyFrom(*ProgramSession::current().programAt(1, 5));
    b.CopyFrom(*ProgramSession::current().programAt(3, 9));
    DragItem item;
    ASSERT_TRUE(drag.drag_row_PRG({5}, item, drag_Class_Prg::TagBrowser, 1, 5));
    drag.Source_B(3, 9);
    // The exchange itself is judged by the messages below; the return value in this case is -1.
    EXPECT_EQ(drag.drop_toBanks(item, 3, drag_Class_Prg::TagBrowser), -1);
    // Slot 9 of bank 3 takes A's program first, then slot 5 of bank 1 B's.
    EXPECT_EQ(sent,
              (QList<QByteArray>{ZZZZZ::Format_VAV_Program(a, 3, 9), ZZZZZ::Format_VAV_Program(b, 1, 5)}));
    // The two slots hold programs of their own.
    EXPECT_NE(ProgramSession::current().programAt(1, 5), ProgramSession::current().programAt(3, 9));
}

// Dropping four entries at slot 126 leaves room for two, so the question runs from slot 126 to
// slot 127 and not to 129. The names in it are those of the programs about to be replaced, not of
// the library entries coming in.
TEST_F(DragRulesTest, TheQuestionNamesFirstAndLastSlot)
{
    DragItem item;
    ASSERT_TRUE(drag.drag_row_LIBLIST({0, 1, 2, 3}, item, LibCat, 0));
    drag.Source_B(0, 126);
    drag.drop_toBanks(item, 0, drag_Class_Prg::TagBank);
    // An ASSERT, because asked[0] is read next.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], "Replace Presets: " + Declaration_Module::FormatBankProg(0, 126) + " b0s126... to  " +
                            Declaration_Module::FormatBankProg(0, 127) + " b0s127?");
}

TEST_F(DragRulesTest, TheDragCarriesCopiesInListOrderAndTheTag)
{
    DragItem item;
    // The selection is given out of order and the drag row is neither its first nor its last slot,
    // so sorting, the recorded row and the picture text can be told apart.
    ASSERT_TRUE(drag.drag_row_PRG({9, 2, 5}, item, drag_Class_Prg::TagBank, 1, 5));
    EXPECT_EQ(item.text, "drag bank prg");
    EXPECT_EQ(drag.exBn_A, 1);
    // Source place A is the row the drag began on, slot 5, although the first program carried is
    // that of slot 2.
    EXPECT_EQ(drag.exPr_A, 5);
    // For several programs the picture shows just the first and the last, so slot 5 does not
    // appear. A single program gives one line, as with "ph7" below.
    EXPECT_EQ(drag.pictureLines(), QStringList({"b1s2", "... b1s9"}));
    // Renaming the source afterwards does not change what travels.
    BankEdits::changeProgram(1, 2, [&](VAV_Program &r) { r.SetNameA("Changed"); });
    // The payload begins with the lowest slot, 2, which is the one just renamed; the old name
    // shows that the drag took a copy.
    EXPECT_EQ(nameOf(drag.DRAG[0]), "b1s2");
    // A library entry added from a bank keeps the bank program's category.
    const qint64 before = ProgramSession::current().programBanks()[1][2]->Cat();
    drag.Source_B(LibCat, 0);
    drag.drop_toLibList(item, LibCat, drag_Class_Prg::TagLib);
    // Filing the copy under LibCat must not reach back into the bank program it came from.
    EXPECT_EQ(ProgramSession::current().programBanks()[1][2]->Cat(), before);
    // Index 5 is the first of the three new entries, since the category already held entries 0 to
    // 4.
    EXPECT_EQ(libraries.PLIB->get_Cat(LibCat, 5), LibCat);

    // No selection, or a negative drag row: no drag.
    EXPECT_FALSE(drag.drag_row_PRG({}, item, drag_Class_Prg::TagBank, 1, 5));
    // A selected row is not enough: the row the drag starts on has to be 0 or higher too.
    EXPECT_FALSE(drag.drag_row_PRG({3}, item, drag_Class_Prg::TagBank, 1, -1));
    // The generator lists record no source slot; the phantom list bank 0.
    ASSERT_TRUE(drag.drag_row_TOPKIDS({1}, item, 1));
    // The same controller held slot 5 from the bank drag above, so -1 also shows that the earlier
    // source slot does not linger.
    EXPECT_EQ(drag.exPr_A, -1);
    EXPECT_EQ(item.text, "drag top  prg");
    ASSERT_TRUE(drag.drag_row_PHAN(store.get(), {7}, item, 7));
    EXPECT_EQ(drag.exBn_A, 0);
    EXPECT_EQ(drag.pictureLines(), QStringList({"ph7"}));
}

TEST_F(DragRulesTest, APhantomDropWithoutASelectedSlotAsksForOne)
{
    // Set to -1, the store has no selected slot, and a phantom drop has no place to start from.
    store->phan_PROG = -1;
    DragItem item;
    ASSERT_TRUE(drag.drag_row_PRG({3}, item, drag_Class_Prg::TagBank, 0, 3));
    drag.drop_toPhantom(store.get(), item);
    EXPECT_EQ(told, QStringList({"Select destination."}));
    EXPECT_TRUE(asked.isEmpty());
    // The payload is dropped here as well, so after selecting a slot the user has to drag again.
    EXPECT_EQ(drag.DRAG_COUNT, 0);
}
