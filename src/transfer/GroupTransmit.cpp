/*
 * Sends a private copy of the session's SysEx messages one by one from a single-shot timer.
 * start() checks for refusals and for a connection, then arms the timer; each tick() sends the
 * message at next_ and arms the timer again until the count is reached. sending_ marks a live run
 * and is cleared before a result is reported, so that handlers see running() as false.
 */
#include "transfer/GroupTransmit.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"

GroupTransmit::GroupTransmit(QObject *parent) : Transfer(parent)
{
    if (SysexSession::current().SysexC)
        messages_ = *SysexSession::current().SysexC;
    timer_.setSingleShot(true);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &GroupTransmit::tick);
}

GroupTransmit::~GroupTransmit()
{
    // Event_Close() resets receive state that lives in shared sessions, so once the window has
    // closed it must not be reset a second time here.
    if (!closed_)
        Event_Close();
}

QString GroupTransmit::caption() const
{
    QString head = QStringLiteral("SysEx (");
    switch (messages_.syxType(0)) {
    case 21:
        head = QStringLiteral("VA-Z8 Program Group SysEx (");
        break;
    case 22:
        head = QStringLiteral("VA-Z8 Stack Group SysEx (");
        break;
    case 23:
        head = QStringLiteral("VA-Z8 Stack+ Group SysEx (");
        break;
    case 25:
        head = QStringLiteral("VA-Z8 Stack Quad Group SysEx (");
        break;
    default:
        break;
    }
    return head + QString::number(count()) + QLatin1Char(')');
}

QStringList GroupTransmit::describe(const QString &title)
{
    // SysexFileContent is shared, so it is reset to one empty line before the checks, and whatever
    // it held is lost.
    SysexSession::current().SysexFileContent = QStringList{QString()};
    for (int i = 0; i < count(); ++i)
        ZZZZZ::check_sysex_file(messages_, i);
    QStringList lines{title, QString()};
    lines += SysexSession::current().SysexFileContent;
    return lines;
}

QString GroupTransmit::refusal() const
{
    for (int i = 0; i < count(); ++i)
        if (QString refused = ZZZZZ::Group_Write_Refusal(messages_, i); !refused.isEmpty())
            return refused;
    return QString();
}

void GroupTransmit::start()
{
    begin();
    timer_.stop();
    sending_ = false;
    // A group that fills a slot the instrument does not keep stops the run
    // before anything is asked or sent.
    if (const QString refused = refusal(); !refused.isEmpty()) {
        Dialogs::message(refused);
        end(Result::Failed, refused);
        return;
    }
    if (!connectionChecked())
        return;
    next_ = 0;
    sending_ = true;
    setProgress(0, count());
    // Nothing leaves yet: the first message waits one interval. With no messages at all, the first
    // tick goes straight to Done.
    arm();
}

void GroupTransmit::cancel()
{
    timer_.stop();
    if (!sending_)
        return;
    sending_ = false;
    end(Result::Cancelled);
}

void GroupTransmit::tick()
{
    if (!sending_)
        return;
    if (next_ < count()) {
        if (!ZZZZZ::Send_Write_Group(messages_, next_)) {
            sending_ = false;
            sendFailed(next_, count());
            return;
        }
        ++next_;
        setProgress(next_, count());
    }
    // A cancel from a progress handler (the window's close button) holds.
    if (!sending_)
        return;
    // With three messages, the third tick brings next_ to 3 and ends the run itself, without
    // another wait.
    if (next_ < count()) {
        arm();
        return;
    }
    sending_ = false;
    end(Result::Done);
}

// The shared period is held between 1 and 1000 ms: 0 becomes 1 and 5000 becomes 1000.
void GroupTransmit::arm()
{
    // The shared interval is read afresh for every message, so a moved
    // slider applies from the next one.
    if (!periodSet_)
        timer_.setInterval(int(qBound(qint64(1), SysexSession::current().TimerSpoolPeriod, qint64(1000))));
    timer_.start();
}

void GroupTransmit::Event_Close()
{
    timer_.stop();
    sending_ = false;
    closed_ = true;
    SysexSession::current().Receive_ON = false;
    MidiSession::current().Receive_TYPE = 0;
}
