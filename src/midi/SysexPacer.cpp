/*
 * Cuts the stream into slices once, at construction, then hands them out one per call of
 * sendNext(), which re-arms a single-shot timer for the next. Each way a run ends goes through
 * stop(), so the timer, running_ and the result reported by end() agree. start() rewinds the
 * counters but keeps the slices.
 */
#include "midi/SysexPacer.h"

#include "base/Log.h"

#include "midi/MIDI_Port_Module.h"
#include "model/SysexMessage.h"

QList<QByteArray> SysexPacer::slicesOf(const QByteArray &message)
{
    if (message.size() <= WholeLimit)
        return {message};
    QList<QByteArray> out;
    // mid() shortens the last piece: 300 bytes give slices of 128, 128 and 44.
    for (qsizetype at = 0; at < message.size(); at += SliceBytes)
        out.append(message.mid(at, SliceBytes));
    return out;
}

SysexPacer::SysexPacer(const QByteArray &stream, QObject *parent) : Transfer(parent)
{
    for (const QByteArray &message : SysexMessage::completeMessages(stream)) {
        slices_ += slicesOf(message);
        total_ += int(message.size());
    }
    timer_.setSingleShot(true);
    timer_.setInterval(PauseMs);
    connect(&timer_, &QTimer::timeout, this, &SysexPacer::sendNext);
}

void SysexPacer::start()
{
    begin();
    next_ = 0;
    sent_ = 0;
    running_ = true;
    setProgress(0, total_);
    sendNext();
}

void SysexPacer::cancel()
{
    if (running_)
        stop(Result::Cancelled);
}

void SysexPacer::sendNext()
{
    if (!running_)
        return;
    // With 120 slices the looks come before slices 0, 50 and 100, and the end adds one at 120.
    // With 100 slices this line already looks at 100, so the end does not look again.
    if (next_ % LookEvery == 0 && !outputStillThere())
        return;
    if (next_ >= slices_.size()) {
        // What went since the last look may have gone nowhere.
        if (next_ % LookEvery != 0 && !outputStillThere())
            return;
        stop(Result::Done);
        return;
    }
    const QByteArray &slice = slices_[next_];
    if (!MIDI_Port_Module::MIDIActionOutSYX(slice)) {
        qCWarning(lcMidi) << "paced send stopped after" << sent_ << "of" << total_ << "bytes";
        stop(Result::Failed);
        return;
    }
    ++next_;
    sent_ += int(slice.size());
    setProgress(sent_, total_);
    // A cancel from a progress handler holds.
    if (running_)
        timer_.start();
}

bool SysexPacer::outputStillThere()
{
    if (hooks().outputReady())
        return true;
    qCWarning(lcMidi) << "paced send stopped after" << sent_ << "of" << total_
                      << "bytes: the output has gone";
    stop(Result::Failed);
    return false;
}

void SysexPacer::stop(Result result)
{
    // The run is closed before end() reports it, so code that end() calls finds running() false.
    timer_.stop();
    running_ = false;
    end(result);
}
