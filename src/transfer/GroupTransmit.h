#pragma once

#include "base/Transfer.h"
#include "sysex/SysexClass.h"

#include <QString>
#include <QStringList>
#include <QTimer>

// The sending side of the group-transmit window "Transmit": a copy of the
// current collection of SysEx messages, taken when the window opens, sent
// one message per tick (ZZZZZ::Send_Write_Group), so that each group is also
// stored locally just before it leaves. Made for one transmission and
// discarded after.
class GroupTransmit : public Transfer
{
    Q_OBJECT
  public:
    // Takes a copy of the SysEx session's SysexC as it is now.
    explicit GroupTransmit(QObject *parent = nullptr);
    ~GroupTransmit() override;

    // The window's caption, by the kind of the first message.
    QString caption() const;
    // The text area: the title, an empty line, then every description line.
    QStringList describe(const QString &title);
    // Why the messages cannot be sent, as every write is refused (one fills
    // a slot the instrument does not keep), or empty: known before a start.
    QString refusal() const;
    // Starts sending from the first message; one message per tick of the
    // period. Messages with a refusal are refused before anything is asked
    // or sent, and the run ends Failed with the refusal. With no output open
    // it says so and ends Failed; a message that
    // does not leave ends the run Failed there, the editor's banks holding
    // the groups sent before it.
    void start() override;
    // The close button while sending: no further message goes out.
    void cancel() override;
    bool running() const override { return sending_; }
    // The window closes: lists of the user banks are refreshed, the receive state cleared.
    void Event_Close();

    int count() const { return int(messages_.Count); }

    // A fixed period in place of the shared interval (tests).
    void setPeriod(int ms)
    {
        timer_.setInterval(ms);
        periodSet_ = true;
    }

  private:
    void tick();
    void arm();

    SysexClass messages_;
    QTimer timer_;
    int next_ = 0;
    bool sending_ = false;
    bool closed_ = false;
    bool periodSet_ = false;
};
