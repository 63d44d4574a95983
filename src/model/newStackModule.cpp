/*
 * Reads and changes the current stack bank and stack, and brings the stack edit buffer in line
 * after a store. The state lives in the program session, and getSM picks the element of the stack
 * mode in force at the moment of each call, so a mode switch between two calls changes which pair
 * they touch. Only set_STK_B emits selectionChanged; set_STK_P stores silently.
 */
#include "model/newStackModule.h"

#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include <QVector>

namespace newStackModule
{

qint64 getSM()
{
    return VAV_Mode_Module::is_SPLIT() ? 0 : 1;
}

qint64 cur_STK_B()
{
    return ProgramSession::current().mSTK_B[size_t(getSM())];
}

qint64 cur_STK_P()
{
    return ProgramSession::current().mSTK_P[size_t(getSM())];
}

void set_STK_P(qint64 stack)
{
    ProgramSession::current().mSTK_P[size_t(getSM())] = stack;
}

void set_STK_B(qint64 bank)
{
    ProgramSession::current().mSTK_B[size_t(getSM())] = bank;
    emit ModelEvents::instance().selectionChanged(ModelEvents::LayerStack);
}

QVector<QPair<QString, QString>> StackBankMenuTexts()
{
    static const char *const items[4][2] = {{"MIDIReceiveBankStackBank", "Receive "},
                                            {"MIDITransmitBankStackBank", "Transmit "},
                                            {"FileLoadStackBank", "Load "},
                                            {"FileSaveStackBank", "Save "}};
    const QString name = Declaration_Module::BankStackName(VAV_Mode_Module::is_SPLIT(), cur_STK_B());
    QVector<QPair<QString, QString>> texts;
    for (const auto &item : items)
        texts.append(
            {QString::fromLatin1(item[0]), QString::fromLatin1(item[1]) + name + QStringLiteral("  Bank")});
    return texts;
}

void reset_Stack_BankProg()
{
    const qint64 bank = cur_STK_B();
    const qint64 stack = cur_STK_P();
    // Stack 5 sends 4 and then 5; stack 0 has no lower neighbour and goes through 1.
    ModelSend::Send_BankProg_Change(bank, stack == 0 ? 1 : stack - 1);
    ModelSend::Send_BankProg_Change(bank, stack);
}

void takeStoredCurrentStack(bool split, qint64 bank, qint64 slot)
{
    // The mode must match as well, because the current bank and stack are read for the mode in use
    // and the same numbers in the other mode name a different stack.
    if (!VAV_Mode_Module::EDIT_B() || split != VAV_Mode_Module::is_SPLIT() || bank != cur_STK_B() ||
        slot != cur_STK_P())
        return;
    const auto stored = stackAt(split, bank, slot);
    ProgramSession &session = ProgramSession::current();
    const int mode = int(getSM());
    if (!stored || !session.stackEdit(mode))
        return;
    // The edit buffer takes the stored bytes first, since takeStackLayers is then handed that
    // buffer's stack.
    session.takeStackIntoEdit(mode, stored->Data);
    StackActs::takeStackLayers(session, *session.stackEdit(mode));
}

bool cleanNames()
{
    return ProgramSession::current().MACX;
}

bool isStackBank(bool split, qint64 bank)
{
    return bank >= 0 && bank < (split ? 4 : 6);
}

bool isUserStackBank(bool split, qint64 bank)
{
    return bank >= 0 && bank < (split ? 2 : 3);
}

std::shared_ptr<const STK_Program> stackAt(bool split, qint64 bank, qint64 place)
{
    return ProgramSession::current().stackAt(split, bank, place);
}

// Reader of outside input: a bank and stack chosen on the instrument.
bool apply_Received_Stack(qint64 bank, qint64 stack)
{
    if (!stackAt(VAV_Mode_Module::is_SPLIT(), bank, stack))
        return false;
    // The stack goes in before the bank: set_STK_B emits the signal, and its listeners must find
    // both numbers already new.
    set_STK_P(stack);
    set_STK_B(bank);
    return true;
}

void fillBanks()
{
    ProgramSession::current().fillStackBanks();
}

} // namespace newStackModule
