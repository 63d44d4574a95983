// The stack manager's bank list on its own: rows drawn from the shown bank,
// selection with and without "Use Loaded Data", its commands acting on the
// clicked rows, and drags in and out.
#include "StackListFixture.h"
#include "common/BankEdits.h"

#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "stacks/StackHooks.h"
#include <QVector>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

namespace
{

// Shows split bank 1 and names its 128 stacks "Plus 0" to "Plus 127", so that a name read back
// anywhere tells which slot it came from.
struct StackBankListTest : StackListFixture {
    void SetUp() override
    {
        StackListFixture::SetUp();
        mode(1);
        newStackModule::set_STK_B(1); // Split+
        for (int s = 0; s < 128; ++s)
            BankEdits::changeStack(true, 1, s,
                                   [&](STK_Program &r) { r.SetNameA(QStringLiteral("Plus %1").arg(s)); });
    }
};

} // namespace

TEST_F(StackBankListTest, RowsShowTheStacksOfTheShownBank)
{
    ListBox_StackProg_Class list(libraries);
    EXPECT_EQ(list.count(), 128);
    EXPECT_EQ(list.DefaultRowHeight(), 40);
    // Selecting the item is all that Copy needs: it reads the selection, and slot 4 arrives as
    // "Plus 4".
    list.item(4)->setSelected(true);
    list.EXE_CopyFromBank();
    ASSERT_EQ(slib().COPY_COUNT, 1);
    EXPECT_EQ(slib().sCOPY[0].get_Patch_Name().trimmed(), "Plus 4");

    list.item(9)->setSelected(true);
    DragItem item;
    // The drag carries the whole selection in row order, here 4 and 9, although the copy before it
    // took row 4 alone.
    ASSERT_TRUE(list.DragRow(item, 0));
    EXPECT_EQ(item.text, "Bank Preset");
    ASSERT_EQ(slib().DRAG_COUNT, 2);
    EXPECT_EQ(slib().DRAG[0].get_Patch_Name().trimmed(), "Plus 4");
    EXPECT_EQ(slib().DRAG[1].get_Patch_Name().trimmed(), "Plus 9");

    list.clearSelection();
    EXPECT_FALSE(list.DragRow(item, 3));
    // Copying with nothing selected does not keep the old clipboard: the count drops from 1 to 0.
    list.EXE_CopyFromBank();
    EXPECT_EQ(slib().COPY_COUNT, 0);
}

TEST_F(StackBankListTest, UseLoadedDataSendsOnlyTheStackAndTheMenuNamesTheClickedRow)
{
    ListBox_StackProg_Class list(libraries);
    // Stands for "Use Loaded Data" being on.
    list.isAuto = [] { return true; };
    const qint64 current = newStackModule::cur_STK_P();
    sent.clear();
    list.selectRow(6);
    // The current stack number must stay where it was, though the stack's data has been sent.
    EXPECT_EQ(newStackModule::cur_STK_P(), current);
    EXPECT_FALSE(sent.isEmpty());
    // The messages are logged as hex text. A bank select is a control change, so on the first
    // channel it would begin with the status byte b0.
    for (const QString &m : sent)
        EXPECT_FALSE(m.startsWith("b0")) << "no bank select or program change: " << m.toStdString();
    // The filling flag must be down again after the selection, or later changes would be taken for
    // part of a fill.
    EXPECT_FALSE(ProgramSession::current().filling());

    const QStringList texts = list.menuTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].endsWith("Plus 6")) << texts[0].toStdString();
    EXPECT_TRUE(texts[2].endsWith("Plus 6"));
    EXPECT_TRUE(texts[3].startsWith("Initialize: "));
    // Paste has no text while the clipboard is empty.
    EXPECT_TRUE(texts[1].isEmpty());

    // With rows 6 and 20 both selected the third entry loses its text, as it applies to a single
    // row, while Copy and Initialize stay on offer.
    list.item(20)->setSelected(true);
    const QStringList range = list.menuTexts();
    EXPECT_TRUE(range[0].startsWith("Copy: "));
    EXPECT_TRUE(range[1].isEmpty());
    EXPECT_TRUE(range[2].isEmpty());
    EXPECT_TRUE(range[3].startsWith("Initialize: "));
}

TEST_F(StackBankListTest, SetListindexAndTheGuardSelectQuietly)
{
    ListBox_StackProg_Class list(libraries);
    // With automatic use off, a plain selectRow does move the current stack, as the last lines
    // show; the two quiet ways are measured against that.
    list.isAuto = [] { return false; };
    sent.clear();
    list.setListindex(7);
    EXPECT_TRUE(sent.isEmpty());
    {
        // The guard works for as long as it lives, so the inner block limits it to the selection
        // of row 8.
        ProgramSession::FillGuard quiet;
        list.selectRow(8);
    }
    EXPECT_TRUE(sent.isEmpty());
    list.selectRow(9);
    EXPECT_EQ(newStackModule::cur_STK_P(), 9);
}

TEST_F(StackBankListTest, InitialiseNamesTheFirstAndLastSlotsAndQueuesAll)
{
    ListBox_StackProg_Class list(libraries);
    QString title, text;
    QVector<qint64> queued;
    // Records the request in place of carrying it out; the three locals hold what the latest call
    // passed.
    StackHooks::hooks().initializeStacks = [&](const QString &t, const QString &x,
                                               const QVector<qint64> &rows) {
        title = t;
        text = x;
        queued = rows;
    };
    list.EXE_InitializeInBank();
    // Nothing is selected yet, so the hook must not have been called.
    EXPECT_TRUE(queued.isEmpty());
    list.setListindex(3);
    list.item(7)->setSelected(true);
    list.item(20)->setSelected(true);
    list.EXE_InitializeInBank();
    EXPECT_EQ(title, "Write/Replace Stack Programs: ");
    // The text names just the ends of the selection, 3 and 20, but the queue below also has to
    // contain 7.
    EXPECT_EQ(text, Declaration_Module::FormatGroupProg(3) + "  . . . " +
                        Declaration_Module::FormatGroupProg(20) + " in the Bank?");
    EXPECT_EQ(queued, (QVector<qint64>{3, 7, 20}));
    // setListindex replaces the selection of three rows, so the wording changes to the singular
    // and adds the stack's name.
    list.setListindex(5);
    list.EXE_InitializeInBank();
    EXPECT_EQ(title, "Write/Replace Stack Program: ");
    EXPECT_EQ(text, Declaration_Module::FormatGroupProg(5) + " Plus 5 in the Bank?");
}

TEST_F(StackBankListTest, ALibraryRowDroppedOnASlotIsOfferedForThatSlot)
{
    QVector<QPair<QString, qint64>> written;
    StackHooks::hooks().writePatch = [&written](const QByteArray &e, qint64, qint64 slot) {
        written.append({PATCH_Class(e).get_Patch_Name().trimmed(), slot});
    };
    PATCH_Class entry;
    entry.set_Patch_Name("From Library");
    // Filed under category 2, which the library list then displays, so the entry can be dragged
    // from row 0.
    slib().AddItem(entry.get_PATCH(), 2);
    ListBox_StackLib_Class library(libraries);
    library.fun_DisplayCat(2);
    DragItem item;
    ASSERT_TRUE(library.DragRow(item, 0));

    ListBox_StackProg_Class bank(libraries);
    bank.resize(400, 300);
    // The list is given a size and shown so that its rows have real positions for the drop point
    // below.
    bank.show();
    // Slot 0 is current while the drop lands on row 3, so a write to slot 3 proves that the
    // position decides.
    bank.setListindex(0);
    QMimeData data;
    // The same gesture is made twice, first with foreign text and then with the text the library's
    // drag produced. One write in total means that "hello" was turned away.
    for (const QString &text : {QStringLiteral("hello"), item.text}) {
        data.setText(text);
        const QPoint at = bank.visualItemRect(bank.item(3)).center();
        // Enter, move and drop are sent in the order in which Qt delivers a real drag, at one and
        // the same point.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bank.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bank.viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bank.viewport(), &drop);
    }
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].first, "From Library");
    EXPECT_EQ(written[0].second, 3);
}
