#include "transfer/ProgramQueue.h"

#include "model/BankNames.h"
#include "model/Program_Module.h"
#include "sysex/ZZZZZ.h"

ProgramQueue::ProgramQueue(qint64 bank, QObject *parent) : PacedQueue(parent), bank_(bank) {}

bool ProgramQueue::add(const VAV_Program &program, qint64 slot)
{
    if (bank_ < 0 || bank_ > 5 || slot < 0 || slot > 127 || !program.OK())
        return false;
    Entry entry;
    entry.slot = slot;
    entry.program = std::make_shared<VAV_Program>();
    entry.program->CopyFrom(program);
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

void ProgramQueue::storeAll()
{
    for (int index = 0; index < count(); ++index)
        store(index);
}

void ProgramQueue::store(int index)
{
    const Entry &entry = entries_.at(index);
    ZZZZZ::PUSHpr(*entry.program, bank_, entry.slot);
    Program_Module::UpdateProgramBanks(bank_, entry.slot);
}
