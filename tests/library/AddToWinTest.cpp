/*
 * Drives the dialog that copies a program into the library under a chosen name and category.
 * AddToLib fills the dialog from the program, simulated clicks and a replaced popup hook change
 * the category, and the buttons either store the copy or drop it.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/WindowPicture.h"
#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "library/ui/AddToWin.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include <QVector>
#include <optional>

struct AddToWinTest : LibraryFixture {
    void TearDown() override
    {
        // The dialog is a shared instance built on the fixture's libraries, so it goes before the
        // fixture is torn down.
        AddToWin::destroyInstance();
        LibraryFixture::TearDown();
    }
};

TEST_F(AddToWinTest, OkAddsANamedCopyAndLeavesTheEditBufferAlone)
{
    ProgramSession::current().changeEdit(0, programImage("   Spaced", 30));
    const VAV_Program *edit = ProgramSession::current().programEdit(0);
    // A QByteArray copy keeps the old bytes even if the program's own Data is modified later.
    const QByteArray before = edit->Data;
    AddToWin &dialog = AddToWin::instance(libraries);
    dialog.AddToLib(*edit);
    // A category byte past the named ones opens as category 0.
    EXPECT_EQ(dialog.categX, 0);
    EXPECT_EQ(dialog.EText->text(), "Spaced");
    EXPECT_EQ(dialog.Categ->text(), "- Not Assigned -");
    EXPECT_EQ(dialog.SText->text(), "Add To Librarian:");
    checkWindowPicture(dialog, QStringLiteral("add_to_library"));

    // A dismissed category menu keeps the category; a choice takes it.
    std::optional<int> choice;
    // choice is captured by reference, so assigning it later changes the menu's answer without
    // replacing the hook; empty means dismissed.
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &, auto, auto) { return choice; };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dialog.Categ1, &press);
    EXPECT_EQ(dialog.categX, 0);
    choice = 19;
    QApplication::sendEvent(dialog.Categ, &press);
    EXPECT_EQ(dialog.categX, 19);
    EXPECT_EQ(dialog.Categ->text(), "Bells");

    // 25 letters go in and the stored name keeps the first 20, A to T.
    dialog.EText->setText("ABCDEFGHIJKLMNOPQRSTUVWXY");
    dialog.PushButton2->click();
    // Asserted, because the next check reads entry 0 of this category.
    ASSERT_EQ(lib().getCatSize(19), 1);
    EXPECT_EQ(lib().get_Name(19, 0), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(lib().Current_Cat, 19);
    EXPECT_EQ(edit->Data, before);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AddToWinTest, CancelAddsNothing)
{
    AddToWin &dialog = AddToWin::instance(libraries);
    dialog.AddToLib(*ProgramSession::current().programEdit(0));
    dialog.PushButton1->click();
    EXPECT_FALSE(lib().hasEntries());
    EXPECT_FALSE(dialog.isVisible());
}
