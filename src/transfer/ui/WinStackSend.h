#pragma once

#include "base/ui/SingleWindow.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "transfer/StackQueue.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

// "Send": writes the initial stack of the current stack mode into chosen
// slots of the current stack bank. The two lines say what will be replaced;
// "&OK" sends one store message per slot, one interval apart, each stack
// going into the editor's bank as its message leaves; "&Cancel" closes
// before a send and stops one under way; "&More" shows the interval and the
// list of messages sent.
class WinStackSend : public QDialog, public SingleWindow<WinStackSend>
{
    Q_OBJECT
    friend class SingleWindow<WinStackSend>;

  public:
    static constexpr int Width = 449;
    static constexpr int CompactHeight = 90;
    static constexpr int ExpandedHeight = 400;

    // The Initialize command of the stack bank list. Shows the window and
    // returns at once (it is modal); false, with the reason told, when
    // nothing can be written.
    static bool EXE_Initialize_Stacks_In_Bank(const QString &textA, const QString &textB,
                                              const QVector<qint64> &places);

    void PushOK_Action();
    void PushCAN_Action();
    void a_More(bool show);

    StackQueue *queue() const { return queue_; }

    bool isMore = false;
    qint64 bank = 0;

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
    QTimer *TimerSpool = nullptr;

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void done(int result) override;

  private:
    explicit WinStackSend(QWidget *parent = nullptr);
    void sent(int index);
    void finished(Transfer::Result result);
    void runEnded();

    QPointer<StackQueue> queue_;
};
