#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

// One bank receive of the "Receive" window: the first request goes out at
// once; every later one is chosen by the dump handlers (Fire_Req), sent after
// the user's interval and watched by a 1200 ms time-out that asks whether to
// request again. The window shows what this object reports and closes when it
// finishes; destroying it ends the receive.
class BankReceive : public QObject
{
    Q_OBJECT
public:
    // Receive_TYPE values besides a single program bank 0..19.
    static constexpr qint64 UserBanks = 33;
    static constexpr qint64 FactoryBanks = 44;
    static constexpr qint64 StackBank = 555;
    static constexpr int AnswerTimeoutMs = 1200;

    explicit BankReceive(QObject *parent = nullptr);
    ~BankReceive() override;

    // The receive that the dump handlers report to; null when none runs.
    static BankReceive *current();

    void ShowREC(qint64 type);
    void REC_Action();
    void Fire_Req(qint64 command, qint64 first, qint64 second);
    void Timer1_Action();
    void TimerREC_Action();
    // The interval slider, 1..100.
    void HScroll1_ValueChanged(int value);
    void Event_Activate();
    // The last slot is in, or the window closes: the receive ends.
    void finish();

    void setStatus(const QString &text);
    void setProgress(int value);

    QString caption() const { return m_caption; }
    QString status() const { return m_status; }
    int progress() const { return m_progress; }
    int maximum() const { return m_maximum; }
    QString intervalText() const { return m_intervalText; }
    bool finished() const { return m_finished; }

    QTimer Timer1;
    QTimer TimerREC;
    qint64 FireReq = 0;
    qint64 FireHH = 0;
    qint64 FireLL = 0;

signals:
    void captionChanged(const QString &text);
    void statusChanged(const QString &text);
    void progressChanged(int value, int maximum);
    void intervalChanged(const QString &text, int value);
    void closed();

private:
    void setCaption(const QString &text);

    QString m_caption = QStringLiteral(":");
    QString m_status = QStringLiteral(":");
    QString m_intervalText = QStringLiteral(":");
    int m_progress = 0;
    int m_maximum = 128;
    bool m_finished = false;
};
