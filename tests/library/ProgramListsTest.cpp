// The bank manager's two program lists on their own: the bank list and the
// library list, their commands, the import, and drags between them driven
// with Qt's drag events.
#include "LibraryFixture.h"
#include "PopupRecorder.h"
#include "common/BankEdits.h"
#include "model/ModelEvents.h"

#include "../common/TestOutput.h"
#include "common/WindowPicture.h"
#include "library/Libraries.h"
#include "library/ProgramImport.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "lists/NewLibrary_Module.h"
#include "lists/drag_Class_Prg.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "sysex/ZZZZZ.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <functional>

namespace
{

// Each test starts with the bank list on user bank 2, whose 128 programs carry their slot number
// in the name and a category derived from it, so a misplaced or altered program is recognised by
// name and category alone. The dialog and pop-up hooks are answered from the members below, which
// are read at the moment of the call; a test may change an answer between two commands without
// setting the hook again.
struct ProgramListsTest : LibraryFixture, PopupRecorder {
    // The answer given to every question with several choices. It starts as Cancel, so a test that
    // expects a command to go ahead has to say so.
    int choice = Dialogs::Cancel;
    // The questions asked, in order. An empty list after a command proves that it ran, or gave up,
    // without asking.
    QStringList chosen;

    // The base set-up comes first, so that the hooks and bank contents given here are the ones in
    // force when the test body starts.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Dialogs::hooks().choose = [this](const QString &t, bool, bool, bool) {
            chosen << t;
            return choice;
        };
        recordPopups();
        ProgramSession::current().Cur_SBn[0] = 2;
        // The category repeats every twenty slots: slot 7 and slot 27 both get category 7, while
        // slot 19 gets 19 and slot 20 starts again at 0.
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(2, s, [&](VAV_Program &p) {
                p.SetNameA(QStringLiteral("Bank Two %1").arg(s));
                p.SetCat(s % 20);
            });
    }
    // The session is asked anew on each call instead of a program pointer being kept, so the
    // result is what the slot holds after the command under test. Trimming removes the padding
    // that fills a name up to its full length.
    QString slotName(qint64 bank, int slot)
    {
        return ProgramSession::current().programAt(bank, slot)->trimName();
    }
    // A stored-program message for bank 0, slot 3, whatever the program. Files joined from several
    // of these therefore repeat the same slot, and the import tests still expect one library entry
    // for each message, filed by category.
    QByteArray storedDump(const QByteArray &name, int category)
    {
        VAV_Program p;
        p.Data = programImage(name, category);
        return ZZZZZ::Format_VAV_Program(p, 0, 3);
    }
};

// Brings a drag over the list but does not drop it; the caller sends the drop itself, at the same
// point. The events keep a pointer to the mime data and not a copy, so the caller's object has to
// outlive the whole sequence. They go to the viewport because that is the widget item coordinates
// refer to.
void enterAt(QAbstractItemView &list, const QPoint &at, QMimeData &data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
}

// Draws the widget as a screen of the given pixel ratio would. The image has ratio times the
// pixels each way, so a 320 by 200 list at ratio 2 gives 640 by 400, and the ratio must be set
// before rendering or the list would fill just the top left quarter. The magenta ground marks
// every pixel the widget leaves unpainted.
QImage renderAt(QWidget &w, int ratio)
{
    QImage shot(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::magenta);
    w.render(&shot);
    return shot;
}

} // namespace

// Both lists are drawn at ratio 1 and 2 with row 0 plain and row 1 selected, so each kind of row
// is looked at in all four pictures.
TEST_F(ProgramListsTest, TheListsDrawEveryRowAtBothRatios)
{
    lib().AddItem(programImage("Lib Strings", 4), 4);
    lib().AddItem(programImage("Lib Brass", 4), 4);
    ListBox_Prog_Class bank(libraries);
    ListBox_ProgLib_Class library(libraries);
    listenProgramLibraryList(library);
    library.fun_DisplayCat(4);
    // The casts give both pointers one common type, which a braced list in a range-for needs.
    for (List_Box_Class *list :
         {static_cast<List_Box_Class *>(&bank), static_cast<List_Box_Class *>(&library)}) {
        list->resize(320, 200);
        list->show();
        list->item(1)->setSelected(true);
        QApplication::processEvents();
        for (int ratio : {1, 2}) {
            const QImage shot = renderAt(*list, ratio);
            const QString name =
                QStringLiteral("lists-%1-%2x.png").arg(list == &bank ? "bank" : "library").arg(ratio);
            // The picture is written before it is examined, so a row that fails below leaves
            // something to look at.
            ASSERT_TRUE(shot.save(testOutputPath(name)));
            for (int row : {0, 1}) {
                // Item rectangles count from the viewport, but the picture shows the whole widget
                // including its frame; without the shift the samples would be taken slightly too
                // high and too far left.
                const QRect r = list->visualItemRect(list->item(row)).translated(list->viewport()->pos());
                SCOPED_TRACE(name.toStdString() + " row " + std::to_string(row));
                EXPECT_GT(brightIn(shot, r, ratio), 30);
                // Nothing is left unpainted inside the row.
                for (int x = r.left() + 2; x < r.right() - 20; x += 7)
                    EXPECT_NE(shot.pixel(QPoint(x, r.top() + 2) * ratio), QColor(Qt::magenta).rgba());
            }
        }
    }
}

// Rows are kept as pictures between repaints: every change of what a row
// shows must still reach the screen, and nothing else may change.
TEST_F(ProgramListsTest, ARepaintedBankRowShowsEveryChangeOfItsProgram)
{
    ListBox_Prog_Class bank(libraries);
    listenProgramBankList(bank);
    bank.resize(320, 260);
    bank.show();
    QApplication::processEvents();
    // Crops one row out of a fresh picture of the list. The crop works in device pixels, so
    // position and size are both multiplied by the ratio; at ratio 2 a row 48 high becomes 96
    // pixels.
    const auto rowPixels = [&bank](int ratio, int row) {
        const QImage shot = renderAt(bank, ratio);
        const QRect r = bank.visualItemRect(bank.item(row)).translated(bank.viewport()->pos());
        return shot.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
    };
    // A change is applied between two pictures of the same row, so it must differ visibly from
    // whatever state the cases before it left behind.
    struct Case {
        const char *name;
        std::function<void()> change;
    };
    // Works on slot 1, the row whose pictures are compared; slot 2 is the neighbour that has to
    // stay as it was.
    const auto change = [](const std::function<void(VAV_Program &)> &how) {
        BankEdits::changeProgram(2, 1, how);
    };
    // No change is undone, and the list runs once for each ratio, so each step has to alter the
    // row on the second pass too. The name gets another exclamation mark, the category goes from 1
    // to 2 and then to 3, and the others toggle.
    const Case cases[] = {
        {"renamed", [&] { change([](VAV_Program &p) { p.SetNameA(p.trimName() + QLatin1Char('!')); }); }},
        {"category", [&] { change([](VAV_Program &p) { p.SetCat(p.Cat() + 1); }); }},
        {"arpeggiator",
         [&] {
             // Byte 80 becomes 0 if it was anything else and 1 if it was 0, so it differs after
             // either pass. The bytes are edited in a copy and handed back through SetData.
             change([](VAV_Program &p) {
                 QByteArray d = p.Data;
                 d[80] = char(d[80] ? 0 : 1);
                 p.SetData(d);
             });
         }},
        {"selected", [&] { bank.item(1)->setSelected(!bank.item(1)->isSelected()); }},
        {"view mode", [&] { bank.Change_View(bank.DefaultRowHeight() == 48 ? 1 : 0); }},
    };
    for (int ratio : {1, 2}) {
        // The last case leaves the list in the other view, so each pass is put back to view 0
        // before its first picture.
        bank.Change_View(0);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio) + "x");
            const QImage before = rowPixels(ratio, 1);
            // Taken before the change, since a cached picture drawn for the wrong row would show
            // up as a difference in the neighbour.
            const QImage neighbour = rowPixels(ratio, 2);
            c.change();
            // What the session says when the slot changes; a view change
            // repaints the same way.
            emit ModelEvents::instance().programBankChanged(2, 1);
            QApplication::processEvents();
            EXPECT_NE(rowPixels(ratio, 1), before);
            // A view change gives every row a new height, so here alone the neighbour may look
            // different.
            if (QString::fromLatin1(c.name) != QLatin1String("view mode"))
                EXPECT_EQ(rowPixels(ratio, 2), neighbour);
        }
    }
}

// The four texts stand in a fixed order: copy, paste, rename, initialise. An empty text stands for
// a command that cannot be used at the moment, so positions do not shift when one is unavailable.
TEST_F(ProgramListsTest, TheBankListMenuNamesTheSelectedSlots)
{
    ListBox_Prog_Class list(libraries);
    list.item(4)->setSelected(true);
    QStringList texts = list.menuTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].startsWith("Copy: ")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith("Bank Two 4"));
    EXPECT_TRUE(texts[1].isEmpty());
    EXPECT_TRUE(texts[2].startsWith("Rename: "));
    EXPECT_TRUE(texts[3].startsWith("Initialize: "));

    // Slots 4 and 5 are copied and then slot 4 alone is selected, which separates the two sources
    // of text: paste names what is in the copy buffer, not what is selected.
    list.item(5)->setSelected(true);
    list.EXE_CopyFromBank();
    list.clearSelection();
    list.item(4)->setSelected(true);
    EXPECT_EQ(list.menuTexts()[1], "Paste: Bank Two 4 and Bank Two 5");

    // With slots 4 and 9 selected there is no single target, so paste and rename are empty
    // although the buffer still holds two programs. Copy stays available and shortens its list
    // after the first name.
    list.item(9)->setSelected(true);
    texts = list.menuTexts();
    EXPECT_TRUE(texts[0].contains("Bank Two 4... ...")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].isEmpty());
    EXPECT_TRUE(texts[2].isEmpty());
}

// Slots 3 and 9 are picked with a gap between them, so treating the selection as a range would be
// noticed at slot 4. One message per written slot is expected.
TEST_F(ProgramListsTest, InitialiseWritesExactlyTheSelectedSlotsOfAUserBank)
{
    ListBox_Prog_Class list(libraries);
    list.item(3)->setSelected(true);
    list.item(9)->setSelected(true);
    sent.clear(); // the selection itself selected the program on the instrument
    list.EXE_InitializeInBank();
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(slotName(2, 4), "Bank Two 4");
    EXPECT_NE(slotName(2, 3), "Bank Two 3");
    EXPECT_NE(slotName(2, 9), "Bank Two 9");

    // A factory bank is not kept in the instrument: refused, nothing changes.
    ProgramSession::current().fillBanks(7, 7);
    // The list reads its bank from the session, so from here the same list and the same selected
    // rows refer to bank 7.
    ProgramSession::current().Cur_SBn[0] = 7;
    const QString before = slotName(7, 3);
    sent.clear();
    told.clear();
    list.EXE_InitializeInBank();
    list.EXE_CopyFromBank();
    list.EXE_PasteToBank();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(slotName(7, 3), before);
    // The count covers the three calls together: two messages for three commands.
    EXPECT_EQ(told.size(), 2);
}

// The pick is an index into the rows of the menu, and row 0 is copy. It stays at 0 for the second
// call, so the false result there comes from the empty selection and not from a menu closed
// without a choice.
TEST_F(ProgramListsTest, TheContextMenuRunsTheChosenCommand)
{
    ListBox_Prog_Class list(libraries);
    list.item(6)->setSelected(true);
    menuPick = 0; // Copy
    EXPECT_TRUE(list.PopUp(5, 5));
    ASSERT_EQ(lib().COPY_COUNT, 1);
    EXPECT_EQ(lib().COPY[0]->trimName(), "Bank Two 6");
    list.clearSelection();
    EXPECT_FALSE(list.PopUp(5, 5));
}

// The drag is started through the shared drag object and not through a library list, so the bank
// list's side of the drop is tested alone. The mime data carries just the item's text; the
// programs themselves wait in the drag object.
TEST_F(ProgramListsTest, ALibraryRowDroppedOnABankRowIsWrittenThere)
{
    lib().AddItem(programImage("From Library", 3), 3);
    lib().Current_Cat = 3;
    ListBox_Prog_Class bank(libraries);
    bank.resize(300, 400);
    bank.show();
    DragItem item;
    ASSERT_TRUE(List_Module::DRAG_P().drag_row_LIBLIST({0}, item, 3, 0));
    QMimeData data;
    data.setText(item.text);
    // Row 2 is hit at its centre, which keeps the drop well away from the edges of rows 1 and 3.
    const QPoint at = bank.visualItemRect(bank.item(2)).center();
    enterAt(bank, at, data);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bank.viewport(), &drop);
    EXPECT_EQ(slotName(2, 2), "From Library");
    EXPECT_EQ(slotName(2, 1), "Bank Two 1");
    EXPECT_EQ(sent.size(), 1);
    // The drop has to use up the drag; programs left in the shared object would still be there for
    // a later one.
    EXPECT_EQ(List_Module::DRAG_P().DRAG_COUNT, 0);
}

// Slot 7 has category 7 while the library shows 5, so the entry's category and the source's can be
// told apart. The program is dropped on row 0 and still becomes entry 1, after the one already
// there.
TEST_F(ProgramListsTest, ABankRowDroppedOnTheLibraryListGoesIntoTheCategoryShown)
{
    lib().AddItem(programImage("Already", 5), 5);
    ListBox_ProgLib_Class library(libraries);
    listenProgramLibraryList(library);
    library.fun_DisplayCat(5);
    library.resize(300, 400);
    library.show();
    DragItem item;
    ASSERT_TRUE(List_Module::DRAG_P().drag_row_PRG({7}, item, drag_Class_Prg::TagBank, 2, 7));
    QMimeData data;
    data.setText(item.text);
    enterAt(library, library.visualItemRect(library.item(0)).center(), data);
    QDropEvent drop(library.visualItemRect(library.item(0)).center(), Qt::CopyAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(library.viewport(), &drop);
    ASSERT_EQ(lib().getCatSize(5), 2);
    EXPECT_EQ(lib().get_Name(5, 1).trimmed(), "Bank Two 7");
    EXPECT_EQ(library.count(), 2);
    // The bank keeps its program and its category.
    EXPECT_EQ(ProgramSession::current().programAt(2, 7)->Cat(), 7);
}

// Three ways into the library, from the copy buffer, from bank slots and from given programs, each
// with a target category that differs from the source's. The sources are shared objects, so filing
// one under the new category without copying it first would alter the bank or the buffer too.
TEST_F(ProgramListsTest, AddingToTheLibraryLeavesTheSourcesCategoryAlone)
{
    ListBox_ProgLib_Class library(libraries);
    auto p = std::make_shared<VAV_Program>();
    p->Data = programImage("Buffered", 2);
    // The buffer and the local pointer share one program, which is why a change made while adding
    // would be visible through p.
    lib().COPY = {p};
    lib().COPY_COUNT = 1;
    library.fun_Add_FromCopyToLib(9);
    EXPECT_EQ(lib().getCatSize(9), 1);
    EXPECT_EQ(p->Cat(), 2);

    library.fun_Add_ProgramsFromBankToLIB({1, 2}, 2, 11);
    EXPECT_EQ(lib().getCatSize(11), 2);
    EXPECT_EQ(ProgramSession::current().programAt(2, 1)->Cat(), 1);

    QVector<std::shared_ptr<const VAV_Program>> programs{ProgramSession::current().programAt(2, 3)};
    library.fun_Add_ProgramsToCat(programs, 12);
    EXPECT_EQ(lib().getCatSize(12), 1);
    EXPECT_EQ(ProgramSession::current().programAt(2, 3)->Cat(), 3);
}

// The question is answered with Cancel, OK or NO, and an empty save path stands for a save dialog
// that was cancelled. OK empties the library just when the save went through; NO empties it
// without that condition.
TEST_F(ProgramListsTest, NewLibraryEmptiesOnlyAfterASuccessfulSave)
{
    ListBox_ProgLib_Class library(libraries);
    lib().AddItem(programImage("Keep Me", 1), 1);
    struct Case {
        int answer;
        QString path;
        bool emptied;
    } cases[] = {
        {Dialogs::Cancel, QString(), false},
        {Dialogs::OK, QString(), false}, // the save dialog cancelled
        {Dialogs::OK, root.filePath("saved.vaz8_lib"), true},
    };
    for (const Case &c : cases) {
        // Refilled only after a case that emptied it, so a library kept by the case before goes on
        // with its single entry.
        if (!lib().hasData())
            lib().AddItem(programImage("Keep Me", 1), 1);
        choice = c.answer;
        savePath = c.path;
        library.fun_New_Library();
        EXPECT_EQ(!lib().hasData(), c.emptied) << c.answer << " " << c.path.toStdString();
    }
    lib().AddItem(programImage("Drop Me", 1), 1);
    choice = Dialogs::NO;
    library.fun_New_Library();
    EXPECT_FALSE(lib().hasData());
    EXPECT_EQ(lib().Current_Cat, 0);
}

// A file holding one program is filed without a question, whereas one with several stored programs
// asks first: OK sorts them by their own categories, NO puts all of them into the category shown,
// Cancel imports nothing. Categories 40 and 28 are not on offer and both end up in 0.
TEST_F(ProgramListsTest, ImportReadsShortFilesAndSucceedsOnlyWhenProgramsWereAdded)
{
    VAV_Program edit;
    edit.Data = programImage("Edit Dump", 6);
    const QByteArray editDump = ZZZZZ::Format_VAV_Program_Edit(edit);
    QByteArray bankFile;
    for (int i = 0; i < 3; ++i)
        bankFile += storedDump("Bank " + QByteArray::number(i), 10 + i);
    // The categories listed in filled are checked both ways: a listed one must have entries and an
    // unlisted one must be empty.
    struct Case {
        const char *what;
        QByteArray content;
        int answer;
        bool read;
        QVector<int> filled; // categories that got an entry
        bool asked;
    } cases[] = {
        {"a stored-program dump", storedDump("Single", 7), Dialogs::Cancel, true, {7}, false},
        {"an edit-buffer dump", editDump, Dialogs::Cancel, true, {6}, false},
        {"an edit-buffer dump and a stray byte", editDump + char(0), Dialogs::Cancel, true, {6}, false},
        {"a category the library does not offer", storedDump("Odd", 40), Dialogs::Cancel, true, {0}, false},
        {"a category byte of a hidden category", storedDump("Hidden", 28), Dialogs::Cancel, true, {0}, false},
        {"edit-buffer dumps only", editDump + editDump, Dialogs::OK, false, {}, false},
        {"no message at all", QByteArray(700, 'x'), Dialogs::OK, false, {}, false},
        {"an empty file", QByteArray(), Dialogs::OK, false, {}, false},
        {"a bank sorted", bankFile, Dialogs::OK, true, {10, 11, 12}, true},
        {"a bank into the category shown", bankFile, Dialogs::NO, true, {3}, true},
        {"a bank cancelled", bankFile, Dialogs::Cancel, false, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lib().ClearAll();
        // Category 3 is the one shown and none of the dumps carries it, so entries there can only
        // come from the answer NO.
        lib().Current_Cat = 3;
        chosen.clear();
        told.clear();
        choice = c.answer;
        ListBox_ProgLib_Class library(libraries);
        EXPECT_EQ(library.importContent(c.content, "f.syx"), c.read);
        for (int cat = 0; cat < 31; ++cat)
            EXPECT_EQ(lib().getCatSize(cat) > 0, c.filled.contains(cat)) << cat;
        EXPECT_EQ(!chosen.isEmpty(), c.asked);
        // A file nothing could be read from says so; a cancelled question does not.
        EXPECT_EQ(!told.isEmpty(), !c.read && !c.asked);
    }
}

// A file cut short imports what could be read of it, as a library loaded
// from a file does, and the user hears what is missing; a cancelled question
// imports nothing and says nothing.
TEST_F(ProgramListsTest, AnImportOfAFileCutShortSaysWhatIsMissing)
{
    for (int i = 0; i < 3; ++i)
        lib().AddItem(programImage("Lib " + QByteArray::number(i), 4), 4);
    const QByteArray library = lib().file_Collect();
    // Both cuts are counted back from the start of this marker, with 512 bytes to a program. Going
    // back 100 bytes ends inside the third program and leaves two whole ones; going back 1024
    // removes exactly the third and second and leaves one.
    const QByteArray cutLibrary = library.left(library.indexOf("<VA_Z8   Libr") - 100);
    QByteArray dumps[3];
    for (int i = 0; i < 3; ++i)
        dumps[i] = storedDump("Bank " + QByteArray::number(i), 10 + i);
    const QByteArray bank = dumps[0] + dumps[1] + dumps[2];
    // A status byte inside a dump cuts it there, as a new F0 does; real-time
    // bytes inside are no part of it.
    QByteArray status = dumps[1];
    // The byte is overwritten, not inserted, so the message keeps its full length and the status
    // value alone gives the cut away.
    status[300] = char(0x90);
    // This copy is one byte longer than a dump, so the import has to drop the inserted byte before
    // the length fits again.
    QByteArray clocked = dumps[1];
    clocked.insert(300, char(0xFE));
    // A single dump cut where another message begins is no program.
    QByteArray merged = dumps[0];
    // Here too the length is still that of a whole dump, so a check of the size alone would take
    // it for a program.
    merged[300] = char(0xF0);
    struct Case {
        const char *what;
        QByteArray content;
        int answer;
        int read; // programs imported
        const char *told;
    } cases[] = {
        {"a library cut inside its third program", cutLibrary, Dialogs::Cancel, 2,
         "The file \"f\" is cut short: 2 programs were read; what followed is missing."},
        {"a library cut after its first program", library.left(library.indexOf("<VA_Z8   Libr") - 1024),
         Dialogs::Cancel, 1, "The file \"f\" is cut short: 1 program was read; what followed is missing."},
        {"a bank whose last dump is cut", bank.left(bank.size() - 100), Dialogs::OK, 2,
         "The file \"f\" is cut short: 2 programs were read; what followed is missing."},
        {"a bank with a dump cut in the middle", dumps[0] + dumps[1].left(300) + dumps[2], Dialogs::OK, 2,
         "The file \"f\" holds a message cut short, which was left out: 2 programs were read."},
        {"a bank with two dumps cut", dumps[0].left(300) + dumps[1].left(300) + dumps[2], Dialogs::NO, 1,
         "The file \"f\" holds 2 messages cut short, which were left out: 1 program was read."},
        {"a cut bank whose question is cancelled", bank.left(bank.size() - 100), Dialogs::Cancel, 0, ""},
        {"a bank with a dump cut by a status byte", dumps[0] + status + dumps[2], Dialogs::OK, 2,
         "The file \"f\" holds a message cut short, which was left out: 2 programs were read."},
        {"a bank with a real-time byte inside a dump", dumps[0] + clocked + dumps[2], Dialogs::OK, 3, ""},
        {"a single dump cut where another message begins", merged, Dialogs::OK, 0,
         "The file \"f\" could not be read: it holds no programs."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lib().ClearAll();
        told.clear();
        choice = c.answer;
        ListBox_ProgLib_Class list(libraries);
        // Success means that at least one program came in, so a file cut short still counts as
        // read if something before or after the cut was whole.
        EXPECT_EQ(list.importContent(c.content, "f"), c.read > 0);
        // Only the total is compared, because the answer decides where the programs go: sorted
        // into 10, 11 and 12, or together in one category.
        qint64 imported = 0;
        for (int cat = 0; cat < 31; ++cat)
            imported += lib().getCatSize(cat);
        EXPECT_EQ(imported, c.read);
        // An empty text in the table means that nothing may be said. Otherwise exactly one message
        // is allowed, so a second one about the same file would fail.
        EXPECT_EQ(told, *c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList());
    }
}

// The open dialog is answered with openPath, and an empty path stands for a cancelled dialog.
// After the import the library shows category 8, where the program was filed.
TEST_F(ProgramListsTest, TheImportDialogReadsTheChosenFile)
{
    ListBox_ProgLib_Class library(libraries);
    openPath = root.filePath("one.vaz8_prog");
    QFile f(openPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(storedDump("From Disk", 8));
    // Closing writes the buffered bytes to disk; the import opens the file by its path and could
    // otherwise find it empty.
    f.close();
    EXPECT_TRUE(library.Load_LibraryPrg_Import_As());
    EXPECT_EQ(lib().getCatSize(8), 1);
    EXPECT_EQ(lib().Current_Cat, 8);
    openPath.clear();
    EXPECT_FALSE(library.Load_LibraryPrg_Import_As());
    // A file that opens but fails to read is not taken for an empty one.
    openPath = QStringLiteral("/proc/self/mem");
    told.clear();
    EXPECT_FALSE(library.Load_LibraryPrg_Import_As());
    EXPECT_EQ(told, QStringList{"The file could not be read."});
}

// Four entries start in category 1. Moving one leaves three there and the library then shows
// category 7; moving two more gives three in 7 and one in 1, and this time the library stays on
// category 1.
TEST_F(ProgramListsTest, MovingEntriesBetweenCategories)
{
    for (int i = 0; i < 4; ++i)
        lib().AddItem(programImage("E" + QByteArray::number(i), 1), 1);
    ListBox_ProgLib_Class library(libraries);
    listenProgramLibraryList(library);
    library.fun_DisplayCat(1);
    library.item(2)->setSelected(true);
    library.fun_MoveFromCurCatToOtherCat(7);
    EXPECT_EQ(lib().Current_Cat, 7);
    EXPECT_EQ(lib().getCatSize(1), 3);
    // The entry itself must carry the new category, besides being listed under it.
    EXPECT_EQ(lib().get_Cat(7, 0), 7);
    // The first move changed the category shown, so the list has to go back to 1 before rows are
    // selected for the second.
    library.fun_DisplayCat(1);
    library.item(0)->setSelected(true);
    library.item(1)->setSelected(true);
    library.fun_MoveFromCurCatToOtherCat(7);
    EXPECT_EQ(lib().Current_Cat, 1);
    EXPECT_EQ(lib().getCatSize(7), 3);
    EXPECT_EQ(library.count(), 1);
}

// One call of the static function has to reach both open lists. Mode 1 gives rows 20 high and mode
// 2 gives 32.
TEST_F(ProgramListsTest, AViewModeSwitchReachesBothListsAndShowsTheCategoryAgain)
{
    lib().AddItem(programImage("Lib Strings", 4), 4);
    ListBox_Prog_Class bank(libraries);
    ListBox_ProgLib_Class library(libraries);
    library.fun_DisplayCat(4);
    // Added after the category was displayed, so the count of two further down shows that the
    // switch reads the category again and does not merely resize the rows.
    lib().AddItem(programImage("Lib Brass", 4), 4);
    NewLibrary_Module::Change_List_View_Mode(1);
    EXPECT_EQ(bank.DefaultRowHeight(), 20);
    EXPECT_EQ(library.DefaultRowHeight(), 20);
    EXPECT_EQ(library.count(), 2);
    NewLibrary_Module::Change_List_View_Mode(2);
    EXPECT_EQ(bank.DefaultRowHeight(), 32);
}
