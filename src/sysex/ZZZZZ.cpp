#include "sysex/ZZZZZ.h"
#include "base/Dialogs.h"
#include "base/SendRefusal.h"

#include "base/AtomicFile.h"
#include "model/BankNames.h"
#include "model/ProgramActs.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"

namespace ZZZZZ
{

QByteArray Format_VAV_Program(const VAV_Program &program, qint64 bank, qint64 slot)
{
    return SysexMessage::programDump(int(bank), int(slot), program.Data);
}

QByteArray Format_VAV_Program_Edit(const VAV_Program &program)
{
    return SysexMessage::programEditDump(program.Data);
}

QByteArray Format_Stack_Bank(const STK_Program &stack, qint64 bank, qint64 slot)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    QByteArray record = stack.Data;
    if (record.size() > 1)
        record[1] = char(split ? 2 : 3);
    const int plus = SysexMessage::plusProgramBank(split, bank);
    if (plus < 0)
        return SysexMessage::stackDump(int(bank), int(slot), record);
    // A plus bank keeps its stacks together with their two programs, which
    // live in the plus program banks at the stack's own slot.
    auto image = [](qint64 b, qint64 s) {
        auto program = SysexSession::programs().programAt(b, s);
        return program ? program->Data : QByteArray();
    };
    return SysexMessage::stackPlusDump(int(bank), int(slot), plus, record, image(plus, slot),
                                       image(plus + 1, slot));
}

bool Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 slot)
{
    if (slot < 0 || slot > 127)
        return false;
    if (!program.OK())
        return false;
    // The editor's copy of the bank follows what the instrument received: a
    // message that did not leave changes nothing here. The session refuses
    // a bank other than the user banks before anything goes.
    return SysexSession::programs().sendAndStore(
        Format_VAV_Program(program, bank, slot),
        {{ProgramSession::Written::Program, bank, slot, program.Data}});
}

bool Swap_Programs(const VAV_Program &first, qint64 firstBank, qint64 firstSlot, const VAV_Program &second,
                   qint64 secondBank, qint64 secondSlot)
{
    // The session refuses the swap when either bank is no user bank.
    const auto place = [](qint64 slot) { return slot >= 0 && slot <= 127; };
    if (!place(firstSlot) || !place(secondSlot) || !first.OK() || !second.OK())
        return false;
    // Copies: either program may be the record of a slot changed below.
    VAV_Program a, b;
    a.CopyFrom(first);
    b.CopyFrom(second);
    using Written = ProgramSession::Written;
    const QList<QByteArray> messages{Format_VAV_Program(a, secondBank, secondSlot),
                                     Format_VAV_Program(b, firstBank, firstSlot)};
    const int left = SysexSession::programs().sendAllAndStore(
        messages, {{Written::Program, secondBank, secondSlot, a.Data},
                   {Written::Program, firstBank, firstSlot, b.Data}});
    if (left == 1) {
        // The second program is now only in the editor: its slot keeps it
        // there, and the user learns what the instrument holds instead.
        const QString at = Declaration_Module::FormatBankProg(secondBank, secondSlot);
        Dialogs::message(QStringLiteral("The swap stopped half way: the VA-Z8 now holds ") + a.trimName() +
                         QStringLiteral(" in ") + at + QStringLiteral(" and in ") +
                         Declaration_Module::FormatBankProg(firstBank, firstSlot) +
                         QStringLiteral(". The editor still holds ") + b.trimName() + QStringLiteral(" in ") +
                         at + QStringLiteral(": write it there again. ") + SendRefusal::reason());
    }
    if (left != messages.size())
        return false;
    return true;
}

bool Send_Edit_Program(const VAV_Program &program, bool load)
{
    // Heard only: nothing of the editor changes, whether it left or not.
    if (!load) {
        return SysexHooks::Send_R_Sysex(Format_VAV_Program_Edit(program));
    }
    const int layer = VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
    ProgramSession &session = SysexSession::programs();
    if (!session.programEdit(layer))
        return false;
    return session.sendIntoEdit(layer, program);
}

void Send_Slot_To_Edit(qint64 bank, qint64 slot)
{
    ProgramSession &session = SysexSession::programs();
    const auto program = session.programAt(bank, slot);
    const int layer = VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
    if (!program || slot > 127 || !session.programEdit(layer))
        return;
    const QByteArray message = Format_VAV_Program_Edit(*program);
    const QByteArray image = program->Data;
    ProgramSession::sendThenApply(
        [&message] { return SysexHooks::Send_R_Sysex(message); },
        [&session, &image, layer, bank, slot] { session.takeSlotIntoEdit(layer, bank, slot, image); });
}

int MOKBox(const QString &text, bool showCancel, bool showOK, bool showNo)
{
    return Dialogs::choose(text, showCancel, showOK, showNo);
}

bool Save_Settings(const QString &path, const QByteArray &data)
{
    if (path.isEmpty())
        return false;
    return AtomicFile::write(path, data);
}

QString CleanName(QByteArray &name)
{
    if (name.size() < 20)
        name.append(QByteArray(20 - name.size(), ' '));
    for (int i = 0; i < 20; ++i)
        if (quint8(name.at(i)) < 20)
            name[i] = ' ';
    return QString::fromLatin1(name.constData(), 20);
}

QString FormatSysex(const QByteArray &message)
{
    const int n = int(message.size());
    QString digits;
    for (int i = 0; i < n && i <= 40; ++i)
        digits += QString::number(quint8(message.at(i)), 16).toUpper();
    QString out = QStringLiteral("(Size: ") + QString::number(n) + QStringLiteral(")  ") + digits;
    if (n > 40)
        out += QStringLiteral(" ...");
    return out;
}

} // namespace ZZZZZ
