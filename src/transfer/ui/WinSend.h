#pragma once

#include "base/ui/SingleWindow.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "transfer/ProgramQueue.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

// "Send": writes programs into places of one user bank of the instrument. The
// messages are built when the window opens, the two lines say what will be
// replaced, and "&OK" sends them one interval apart; each program goes into
// the editor's copy of the bank as its message leaves. "&Cancel" closes
// before a send, and stops one under way (what went out stays stored).
// "&More" shows the interval slider and the list of messages sent.
class WinSend : public QDialog, public SingleWindow<WinSend>
{
    Q_OBJECT
    friend class SingleWindow<WinSend>;

  public:
    static constexpr int Width = 449;
    static constexpr int CompactHeight = 90;
    static constexpr int ExpandedHeight = 400;

    // Programs of the program library's copy buffer into first .. last of the
    // current bank of the current layer.
    static bool EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &textA, const QString &textB);
    // Rows of a library category into first .. last of the current bank of
    // the current layer, row k into slot first + k.
    static bool EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 category, const QString &textA,
                                         const QString &textB, const QVector<qint64> &rows);
    // The initial program into the given places of bank.
    static bool EXE_Initialize_Programs_In_Bank(qint64 bank, const QString &textA, const QString &textB,
                                                const QVector<qint64> &places);
    // The common road: images[k] into places[k] of bank. Shows the window and
    // returns at once (the window is modal); false, with the reason told to
    // the user, when nothing can be written: a bank the instrument does not
    // keep, nothing to write, or a queue already open.
    static bool writePrograms(qint64 bank, const QVector<qint64> &places, const QList<QByteArray> &images,
                              const QString &textA, const QString &textB);

    void PushOK_Action();
    void PushCAN_Action();
    void PushMORE_Action();
    void ButDone_Action();
    void a_More(bool show);

    ProgramQueue *queue() const { return queue_; }

    qint64 Bank_Cur = 0;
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
    void mousePressEvent(QMouseEvent *event) override;
    void done(int result) override;

  private:
    explicit WinSend(QWidget *parent = nullptr);
    void set_Boxes(const QString &textA, const QString &textB);
    void sent(int index);
    void finished(Transfer::Result result);
    void runEnded();
    void Transmit_Stop_Prg();
    bool idle() const;

    QPointer<ProgramQueue> queue_;
};
