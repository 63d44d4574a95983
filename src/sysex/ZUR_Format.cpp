/*
 * Builds a list of single-slot dumps in one shared set that stays until it is replaced or reset. A
 * stack bank begins a new set each time, a program bank only when asked, and the single-item
 * functions append to whatever is there.
 */
#include "sysex/ZUR_Format.h"

#include "model/Declaration_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace ZUR_Format
{

std::optional<QVector<QByteArray>> Q_BANK_Q;

namespace
{

QVector<QByteArray> &set()
{
    if (!Q_BANK_Q)
        Q_BANK_Q.emplace();
    return *Q_BANK_Q;
}

void startSet()
{
    // Discards any earlier set, so messages still needed must be read before this.
    Q_BANK_Q.emplace();
    Q_BANK_Q->reserve(128);
}

void stackBank(bool split, qint64 bank)
{
    startSet();
    for (qint64 slot = 0; slot < 128; ++slot) {
        // A slot without a stack still gets a message, so that slot n stays at index n of the set.
        auto stack = newStackModule::stackAt(split, bank, slot);
        set().append(SysexMessage::stackDump(int(bank), int(slot), stack ? stack->Data : QByteArray()));
    }
}

} // namespace

void Format_Program_Set(const VAV_Program &program, qint64 bank, qint64 slot)
{
    set().append(SysexMessage::programDump(int(bank), int(slot), program.Data));
}

void Format_Stack_Set(const STK_Program &stack, qint64 bank, qint64 slot)
{
    set().append(SysexMessage::stackDump(int(bank), int(slot), stack.Data));
}

void Format_Program_Bank(qint64 bank, bool newSet)
{
    // Without a new set the bank follows what is there: two banks in a row make 256 messages.
    if (newSet)
        startSet();
    for (qint64 slot = 0; slot < 128; ++slot) {
        auto program = Declaration_Module::programAt(bank, slot);
        set().append(SysexMessage::programDump(int(bank), int(slot), program ? program->Data : QByteArray()));
    }
}

void Format_STK_Bank_Split(qint64 bank)
{
    stackBank(true, bank);
}

void Format_STK_Bank_Double(qint64 bank)
{
    stackBank(false, bank);
}

void reset()
{
    Q_BANK_Q.reset();
}

} // namespace ZUR_Format
