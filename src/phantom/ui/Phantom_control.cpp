/*
 * Builds the Phantom Banks panel and passes its actions to the store. A choice in either bank list
 * goes to the store, and SwitchPhan tells the store which view is active, lets it pick the bank,
 * and then refills the program list. ResizeMe alone decides the vertical layout, so it runs after
 * every switch and every resize. Each use of the store is guarded, because the panel also works
 * without one.
 */
#include "phantom/ui/Phantom_control.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "model/BankNames.h"
#include "phantom/PhantomClass.h"
#include "phantom/ui/PhanSnd.h"
#include "phantom/ui/PhantomLists.h"
#include "widgets/ui/CwkBut.h"

namespace
{
// Colours come as 0xRRGGBB with no alpha part: QColor::fromRgb ignores alpha and makes the colour
// opaque.
QLabel *phantomLabel(QWidget *parent, const QString &text, QRgb colour, int pixelSize, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    l->setPalette(p);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    l->setGeometry(place);
    return l;
}

CwkBut *phantomButton(QWidget *parent, const QString &caption, const QRect &place)
{
    auto *b = new CwkBut(parent);
    b->setBounds(place.x(), place.y(), place.width(), place.height());
    // Command 9999: a click is the panel's, no command goes to the editor.
    b->SetMe(QString(), 9999, 202);
    b->SetCaption(caption);
    return b;
}
} // namespace

Phantom_control::Phantom_control(PhantomClass *store, QWidget *parent) : QWidget(parent), store_(store)
{
    // The panel is still hidden here, so Qt holds the resize event back until it is shown.
    // ResizeMe therefore does not run before the children it moves exist.
    resize(500, 465);
    TimerStat = new QTimer(this);
    TimerStat->setInterval(1000);
    // Single shot: the timer clears the status line once per message and then rests until the next
    // one.
    TimerStat->setSingleShot(true);
    connect(TimerStat, &QTimer::timeout, this, &Phantom_control::TimerStat_Action);

    Combo_Prog = new PhantomProgListClass(store_, this);
    Combo_Prog->setGeometry(10, 203, 480, 254);
    Combo_Bank = new PhantomBankListClass(store_, false, this);
    Combo_Bank->setGeometry(10, 64, 480, 106);
    Stat = phantomLabel(this, QStringLiteral("-"), 0xFFFFFF, 11, QRect(10, 25, 480, 16));
    FacList = new PhantomBankListClass(store_, true, this);
    // The place given here is provisional: SwitchPhan and ResizeMe set the position and height of
    // both bank lists before the constructor ends.
    FacList->setGeometry(565, -115, 445, 106);
    ButPhantomBanks = phantomButton(this, QStringLiteral("PHANTOM BANKS"), QRect(8, 3, 120, 18));
    But_Factory = phantomButton(this, QStringLiteral("FACTORY BANKS"), QRect(132, 3, 120, 18));
    But_Edit = phantomButton(this, QStringLiteral("EDIT"), QRect(414, 3, 41, 18));
    But_Edit->setToolTip(QStringLiteral("Edit Current Program"));
    LabelB = phantomLabel(this, QStringLiteral("Banks:"), 0xF7F7F7, 12, QRect(10, 50, 106, 20));
    LabelP = phantomLabel(this, QStringLiteral("Programs:"), 0xF7F7F7, 12, QRect(10, 176, 106, 20));

    connect(Combo_Prog, &PhantomProgListClass::updateStatus, this, &Phantom_control::Combo_Prog_updateStatus);
    connect(Combo_Bank, &PhantomBankListClass::rowChosen, this, [this](qint64 row) {
        if (store_)
            store_->selectBank(row);
    });
    connect(FacList, &PhantomBankListClass::rowChosen, this, [this](qint64 row) {
        if (store_)
            store_->Change_FactoryList(row);
    });
    connect(ButPhantomBanks, &CwkBut::Changed, this, [this] { SwitchPhan(true); });
    connect(But_Factory, &CwkBut::Changed, this, [this] { SwitchPhan(false); });
    connect(But_Edit, &CwkBut::Changed, this, [this] {
        // The editor opens only when there is a store and its Send_and_edit answers true.
        if (store_ && store_->Send_and_edit())
            PhanSnd::hooks().showEditor();
    });

    // The factory banks: 20 rows, named where the bank has a name.
    for (int i = 0; i < 20; ++i) {
        auto *item = new QTreeWidgetItem;
        // Column 1 holds the name. The list takes ownership of the item when it is added.
        item->setText(1, QStringLiteral("Factory Bank ") + Declaration_Module::VAV_Bank_Name(i));
        FacList->addTopLevelItem(item);
    }
    // Comes last, since it uses all the children made above. Switch_Panels is emitted during this
    // call, before any owner can have connected to it.
    Event_Open();
}

void Phantom_control::Event_Open()
{
    if (store_)
        store_->populate();
    SwitchPhan(true);
    ResizeMe();
}

// Swaps the two bank lists in one place and brings the program list in line with the view. The
// store must know the view and have its bank chosen before the refill, because the program rows
// are read from the store.
void Phantom_control::SwitchPhan(bool phantom)
{
    if (store_)
        store_->ACTIVE = phantom;
    Combo_Prog->move(10, Combo_Prog->y());
    const int top = LabelB->y() + LabelB->height();
    PhantomBankListClass *shown = phantom ? Combo_Bank : FacList;
    PhantomBankListClass *hidden = phantom ? FacList : Combo_Bank;
    hidden->hide();
    // The hidden list is also parked to the left of the panel. ResizeMe keeps each list's x, so it
    // stays there until it is shown again.
    hidden->move(-2000, hidden->y());
    shown->move(Combo_Prog->x(), top);
    shown->show();
    if (store_) {
        if (phantom)
            store_->Select_Bank();
        else
            store_->Change_FactoryList(0);
    }
    Combo_Prog->refill();
    Combo_Prog->show();
    emit Switch_Panels();
    ResizeMe();
}

// Stacks label, bank list, label and program list from y 50 down. With labels 20 high, the bank
// lists start at 70 and are 4 * 22 + 2 = 90 high, the second label is at 160 and the programs
// start at 180. In a panel 465 high, (465 - 180 - 6) / 22 gives 12 rows, so the list is 266 high.
void Phantom_control::ResizeMe()
{
    LabelB->move(LabelB->x(), 50);
    const int listTop = LabelB->y() + LabelB->height();
    const int listHeight = 4 * RowHeight + 2;
    for (PhantomBankListClass *list : {Combo_Bank, FacList}) {
        list->move(list->x(), listTop);
        list->resize(list->width(), listHeight);
    }
    LabelP->move(LabelP->x(), listTop + listHeight);
    const int progTop = LabelP->y() + LabelP->height();
    // Whole rows only, the bottom at least 6 pixels above the panel's; with
    // no room for a row the list keeps its frame.
    const int rows = qMax(0, (height() - progTop - 6) / RowHeight);
    Combo_Prog->setGeometry(Combo_Prog->x(), progTop, Combo_Prog->width(), rows * RowHeight + 2);
}

void Phantom_control::Combo_Prog_updateStatus(const QString &text)
{
    // Starting a running timer restarts it, so a new text gets its full second even if it replaces
    // an older one.
    TimerStat->start();
    Stat->setText(text);
}

void Phantom_control::TimerStat_Action()
{
    Stat->setText(QString());
}

void Phantom_control::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(0x0B0B0B));
}

void Phantom_control::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMe();
}
