#include "sysex/StackTransfer.h"

#include "model/Declaration_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/SysexHooks.h"

namespace StackTransfer
{

namespace
{

// The editor enters the stack's mode only when it is not already in it, so
// that a bank receive does not reload the edit buffers for every slot.
void switchToStack(bool split)
{
    if (split && !VAV_Mode_Module::is_SPLIT())
        VAV_Mode_Module::Change_Mode_SPLIT();
    else if (!split && !VAV_Mode_Module::is_DOUBLE())
        VAV_Mode_Module::Change_Mode_DOUBLE();
}

} // namespace

std::shared_ptr<VAV_Program> programSlot(qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= Declaration_Module::BankCount || slot < 0 || slot > 127)
        return nullptr;
    auto &place = Declaration_Module::OB_PROG[bank][slot];
    if (!place)
        place = std::make_shared<VAV_Program>();
    return place;
}

std::shared_ptr<STK_Program> stackSlot(bool split, qint64 bank, qint64 slot)
{
    if (!newStackModule::isStackBank(split, bank) || slot < 0 || slot > 127)
        return nullptr;
    auto &place = split ? newStackModule::OB_SPL[bank][slot] : newStackModule::OB_DBL[bank][slot];
    if (!place)
        place = std::make_shared<STK_Program>(split ? 0 : 1);
    return place;
}

QString stackName(const QByteArray &record)
{
    QByteArray name = record.mid(3, 20);
    for (char &c : name)
        if (quint8(c) < 20)
            c = ' ';
    return QString::fromLatin1(name).trimmed();
}

RomResult set_RomData(const QByteArray &message, qint64 bank, qint64 slot)
{
    RomResult result;
    QByteArray record = ZUR_Zip::UnPackData(SysexMessage::stackWindow(message, 0));
    if (record.size() != SysexMessage::StackRecordLength || slot < 0 || slot > 127)
        return result;
    const quint8 type = quint8(record.at(1));
    result.split = type == 2;
    if (type == 2 || type == 3)
        result.valid = newStackModule::isStackBank(result.split, bank);
    else
        result.valid = bank >= 0 && bank < newStackModule::BankRows;
    if (!result.valid)
        return result;
    switchToStack(result.split);

    if (message.size() == SysexMessage::StackPlusDumpLength) {
        const int plus = SysexMessage::plusProgramBank(result.split, bank);
        if (plus >= 0) {
            record[64] = char(plus);
            record[65] = char(slot);
            record[96] = char(plus + 1);
            record[97] = char(slot);
            if (auto lower = programSlot(plus, slot))
                lower->SetData(ZUR_Zip::UnPackData(SysexMessage::programWindow(message, 155)));
            if (auto upper = programSlot(plus + 1, slot))
                upper->SetData(ZUR_Zip::UnPackData(SysexMessage::programWindow(message, 750)));
        }
    }
    result.name = stackName(record);
    if (type == 2 || type == 3) {
        if (auto stack = stackSlot(result.split, bank, slot)) {
            stack->Data = record;
            result.stored = true;
        }
    }
    return result;
}

int set_EditData(const QByteArray &message, bool write)
{
    const QByteArray out = ZUR_Zip::UnPackData(message);
    const QByteArray record = out.left(SysexMessage::StackRecordLength);
    const bool split = record.size() > 1 && quint8(record.at(1)) == 2;
    const int mode = split ? 0 : 1;
    switchToStack(split);
    auto &edit = Declaration_Module::STK_EDIT[mode];
    if (!edit)
        edit = std::make_shared<STK_Program>(mode);
    if (record.size() == SysexMessage::StackRecordLength)
        edit->Data = record;
    if (message.size() == SysexMessage::StackPlusEditDumpLength && out.size() >= 651 + 512) {
        for (int layer = 0; layer < 2; ++layer) {
            auto &program = Declaration_Module::EVL_EDIT[layer];
            if (!program)
                program = std::make_shared<VAV_Program>();
            program->SetData(out.mid(layer == 0 ? 133 : 651, SysexMessage::ProgramImageLength));
        }
    }
    auto &h = SysexHooks::hooks();
    if (write && h.showWriteStack)
        h.showWriteStack();
    return mode;
}

} // namespace StackTransfer
