/*
 * Clears one stack bank in the editor after three checks in turn, the bank number, the user's
 * answer and the save; failing one leaves the bank untouched.
 */
#include "files/BankCommands.h"

#include <functional>
#include <memory>

#include "files/File_Manager.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/ZZZZZ.h"

namespace BankCommands
{

namespace
{

// The save question's answer: true to go on and clear.
bool saveFirst(const std::function<bool()> &save)
{
    switch (ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the VA-Z8 Bank?"), true, true,
                          true)) {
    // The save also returns false for a bank it finds incomplete, so such a bank can be cleared
    // only through answer 2.
    case 1:
        return save();
    case 2:
        return true;
    default:
        return false;
    }
}
} // namespace

bool newStackBank(bool isSplit, qint64 bank)
{
    if (!newStackModule::isStackBank(isSplit, bank))
        return false;
    const QString name = Declaration_Module::BankStackName(isSplit, bank);
    if (!saveFirst([&] { return File_Manager::Save_Single_Bank_Stack_As(isSplit, bank, name); }))
        return false;
    // The callback ignores its argument: each stack is built alike, from 0 for split or 1 for
    // double.
    ProgramSession::current().storeStackBankInEditorOnly(
        isSplit, bank, [isSplit](int) { return STK_Program(isSplit ? 0 : 1); });
    return true;
}

} // namespace BankCommands
