#include "files/BankCommands.h"

#include <functional>
#include <memory>

#include "files/File_Manager.h"
#include "model/Declaration_Module.h"
#include "model/ModelEvents.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/ZZZZZ.h"

namespace BankCommands
{

namespace
{
constexpr qint64 Places = 128;

// The save question's answer: true to go on and clear.
bool saveFirst(const std::function<bool()> &save)
{
    ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the VA-Z8 Bank?"), true, true, true);
    switch (Declaration_Module::OKSelect) {
    case 1:
        return save();
    case 2:
        return true;
    default:
        return false;
    }
}
} // namespace

bool newProgramBank(qint64 bank)
{
    if (bank < 0 || bank >= Declaration_Module::BankCount)
        return false;
    const QString name =
        Declaration_Module::VAV_Bank_Name(bank) + QStringLiteral(" Bank ") + QString::number(bank + 1);
    if (!saveFirst([&] { return File_Manager::Save_Single_Bank_Program_As(bank, name); }))
        return false;
    for (qint64 place = 0; place < Places; ++place) {
        auto program = std::make_shared<VAV_Program>();
        program->INITIALIZE();
        Declaration_Module::OB_PROG[size_t(bank)][size_t(place)] = program;
    }
    emit ModelEvents::instance().programBankChanged(int(bank), -1);
    return true;
}

bool newStackBank(bool isSplit, qint64 bank)
{
    if (!newStackModule::isStackBank(isSplit, bank))
        return false;
    const QString name = Declaration_Module::BankStackName(isSplit, bank);
    if (!saveFirst([&] { return File_Manager::Save_Single_Bank_Stack_As(isSplit, bank, name); }))
        return false;
    auto &banks = isSplit ? newStackModule::OB_SPL : newStackModule::OB_DBL;
    for (qint64 place = 0; place < Places; ++place)
        banks[size_t(bank)][size_t(place)] = std::make_shared<STK_Program>(isSplit ? 0 : 1);
    emit ModelEvents::instance().stackBankChanged(isSplit ? ModelEvents::Split : ModelEvents::Double,
                                                  int(bank), -1);
    return true;
}

bool initializeProgram(qint64 bank, qint64 place)
{
    if (bank < 0 || bank >= Declaration_Module::BankCount || place < 0 || place >= Places)
        return false;
    auto program = std::make_shared<VAV_Program>();
    program->INITIALIZE();
    Declaration_Module::OB_PROG[size_t(bank)][size_t(place)] = program;
    ZZZZZ::Send_Write_Program(*program, bank, place, true);
    return true;
}

} // namespace BankCommands
