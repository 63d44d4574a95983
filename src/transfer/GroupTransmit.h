#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// The sending side of the group-transmit window "Transmit": describes the
// current collection of SysEx messages and sends it one message per tick
// (ZZZZZ::Send_Write_Group), so that each group is also stored locally just
// before it leaves. Made for one transmission and discarded after.
class GroupTransmit : public QObject
{
    Q_OBJECT
public:
    explicit GroupTransmit(QObject *parent = nullptr);
    ~GroupTransmit() override;

    // The window's caption, by the kind of the first message.
    QString caption() const;
    // The text area: the title, an empty line, then every description line.
    QStringList describe(const QString &title);
    // Starts sending from the first message; one message per tick of the period.
    void start();
    // The close button while sending: no further message goes out.
    void stop();
    // The window closes: lists of the user banks are refreshed, the receive state cleared.
    void Event_Close();

    int sentCount() const { return m_next; }
    int total() const;
    bool sending() const { return m_timer.isActive(); }

    // The window's slider; until it is moved the send windows' pacing applies.
    void setPeriod(int ms)
    {
        m_timer.setInterval(ms);
        m_periodSet = true;
    }

signals:
    void progress(int sent, int total);
    void finished();

private:
    void tick();

    QTimer m_timer;
    int m_next = 0;
    bool m_closed = false;
    bool m_stopped = false;
    bool m_periodSet = false;
};
