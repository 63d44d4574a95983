#pragma once

#include "base/Transfer.h"

#include <QString>
#include <QTimer>
#include <QtGlobal>

// One bank receive of the "Receive" window: the first request goes out at
// once; the dump handlers hand every stored answer to the receive that runs
// (programArrived, stackArrived), which chooses the next request from the
// slot that arrived, sends it after the user's interval and watches it with
// a 1200 ms time-out that asks whether to request again. The window shows
// what this object reports and closes when it finishes; destroying it ends
// the receive.
class BankReceive : public Transfer
{
    Q_OBJECT
  public:
    // Receive_TYPE values besides a single program bank 0..19.
    static constexpr qint64 UserBanks = 33;
    static constexpr qint64 FactoryBanks = 44;
    static constexpr qint64 StackBank = 555;
    static constexpr int AnswerTimeoutMs = 1200;
    static constexpr int SlotsPerBank = 128;

    // interval is the slider's setting the receive starts with (see TimeIntRP).
    explicit BankReceive(QObject *parent = nullptr, qint64 interval = 0);
    ~BankReceive() override;

    // The sequence from its first request (the "Start" button).
    void start() override { REC_Action(); }
    // The window closes: no further request goes out.
    void cancel() override;
    bool running() const override { return running_; }

    void ShowREC(qint64 type);
    void REC_Action();
    void Fire_Req(const QByteArray &request);
    void Timer1_Action();
    void TimerREC_Action();
    // The interval slider, 1..100.
    void HScroll1_ValueChanged(int value);
    void Event_Activate();

    // A dump of a stored slot has been stored during this receive; name is
    // the stored program's or stack's name for the status line.
    void dumpArrived(const Dump &dump) override;
    void programArrived(qint64 bank, qint64 slot, const QString &name);
    void stackArrived(qint64 bank, qint64 slot, const QString &name);

    QString caption() const { return caption_; }
    QString status() const { return status_; }
    QString intervalText() const { return intervalText_; }
    qint64 type() const { return type_; }
    // The last slot came in, or the receive was cancelled.
    bool isFinished() const { return closed_; }

    QTimer Timer1;
    QTimer TimerREC;
    // The interval slider's setting, 1..100 (tens of milliseconds between an
    // answer and the next request); below 1 it becomes 1 when the window is
    // activated. The window keeps it from one receive to the next.
    qint64 TimeIntRP = 0;
    // The request the next tick sends, and sends again when the user asks.
    QByteArray FireRequest;

  signals:
    void captionChanged(const QString &text);
    void statusChanged(const QString &text);
    void intervalChanged(const QString &text, int value);

  private:
    void setCaption(const QString &text);
    void setStatus(const QString &text);
    void askRequestAgain(quint64 pendingAt);
    // The last slot is in, or the window closes: the receive ends.
    void close(Transfer::Result result);

    qint64 type_ = 0;
    QString caption_ = QStringLiteral(":");
    QString status_ = QStringLiteral(":");
    QString intervalText_ = QStringLiteral(":");
    bool running_ = false;
    bool closed_ = false;
    // Counts the requests scheduled; a question asked about one is void once
    // an answer has moved the sequence on.
    quint64 scheduled_ = 0;
};
