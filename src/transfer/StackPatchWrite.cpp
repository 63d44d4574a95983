/*
 * Writes a stack and, if any were added, its programs as a timed series of steps. start() sends
 * the stack at once and picks the first step; tick() then does one step per timer shot and moves
 * step_ on. Store messages leave through sendEntry(), while normal_ records that the mode was
 * changed, so that failAt() and cancel() know whether to put it back. Entry 0 is the stack, queued
 * by the constructor, and addProgram() appends behind it.
 */
#include "transfer/StackPatchWrite.h"

#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/Key_Piano_Module.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/newStackModule.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

#include <memory>

StackPatchWrite::StackPatchWrite(bool split, qint64 bank, qint64 slot, const STK_Program &stack,
                                 QObject *parent)
    : Transfer(parent), split_(split), bank_(bank), slot_(slot)
{
    timer_.setSingleShot(true);
    timer_.setInterval(StepMs);
    connect(&timer_, &QTimer::timeout, this, &StackPatchWrite::tick);
    QByteArray record = stack.Data;
    // The type byte is forced to the kind of bank aimed at, 2 for split and 3 for double, the same
    // values modeSwitch() is given to restore the mode; a record too short to hold it is left as
    // it is.
    if (record.size() > STK_Program::TypeOffset)
        record[STK_Program::TypeOffset] = char(split ? 2 : 3);
    Entry entry;
    entry.record = record;
    entry.message = SysexMessage::stackDump(int(bank), int(slot), record);
    STK_Program copy(split ? 0 : 1);
    copy.SetData(record, split ? 0 : 1);
    entry.name = QStringLiteral("Transmitting... ") +
                 Declaration_Module::FormatStackBankProg(split, bank, slot) + QStringLiteral("  ") +
                 copy.trimNameCL();
    entry.bank = bank;
    entry.slot = slot;
    entries_.append(entry);
}

bool StackPatchWrite::addProgram(const VAV_Program &program, qint64 bank, qint64 slot)
{
    if (!ProgramSession::isUserProgramBank(bank) || slot < 0 || slot > 127 || !program.OK())
        return false;
    VAV_Program copy;
    copy.CopyFrom(program);
    Entry entry;
    entry.record = copy.Data;
    entry.message = ZZZZZ::Format_VAV_Program(copy, bank, slot);
    entry.name = QStringLiteral("Transmitting... ") + Declaration_Module::FormatBankProg(bank, slot) +
                 QStringLiteral("  ") + copy.trimNameCL();
    entry.bank = bank;
    entry.slot = slot;
    entries_.append(entry);
    return true;
}

void StackPatchWrite::start()
{
    timer_.stop();
    begin();
    next_ = 0;
    normal_ = false;
    if (!connectionChecked())
        return;
    // Progress counts messages, not steps, so with programs queued it is full before the stack
    // mode is restored.
    setProgress(0, count());
    if (!sendEntry(0)) {
        failAt(0);
        return;
    }
    step_ = count() > 1 ? Step::Mode : Step::Close;
    timer_.start();
}

bool StackPatchWrite::sendEntry(int index)
{
    const Entry &entry = entries_.at(index);
    // Stored only once it has left, so a failed send leaves the editor's
    // banks as the instrument has them.
    using Written = ProgramSession::Written;
    const Written written =
        index == 0 ? Written{split_ ? Written::SplitStack : Written::DoubleStack, bank_, slot_, entry.record}
                   : Written{Written::Program, entry.bank, entry.slot, entry.record};
    if (ProgramSession::current().sendNextAndStore(entry.message, {written}) != ProgramSession::Sent::Left)
        return false;
    // next_ moves only after a message has left, so on a failure it still points at the one that
    // failed.
    next_ = index + 1;
    setProgress(next_, count());
    emit messageSent(index);
    return true;
}

void StackPatchWrite::failAt(int index)
{
    timer_.stop();
    // The instrument is not left in normal mode, should the port come back.
    if (normal_)
        modeSwitch(split_ ? 2 : 3);
    normal_ = false;
    sendFailed(index, count());
}

void StackPatchWrite::modeSwitch(int value)
{
    // 176 is the MIDI Control Change status byte for the first channel, so a MIDI_CH of 2 sends
    // 178.
    MIDI_Module::Send_CC(176 + ProgramSession::current().MIDI_CH, 119, value);
}

void StackPatchWrite::tick()
{
    // At 400 ms a step, a stack with two programs leaves at 0, the mode switches at 400, the
    // programs are stored at 800 and 1200, 1600 only waits, and 2000 restores the mode and ends
    // the run. A stack alone ends at 400.
    switch (step_) {
    case Step::Mode:
        // Programs are stored in normal mode.
        modeSwitch(0);
        MIDI_Module::Send_CC(176 + ProgramSession::current().MIDI_CH, 95, 0);
        normal_ = true;
        step_ = Step::Program;
        break;
    case Step::Program:
        if (!sendEntry(next_)) {
            failAt(next_);
            return;
        }
        if (next_ >= count())
            step_ = Step::Found;
        break;
    // Sends nothing: it puts one more interval between the last program and the mode change.
    case Step::Found:
        step_ = Step::Restore;
        break;
    case Step::Restore:
        modeSwitch(split_ ? 2 : 3);
        normal_ = false;
        end(Result::Done);
        return;
    case Step::Close:
        end(Result::Done);
        return;
    }
    if (!ended())
        timer_.start();
}

void StackPatchWrite::cancel()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    // The instrument is not left in normal mode.
    if (normal_)
        modeSwitch(split_ ? 2 : 3);
    normal_ = false;
    end(Result::Cancelled);
}
