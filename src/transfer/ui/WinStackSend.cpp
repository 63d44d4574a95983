#include "transfer/ui/WinStackSend.h"

#include "base/Dialogs.h"
#include "base/ui/FitText.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/WinSend_supportModule.h"
#include "transfer/ui/SendInterval.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace
{

QPushButton *button(QWidget *parent, const QString &text, const QRect &place, int pixels)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    FitText::fit(b, pixels);
    return b;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

WinStackSend::WinStackSend(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Send"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(Width, CompactHeight);

    Label_A = label(this, QStringLiteral("-"), QRect(0, 5, 436, 26));
    Label_B = label(this, QStringLiteral("-"), QRect(0, 30, 436, 22));
    Progress = new QProgressBar(this);
    Progress->setGeometry(13, 54, 423, 5);
    Progress->setTextVisible(false);
    Progress->setValue(0);
    PushMORE = button(this, QStringLiteral("&More"), QRect(13, 62, 75, 20), 11);
    PushCAN = button(this, QStringLiteral("&Cancel"), QRect(274, 62, 75, 20), 11);
    PushOK = button(this, QStringLiteral("&OK"), QRect(361, 62, 75, 20), 11);
    PushOK->setDefault(true);
    intTM = label(this, QStringLiteral("Interval "), QRect(36, 116, 74, 18));
    FitText::fit(intTM, 12);
    TM = new QSlider(Qt::Horizontal, this);
    TM->setGeometry(122, 121, 100, 16);
    TM->setRange(1, 1000);
    TM->setSingleStep(1);
    TM->setPageStep(20);
    TM->setValue(150);
    ButTM = button(this, QStringLiteral("100 mS"), QRect(234, 115, 80, 22), 12);
    LB = new QListWidget(this);
    LB->setGeometry(20, 149, 409, 189);
    LB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButDone = button(this, QStringLiteral("DONE"), QRect(178, 350, 80, 22), 12);
    ButDone->hide();
    TimerSpool = new QTimer(this);
    TimerSpool->setSingleShot(true);

    SendInterval::bind(TM, ButTM);
    a_More(false);
    connect(PushOK, &QPushButton::clicked, this, &WinStackSend::PushOK_Action);
    connect(PushCAN, &QPushButton::clicked, this, &WinStackSend::PushCAN_Action);
    connect(PushMORE, &QPushButton::clicked, this, [this] { a_More(!isMore); });
    connect(ButDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(TimerSpool, &QTimer::timeout, this, &WinStackSend::runEnded);
}

bool WinStackSend::EXE_Initialize_Stacks_In_Bank(const QString &textA, const QString &textB,
                                                 const QVector<qint64> &places)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 current = newStackModule::cur_STK_B();
    const QString why = StackQueue::refusal(split, current);
    if (!why.isEmpty()) {
        Dialogs::message(why);
        return false;
    }
    // A window still sending keeps its queue; one left idle gives way.
    if (exists()) {
        if ((instance().queue_ && instance().queue_->running()) || instance().TimerSpool->isActive()) {
            Dialogs::message(QStringLiteral("Please wait until the stacks being written have been sent."));
            return false;
        }
        destroyInstance();
    }
    auto queue = std::make_unique<StackQueue>(split, current);
    STK_Program fresh(newStackModule::getSM());
    fresh.Initialize_Stack(-1);
    for (qint64 slot : places)
        queue->add(fresh, slot);
    if (queue->count() == 0)
        return false;
    WinStackSend &window = instance();
    window.bank = current;
    window.Label_A->setText(textA);
    window.Label_B->setText(textB);
    FitText::fit(window.Label_A, 12);
    FitText::fit(window.Label_B, 12);
    window.queue_ = queue.release();
    window.queue_->setParent(&window);
    connect(window.queue_, &StackQueue::messageSent, &window, &WinStackSend::sent);
    connect(window.queue_, &Transfer::finished, &window, &WinStackSend::finished);
    window.Progress->setRange(0, window.queue_->count());
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

void WinStackSend::PushOK_Action()
{
    if (!queue_ || TimerSpool->isActive())
        return;
    ButDone->hide();
    LB->clear();
    Progress->setValue(0);
    queue_->start();
}

void WinStackSend::sent(int index)
{
    Label_A->setText(queue_->captionAt(index));
    FitText::fit(Label_A, 12);
    if (index > 0)
        Label_B->clear();
    LB->addItem(Label_A->text());
    LB->scrollToBottom();
    Progress->setValue(index + 1);
}

void WinStackSend::finished(Transfer::Result result)
{
    if (result == Transfer::Result::Cancelled) {
        Label_A->setText(QStringLiteral("Stopped: %1 of %2 stacks were written.")
                             .arg(queue_->sent())
                             .arg(queue_->count()));
        Label_B->clear();
        FitText::fit(Label_A, 12);
        return;
    }
    if (queue_->count() == 1) {
        accept();
        return;
    }
    // The end is found one interval after the last message.
    TimerSpool->setInterval(int(qBound(qint64(1), WinSend_supportModule::TimerSpoolPeriod, qint64(1000))));
    TimerSpool->start();
}

void WinStackSend::runEnded()
{
    if (isMore)
        ButDone->show();
    else
        accept();
}

void WinStackSend::PushCAN_Action()
{
    if (queue_ && queue_->running()) {
        queue_->cancel();
        return;
    }
    if (!TimerSpool->isActive())
        reject();
}

void WinStackSend::a_More(bool show)
{
    isMore = show;
    TM->setVisible(show);
    ButTM->setVisible(show);
    LB->setVisible(show);
    setFixedSize(Width, show ? ExpandedHeight : CompactHeight);
}

void WinStackSend::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!(queue_ && queue_->running()) && !TimerSpool->isActive())
        reject();
}

void WinStackSend::done(int result)
{
    if (queue_)
        queue_->cancel();
    TimerSpool->stop();
    Program_Module::UpdateStackBanks(bank);
    forgetInstance();
    QDialog::done(result);
}
