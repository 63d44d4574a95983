#include "transfer/ProgramQueue.h"

#include "model/Declaration_Module.h"
#include "model/Program_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/WinSend_supportModule.h"
#include "sysex/ZZZZZ.h"

ProgramQueue::ProgramQueue(qint64 bank, QObject *parent) : Transfer(parent), bank_(bank)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ProgramQueue::sendNext);
}

bool ProgramQueue::add(const VAV_Program &program, qint64 slot)
{
    if (bank_ < 0 || bank_ > 5 || slot < 0 || slot > 127 || !program.OK())
        return false;
    Entry entry;
    entry.slot = slot;
    entry.program = std::make_shared<VAV_Program>();
    entry.program->CopyFrom(program);
    entry.name = QStringLiteral("Transmitting... ") + Declaration_Module::FormatBankProg(bank_, slot) +
                 QStringLiteral("  ") + entry.program->trimName();
    entry.message = ZZZZZ::Format_VAV_Program(*entry.program, bank_, slot);
    entries_.append(entry);
    return true;
}

QString ProgramQueue::captionAt(int index) const
{
    const QByteArray m = messageAt(index);
    if (m.size() < 6)
        return QString();
    return QStringLiteral("To:  ") + Declaration_Module::FormatBankProg(quint8(m.at(4)), quint8(m.at(5))) +
           QStringLiteral("  ") + nameAt(index);
}

void ProgramQueue::start()
{
    timer_.stop();
    begin();
    next_ = 0;
    if (entries_.isEmpty()) {
        end(Result::Done);
        return;
    }
    setProgress(0, count());
    sendNext();
}

void ProgramQueue::sendNext()
{
    if (next_ >= count())
        return;
    const Entry &entry = entries_.at(next_);
    store(entry);
    SysexHooks::Send_R_Sysex(entry.message);
    ++next_;
    setProgress(next_, count());
    emit messageSent(next_ - 1);
    if (ended())
        return; // cancelled from a handler
    if (next_ >= count()) {
        end(Result::Done);
        return;
    }
    timer_.setInterval(int(qBound(qint64(1), WinSend_supportModule::TimerSpoolPeriod, qint64(1000))));
    timer_.start();
}

void ProgramQueue::cancel()
{
    if (!timer_.isActive())
        return;
    timer_.stop();
    end(Result::Cancelled);
}

void ProgramQueue::storeAll()
{
    for (const Entry &entry : entries_)
        store(entry);
}

void ProgramQueue::store(const Entry &entry)
{
    ZZZZZ::PUSHpr(*entry.program, bank_, entry.slot);
    Program_Module::UpdateProgramBanks(bank_, entry.slot);
}
