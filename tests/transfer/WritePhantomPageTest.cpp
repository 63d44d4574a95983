/*
 * Drives the Write dialog's phantom page through its real widgets against the fixture's store.
 * Each test opens the dialog on that store and clicks over to the phantom page. The first follows
 * a choice from the lists through OK into the stored image, the edit program and the next opening
 * of the dialog. The second renders the page at two pixel ratios and samples the selected row.
 * Store and session are shared state, so setup resets the selection and the edit program first.
 */
#include "phantom/PhantomFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/TestOutput.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "phantom/ui/PhantomLists.h"
#include "transfer/ui/WritePhantomContainer.h"
#include "transfer/ui/writePRG.h"

namespace
{
struct WritePhantomPage : PhantomFixture {
    void SetUp() override
    {
        PhantomFixture::SetUp();
        // Any layer other than 0 uses edit buffer 1; edit() repeats this mapping and must stay in
        // step with it.
        ProgramSession::current().changeEdit(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0, taggedImage(9, 9));
        // The store as the program starts: nothing selected yet.
        store->phan_BANK = -1;
        store->selectPrograms({});
    }
    void TearDown() override
    {
        // The dialog was given a raw pointer to the store, so it goes before the fixture is torn
        // down.
        writePRG::destroyInstance();
        PhantomFixture::TearDown();
    }
    const VAV_Program &edit()
    {
        return *ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0);
    }
    writePRG &openOnPhantomPage()
    {
        writePRG::showWrite(store.get());
        writePRG &dialog = writePRG::made();
        dialog.But_PHANTOM->click();
        return dialog;
    }
};
} // namespace

TEST_F(WritePhantomPage, OkStoresTheRenamedEditProgramIntoTheChosenSlotOnlyOnceASlotIsChosen)
{
    writePRG &dialog = openOnPhantomPage();
    EXPECT_EQ(dialog.windowTitle(), "Write Program to Phantom Banks");
    WritePhantomContainer &page = *dialog.WritePhan;
    EXPECT_TRUE(page.isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.WriteProg->isVisibleTo(&dialog));
    // The first bank is chosen, no slot: OK leaves the dialog open, nothing stored.
    EXPECT_EQ(page.Combo_Bank->selectedRow(), 0);
    dialog.oks->click();
    // exists() is asked first, so isVisible() is not called on a dialog that has gone.
    EXPECT_TRUE(writePRG::exists() && dialog.isVisible());
    EXPECT_EQ(storedImage(0, 17), taggedImage(0, 17));
    EXPECT_TRUE(told.isEmpty() && asked.isEmpty());

    // Bank 2, slot 17, a new name and category: stored without a question,
    // also while the Phantom Banks window shows a factory bank.
    store->ACTIVE = false;
    // Rows count from 0: row 1 is the second bank, read back below as storedImage(1, 17).
    page.Combo_Bank->selectRow(1);
    page.Combo_Prog->topLevelItem(17)->setSelected(true);
    EXPECT_EQ(store->phan_PROG, 17);
    page.sper->setText(QStringLiteral("Stored Here"));
    page.setCategory(6);
    dialog.oks->click();
    // The instance is gone here, so later checks use the store, edit() and a newly made dialog,
    // not the old references.
    EXPECT_FALSE(writePRG::exists());
    EXPECT_FALSE(store->ACTIVE);
    VAV_Program stored;
    stored.Data = storedImage(1, 17);
    EXPECT_EQ(stored.trimName(), "Stored Here");
    EXPECT_EQ(stored.Cat(), 6);
    EXPECT_EQ(edit().trimName(), "Stored Here");
    EXPECT_TRUE(told.isEmpty() && asked.isEmpty());

    // The next opening comes back on the phantom page, on the same slot.
    writePRG::showWrite(store.get());
    writePRG &again = writePRG::made();
    EXPECT_EQ(again.windowTitle(), "Write Program to Phantom Banks");
    EXPECT_EQ(again.WritePhan->Combo_Bank->selectedRow(), 1);
    EXPECT_TRUE(again.WritePhan->Combo_Prog->topLevelItem(17)->isSelected());
    EXPECT_EQ(again.WritePhan->Combo_Prog->topLevelItem(17)->text(1).trimmed(), "Stored Here");
    again.But_BANKS->click();
    EXPECT_EQ(again.windowTitle(), "Write Program to VA-Z8");
    EXPECT_FALSE(store->WRITE_TYPE);
}

TEST_F(WritePhantomPage, LooksLikeTheSynthesizerPageAtBothRatios)
{
    writePRG &dialog = openOnPhantomPage();
    // Selected in the store while the dialog is already open, so the page has to follow the store.
    store->selectPrograms({3});
    for (int ratio : {1, 2}) {
        QImage shot(dialog.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        shot.fill(Qt::magenta);
        dialog.render(&shot);
        ASSERT_TRUE(shot.save(testOutputPath(QStringLiteral("write_phantom_page_%1x.png").arg(ratio))));
        // The chosen slot's row is lit; the bank list shows its banks.
        const QWidget &list = *dialog.WritePhan->Combo_Prog;
        // Three full rows are skipped to land inside the fourth, slot 3; multiplying by the ratio
        // then turns the logical point into an image pixel.
        const QPoint row = list.mapTo(&dialog, QPoint(20, 1 + 3 * PhantomProgListClass::RowHeight + 11));
        EXPECT_EQ(shot.pixelColor(row * ratio), QColor::fromRgb(0x0093D9));
        EXPECT_EQ(dialog.WritePhan->Combo_Bank->topLevelItem(1)->text(1), "Bank B");
    }
}
