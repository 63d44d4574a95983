#include "TransferFixture.h"
#include "common/BankEdits.h"
#include "common/TestOutput.h"

#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "stacks/StackHooks.h"
#include "stacks/TimerWriteStackClass.h"
#include "sysex/SysexHooks.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/writeSTK.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace
{

std::shared_ptr<STK_Program> namedStack(qint64 kind, const QByteArray &name, int category)
{
    auto stack = std::make_shared<STK_Program>(kind);
    stack->Data.replace(STK_Program::NameOffset, STK_Program::NameLength, name.leftJustified(20, ' ', true));
    stack->Data[STK_Program::CategoryOffset] = char(category);
    return stack;
}

} // namespace

struct WriteStackTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        mode(1);
        layer(0);
        for (int bank = 0; bank < newStackModule::BankRows; ++bank)
            for (int slot = 0; slot < 128; ++slot) {
                const QByteArray tag = QByteArray::number(bank) + "/" + QByteArray::number(slot);
                BankEdits::setStack(true, bank, slot, namedStack(0, "Split " + tag, 1)->Data);
                BankEdits::setStack(false, bank, slot, namedStack(1, "Double " + tag, 2)->Data);
            }
        ProgramSession::current().takeStackIntoEdit(0, namedStack(0, "Edit Split", 5)->Data);
        ProgramSession::current().takeStackIntoEdit(1, namedStack(1, "Edit Double", 6)->Data);
        ProgramSession::current().mSTK_B = {1, 2};
        ProgramSession::current().mSTK_P = {40, 9};
    }
    void TearDown() override
    {
        writeSTK::destroyInstance();
        TransferTest::TearDown();
    }
    // 0 normal, 1 split, 2 double; the layer 0 whole stack, 1 lower, 2 upper.
    static void mode(qint64 m)
    {
        ProgramSession::current().STACK_SD = m;
        ProgramSession::current().ParV[2010]->xValue = m;
    }
    static void layer(qint64 l) { ProgramSession::current().ParV[2012]->xValue = l; }
    static writeSTK &openDialog()
    {
        SysexHooks::hooks().showWriteStack();
        QApplication::processEvents();
        EXPECT_TRUE(writeSTK::exists());
        return writeSTK::instance();
    }
    static QStringList bankRows(const writeSTK &dialog)
    {
        QStringList rows;
        for (int i = 0; i < dialog.Bank_Num->count(); ++i)
            rows << dialog.Bank_Num->itemText(i);
        return rows;
    }
    static TimerWriteStackClass &writer() { return TimerWriteStackClass::Timer_Write_Stack(); }
};

// The arrived stack edit buffer opens the dialog with the edit stack's name
// and category, the current bank of the mode and its stacks, the current
// stack selected; the pop-up offers that mode's user banks only.
TEST_F(WriteStackTest, OpensWithTheEditStackAndTheCurrentBankOfTheMode)
{
    struct Case {
        qint64 mode;
        QStringList banks;
        const char *name;
        qint64 bank;
        int slot;
        const char *listed;
    } cases[] = {
        {1, {"Split", "Split+"}, "Edit Split          ", 1, 40, "Split 1/40"},
        {2, {"Double", "Double+", "Binaural"}, "Edit Double         ", 2, 9, "Double 2/9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mode(c.mode);
        writeSTK &dialog = openDialog();
        EXPECT_EQ(bankRows(dialog), c.banks);
        EXPECT_EQ(dialog.sper->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(dialog.categX, c.mode == 1 ? 5 : 6);
        EXPECT_EQ(dialog.Categ->text(), ModelHooks::categoryLabel(dialog.categX));
        EXPECT_EQ(dialog.selectedBank(), c.bank);
        ASSERT_EQ(dialog.Bank_List->rowCount(), 128);
        EXPECT_EQ(dialog.selectedSlot(), c.slot);
        EXPECT_EQ(dialog.Bank_List->item(c.slot, 1)->text().trimmed(), QString::fromLatin1(c.listed));
        EXPECT_EQ(dialog.Bank_List->item(0, 0)->text(), Declaration_Module::FormatGroupProg(0));
        dialog.reject();
        QApplication::processEvents();
        EXPECT_FALSE(writeSTK::exists());
    }
}

// Another bank lists its own stacks and keeps the current stack's number.
TEST_F(WriteStackTest, ChoosingAnotherBankListsItKeepingTheStackNumber)
{
    writeSTK &dialog = openDialog();
    dialog.Bank_Num->setCurrentIndex(0);
    EXPECT_EQ(dialog.Bank_List->item(40, 1)->text().trimmed(), QStringLiteral("Split 0/40"));
    EXPECT_EQ(dialog.Bank_List->item(127, 1)->text().trimmed(), QStringLiteral("Split 0/127"));
    EXPECT_EQ(dialog.selectedSlot(), 40);
}

// A dismissed category menu changes nothing; a chosen one sets both.
TEST_F(WriteStackTest, TheCategoryMenuSetsCategoryAndLabelOnlyWhenChosen)
{
    writeSTK &dialog = openDialog();
    menuChoice.reset();
    dialog.Categ_MouseDown();
    EXPECT_EQ(dialog.categX, 5);
    const QString before = dialog.Categ->text();
    menuChoice = 3;
    dialog.Categ_MouseDown();
    EXPECT_EQ(dialog.categX, 3);
    EXPECT_EQ(dialog.Categ->text(), ModelHooks::categoryLabel(3));
    EXPECT_NE(dialog.Categ->text(), before);
}

// OK hands the typed name (as typed), the category, the chosen bank and slot
// to the timed stack writer, which stores that stack into that place; the
// dialog stays open until the write closes it.
TEST_F(WriteStackTest, OkHandsTheChoiceToTheTimedStackWriterWhichClosesTheDialog)
{
    writeSTK &dialog = openDialog();
    dialog.sper->setText(QStringLiteral("A name much longer than twenty"));
    menuChoice = 3;
    dialog.Categ_MouseDown();
    dialog.Bank_Num->setCurrentIndex(0);
    dialog.Bank_List->selectRow(77);
    dialog.oks->click();
    EXPECT_TRUE(writer().running());
    EXPECT_EQ(writer().desNAME, QStringLiteral("A name much longer than twenty"));
    EXPECT_EQ(writer().desCAT, 3);
    EXPECT_EQ(writer().desBN, 0);
    EXPECT_EQ(writer().desPR, 77);
    EXPECT_TRUE(writeSTK::exists());
    // The write's end closes the dialog.
    StackHooks::hooks().closeWriteStack();
    QApplication::processEvents();
    EXPECT_FALSE(writeSTK::exists());
    writer().cancel();
}

// OK writes nothing without a place, and outside the whole stack it closes
// the dialog 200 ms later; Cancel writes nothing.
TEST_F(WriteStackTest, OkWithoutAPlaceOrOutsideTheStackAndCancelWriteNothing)
{
    {
        writeSTK &dialog = openDialog();
        dialog.Bank_List->clearSelection();
        dialog.oks->click();
        EXPECT_FALSE(writer().running());
        EXPECT_TRUE(writeSTK::exists());
        dialog.Bank_Num->setCurrentIndex(-1);
        dialog.Bank_List->selectRow(3);
        dialog.oks->click();
        EXPECT_FALSE(writer().running());
        dialog.scl->click();
        QApplication::processEvents();
        EXPECT_FALSE(writeSTK::exists());
    }
    for (const auto &[m, l] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}}) {
        SCOPED_TRACE(m * 10 + l);
        mode(m);
        layer(l);
        writeSTK &dialog = openDialog();
        EXPECT_EQ(dialog.Bank_List->rowCount(), 0);
        dialog.oks->click();
        EXPECT_FALSE(writer().running());
        EXPECT_TRUE(dialog.TimerClose->isActive());
        EXPECT_EQ(dialog.TimerClose->interval(), 200);
        EXPECT_TRUE(QTest::qWaitFor([] { return !writeSTK::exists(); }, 5000));
    }
    EXPECT_TRUE(sysex().isEmpty());
}

// A factory bank as the current one leaves the pop-up without a choice, so
// OK cannot hand on a bank the pop-up does not offer.
TEST_F(WriteStackTest, AFactoryBankAsTheCurrentOneOffersNoChoice)
{
    ProgramSession::current().mSTK_B = {3, 4};
    writeSTK &dialog = openDialog();
    EXPECT_EQ(dialog.selectedBank(), -1);
    EXPECT_EQ(dialog.Bank_List->rowCount(), 0);
    dialog.oks->click();
    EXPECT_FALSE(writer().running());
}

TEST_F(WriteStackTest, ResizingMovesTheListBottomAndTheButtons)
{
    writeSTK &dialog = openDialog();
    dialog.resize(560, 500);
    EXPECT_EQ(dialog.Bank_List->height(), 383);
    EXPECT_EQ(dialog.scl->y(), 420);
    EXPECT_EQ(dialog.oks->y(), 454);
    dialog.resize(700, 300);
    EXPECT_EQ(dialog.width(), 600);
}

// Rendered at 1x and 2x: the dark background, the selected stack's row
// highlighted, the captions fitting their boxes.
TEST_F(WriteStackTest, RendersTheBackgroundTheSelectedRowAndWholeCaptions)
{
    writeSTK &dialog = openDialog();
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image(dialog.size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        dialog.render(&image);
        image.save(testOutputPath(QStringLiteral("writeSTK-%1x.png").arg(int(ratio))));
        EXPECT_EQ(image.pixelColor(int(500 * ratio), int(20 * ratio)).rgb(), QColor::fromRgb(0x0A0A0A).rgb());
        const QRect row = dialog.Bank_List->visualItemRect(dialog.Bank_List->item(40, 1));
        ASSERT_TRUE(row.isValid());
        const QPoint at = dialog.Bank_List->viewport()->mapTo(&dialog, row.topLeft() + QPoint(2, 2));
        EXPECT_GT(image.pixelColor(int(at.x() * ratio), int(at.y() * ratio)).red(), 150)
            << "the current stack is not highlighted";
    }
    for (QLabel *label : dialog.findChildren<QLabel *>())
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << qPrintable(label->text());
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width());
}

// A key typed into the dialog plays its note; Escape does not cancel.
TEST_F(WriteStackTest, KeysPlayNotesAndEscapeDoesNotCancel)
{
    QStringList played;
    writeSTK::hooks().playKey = [&](const QString &key) { played << key; };
    writeSTK &dialog = openDialog();
    QTest::keyClick(&dialog, Qt::Key_A);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(played, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(writeSTK::exists());
}
