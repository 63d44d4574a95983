#pragma once

#include "base/ui/AskingWindow.h"
#include "transfer/PacedQueue.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

// The "Send" box of the paced write queues: two lines say what will be
// replaced, "&OK" sends the queue's messages one interval apart (once: after
// the last has left it sends nothing more), "&Cancel" closes before a send
// and stops one under way (what went out stays stored),
// "&More" shows the interval slider and the list of messages sent. A click
// on the box while it is idle closes it.
class SendWindow : public AboveAsking<QDialog>
{
    Q_OBJECT
  public:
    static constexpr int Width = 449;
    static constexpr int CompactHeight = 90;
    static constexpr int ExpandedHeight = 400;

    void PushOK_Action();
    void PushCAN_Action();
    void PushMORE_Action();
    void ButDone_Action();
    void a_More(bool show);

    // Neither sending nor waiting for the end of a run.
    bool idle() const;
    // Every message of the queue has left.
    bool allSent() const;

    bool isMore = false;

    QLabel *Label_A = nullptr;
    QLabel *Label_B = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *PushMORE = nullptr;
    QPushButton *PushCAN = nullptr;
    QPushButton *PushOK = nullptr;
    QLabel *intTM = nullptr;
    QSlider *TM = nullptr;
    QPushButton *ButTM = nullptr;
    QListWidget *LB = nullptr;
    QPushButton *ButDone = nullptr;
    // One interval after the last message: the end of the run.
    QTimer *TimerSpool = nullptr;

  protected:
    // what names the queued items in the message of a stopped run
    // ("programs", "stacks").
    SendWindow(const QString &what, QWidget *parent);

    void set_Boxes(const QString &textA, const QString &textB);
    // The window takes queue over and shows its progress.
    void adopt(PacedQueue *queue);
    // Stops the queue and the end of the run; for done().
    void stopSending();
    void Transmit_Stop_Prg();

    void mousePressEvent(QMouseEvent *event) override;

    QPointer<PacedQueue> queue_;

  private:
    void sent(int index);
    void finished(Transfer::Result result, const QString &reason);
    void runEnded();

    QString what_;
};
