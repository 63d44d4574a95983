#include "phantom/ui/PhanSnd.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

#include "phantom/PhantomClass.h"
#include "phantom/ui/Phantom_control.h"

namespace
{
PhanSnd::Hooks thePhanSndHooks;
}

PhanSnd::Hooks &PhanSnd::hooks()
{
    return thePhanSndHooks;
}

PhanSnd::PhanSnd(PhantomClass *store) : QWidget(nullptr, Qt::Window), store_(store)
{
    setWindowTitle(QStringLiteral("Phantom Banks"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowTitleHint);
    setMinimumSize(465, 64);
    setMaximumSize(32000, 32000);
    menuBar_ = hooks().menuBar();
    if (menuBar_) {
        menuBar_->setParent(this);
        menuBar_->show();
    }
    PCON = new Phantom_control(store_, this);
    PCON->setGeometry(0, menuHeight(), 500, 476);
    connect(PCON, &Phantom_control::Switch_Panels, this, &PhanSnd::PCON_Switch_Panels);
    resize(500, 558 + menuHeight());
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &PhanSnd::ResizeMe);
    Timer1->start();
    PCON_Switch_Panels();
}

PhanSnd::~PhanSnd()
{
    // The bar is shared: it outlives this window and goes back unowned.
    if (menuBar_) {
        menuBar_->hide();
        menuBar_->setParent(nullptr);
    }
}

int PhanSnd::menuHeight() const
{
    return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

void PhanSnd::ResizeMe()
{
    const int top = menuHeight();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), top);
    PCON->setGeometry(0, top, width(), height() - top);
}

void PhanSnd::Event_Activate()
{
    PhantomClass *const store = store_;
    if (!store)
        return;
    // The lists show the store as it is now, also after the Write Program
    // dialog listed the phantom banks while a factory bank was shown here.
    if (store->ACTIVE)
        store->populate();
    else if (store->FAC_BANK >= 0)
        store->Change_FactoryList(store->FAC_BANK);
}

void PhanSnd::PCON_Switch_Panels()
{
    hooks().showPhantomItems(!store_ || store_->ACTIVE);
}

bool PhanSnd::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QWidget::event(event);
}

void PhanSnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMe();
}

void PhanSnd::keyPressEvent(QKeyEvent *event)
{
    if (!event->text().isEmpty())
        hooks().playKey(event->text());
    event->accept();
}

void PhanSnd::closeEvent(QCloseEvent *event)
{
    // The close box ends the window; the next use makes a new one.
    event->accept();
    setAttribute(Qt::WA_DeleteOnClose);
    forgetInstance();
}
