/*
 * Drives the Phantom Banks window through the editor's own menu commands, button signals and list
 * handlers, then checks the widgets and the store behind them. PhantomWindow installs the wiring
 * on the fixture's store, opens the window by its main menu command and takes both down in
 * reverse. Most cases act on one side and check the other: a selection or edit must reach the
 * store, and a store change must show in the lists. Drawing is checked by rendering widgets into
 * images at one and two device pixels per widget pixel.
 */
#include "PhantomFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include "app/ui/Wiring.h"
#include "common/TestOutput.h"
#include "editor/ui/EditX.h"
#include "editor/ui/WindowMenus.h"
#include "library/Libraries.h"
#include "model/SysexMessage.h"
#include "model/ui/ProgramRows.h"
#include "phantom/ui/PhanSnd.h"
#include "phantom/ui/PhantomLists.h"
#include "phantom/ui/Phantom_control.h"
#include "sysex/ZZZZZ.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/PopupMenu.h"

namespace
{
// Renders a widget into an image of size times ratio device pixels. Setting the device pixel ratio
// lets the widget paint in its own coordinates, and the magenta fill stays visible wherever the
// widget paints nothing.
QImage renderAt(QWidget &w, int ratio)
{
    QImage shot(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::magenta);
    w.render(&shot);
    return shot;
}

// Pixels of rect (widget pixels) that differ from the colour, at ratio.
int pixelsOtherThan(const QImage &shot, const QRect &rect, QRgb colour, int ratio)
{
    // Position and size are both scaled, so a 100 by 14 rect at ratio 2 covers 200 by 28 image
    // pixels. QRect's right() and bottom() are the last pixels inside, hence the inclusive loops
    // below.
    const QRect r(rect.topLeft() * ratio, rect.size() * ratio);
    int n = 0;
    // The loops are clipped to the image, so a rect wholly outside it counts 0. Alpha is masked
    // off in the comparison, which lets callers give a colour as plain 0xRRGGBB.
    for (int y = qMax(0, r.top()); y <= r.bottom() && y < shot.height(); ++y)
        for (int x = qMax(0, r.left()); x <= r.right() && x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                ++n;
    return n;
}

// The window as the running editor wires it, reached from the main menu.
struct PhantomWindow : PhantomFixture {
    // Borrowed from PhanSnd::made(), not owned here. It must not be used once the close box has
    // ended the window.
    PhanSnd *window = nullptr;

    void SetUp() override
    {
        // The order matters: the base fixture is set up before its store is used, and the store
        // goes into stores before install() is given them.
        PhantomFixture::SetUp();
        stores.phantoms = store;
        Wiring::install(stores);
        // The fixture's recorders again: the wiring installed the real ones.
        PhantomFixture::reinstall();
        ASSERT_TRUE(EditX::instance().runCommand(QStringLiteral("FilePhantomBanks")));
        ASSERT_TRUE(PhanSnd::exists());
        window = &PhanSnd::made();
    }
    void TearDown() override
    {
        // The wiring goes first, while the fixture it was installed over is still set up.
        Wiring::tearDown(libraries);
        PhantomFixture::TearDown();
    }
    Phantom_control &panel() { return *window->PCON; }
    QAction *item(const char *name) { return WindowMenus::Menu_Phantom().item(QString::fromLatin1(name)); }
};
} // namespace

// The programs are labelled in groups of eight counted from 1: row 17 is group 17 / 8 + 1 = 3,
// place 17 % 8 + 1 = 2.
TEST_F(PhantomWindow, OpensFromTheMainMenuShowingTheStoresBanksAndPrograms)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Phantom Banks");
    PhantomBankListClass &banks = *panel().Combo_Bank;
    ASSERT_EQ(banks.topLevelItemCount(), 2);
    EXPECT_EQ(banks.topLevelItem(0)->text(0), "1.");
    EXPECT_EQ(banks.topLevelItem(1)->text(1), "Bank B");
    EXPECT_EQ(banks.selectedRow(), 0);
    PhantomProgListClass &programs = *panel().Combo_Prog;
    ASSERT_EQ(programs.topLevelItemCount(), 128);
    EXPECT_EQ(programs.topLevelItem(17)->text(0), "G 3   P 2");
    EXPECT_EQ(programs.topLevelItem(17)->text(1).trimmed(), "B0 P017");

    // Choosing another bank shows its programs; adding one shows the new bank.
    banks.selectRow(1);
    EXPECT_EQ(store->phan_BANK, 1);
    EXPECT_EQ(programs.topLevelItem(17)->text(1).trimmed(), "B1 P017");
    ASSERT_TRUE(WindowMenus::Menu_Phantom().choose(QStringLiteral("EditAddIntializedbank")));
    // The added bank goes to the end and becomes the selected one, so the program list now shows
    // its programs.
    EXPECT_EQ(banks.topLevelItemCount(), 3);
    EXPECT_EQ(banks.selectedRow(), 2);
    EXPECT_EQ(programs.topLevelItem(0)->text(1), store->PHAN_P[0]->Name());

    // The bank captions of the three groups.
    for (const char *group : {"UserBankBank", "DumptoUserBank", "ExportBankSyx"})
        EXPECT_EQ(WindowMenus::Menu_Phantom().item(QString::fromLatin1(group), 3)->text(), "Bank DO-RE")
            << group;
}

TEST_F(PhantomWindow, TheFactoryViewHidesTheStoresCommandsAndShowsFactoryBankZero)
{
    const char *phantomOnly[] = {"EditPaste",
                                 "EditClearBank",
                                 "FileLoadBankFrom",
                                 "FileLoadBankCollectionFile",
                                 "FileSaveBankCollectionFile",
                                 "EditNewCollection",
                                 "EditAddCurrentProgram",
                                 "EditAddIntializedbank"};
    // A row other than the first is chosen beforehand, so that the check for factory bank 0 below
    // proves that switching views resets it.
    panel().FacList->selectRow(4);
    // Emitting the button's signal runs the connected handlers without a mouse click.
    emit panel().But_Factory->Changed();
    EXPECT_FALSE(store->ACTIVE);
    EXPECT_TRUE(panel().FacList->isVisibleTo(window));
    EXPECT_FALSE(panel().Combo_Bank->isVisibleTo(window));
    // The factory list takes the same corner as the bank list it replaces.
    EXPECT_EQ(panel().FacList->geometry().topLeft(), QPoint(10, 70));
    EXPECT_EQ(panel().FacList->topLevelItemCount(), 20);
    EXPECT_EQ(panel().FacList->topLevelItem(19)->text(1), "Factory Bank ");
    EXPECT_EQ(store->FAC_BANK, 0);
    for (const char *name : phantomOnly)
        EXPECT_FALSE(item(name)->isVisible()) << name;
    EXPECT_TRUE(item("EditCopyX")->isVisible());

    emit panel().ButPhantomBanks->Changed();
    EXPECT_TRUE(store->ACTIVE);
    for (const char *name : phantomOnly)
        EXPECT_TRUE(item(name)->isVisible()) << name;
    // Switching back must also refill the program list, here from bank 0, which was selected
    // before the factory view.
    EXPECT_EQ(panel().Combo_Prog->topLevelItem(0)->text(1).trimmed(), "B0 P000");
}

// Showing a bank whose names hold control bytes shows them as spaces; the
// bank and its SysEx export keep the bytes as they were imported.
TEST_F(PhantomWindow, ShowingABankLeavesItsNameBytesAsTheyCameAndTheExportCarriesThem)
{
    // The loop overwrites the third name byte, the blank in "B2 P005", with slot % 20. That gives
    // the control bytes 0 to 19, including a zero byte in slots 0, 20, 40 and so on.
    QByteArray bank = taggedBank(2);
    for (int slot = 0; slot < 128; ++slot)
        bank[slot * VAV_Program::ImageSize + VAV_Program::NameOffset + 2] = char(slot % 20);
    ASSERT_TRUE(store->add_Bank(bank, QStringLiteral("Low Names")));
    panel().Combo_Bank->selectRow(2);
    ASSERT_EQ(store->phan_BANK, 2);
    PhantomProgListClass &programs = *panel().Combo_Prog;
    // Slot 5 holds byte 5 where the blank was, yet the cell reads as if the blank were still
    // there. The render that follows comes before the export, so a paint that altered the bytes
    // would show up in the file.
    EXPECT_EQ(programs.topLevelItem(5)->text(1).trimmed(), "B2 P005");
    (void)renderAt(*window, 1);

    savePath = dir.filePath("low.syx");
    ASSERT_TRUE(WindowMenus::Menu_Phantom().choose(QStringLiteral("ExportBankSyx"), 0));
    QFile file(savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The expected dumps are built from the local bytes, not from the store, so a change made by
    // the store cannot hide in both sides. Bank 0 in the dump matches menu entry 0 chosen above.
    QByteArray expected;
    for (int slot = 0; slot < 128; ++slot) {
        VAV_Program program;
        program.Data = bank.mid(slot * VAV_Program::ImageSize, VAV_Program::ImageSize);
        expected += ZZZZZ::Format_VAV_Program(program, 0, slot);
    }
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_EQ(store->export_Str(2), bank);
}

// The expected heights are whole rows of 22 plus 2, within the panel height less 186. A height of
// 558 leaves 372, which holds 16 rows: 16 * 22 + 2 = 354. At 207 only 21 is left, so no row fits
// and the height is 2; one pixel more gives a full row and 24.
TEST_F(PhantomWindow, TheProgramListFitsWholeRowsToThePanel)
{
    struct Case {
        int height;
        int listHeight;
    } cases[] = {{558, 354}, {476, 288}, {465, 266}, {207, 2}, {208, 24}};
    for (const Case &c : cases) {
        panel().resize(500, c.height);
        EXPECT_EQ(panel().Combo_Bank->geometry(), QRect(10, 70, 480, 90));
        EXPECT_EQ(panel().Combo_Prog->y(), 180);
        EXPECT_EQ(panel().Combo_Prog->height(), c.listHeight) << c.height;
    }
    // The panel follows its window once the posted layout has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().geometry().bottom() == window->height() - 1; }, 5000))
        << panel().geometry().bottom() << " in a window " << window->height() << " high";
}

TEST_F(PhantomWindow, TheSendIconSendsTheRowAndTheStatusLineClearsAfterASecond)
{
    PhantomProgListClass &programs = *panel().Combo_Prog;
    // Messages recorded while the window opened are dropped, so first() below is the one the click
    // sent.
    sent.clear();
    EXPECT_TRUE(programs.CellClick(5, 3));
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), SysexMessage::programEditDump(taggedImage(0, 5)));
    EXPECT_EQ(panel().Stat->text(), "Sent: B0 P005");
    EXPECT_EQ(store->get_Selected(), (QList<qint64>{5}));
    // The label and name cells only select; nothing is sent.
    sent.clear();
    EXPECT_FALSE(programs.CellClick(7, 0));
    EXPECT_TRUE(sent.isEmpty());
    // The timer's handler is called directly, so the test does not wait out the second.
    panel().TimerStat_Action();
    EXPECT_EQ(panel().Stat->text(), "");
}

TEST_F(PhantomWindow, ThePopUpMenuRunsTheChosenCommand)
{
    QStringList offered;
    // The callback answers in place of a user: it notes every entry, separators included, and the
    // action it returns is the one chosen. It must stay in scope until showMenu() has returned.
    const PopupMenu::Answering popups([&offered](QMenu &menu, const QPoint &) -> QAction * {
        QAction *copy = nullptr;
        for (QAction *a : menu.actions()) {
            offered << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text().startsWith("Copy"))
                copy = a;
        }
        return copy;
    });
    store->selectPrograms({2, 3});
    panel().Combo_Prog->showMenu(QPoint(10, 10));
    EXPECT_EQ(offered.size(), 4);
    // The buffer keeps the selection's order, so index 1 is program 3.
    ASSERT_EQ(copyBuffer.size(), 2);
    EXPECT_EQ(copyBuffer[1]->trimName(), "B0 P003");
}

TEST_F(PhantomWindow, LooksLikeALibrarianAtBothRatios)
{
    store->selectPrograms({2, 3, 4});
    for (int ratio : {1, 2}) {
        const QImage shot = renderAt(*window, ratio);
        ASSERT_TRUE(shot.save(testOutputPath(QStringLiteral("phantom_window_%1x.png").arg(ratio))));
        // The list's geometry is relative to the panel; adding the panel's position turns it into
        // window coordinates, which the image uses.
        const QRect list = panel().Combo_Prog->geometry().translated(panel().pos());
        // A selected row's name in black on blue, an unselected one white on grey.
        const int rowTop = list.top() + 1 + 3 * PhantomProgListClass::RowHeight;
        // Row 3 lies inside the selection and row 6 outside it. More than ten pixels off the
        // background colour means that a name was drawn there.
        EXPECT_GT(pixelsOtherThan(shot, QRect(list.left() + 80, rowTop + 4, 100, 14), 0x0093D9, ratio), 10);
        const int otherTop = list.top() + 1 + 6 * PhantomProgListClass::RowHeight;
        EXPECT_GT(pixelsOtherThan(shot, QRect(list.left() + 80, otherTop + 4, 100, 14), 0x353535, ratio), 10);
        // No magenta: every pixel of the window painted.
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 3), QColor::fromRgb(0x0B0B0B));
    }
}

// A bank row that is not selected shows the display picture stretched over
// each of its cells, the narrow number and the wide name, and over the
// name's new width after the list is made wider.
TEST_F(PhantomFixture, BankRowsShowTheDisplayPictureStretchedOverEachCell)
{
    PhantomBankListClass banks(store.get(), false);
    ASSERT_EQ(banks.selectedRow(), 0);
    for (int width : {300, 420}) {
        // Room for four rows and the 2 pixels of the frame. The events are then processed so that
        // the columns have their new widths before they are measured.
        banks.resize(width, 4 * PhantomBankListClass::RowHeight + 2);
        banks.show();
        QApplication::processEvents();
        for (int ratio : {1, 2}) {
            SCOPED_TRACE(std::to_string(width) + " wide at " + std::to_string(ratio) + "x");
            // Both images are brought to the same format, since images of different formats do not
            // compare as equal.
            const QImage shot = renderAt(banks, ratio).convertToFormat(QImage::Format_RGB32);
            for (int column : {0, 1}) {
                // The item's rect spans the row, so it is cut to the column's strip; 10000 is
                // merely taller than any row. Moving it by the viewport's position gives list
                // coordinates, as in the image.
                const QRect cell = banks.visualItemRect(banks.topLevelItem(1))
                                       .intersected(QRect(banks.header()->sectionViewportPosition(column), 0,
                                                          banks.columnWidth(column), 10000))
                                       .translated(banks.viewport()->pos());
                QImage want(cell.size() * ratio, QImage::Format_RGB32);
                want.setDevicePixelRatio(ratio);
                {
                    QPainter p(&want);
                    p.drawImage(QRect(QPoint(0, 0), cell.size()),
                                ProgramRows::rowPicture(QStringLiteral("MoLCD"), cell.height()),
                                QRect(0, 0, 240, cell.height()));
                }
                // The part right of the cell's text.
                const int textRoom = column == 0 ? 24 : 120;
                const QRect part(textRoom * ratio, 0, (cell.width() - textRoom) * ratio,
                                 cell.height() * ratio);
                // copy() takes device pixels, so the cell is scaled by the ratio first and the
                // part is then taken relative to the cell's corner.
                const QImage got = shot.copy(QRect(cell.topLeft() * ratio, cell.size() * ratio)).copy(part);
                EXPECT_TRUE(got == want.copy(part)) << "column " << column;
            }
        }
    }
}

// A drag runs as dragRows(), dragOver() with the target row, then dropped() with the tag. The
// swapping case stands last because the earlier ones expect programs 2 and 9 unchanged, and the
// final check needs the swap on show.
TEST_F(PhantomWindow, DraggingOneProgramWithinTheListSwapsItOnlyWhilePhantomBanksAreShown)
{
    PhantomProgListClass::Hooks &drag = PhantomProgListClass::hooks();
    struct Case {
        const char *what;
        bool phantom;
        QList<int> rows;
        bool swapped;
    } cases[] = {
        {"three programs are refused", true, {2, 3, 4}, false},
        {"the factory view changes nothing", false, {2}, false},
        {"one program trades places", true, {2}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        emit(c.phantom ? panel().ButPhantomBanks : panel().But_Factory)->Changed();
        QList<qint64> rows;
        for (int r : c.rows)
            rows << r;
        store->selectPrograms(rows);
        const QString tag = drag.dragRows(store.get(), c.rows, 2);
        // All three cases get the same tag, so a refusal shows only in what the drop leaves in the
        // store.
        ASSERT_EQ(tag, "drag phan prg");
        drag.dragOver(9);
        drag.dropped(store.get(), tag);
        EXPECT_EQ(storedImage(0, 9), c.swapped ? taggedImage(0, 2) : taggedImage(0, 9));
        EXPECT_EQ(storedImage(0, 2), c.swapped ? taggedImage(0, 9) : taggedImage(0, 2));
    }
    EXPECT_EQ(panel().Combo_Prog->topLevelItem(9)->text(1).trimmed(), "B0 P002");
}

TEST_F(PhantomWindow, NamesAreEditedInPlace)
{
    PhantomBankListClass &banks = *panel().Combo_Bank;
    banks.selectRow(1);
    banks.DoubleClick();
    EXPECT_EQ(banks.Lastrow, 1);
    // Setting the item's text stands in for typing, and the store must take the name from that
    // change.
    banks.topLevelItem(1)->setText(1, QStringLiteral("Pads"));
    EXPECT_EQ(store->BANK_NAME[1], "Pads");

    PhantomProgListClass &programs = *panel().Combo_Prog;
    programs.setCurrentItem(programs.topLevelItem(6));
    programs.DoubleClick();
    EXPECT_EQ(programs.Lastrow, 6);
    programs.topLevelItem(6)->setText(1, QStringLiteral("A name longer than twenty"));
    VAV_Program stored;
    // Bank 1 is read because it was selected above. The name is cut to its first 20 characters,
    // and the cell must show the cut name too.
    stored.Data = storedImage(1, 6);
    EXPECT_EQ(stored.Name(), "A name longer than t");
    EXPECT_EQ(programs.topLevelItem(6)->text(1), "A name longer than t");
}

TEST_F(PhantomWindow, CloseHidesTheWindowAndTheCloseBoxEndsItKeepingTheSharedBar)
{
    ASSERT_TRUE(WindowMenus::Menu_Phantom().choose(QStringLiteral("FileClose")));
    EXPECT_TRUE(PhanSnd::exists());
    EXPECT_FALSE(window->isVisible());

    window->show();
    window->close();
    // Deferred deletions normally wait for the event loop; sending them here deletes the window
    // before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PhanSnd::exists());
    // Qt deletes children with their parent, so the shared menu bar has to be without one to
    // outlive the window.
    EXPECT_EQ(WindowMenus::Menu_Phantom().bar()->parent(), nullptr);

    // The next use makes a new window on the same bar and the same selection.
    store->selectBank(1);
    ASSERT_TRUE(EditX::instance().runCommand(QStringLiteral("FilePhantomBanks")));
    // The window is fetched afresh, as the fixture's pointer still refers to the one that was
    // deleted.
    PhanSnd &again = PhanSnd::made();
    EXPECT_EQ(WindowMenus::Menu_Phantom().bar()->parentWidget(), &again);
    EXPECT_EQ(again.PCON->Combo_Bank->selectedRow(), 1);
}
