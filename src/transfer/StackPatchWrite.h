#pragma once

#include "base/Transfer.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtGlobal>

// The write of a library stack with its programs: the stack's store message
// first; when programs go with it, the instrument is put into normal mode,
// the programs are stored one step apart, and the stack mode is put back.
// One step every 400 ms. Each record goes into the editor's banks as its
// message leaves, so a stopped write leaves the editor as the instrument has
// it; a stop after the switch to normal mode still puts the stack mode back.
// With no output open nothing is sent or stored and the user is told; a
// message that does not leave ends the write there.
class StackPatchWrite : public Transfer
{
    Q_OBJECT
  public:
    static constexpr int StepMs = 400;

    // The stack goes to (bank, slot) of the split banks when split, else of
    // the double banks; modeValue is the CC 119 value of that stack mode.
    StackPatchWrite(bool split, qint64 bank, qint64 slot, const STK_Program &stack,
                    QObject *parent = nullptr);

    // Queues a program store after the stack (the upper program first, as
    // the window queues them); false for a slot outside the user banks or an
    // incomplete image.
    bool addProgram(const VAV_Program &program, qint64 bank, qint64 slot);

    int count() const { return int(entries_.size()); }
    QString nameAt(int index) const { return entries_.value(index).name; }
    QByteArray messageAt(int index) const { return entries_.value(index).message; }
    // The messages sent so far in this start.
    int sent() const { return next_; }

    void start() override;
    void cancel() override;
    bool running() const override { return timer_.isActive(); }

    // Shorter steps for tests; the instrument wants StepMs.
    void setStepMs(int ms) { timer_.setInterval(ms); }

  signals:
    void messageSent(int index);

  private:
    enum class Step { Mode, Program, Found, Restore, Close };
    struct Entry {
        QByteArray message;
        QString name;
        qint64 bank = 0;
        qint64 slot = 0;
        QByteArray record;
    };
    void tick();
    // False when the message did not leave (nothing stored).
    bool sendEntry(int index);
    void failAt(int index);
    void modeSwitch(int value);

    bool split_;
    qint64 bank_;
    qint64 slot_;
    QList<Entry> entries_;
    QTimer timer_;
    Step step_ = Step::Close;
    int next_ = 0;
    bool normal_ = false;
};
