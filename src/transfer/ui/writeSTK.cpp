/*
 * Fills a bank pop-up and a slot list from the session's stacks and gathers what a stack write
 * needs. On activation the name and category are copied from the edit stack into the fields and
 * the current bank is chosen and listed. A later choice in the pop-up lists that bank through
 * Display_Bank. OK reads the chosen rows back as bank and slot numbers and passes them on with the
 * typed name and category, so row order and numbering must stay in step.
 */
#include "transfer/ui/writeSTK.h"

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/TimerWriteStackClass.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace
{

writeSTK::Hooks keyHooks;

using WriteDialogParts::label;
using WriteDialogParts::pixelFont;

// Lightness runs from 0 to 255; a window colour of 127 counts as dark, 128 as light.
bool darkMode()
{
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

// Gives null for a place outside the banks. The check has to come before the casts, since a
// negative number cast to size_t would become a huge index. The banks read are those of the stack
// mode in force at the call.
const STK_Program *stackAt(qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= newStackModule::BankRows || slot < 0 || slot >= newStackModule::StackPlaces)
        return nullptr;
    return ProgramSession::current().stackBanks(VAV_Mode_Module::is_SPLIT())[size_t(bank)][size_t(slot)];
}

} // namespace

writeSTK::Hooks &writeSTK::hooks()
{
    return keyHooks;
}

writeSTK::writeSTK(QWidget *parent) : WriteDialogOf(parent)
{
    setWindowTitle(QStringLiteral("Write Stack to VA-Z8"));
    setMinimumSize(560, 290);
    // The width stays between 560 and 600 while the height is practically free; resizeEvent gives
    // the extra height to the list.
    setMaximumSize(600, 32000);
    resize(560, 435);

    Label1 = label(this, QStringLiteral("Destination:"), QRect(195, 10, 82, 15), 0xEEEEEE);
    Bank_Num = new QComboBox(this);
    Bank_Num->setGeometry(20, 33, 154, 24);
    Bank_Num->setFont(pixelFont(QStringLiteral("Helvetica"), 12));
    Bank_Num->setToolTip(QStringLiteral("Select destination sound bank"));
    Label3 = label(this, QStringLiteral("New Name:"), QRect(186, 40, 70, 16), 0xF4F4F4);
    sper = new QLineEdit(this);
    sper->setGeometry(261, 36, 193, 24);
    sper->setFont(pixelFont(QStringLiteral("Helvetica"), 14, true));
    sper->setToolTip(QStringLiteral("Enter new patch name here"));
    // Fixed colours keep the typed name black on white under a dark application palette too.
    QPalette fieldPalette = sper->palette();
    fieldPalette.setColor(QPalette::Base, Qt::white);
    fieldPalette.setColor(QPalette::Text, Qt::black);
    sper->setPalette(fieldPalette);
    Categ11 = label(this, QStringLiteral("Program Category:"), QRect(20, 69, 115, 22), 0xF9F9F9);
    Categ = label(this, QStringLiteral("Category"), QRect(155, 69, 155, 22), 0xFF9200, true);
    Categ->setCursor(Qt::PointingHandCursor);
    // The category is a plain label, so its mouse presses are caught in eventFilter.
    Categ->installEventFilter(this);
    // In dark mode the category takes the labels' colour in place of orange.
    if (darkMode())
        Categ->setPalette(Label3->palette());

    Bank_List = WriteDialogParts::slotList(this, 3);
    Bank_List->setGeometry(20, ListTop, 431, 327);
    Bank_List->setColumnWidth(0, 120);
    Bank_List->setColumnWidth(1, 180);

    const QFont arial = pixelFont(QStringLiteral("Arial"), 12);
    scl = new QPushButton(QStringLiteral("Cancel"), this);
    scl->setGeometry(462, 359, 85, 22);
    scl->setFont(arial);
    // An auto-default Cancel would take over Return while it has the focus; with this off on both
    // buttons, OK stays the default.
    scl->setAutoDefault(false);
    oks = new QPushButton(QStringLiteral("OK"), this);
    oks->setGeometry(462, 393, 86, 22);
    oks->setFont(arial);
    oks->setAutoDefault(false);
    oks->setDefault(true);

    // Started by oks_Action when there is no stack mode to write in; it closes the dialog 200 ms
    // later.
    TimerClose = new QTimer(this);
    TimerClose->setSingleShot(true);
    TimerClose->setInterval(200);
    connect(TimerClose, &QTimer::timeout, this, &QDialog::reject);
    connect(oks, &QPushButton::clicked, this, &writeSTK::oks_Action);
    connect(scl, &QPushButton::clicked, this, &QDialog::reject);

    // The first item added to an empty combo box becomes current and emits currentIndexChanged.
    // Filling before the connection is made keeps that from listing a bank during construction.
    Bank_Num_Open();
    connect(Bank_Num, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (row >= 0)
            Display_Bank(row);
    });
}

void writeSTK::ShowMe()
{
    instance().showFilled();
}

void writeSTK::closeIfOpen()
{
    if (exists())
        instance().reject();
}

void writeSTK::Bank_Num_Open()
{
    // The rows follow the mode current when the dialog is made: the user
    // banks of that stack mode only.
    const bool split = VAV_Mode_Module::is_SPLIT();
    // Banks are added from 0 upwards, so a row's index is its bank number; selectedBank and
    // Event_Activate rely on this.
    const int banks = split ? 2 : 3;
    for (int bank = 0; bank < banks; ++bank)
        Bank_Num->addItem(Declaration_Module::BankStackName(split, bank));
}

qint64 writeSTK::selectedBank() const
{
    return Bank_Num->currentIndex();
}

// The row number serves as the slot number; -1 stands for no selection, which oks_Action turns
// away.
qint64 writeSTK::selectedSlot() const
{
    const auto rows = Bank_List->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Outside stack mode, or without an edit stack, the fields keep what they held.
void writeSTK::Event_Activate()
{
    if (!VAV_Mode_Module::is_STACK())
        return;
    const auto stack = ProgramSession::current().stackEdit(newStackModule::getSM());
    if (!stack)
        return;
    sper->setText(stack->NameCL());
    categX = stack->Cat();
    Categ->setText(stack->Category());
    const qint64 bank = newStackModule::cur_STK_B();
    // A factory bank has no row: nothing is chosen and nothing is listed, so
    // OK cannot hand on a bank the pop-up does not offer.
    if (bank < 0 || bank >= Bank_Num->count()) {
        const QSignalBlocker block(Bank_Num);
        // With the two split banks, for example, bank 2 is already past the last row and ends up
        // here.
        Bank_Num->setCurrentIndex(-1);
        Bank_List->setRowCount(0);
        return;
    }
    {
        // Unblocked, the change would list the bank through the connected lambda and the call
        // below would list it again. That call cannot be left to the signal, which does not come
        // when the row is already current.
        const QSignalBlocker block(Bank_Num);
        Bank_Num->setCurrentIndex(int(bank));
    }
    Display_Bank(bank);
}

void writeSTK::Display_Bank(qint64 bank)
{
    // Emptied before the mode check, so that no old rows remain when the stack mode has been left.
    Bank_List->setRowCount(0);
    if (!VAV_Mode_Module::is_STACK())
        return;
    // Another bank keeps the current stack's number selected.
    WriteDialogParts::listSlots(
        Bank_List,
        [bank](int slot) {
            // A place without a stack gives an empty text here and in the category column.
            const auto stack = stackAt(bank, slot);
            return stack ? stack->NameCL() : QString();
        },
        [bank](int slot) {
            const auto stack = stackAt(bank, slot);
            return stack ? stack->Category() : QString();
        },
        newStackModule::cur_STK_P());
}

void writeSTK::oks_Action()
{
    if (!VAV_Mode_Module::is_STACK()) {
        TimerClose->start();
        return;
    }
    // Both are -1 when nothing is chosen, so the range check below also covers a missing
    // selection.
    const qint64 bank = selectedBank();
    const qint64 slot = selectedSlot();
    // Without a bank or a slot there is nothing to write into.
    if (bank < 0 || bank >= Bank_Num->count() || slot < 0 || slot > 127)
        return;
    TimerWriteStackClass::Timer_Write_Stack().ZAP_STACK(sper->text(), categX, bank, slot);
}

bool writeSTK::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Categ && event->type() == QEvent::MouseButtonPress) {
        // Returning true ends the press here; every other event goes on to QDialog.
        Categ_MouseDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void writeSTK::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int h = height();
    // The list keeps 20 pixels free below it and is left alone if it would get 20 pixels or less.
    // At the starting height of 435 it becomes 435 - 97 - 20 = 318 high, with Cancel at 355 and OK
    // at 389.
    if (h - ListTop - 20 <= 20)
        return;
    Bank_List->resize(Bank_List->width(), h - ListTop - 20);
    scl->move(scl->x(), h - 80);
    oks->move(oks->x(), h - 46);
}

void writeSTK::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press OK; other keys that reach the window play
    // notes; Escape does not cancel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog's handler clicks the default button, which is OK.
        QDialog::keyPressEvent(event);
        return;
    }
    // Arrow keys carry no text and Backspace or Tab a control character, so none of them reaches
    // the hook.
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        hooks().playKey(event->text());
    // Accepted here instead of being passed to QDialog, whose handler would turn Escape into a
    // reject.
    event->accept();
}
