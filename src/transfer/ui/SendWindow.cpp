/*
 * Drives the box that sends a queue of messages and reports on it. A subclass hands its queue to
 * adopt(), PushOK_Action() starts it, and the queue's signals then lead to sent() for progress and
 * finished() for the outcome. A complete run ends in Transmit_Stop_Prg(), after a wait on
 * TimerSpool if there was more than one message; a failed or cancelled run leaves the box open.
 * queue_ and TimerSpool together tell whether a run is on.
 */
#include "transfer/ui/SendWindow.h"

#include "base/ui/FitText.h"
#include "sysex/SysexSession.h"
#include "transfer/ui/SendInterval.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace
{

QPushButton *sendButton(QWidget *parent, const QString &text, const QRect &place, int pixels)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    FitText::fit(b, pixels);
    return b;
}

QLabel *sendLabel(QWidget *parent, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

SendWindow::SendWindow(const QString &what, QWidget *parent) : AboveAsking<QDialog>(parent), what_(what)
{
    // The window deletes itself on closing, and an adopted queue goes with it as its child; no
    // pointer to either may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Send"));
    // Framed as every other window of the editor: the user can move it off
    // what it writes into; its close box cancels as "Cancel" does.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(Width, CompactHeight);

    Label_A = sendLabel(this, QStringLiteral("-"), QRect(0, 5, 436, 26));
    Label_B = sendLabel(this, QStringLiteral("-"), QRect(0, 30, 436, 22));
    Progress = new QProgressBar(this);
    Progress->setGeometry(13, 54, 423, 5);
    Progress->setTextVisible(false);
    Progress->setValue(0);
    PushMORE = sendButton(this, QStringLiteral("&More"), QRect(13, 62, 75, 20), 11);
    PushCAN = sendButton(this, QStringLiteral("&Cancel"), QRect(274, 62, 75, 20), 11);
    PushOK = sendButton(this, QStringLiteral("&OK"), QRect(361, 62, 75, 20), 11);
    PushOK->setDefault(true);
    intTM = sendLabel(this, QStringLiteral("Interval "), QRect(36, 116, 74, 18));
    FitText::fit(intTM, 12);
    TM = new QSlider(Qt::Horizontal, this);
    TM->setGeometry(122, 121, 100, 16);
    TM->setRange(1, 1000);
    TM->setSingleStep(1);
    TM->setPageStep(20);
    // Range and value must be set before bind(): a stored interval outside 1 to 1000 is replaced
    // by the slider's value, so 150 serves as the default.
    TM->setValue(150);
    ButTM = sendButton(this, QStringLiteral("100 mS"), QRect(234, 115, 80, 22), 12);
    LB = new QListWidget(this);
    LB->setGeometry(20, 149, 409, 189);
    LB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButDone = sendButton(this, QStringLiteral("DONE"), QRect(178, 350, 80, 22), 12);
    ButDone->hide();
    TimerSpool = new QTimer(this);
    TimerSpool->setSingleShot(true);
    TimerSpool->setInterval(1000);

    SendInterval::bind(TM, ButTM);
    a_More(false);
    connect(PushOK, &QPushButton::clicked, this, &SendWindow::PushOK_Action);
    connect(PushCAN, &QPushButton::clicked, this, &SendWindow::PushCAN_Action);
    connect(PushMORE, &QPushButton::clicked, this, &SendWindow::PushMORE_Action);
    connect(ButDone, &QPushButton::clicked, this, &SendWindow::ButDone_Action);
    connect(TimerSpool, &QTimer::timeout, this, &SendWindow::runEnded);
}

void SendWindow::set_Boxes(const QString &textA, const QString &textB)
{
    Label_A->setText(textA);
    Label_B->setText(textB);
    FitText::fit(Label_A, 12);
    FitText::fit(Label_B, 12);
}

void SendWindow::adopt(PacedQueue *queue)
{
    queue_ = queue;
    queue_->setParent(this);
    connect(queue_, &PacedQueue::messageSent, this, &SendWindow::sent);
    connect(queue_, &Transfer::finished, this, &SendWindow::finished);
    // With 5 messages the bar runs from 0 to 5; sent() adds 1 to its zero-based index, so index 4
    // fills it.
    Progress->setRange(0, queue_->count());
    PushOK->setEnabled(true);
}

bool SendWindow::allSent() const
{
    // An empty queue has 0 of 0 sent, which must not pass for a complete run.
    return queue_ && queue_->count() > 0 && queue_->sent() == queue_->count();
}

bool SendWindow::idle() const
{
    // The wait after the last message still belongs to the run, so a click on the box does not
    // close it then.
    return !(queue_ && queue_->running()) && !TimerSpool->isActive();
}

void SendWindow::PushOK_Action()
{
    // Once every message has left, the queue is done: a second OK would
    // write the same programs again.
    if (!queue_ || TimerSpool->isActive() || queue_->running() || allSent())
        return;
    ButDone->hide();
    LB->clear();
    Progress->setValue(0);
    queue_->start();
}

void SendWindow::sent(int index)
{
    Label_A->setText(queue_->captionAt(index));
    FitText::fit(Label_A, 12);
    if (index > 0)
        Label_B->clear();
    LB->addItem(Label_A->text());
    LB->scrollToBottom();
    Progress->setValue(index + 1);
}

void SendWindow::finished(Transfer::Result result, const QString &reason)
{
    // The user has been told; the box says it too and stays open, and "&OK"
    // sends the whole queue again.
    if (result == Transfer::Result::Failed) {
        Label_A->setText(reason);
        Label_B->setText(
            QStringLiteral("%1 of %2 %3 were written.").arg(queue_->sent()).arg(queue_->count()).arg(what_));
        FitText::fit(Label_A, 12);
        FitText::fit(Label_B, 12);
        return;
    }
    if (result == Transfer::Result::Cancelled) {
        Label_A->setText(QStringLiteral("Stopped: %1 of %2 %3 were written.")
                             .arg(queue_->sent())
                             .arg(queue_->count())
                             .arg(what_));
        Label_B->clear();
        FitText::fit(Label_A, 12);
        return;
    }
    // Only a complete run gets here; after a failure or a stop the button stays enabled for
    // another try.
    PushOK->setEnabled(false);
    // A single message ends the run at once; otherwise the end is found one
    // interval after the last message, as the next message would have left.
    if (queue_->count() == 1) {
        Transmit_Stop_Prg();
        return;
    }
    // Read at the end of the run, so a slider moved meanwhile counts. The clamp turns 0 into 1 mS
    // and 5000 into 1000 mS, and the cast to int loses nothing.
    TimerSpool->setInterval(int(qBound(qint64(1), SysexSession::current().TimerSpoolPeriod, qint64(1000))));
    TimerSpool->start();
}

void SendWindow::runEnded()
{
    if (isMore) {
        ButDone->show();
        return;
    }
    Transmit_Stop_Prg();
}

void SendWindow::PushCAN_Action()
{
    // Stopping a run does not close the box. During the wait on TimerSpool the click does nothing,
    // as the messages have left and the run is about to end by itself.
    if (queue_ && queue_->running()) {
        queue_->cancel();
        return;
    }
    if (!TimerSpool->isActive())
        reject();
}

void SendWindow::PushMORE_Action()
{
    a_More(!isMore);
}

void SendWindow::ButDone_Action()
{
    Transmit_Stop_Prg();
}

void SendWindow::a_More(bool show)
{
    // intTM is not switched here: at y 116 it lies below the compact height of 90, out of view
    // until the window grows.
    isMore = show;
    TM->setVisible(show);
    ButTM->setVisible(show);
    LB->setVisible(show);
    setFixedSize(Width, show ? ExpandedHeight : CompactHeight);
}

void SendWindow::Transmit_Stop_Prg()
{
    // Each item went into the editor's bank as its message left.
    accept();
}

void SendWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (idle())
        reject();
}

void SendWindow::stopSending()
{
    // queue_ is null before adopt() and once the queue is deleted. Stopping the timer keeps
    // runEnded() from acting on a box that is closing.
    if (queue_)
        queue_->cancel();
    TimerSpool->stop();
}
