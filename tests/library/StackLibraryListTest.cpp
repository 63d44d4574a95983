// The stack manager's library list on its own: filling and drawing, the
// selection, its commands, and drags in and out driven with Qt's drag events.
#include "StackListFixture.h"
#include "common/BankEdits.h"

#include "../common/TestOutput.h"
#include "common/StackEntry.h"
#include "common/WindowPicture.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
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
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>

namespace
{

// One call of the writePatch hook as a test sees it. The name is decoded from the entry's bytes
// and trimmed of its padding, so it compares with the plain name that was filled in.
struct Written {
    QString name;
    qint64 bank, slot;
};

// Adds a record of what the list hands to the writePatch hook. The hook here writes to no bank; it
// appends to written in call order, so an empty written means that the list sent nothing to a
// slot.
struct StackLibraryListTest : StackListFixture {
    QVector<Written> written;

    void SetUp() override
    {
        StackListFixture::SetUp();
        // The hook goes in after the base SetUp, so whatever the base installs cannot replace it.
        StackHooks::hooks().writePatch = [this](const QByteArray &e, qint64 bank, qint64 slot) {
            written.push_back({PATCH_Class(e).get_Patch_Name().trimmed(), bank, slot});
        };
    }
    void fill(qint64 category, const QStringList &names) { fillStackCategory(slib(), category, names); }
    QStringList names(qint64 category) { return stackNames(slib(), category); }
};

// Plays a whole drag over one point of the list: enter, move and drop, in that order, with the
// same text as payload. The events go to the viewport, where an item view receives its drags, and
// sendEvent has them handled before it returns, so the mime data can live on the stack. The text
// is just a tag: the stack to be added must already lie in the library's drag buffer.
void dropAt(QAbstractItemView &list, const QPoint &at, const QString &text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
}

} // namespace

TEST_F(StackLibraryListTest, FillingShowsTheCategoryAndAsksForItsHeight)
{
    fill(4, {"Warm Pad", "Bright Split", "Low Layer"});
    ListBox_StackLib_Class list(libraries);
    QSignalSpy heights(&list, &ListBox_StackLib_Class::setHeight);
    list.fun_DisplayCat(4);
    EXPECT_EQ(list.count(), 3);
    EXPECT_TRUE(list.isVisible());
    ASSERT_EQ(heights.size(), 1);
    // Three rows of 40 pixels and 10 more make 130; the empty category below asks for the 10
    // alone.
    EXPECT_EQ(heights.at(0).at(0).toLongLong(), 130);
    EXPECT_EQ(list.PATCH.size(), 3u);
    EXPECT_EQ(list.PATCH[1].get_Patch_Name().trimmed(), "Bright Split");

    // An empty category is still a valid choice: the list hides itself, yet the library's
    // Current_Cat moves to 5.
    list.fun_DisplayCat(5);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(heights.at(1).at(0).toLongLong(), 10);
    EXPECT_EQ(slib().Current_Cat, 5);

    // The size text goes by the category asked for, not the one on show: 4 answers with its three
    // entries while 5 is displayed.
    EXPECT_EQ(list.fun_getCatSizeString(5), "-");
    EXPECT_EQ(list.fun_getCatSizeString(4), "(3)");
}

TEST_F(StackLibraryListTest, RowsAreDrawnAtBothRatiosAndTheStripBelowIsBlack)
{
    fill(2, {"Warm Pad", "Bright Split"});
    ListBox_StackLib_Class list(libraries);
    list.fun_DisplayCat(2);
    list.resize(400, 200);
    list.show();
    // One row selected and one not, so the picture holds both states of a row.
    list.item(1)->setSelected(true);
    QApplication::processEvents();
    for (int ratio : {1, 2}) {
        // The image has ratio times the list's size in real pixels and carries the ratio itself,
        // so render can work in the list's own coordinates: 400 by 200 becomes 800 by 400 at ratio
        // 2.
        QImage shot(list.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        // A spot the list leaves unpainted stays magenta and so fails the check for black.
        shot.fill(Qt::magenta);
        list.render(&shot);
        ASSERT_TRUE(shot.save(testOutputPath(QStringLiteral("stack-library-%1x.png").arg(ratio))));
        for (int row : {0, 1}) {
            // visualItemRect answers in viewport coordinates, while render draws the whole list
            // from its outer corner, hence the shift by the viewport's position.
            const QRect r = list.visualItemRect(list.item(row)).translated(list.viewport()->pos());
            SCOPED_TRACE("ratio " + std::to_string(ratio) + " row " + std::to_string(row));
            EXPECT_EQ(r.height(), 40);
            EXPECT_GT(brightIn(shot, r, ratio), 30);
        }
        const QRect last = list.visualItemRect(list.item(1)).translated(list.viewport()->pos());
        // Five pixels under the last row, where the viewport has no item. pixel() counts real
        // pixels, so the point is scaled by hand.
        const QPoint below = QPoint(20, last.bottom() + 5) * ratio;
        EXPECT_EQ(QColor(shot.pixel(below)), QColor(Qt::black));
    }
}

TEST_F(StackLibraryListTest, RowValidity)
{
    ListBox_StackLib_Class list(libraries);
    list.fun_DisplayCat(0);
    // notAsserted answers true for a row that cannot be used. With no entries that holds for row 0
    // too.
    for (qint64 row : {-1, 0, 1})
        EXPECT_TRUE(list.notAsserted(row)) << row;
    fill(0, {"A", "B", "C"});
    // Shown again after the fill, because the list takes its rows when it displays a category.
    list.fun_DisplayCat(0);
    // Valid rows run from 0 to the count less one: with three entries 2 is the last, and 3 is
    // already out.
    const struct {
        qint64 row;
        bool invalid;
    } cases[] = {{-1, true}, {0, false}, {2, false}, {3, true}};
    for (const auto &c : cases)
        EXPECT_EQ(list.notAsserted(c.row), c.invalid) << c.row;
}

TEST_F(StackLibraryListTest, TheMenuNamesTheSelectionAndRunsTheChosenCommand)
{
    fill(1, {"Warm Pad", "B", "C", "D", "E", "F", "G"});
    ListBox_StackLib_Class list(libraries);
    list.fun_DisplayCat(1);
    list.item(0)->setSelected(true);
    // A label is the row number counted from 1, two spaces and the name padded to 20 characters.
    const QString label = QStringLiteral("1  ") + QStringLiteral("Warm Pad").leftJustified(20, ' ');
    QStringList texts = list.menuTexts();
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts[0], "Copy: " + label);
    // Paste has no text while nothing has been copied, but it keeps its place, so the indices of
    // the commands after it do not shift.
    EXPECT_TRUE(texts[1].isEmpty());
    EXPECT_EQ(texts[2], "Cut: " + label);
    EXPECT_EQ(texts[3], "Delete: " + label);
    EXPECT_EQ(texts[4], "Rename: " + label);
    EXPECT_EQ(texts[5], "-");
    EXPECT_EQ(texts[6], "Select All");

    // menuPick is the index of the command the recorded menu answers with, in the order of
    // menuTexts(): 0 is Copy.
    menuPick = 0;
    list.PopUp(5, 5);
    EXPECT_EQ(slib().COPY_COUNT, 1);
    EXPECT_TRUE(list.menuTexts()[1].startsWith("Paste: "));

    list.clearSelection();
    for (int r : {1, 4, 6})
        list.item(r)->setSelected(true);
    // Several rows are named by the first and the last alone: rows 1, 4 and 6 give the numbers 2
    // and 7, and row 4 does not appear.
    const QString range = QStringLiteral("2  ") + QStringLiteral("B").leftJustified(20, ' ') + " ... " +
                          QStringLiteral("7  ") + QStringLiteral("G").leftJustified(20, ' ');
    EXPECT_EQ(list.menuTexts()[3], "Delete: " + range);

    menuPick = 3; // Delete
    // Attached just before the command, so the spy counts nothing that filling or selecting may
    // have emitted.
    QSignalSpy changes(&list, &ListBox_StackLib_Class::ChangeCategory);
    list.PopUp(5, 5);
    // Rows 1, 4 and 6 held B, E and G. Those positions count in the list as it stood before the
    // delete; taken from the front one by one without correction, the later ones would hit other
    // entries.
    EXPECT_EQ(names(1), QStringList({"Warm Pad", "C", "D", "F"}));
    EXPECT_EQ(list.count(), 4);
    // The host counts the category again.
    EXPECT_EQ(changes.size(), 1);

    // No selection, or a disabled list: no menu.
    menuShown.clear();
    list.clearSelection();
    list.PopUp(5, 5);
    // A row is selected again before the list is disabled, so here the disabled state alone keeps
    // the menu away.
    list.item(0)->setSelected(true);
    list.setEnabled(false);
    list.PopUp(5, 5);
    EXPECT_TRUE(menuShown.isEmpty());
}

TEST_F(StackLibraryListTest, ARightClickOnADisabledListChangesNothing)
{
    fill(1, {"A", "B"});
    ListBox_StackLib_Class list(libraries);
    list.fun_DisplayCat(1);
    list.resize(400, 200);
    list.setEnabled(false);
    const QPoint at = list.visualItemRect(list.item(1)).center();
    // The press lands on row 1 of a disabled list. It must neither open the menu nor select the
    // row under the pointer.
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    EXPECT_TRUE(menuShown.isEmpty());
    EXPECT_TRUE(list.get_Selected().isEmpty());
}

// The clipboard is the library's sCOPY, apart from the categories, so entries copied in category 1
// can be pasted once the list shows 3. A paste appends copies and writes the shown category into
// them.
TEST_F(StackLibraryListTest, CopyPasteAndCutKeepTheClipboardAndFileUnderTheShownCategory)
{
    fill(1, {"A", "B", "C", "D", "E", "F"});
    fill(3, {"Old"});
    ListBox_StackLib_Class list(libraries);
    listenStackLibraryList(list);
    list.fun_DisplayCat(1);
    list.item(2)->setSelected(true);
    list.item(5)->setSelected(true);
    list.fun_Copy();
    list.fun_DisplayCat(3);
    list.fun_Paste();
    // The second paste adds the same pair again: pasting does not use the clipboard up.
    list.fun_Paste();
    EXPECT_EQ(names(3), QStringList({"Old", "C", "F", "C", "F"}));
    // Starts at 1 to pass over Old, which was there before the pastes.
    for (qint64 i = 1; i < 5; ++i)
        EXPECT_EQ(PATCH_Class(slib().getItem(i, 3)).get_Patch_Categ(), 3);
    // The clipboard's own entry still says category 1, so the new category went into the pasted
    // copies and not into their source.
    EXPECT_EQ(slib().sCOPY[0].get_Patch_Categ(), 1);
    EXPECT_EQ(list.count(), 5);

    list.clearSelection();
    list.item(0)->setSelected(true);
    list.fun_Cut();
    // Cutting row 0 took Old away, and the first pasted C moved up.
    EXPECT_EQ(names(3).front(), "C");
    fill(7, {"Only"});
    list.fun_DisplayCat(7);
    list.item(0)->setSelected(true);
    list.fun_Cut();
    EXPECT_EQ(slib().getCatSize(7), 0);
    EXPECT_FALSE(list.isVisible());
    // A cut replaces what the clipboard held: its first place went from C through Old to Only.
    EXPECT_EQ(slib().sCOPY[0].get_Patch_Name().trimmed(), "Only");
}

TEST_F(StackLibraryListTest, MovingFollowsASingleEntryAndAppendsAfterTheTarget)
{
    fill(1, {"A", "B", "C"});
    fill(7, {"Seven"});
    ListBox_StackLib_Class list(libraries);
    listenStackLibraryList(list);
    list.fun_DisplayCat(1);
    list.item(1)->setSelected(true);
    // The target is the category on show, so the move does nothing; otherwise B would end up
    // behind C.
    list.fun_MoveFromCurCatToOtherCat(1);
    EXPECT_EQ(names(1).size(), 3);
    // A category the boxes do not offer takes nothing, and nothing leaves.
    for (qint64 outside : {-1, 26, 31}) {
        // 26 does exist in the library, whose last category is 30, but it is a hidden one; 31 and
        // -1 lie outside altogether.
        list.fun_MoveFromCurCatToOtherCat(outside);
        EXPECT_EQ(names(1), QStringList({"A", "B", "C"})) << outside;
    }

    // B is still selected after the refused moves, so this is the entry that goes.
    list.fun_MoveFromCurCatToOtherCat(7);
    EXPECT_EQ(names(7), QStringList({"Seven", "B"}));
    EXPECT_EQ(PATCH_Class(slib().getItem(1, 7)).get_Patch_Categ(), 7);
    // After moving a single entry the library's current category is the target. The move of two
    // entries further down stays in category 1, although that leaves the list empty.
    EXPECT_EQ(slib().Current_Cat, 7);

    list.fun_DisplayCat(1);
    list.selectAll();
    list.fun_MoveFromCurCatToOtherCat(7);
    EXPECT_EQ(names(7), QStringList({"Seven", "B", "A", "C"}));
    EXPECT_EQ(slib().Current_Cat, 1);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(StackLibraryListTest, ClearingTheCategoryAndTheLibrary)
{
    ListBox_StackLib_Class list(libraries);
    QSignalSpy changes(&list, &ListBox_StackLib_Class::ChangeCategory);
    list.fun_DisplayCat(4);
    // Nothing to delete in category 4 yet, so no change is announced.
    list.fun_DeleteCat();
    EXPECT_EQ(changes.size(), 0);
    fill(4, {"A", "B"});
    fill(9, {"C"});
    list.fun_DisplayCat(4);
    list.fun_DeleteCat();
    EXPECT_EQ(slib().getCatSize(4), 0);
    // Clearing a category leaves the others alone; category 9 goes with Delete_All, which also
    // returns to category 0.
    EXPECT_EQ(slib().getCatSize(9), 1);
    list.fun_Delete_All();
    EXPECT_EQ(slib().getCatSize(9), 0);
    EXPECT_EQ(slib().Current_Cat, 0);
    // One change for the filled category and one for the whole library.
    EXPECT_EQ(changes.size(), 2);
}

// The second argument of fun_AddProgramsFromBankToLIB is the target category, where -1 files each
// stack by its own category byte. The stacks in slots 3 and 4 get 13 and 14, so they land apart
// from each other.
TEST_F(StackLibraryListTest, AddingStacksOfTheBankOnlyInAWholeStackMode)
{
    const qint64 bank = newStackModule::cur_STK_B();
    for (int r : {3, 4}) {
        // The slot must hold a stack before it is changed, so the test stops here if there is
        // none.
        ASSERT_TRUE(newStackModule::stackAt(true, bank, r));
        BankEdits::changeStack(true, bank, r, [&](STK_Program &stack) {
            stack.SetNameA(QStringLiteral("Bank %1").arg(r));
            stack.SetCat(10 + r);
        });
    }
    ListBox_StackLib_Class list(libraries);
    mode(0);
    list.fun_AddProgramsFromBankToLIB({3, 4}, -1);
    // Layer 1 means that one part of the split is being edited and not the whole stack, so this
    // adds no more than normal mode does.
    mode(1, 1);
    list.fun_AddProgramsFromBankToLIB({3, 4}, -1);
    EXPECT_TRUE(names(13).isEmpty());

    mode(1);
    list.fun_AddProgramsFromBankToLIB({3, 4}, -1);
    EXPECT_EQ(names(13), QStringList({"Bank 3"}));
    EXPECT_EQ(names(14), QStringList({"Bank 4"}));
    list.fun_AddProgramsFromBankToLIB({4}, -1);
    EXPECT_EQ(slib().Current_Cat, 14);
    // A target given by number wins over the stack's own category 13.
    list.fun_AddProgramsFromBankToLIB({3}, 0);
    EXPECT_EQ(names(0), QStringList({"Bank 3"}));
    EXPECT_EQ(slib().Current_Cat, 0);
}

TEST_F(StackLibraryListTest, WritingOffersTheCurrentRowForTheCurrentSlot)
{
    fill(2, {"A", "B", "C", "D"});
    ListBox_StackLib_Class list(libraries);
    list.fun_DisplayCat(2);
    list.EXE_WriteStackFromLib();
    EXPECT_TRUE(written.isEmpty());
    // Row 3 is selected first and row 2 second; one entry goes out, C from row 2, into the
    // session's current bank and slot.
    list.item(3)->setSelected(true);
    list.item(2)->setSelected(true);
    list.EXE_WriteStackFromLib();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].name, "C");
    EXPECT_EQ(written[0].bank, newStackModule::cur_STK_B());
    EXPECT_EQ(written[0].slot, newStackModule::cur_STK_P());
}

TEST_F(StackLibraryListTest, ADraggedRowIsTheEntryADropWrites)
{
    fill(2, {"A", "B", "C", "D", "E", "F"});
    ListBox_StackLib_Class list(libraries);
    list.fun_DisplayCat(2);
    list.item(2)->setSelected(true);
    list.item(5)->setSelected(true);
    DragItem item;
    // Two rows are selected, but the buffer takes just the row the drag began on. The item carries
    // only the tag text; the entry itself waits in the library's DRAG.
    ASSERT_TRUE(list.DragRow(item, 5));
    EXPECT_EQ(item.text, "Lib Panel");
    ASSERT_EQ(slib().DRAG_COUNT, 1);
    EXPECT_EQ(slib().DRAG[0].get_Patch_Name().trimmed(), "F");

    // The list's current row is another; the drop writes what was dragged,
    // into the row it was dropped on.
    list.clearSelection();
    list.item(0)->setSelected(true);
    // Refused for want of a target row, and on the next line because the tag is not the list's
    // own, although the buffer holds an entry both times.
    EXPECT_FALSE(ListBox_StackLib_Class::EXE_WriteDraggedStack(libraries, item, -1));
    EXPECT_FALSE(ListBox_StackLib_Class::EXE_WriteDraggedStack(libraries, DragItem{"Bank Preset"}, 9));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(ListBox_StackLib_Class::EXE_WriteDraggedStack(libraries, item, 9));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].name, "F");
    EXPECT_EQ(written[0].slot, 9);

    // The item still has the right tag, but with an empty buffer there is nothing to write.
    slib().DRAG_COUNT = 0;
    EXPECT_FALSE(ListBox_StackLib_Class::EXE_WriteDraggedStack(libraries, item, 9));
    // Six entries end at row 5, so no drag starts from row 6.
    EXPECT_FALSE(list.DragRow(item, 6));
}

TEST_F(StackLibraryListTest, DropsAddOnlyStacksFromABank)
{
    fill(6, {"Here"});
    ListBox_StackLib_Class list(libraries);
    listenStackLibraryList(list);
    list.fun_DisplayCat(6);
    list.resize(400, 300);
    list.show();
    const QPoint at = list.visualItemRect(list.item(0)).center();

    // Its own row dropped on itself, an unknown text, an empty buffer: nothing.
    DragItem own;
    // Starting the drag puts an entry into the buffer, so the drop after it is refused for its
    // text and not for an empty buffer.
    ASSERT_TRUE(list.DragRow(own, 0));
    dropAt(list, at, own.text);
    dropAt(list, at, QStringLiteral("hello"));
    slib().DRAG_COUNT = 0;
    dropAt(list, at, QStringLiteral("Bank Preset"));
    EXPECT_EQ(names(6), QStringList({"Here"}));

    for (const char *tag : {"Bank Preset", "The Kid"}) {
        // The buffer is filled for each drop, since a drop that adds a stack empties it. The entry
        // bears the tag as its name, so the list of names shows which drops came through.
        slib().drag_Add_Program(PATCH_Class(splitStackEntry(tag, 1)), true);
        dropAt(list, at, QString::fromLatin1(tag));
    }
    EXPECT_EQ(names(6), QStringList({"Here", "Bank Preset", "The Kid"}));
    EXPECT_EQ(PATCH_Class(slib().getItem(2, 6)).get_Patch_Categ(), 6);
    EXPECT_EQ(slib().DRAG_COUNT, 0);
    EXPECT_EQ(list.count(), 3);
}

// An auditioned entry goes to the instrument's stack edit buffer and
// becomes the editor's; with no output port the user is told and nothing
// changes; a row the guard covers is not auditioned.
TEST_F(StackLibraryListTest, AuditionSendsTheEntryToTheStackEditBuffer)
{
    fill(1, {"A", "B"});
    mode(1);
    ListBox_StackLib_Class list(libraries);
    int asked = 0;
    // The list asks this callback whether a selected row is to be auditioned; the count shows that
    // it is asked once for one selection.
    list.isAUTO = [&asked] {
        ++asked;
        return true;
    };
    list.fun_DisplayCat(1);
    sent.clear();
    const QByteArray before = ProgramSession::current().stackEdit(0)->Data;
    list.selectRow(1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(told, QStringList{QStringLiteral("Check connection.")});
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, before);
    // The failed audition must not leave the session marked as filling, because rows selected in
    // that state are not auditioned.
    EXPECT_FALSE(ProgramSession::current().filling());

    auto layer = std::make_unique<LoopbackPortLayer>();
    // The output is opened before the layer is handed over: after the move the test no longer owns
    // it.
    layer->openOutput(0);
    MIDI_Port_Module::installLayer(std::move(layer));
    list.clearSelection();
    list.selectRow(0);
    ASSERT_EQ(sent.size(), 1);
    // sent keeps messages as hex text, so this one is turned back into bytes before its length and
    // its fourth byte are checked.
    const QByteArray message = QByteArray::fromHex(sent[0].toLatin1());
    EXPECT_EQ(message.size(), 157);
    EXPECT_EQ(quint8(message.at(3)), 0x08);
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->trimName().trimmed(), QStringLiteral("A"));
    EXPECT_FALSE(ProgramSession::current().filling());
    {
        // The guard lasts until the end of this block and keeps the selection of row 1 from
        // sending, so the count of messages stays at 1.
        ProgramSession::FillGuard quiet;
        list.selectRow(1);
    }
    EXPECT_EQ(sent.size(), 1);

    // In a plus bank the message carries the entry's two programs.
    newStackModule::set_STK_B(1);
    ASSERT_TRUE(list.SEND(1));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(QByteArray::fromHex(sent[1].toLatin1()).size(), 1341);
    EXPECT_EQ(quint8(QByteArray::fromHex(sent[1].toLatin1()).at(3)), 0x18);
}

// A stack whose category byte lies past the library's categories is filed
// under the first one instead of being dropped.
TEST_F(StackLibraryListTest, AStackWithACategoryPastTheLastIsFiledUnderTheFirst)
{
    mode(1);
    ASSERT_TRUE(newStackModule::stackAt(true, newStackModule::cur_STK_B(), 7));
    BankEdits::changeStack(true, newStackModule::cur_STK_B(), 7, [](STK_Program &stack) {
        stack.SetNameA(QStringLiteral("Far"));
        // Written straight into the stack's bytes: 77 lies past 30, the last category.
        stack.Data[STK_Program::CategoryOffset] = char(77);
    });
    ListBox_StackLib_Class list(libraries);
    list.fun_AddProgramsFromBankToLIB({7}, -1);
    EXPECT_EQ(names(0), QStringList({"Far"}));
    EXPECT_EQ(slib().Current_Cat, 0);
    slib().drag_Add_Stack(*newStackModule::stackAt(true, newStackModule::cur_STK_B(), 7), true);
    // The way through the drag buffer has the same fallback: with -1 the stack's own category 77
    // is read and category 0 is used.
    slib().drag_ToLib(-1);
    EXPECT_EQ(names(0), QStringList({"Far", "Far"}));
}
