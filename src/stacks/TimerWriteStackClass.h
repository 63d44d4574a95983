#pragma once

#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <array>
#include <memory>

#include "base/Transfer.h"

class VAV_Program;

// Writes the stack being edited into a stack slot of the instrument and
// offers to write its two layer programs into the program slots the stack
// names. The two programs are fetched from the instrument's edit buffers
// first; then the stack is stored, each program is offered, and the new
// stack is selected. Each step runs after a fixed delay, on one single-shot
// timer; a question is asked once the step's own timer action has returned.
// A program the instrument did not send in time is not offered: the user is
// told instead. A layer whose program lies outside the user slots is named
// in one box before any message goes, and is neither offered nor written;
// such a run ends with one box saying what it wrote. A run is refused, as every write is, for a stack bank
// the instrument does not keep, and says "Check connection." when no output is there, before any message
// goes; a store that does not leave later says so too and ends the run, the stack edit buffer keeping its
// name.
class TimerWriteStackClass : public Transfer
{
    Q_OBJECT
  public:
    explicit TimerWriteStackClass(QObject *parent = nullptr);
    ~TimerWriteStackClass() override;

    // The one stack writer of the installed stack session, made on first use.
    static TimerWriteStackClass &Timer_Write_Stack();

    // The state: the step to run at the next firing (0 before the first run,
    // 13 after a full one).
    qint64 Tag = 0;
    qint64 desBN = 0;
    qint64 desPR = 0;
    qint64 desCAT = 0;
    QString desNAME;
    bool desSPLIT = false;
    // The fetched layer programs (0 lower, 1 upper); empty until fetched.
    std::array<std::shared_ptr<VAV_Program>, 2> ER_PRG;

    QTimer timer;

    void Event_Action();
    // Starts a run (again, when one is under way) for the stack bank and
    // slot of the current stack mode.
    void ZAP_STACK(const QString &name, qint64 category, qint64 bank, qint64 slot);
    void write_LOWER();
    void write_UPPER();

    // Transfer: start runs again with the last target.
    void start() override;
    void cancel() override;
    bool running() const override;

  private:
    void Action_A();
    void next(qint64 tag, int delay);
    void requestLayer(int layer);
    void fetch(int layer);
    void backToStack();
    void ask(int layer);
    void write(int layer);
    bool tellRefusedLayers();
    void tellWritten();

    bool running_ = false;
    // The layer whose edit-buffer dump is awaited, and which arrived.
    int awaiting_ = -1;
    std::array<bool, 2> arrived_{};
    std::array<bool, 2> missed_{};
    // What became of each layer and the stack, for the word at the run's
    // end, which is said only when a layer was refused.
    std::array<QString, 2> layerTold_;
    bool layerRefused_ = false;
    QString stackTold_;
    // Counts runs, so that a question of an earlier run never goes on.
    quint64 run_ = 0;
};
