/*
 * Builds the page that stores the edit program in a phantom bank. Both lists work on the store
 * passed in, and choosing a bank row goes straight to that store, so the page keeps no selection
 * of its own. The category label acts as a button through the event filter, and action hands the
 * name and category to the store.
 */
#include "transfer/ui/WritePhantomContainer.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "phantom/PhantomClass.h"
#include "phantom/ui/PhantomLists.h"

namespace
{
QLabel *phantomWriteLabel(QWidget *parent, const QString &text, QRect box, QRgb colour)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(box);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(12);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    l->setPalette(p);
    return l;
}
} // namespace

WritePhantomContainer::WritePhantomContainer(PhantomClass *store, QWidget *parent)
    : QWidget(parent), store_(store)
{
    // Qt delivers the resize event of a hidden widget when it is shown, so resizeEvent finds both
    // lists already made.
    resize(409, 488);
    sper = new QLineEdit(this);
    sper->setGeometry(100, 0, 288, 24);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(14);
    sper->setFont(font);
    QPalette p = sper->palette();
    p.setColor(QPalette::Text, QColor::fromRgb(0xFDFDFD));
    p.setColor(QPalette::Base, QColor::fromRgb(0x080808));
    sper->setPalette(p);
    Label3 = phantomWriteLabel(this, QStringLiteral("New Name:"), QRect(20, 4, 78, 16), 0xF4F4F4);
    Categ11 = phantomWriteLabel(this, QStringLiteral("Program Category:"), QRect(20, 29, 125, 22), 0xF0F0F0);
    Categ = phantomWriteLabel(this, QStringLiteral("Category"), QRect(155, 29, 155, 22), 0xFF9200);
    Categ->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so its mouse presses are caught in eventFilter.
    Categ->installEventFilter(this);
    Label1 = phantomWriteLabel(this, QStringLiteral("Destination:"), QRect(20, 62, 78, 15), 0xF7F7F7);
    Combo_Bank = new PhantomBankListClass(store_, false, this);
    Combo_Bank->setGeometry(100, 60, 288, 106);
    Combo_Prog = new PhantomProgListClass(store_, PhantomProgListClass::Destination, this);
    Combo_Prog->setGeometry(20, 168, 368, 254);
    connect(Combo_Bank, &PhantomBankListClass::rowChosen, this, [this](qint64 row) {
        if (store_)
            store_->selectBank(row);
    });
}

void WritePhantomContainer::Categ_MouseDown()
{
    // The base setter has already updated categX by the time the signal carries it; a cancelled
    // menu emits nothing.
    if (chooseCategory())
        emit categoryChosen(categX);
}

void WritePhantomContainer::resizeMe()
{
    // Four bank rows plus 2 pixels give 90, so the program list starts at 60 + 90 = 150. On a page
    // 488 high, (488 - 150 - 6) / 22 gives 15 whole rows and a height of 332. A page too low for
    // one row gets none rather than a negative count.
    Combo_Bank->resize(Combo_Bank->width(), 4 * RowHeight + 2);
    const int top = Combo_Bank->y() + Combo_Bank->height();
    const int rows = qMax(0, (height() - top - 6) / RowHeight);
    Combo_Prog->setGeometry(Combo_Prog->x(), top, Combo_Prog->width(), rows * RowHeight + 2);
}

bool WritePhantomContainer::action()
{
    // A missing store gives false, as a refused program does, and the caller then keeps the dialog
    // open.
    return store_ && store_->EXE_AddCurrentProg(sper->text(), categX, false);
}

void WritePhantomContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeMe();
}

bool WritePhantomContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Categ && event->type() == QEvent::MouseButtonPress) {
        Categ_MouseDown();
        // The press is used up here and does not reach the label; any mouse button opens the menu.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
