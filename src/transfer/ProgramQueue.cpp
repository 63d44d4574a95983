/*
 * Builds program store messages for one bank and pairs each with a copy of its program, so that
 * PacedQueue can send the message and writes() can name the matching data to store.
 */
#include "transfer/ProgramQueue.h"

#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "sysex/ZZZZZ.h"

ProgramQueue::ProgramQueue(qint64 bank, QObject *parent) : PacedQueue(parent), bank_(bank) {}

bool ProgramQueue::add(const VAV_Program &program, qint64 slot)
{
    if (!ProgramSession::isUserProgramBank(bank_) || slot < 0 || slot > 127 || !program.OK())
        return false;
    Entry entry;
    entry.slot = slot;
    entry.program = std::make_shared<VAV_Program>();
    entry.program->CopyFrom(program);
    // entries_ and the base class's list each gain one item here, so one index serves both; adding
    // to only one would store the wrong program for a message.
    entries_.append(entry);
    append(QStringLiteral("Transmitting... ") + Declaration_Module::FormatBankProg(bank_, slot) +
               QStringLiteral("  ") + entry.program->trimName(),
           ZZZZZ::Format_VAV_Program(*entry.program, bank_, slot));
    return true;
}

QString ProgramQueue::placeOf(const QByteArray &message) const
{
    return Declaration_Module::FormatBankProg(quint8(message.at(4)), quint8(message.at(5)));
}

QList<ProgramSession::Written> ProgramQueue::writes(int index) const
{
    const Entry &entry = entries_.at(index);
    return {{ProgramSession::Written::Program, bank_, entry.slot, entry.program->Data}};
}
