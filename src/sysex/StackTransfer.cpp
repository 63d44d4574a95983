/*
 * Finds the shared object of a program or stack slot after checking bank and slot against the
 * tables. An empty place is filled on the first request and kept in the session's banks, so a
 * change made through the returned pointer shows there too.
 */
#include "sysex/StackTransfer.h"

#include "model/BankNames.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/SysexSession.h"

namespace StackTransfer
{

std::shared_ptr<VAV_Program> programSlot(qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= Declaration_Module::BankCount || slot < 0 || slot > 127)
        return nullptr;
    auto &place = SysexSession::programs().OB_PROG[bank][slot];
    if (!place)
        place = std::make_shared<VAV_Program>();
    return place;
}

std::shared_ptr<STK_Program> stackSlot(bool split, qint64 bank, qint64 slot)
{
    if (!newStackModule::isStackBank(split, bank) || slot < 0 || slot > 127)
        return nullptr;
    auto &place = SysexSession::programs().stackBanks(split)[bank][slot];
    if (!place)
        place = std::make_shared<STK_Program>(split ? 0 : 1);
    return place;
}

} // namespace StackTransfer
