/*
 * Runs one group transmission inside a modal window. ShowAndSend creates the GroupTransmit,
 * connects its signals, fills the window and blocks in exec; StartSending starts the transmission,
 * after which its progress and finished signals drive the bar, the status line and the closing
 * timer. Started and transmit_ are shared by these steps, and done tears the transmission down
 * however the window ends.
 */
#include "transfer/ui/M_GrpTRN.h"

#include "base/ui/FitText.h"
#include "sysex/SysexSession.h"
#include "transfer/ui/SendInterval.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

// Builds the fixed layout and the permanent connections; those to the transmission are made in
// ShowAndSend, because each call creates a new one.
M_GrpTRN::M_GrpTRN(QWidget *parent) : AboveAsking<QDialog>(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Transmit"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(Width, Height);

    SType = new QLabel(QStringLiteral(":"), this);
    SType->setGeometry(0, 0, Width, 25);
    SType->setAlignment(Qt::AlignCenter);
    QFont bold = SType->font();
    bold.setBold(true);
    SType->setFont(bold);
    FitText::fit(SType, 12);
    PBar = new QProgressBar(this);
    PBar->setGeometry(43, 34, 395, 20);
    PBar->setRange(0, 40);
    PBar->setValue(0);
    PBar->setTextVisible(false);
    // Empty until there is something to say: a lone ":" read as a stray mark.
    Stat = new QLabel(this);
    Stat->setGeometry(27, 57, 425, 17);
    FitText::fit(Stat, 12);
    TM = new QSlider(Qt::Horizontal, this);
    TM->setGeometry(12, 82, 100, 16);
    // The same 1 to 1000 limits are applied to the interval when the closing delay is worked out.
    TM->setRange(1, 1000);
    TM->setSingleStep(1);
    TM->setPageStep(20);
    TM->setValue(250);
    TM->setToolTip(QStringLiteral("Interval Time"));
    ButTM = new QPushButton(QStringLiteral("100 mS"), this);
    ButTM->setGeometry(124, 76, 60, 22);
    // Without this, a push button in a dialog becomes the default when it gets the focus, and
    // Enter would press it instead of "Start".
    ButTM->setAutoDefault(false);
    FitText::fit(ButTM, 11);
    PushClose = new QPushButton(QStringLiteral("Close"), this);
    PushClose->setGeometry(256, 78, 86, 20);
    PushClose->setAutoDefault(false);
    FitText::fit(PushClose, 11);
    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setGeometry(353, 78, 86, 20);
    StartCom->setDefault(true);
    FitText::fit(StartCom, 11);
    ED = new QPlainTextEdit(this);
    ED->setGeometry(22, 126, 439, 297);
    ED->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont small = ED->font();
    small.setPixelSize(10);
    ED->setFont(small);
    TimerClose = new QTimer(this);
    TimerClose->setSingleShot(true);
    TimerClose->setInterval(CloseDelayMs);

    SendInterval::bind(TM, ButTM);
    connect(StartCom, &QPushButton::clicked, this, &M_GrpTRN::StartSending);
    connect(PushClose, &QPushButton::clicked, this, &M_GrpTRN::PushClose_Action);
    connect(TimerClose, &QTimer::timeout, this, &QDialog::accept);
}

void M_GrpTRN::ShowAndSend(const QString &title, bool startNow)
{
    // Removes a transmission left from an earlier call, along with its connections, so its signals
    // cannot reach this window. With none left, the pointer is null and the delete does nothing.
    delete transmit_.data();
    transmit_ = new GroupTransmit(this);
    Started = false;
    const int n = transmit_->count();
    // Connected before any start, since a transmission can end early and its finished signal would
    // otherwise be missed.
    connect(transmit_, &Transfer::progress, this, [this](int sent, int total) {
        PBar->setValue(sent);
        Stat->setText(QStringLiteral("%1 of %2 sent").arg(sent).arg(total));
    });
    // The end is found one interval after the last message; the window
    // closes a moment later.
    connect(transmit_, &Transfer::finished, this, [this](Transfer::Result result, const QString &reason) {
        // The user has been told; the window stays with where it stopped.
        // Nothing has gone out when the output was not open, so "Start" may
        // try again.
        if (result == Transfer::Result::Failed) {
            Started = false;
            Stat->setText(reason);
            FitText::fit(Stat, 12);
            // Start becomes available again only if no message has left and none is refused; after
            // a partial transmission it stays disabled.
            StartCom->setEnabled(transmit_->done() == 0 && transmit_->refusal().isEmpty());
            return;
        }
        // Any result other than Done or Failed leaves the window open with the status text as it
        // is.
        if (result != Transfer::Result::Done)
            return;
        // One interval, held within 1 to 1000 ms, plus CloseDelayMs: a period of 250 closes after
        // 550 ms, one of 0 after 301 ms.
        TimerClose->setInterval(
            int(qBound(qint64(1), SysexSession::current().TimerSpoolPeriod, qint64(1000))) + CloseDelayMs);
        TimerClose->start();
    });
    PBar->setRange(0, n);
    PBar->setValue(0);
    SType->setText(transmit_->caption());
    FitText::fit(SType, 12);
    ED->setPlainText(transmit_->describe(title).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Messages that would be refused say so before a start, and there is none.
    const QString refused = transmit_->refusal();
    StartCom->setEnabled(refused.isEmpty());
    Stat->setText(refused);
    FitText::fit(Stat, 12);
    if (startNow)
        StartSending();
    setFocus();
    // Must stay the last statement: with WA_DeleteOnClose set, exec deletes the dialog before it
    // returns, so no member may be used afterwards.
    exec();
}

void M_GrpTRN::StartSending()
{
    if (Started || !transmit_)
        return;
    // Set before start() is called, so that a failure reported during the call can reset it; set
    // afterwards, it would block another try. It stays true after a complete transmission, which
    // prevents a second start while the window waits to close.
    Started = true;
    PBar->setValue(0);
    StartCom->setEnabled(false);
    transmit_->start();
}

void M_GrpTRN::PushClose_Action()
{
    // While sending it stops; a stopped transmission is not resumed here.
    if (Started && transmit_ && transmit_->running()) {
        // The first press only stops, and a second one closes, as running() is then false. "Start"
        // was disabled when sending began and is not enabled here.
        Started = false;
        transmit_->cancel();
        Stat->setText(
            QStringLiteral("Stopped: %1 of %2 sent").arg(transmit_->done()).arg(transmit_->count()));
        return;
    }
    reject();
}

// Reached through accept, reject and the title bar's close button alike, so the clean-up belongs
// here and not in the button handlers.
void M_GrpTRN::done(int result)
{
    TimerClose->stop();
    if (transmit_) {
        transmit_->cancel();
        transmit_->Event_Close();
        // Deferred deletion lets a signal of the transmission that is still being handled finish
        // first. Clearing the pointer makes a repeated call skip this block.
        transmit_->deleteLater();
        transmit_ = nullptr;
    }
    forgetInstance();
    QDialog::done(result);
}
