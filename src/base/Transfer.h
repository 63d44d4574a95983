#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "base/Hook.h"

// One long exchange with the instrument (a bank receive, a paced send, a
// group transmission, a timed stack write): an object made for the transfer
// and discarded after. It owns a copy of its messages, reports progress and
// ends exactly once per start with finished(). Time-outs ask their question
// after the MIDI receive path or the timer's action has returned, never from
// inside it (askLater).
class Transfer : public QObject
{
    Q_OBJECT
  public:
    enum class Result { Done, Cancelled, Failed };

    struct Hooks {
        // Whether a message to the instrument can go out now (the SysEx
        // layer's answer, installed by the wiring of the logic).
        Hook<bool()> outputReady{"Transfer::outputReady", false};
    };
    static Hooks &hooks();

    using QObject::QObject;
    ~Transfer() override = default;

    virtual void start() = 0;
    virtual void cancel() = 0;
    virtual bool running() const = 0;

    // A dump of a stored slot from the instrument, already stored by its
    // handler, handed to the transfer that listens for dumps
    // (Rec_Midi_Module::listen). A stack-plus dump comes as a stack dump.
    struct Dump {
        int command = 0;
        qint64 bank = -1;
        qint64 slot = -1;
        QString name;
    };
    virtual void dumpArrived(const Dump &dump) { (void)dump; }

    // The last progress reported.
    int done() const { return done_; }
    int total() const { return total_; }

  signals:
    void progress(int done, int total);
    // reason is the user's message when the result is Failed and the
    // transfer words it, else empty.
    void finished(Transfer::Result result, const QString &reason);

  protected:
    void setProgress(int done, int total);
    // Emits finished() unless this start has already ended.
    void end(Result result, const QString &reason = QString());
    // Marks a new start, after which end() reports again.
    void begin() { ended_ = false; }
    bool ended() const { return ended_; }
    // For a transfer that sends to the instrument, at the start of a run,
    // before anything is sent or changed: true when its output is open.
    // Otherwise the user is told "Check connection." and this start ends
    // Failed with that reason. Every paced send decides it here.
    bool connectionChecked();
    // A message of the run that did not go out: the caller sends nothing
    // more and changes nothing more; the run ends Failed and the user is
    // told, once the current event has returned, how many of total messages
    // went out.
    void sendFailed(int sent, int total);
    // Runs the question once the current event (a MIDI message, a timer's
    // action) has been handled; dropped when the transfer is gone by then.
    void askLater(std::function<void()> question);

  private:
    int done_ = 0;
    int total_ = 0;
    bool ended_ = false;
};
