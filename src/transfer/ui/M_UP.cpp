/*
 * Two windows that take an operating system update from a file to the instrument. ADOSUP lets the
 * user choose the file and hands its bytes to M_UP, closing only if they are accepted. M_UP checks
 * the output, asks for confirmation, waits briefly and passes the bytes to MIDI_Module; the
 * returned pacer reports progress, and a callback reports the end. sending_ blocks a second start,
 * while pacer_ decides whether the window may close.
 */
#include "transfer/ui/M_UP.h"

#include "base/Dialogs.h"
#include "base/ui/FitText.h"
#include "midi/MIDI_Module.h"
#include "midi/SysexPacer.h"
#include "sysex/SysexHooks.h"
#include "transfer/OsUpdate.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace
{

const QString Transmitting = QStringLiteral("Transmitting OS... DO NOT TURN OFF POWER! ");

// The parent owns the button. Auto-default is off so that Enter does not press whichever button
// has the focus; M_UP makes "Start" its default explicitly.
QPushButton *updateButton(QWidget *parent, const QString &text, const QRect &place)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    FitText::fit(b, 12);
    return b;
}

QLabel *updateLabel(QWidget *parent, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    FitText::fit(l, 12);
    return l;
}

} // namespace

ADOSUP::ADOSUP(QWidget *parent) : AboveAsking<QDialog>(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VA-Z8 OS Update"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(399, 111);
    PushBut = updateButton(this, QStringLiteral("OS Update From File..."), QRect(32, 39, 211, 20));
    PushButton1 = updateButton(this, QStringLiteral("Cancel"), QRect(264, 38, 75, 20));
    connect(PushBut, &QPushButton::clicked, this, &ADOSUP::PushBut_Action);
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// While a sender window exists it is brought forward and no chooser opens, so a new file is not
// picked in the middle of an update.
void ADOSUP::OSUPDATER()
{
    if (M_UP::exists()) {
        M_UP::instance().raise();
        return;
    }
    ADOSUP &chooser = instance();
    chooser.show();
    chooser.raise();
    chooser.activateWindow();
}

void ADOSUP::PushBut_Action()
{
    // A cancelled dialog leaves the chooser open and the update as it was.
    const std::optional<QByteArray> content = OsUpdate::chooseFile();
    // An empty file counts as content but is turned down by showSender, which shows a message; the
    // chooser then stays open for another choice.
    if (content && M_UP::showSender(*content))
        accept();
}

void ADOSUP::done(int result)
{
    forgetInstance();
    QDialog::done(result);
}

M_UP::M_UP(QWidget *parent) : AboveAsking<QDialog>(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Raw sysex dumping utility."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(481, 119);
    Stat = updateLabel(this, QStringLiteral("---"), QRect(43, 9, 396, 20));
    StartCom = updateButton(this, QStringLiteral("Start"), QRect(364, 38, 75, 20));
    StartCom->setDefault(true);
    PushButton1 = updateButton(this, QStringLiteral("Cancel"), QRect(277, 38, 75, 20));
    Stat11 = updateLabel(this, QStringLiteral("Monitor VA-Z8 oLED display..."), QRect(18, 70, 443, 20));
    Stat1 = updateLabel(
        this,
        QStringLiteral("If you are using USB cable, you may have to restart the editor after VA-Z8 reboots."),
        QRect(20, 91, 443, 20));
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // The half second between confirmation and SendOS returns control to the event loop, so the
    // warning can be painted before sending begins.
    Timer1->setInterval(500);
    // Gets its interval only in updateEnded, and must not be started before that.
    TimerE = new QTimer(this);
    TimerE->setSingleShot(true);
    connect(StartCom, &QPushButton::clicked, this, &M_UP::StartCom_Action);
    connect(PushButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, &M_UP::SendOS);
    connect(TimerE, &QTimer::timeout, this, &QDialog::accept);
}

// Returns at once, as show() does not wait for the window to close. True means that the sender has
// taken the bytes, not that anything was sent.
bool M_UP::showSender(const QByteArray &update)
{
    if (update.isEmpty()) {
        Dialogs::message(QStringLiteral("Nothing loaded..."));
        return false;
    }
    M_UP &sender = instance();
    // The window keeps the bytes because they are needed later, when SendOS runs after the
    // confirmation and the delay, and again if a failed update is repeated.
    sender.SYSEXSTR = update;
    sender.show();
    sender.raise();
    sender.activateWindow();
    return true;
}

void M_UP::setStatus(const QString &text)
{
    Stat->setText(text);
    FitText::fit(Stat, 12);
}

void M_UP::StartCom_Action()
{
    if (sending_)
        return;
    // The output is looked at afresh, not trusted from the watch's last
    // look: the system takes an update meant for a port that has gone.
    if (!SysexHooks::outputReadyAfresh()) {
        Dialogs::message(QStringLiteral("No MIDI output port is open, so the update cannot be sent. Please "
                                        "choose the VA-Z8's port in MIDI Setup first."));
        return;
    }
    if (!Dialogs::confirm(
            QStringLiteral("Send the operating system update (%1 bytes) to the VA-Z8 now? Do not "
                           "turn off the instrument until it has restarted.")
                .arg(SYSEXSTR.size())))
        return;
    // Set only after the output check and the confirmation, so declining either dialog leaves the
    // window ready for another start.
    sending_ = true;
    StartCom->setEnabled(false);
    // Hidden while the update runs; updateEnded shows it again only after a failure, since a
    // successful update closes the window by itself.
    PushButton1->hide();
    setStatus(Transmitting);
    Timer1->start();
}

void M_UP::SendOS()
{
    // The end is heard through the update's own callback, made before it
    // starts: an update whose output went before its first slice has ended
    // by the time the call returns.
    pacer_ = MIDI_Module::Send_sysex_os(SYSEXSTR, [self = QPointer<M_UP>(this)](bool sent) {
        if (self)
            self->updateEnded(sent);
    });
    // If the update is already over, updateEnded has dealt with the outcome and there is no
    // progress left to follow.
    if (!pacer_ || !pacer_->running())
        return;
    connect(pacer_, &Transfer::progress, this, [this](int done, int total) {
        // Widened before multiplying, because an int would overflow once done passes 21,474,836.
        // The division rounds down, so 1 of 3 shows 33%, and a total of 0 shows 100% instead of
        // dividing by zero.
        setStatus(Transmitting + QStringLiteral("%1%").arg(total ? qint64(done) * 100 / total : 100));
    });
}

// Success leaves sending_ true, so "Start" stays blocked until the window closes; failure restores
// the buttons for another try with the same bytes.
void M_UP::updateEnded(bool sent)
{
    if (sent) {
        setStatus(QStringLiteral("OS sent. The VA-Z8 is taking the update..."));
        // The instrument stores the update, then the window closes by itself.
        QTimer::singleShot(settleMs, this, [this] {
            TimerE->setInterval(closeMs);
            TimerE->start();
        });
        return;
    }
    // Nothing here cancels an update: it ended because the output did not
    // take all of it.
    sending_ = false;
    setStatus(QStringLiteral("The update was not sent completely."));
    PushButton1->show();
    Dialogs::message(QStringLiteral("The update stopped: the MIDI output did not take all of it. "
                                    "Please check the connection and start it again."));
    StartCom->setEnabled(true);
}

void M_UP::closeEvent(QCloseEvent *event)
{
    // While the update goes out the window stays: a half-sent update is
    // worse than a finished one.
    if (pacer_ && pacer_->running()) {
        // Ignoring the event keeps the window open; the user gets no message about it.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void M_UP::done(int result)
{
    // The same test as in closeEvent is needed here, because Escape and reject() come straight to
    // done without a close event. Returning early keeps the window and its instance in place.
    if (pacer_ && pacer_->running())
        return;
    forgetInstance();
    QDialog::done(result);
}
