/*
 * Takes stack messages apart into a record and two layer programs, and builds and sends the
 * messages that store them. A stored-slot dump goes through set_RomData into the editor's banks,
 * an edit dump through set_EditData into the edit buffers. A write runs the other way: romMessage
 * builds the message, romWrites lists the slots it fills, and the session stores those after
 * sending. These paths share S_DATA and placed_, so one object describes one stack at a time. The
 * record must be in S_DATA before switch_to_stack or placeInBank runs, because both read it there.
 */
#include "sysex/STP_Class.h"

#include "base/Dialogs.h"
#include "base/SendRefusal.h"
#include "model/BankNames.h"
#include "model/Module_Plus.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"

namespace
{

// Offsets into the unpacked bytes of an 18 message, where set_EditData cuts out the layers;
// set_RomData instead cuts its windows from the packed message and unpacks each one.
constexpr int LowerField = 133;
constexpr int UpperField = 651;

// A position past the end reads as 0, so an empty or short record has type 0 and counts as neither
// split nor double.
quint8 byteOf(const QByteArray &block, int i)
{
    return i >= 0 && i < block.size() ? quint8(block.at(i)) : quint8(0);
}

// A layer program of a plus stack into its plus program bank: the editor's
// copy alone takes it.
void storeProgram(qint64 bank, qint64 slot, const QByteArray &image)
{
    SysexSession::programs().storeInEditorOnly(bank, slot, image);
}

QByteArray imageAt(qint64 bank, qint64 slot)
{
    const auto program = SysexSession::programs().programAt(bank, slot);
    return program ? program->Data : QByteArray();
}

} // namespace

// The session may refuse the store; placed_ then becomes null instead of still pointing at the
// stack of an earlier call. After a successful store the stack is read back from the bank, so
// placed_ refers to the stored one and not to S_DATA.
void STP_Class::placeInBank(bool split, qint64 bank, qint64 slot)
{
    ProgramSession &session = SysexSession::programs();
    const bool stored = session.storeStackInEditorOnly(split, bank, slot, S_DATA);
    placed_ = stored ? session.stackAt(split, bank, slot) : nullptr;
}

bool STP_Class::is_SPL() const
{
    return byteOf(S_DATA, STK_Program::TypeOffset) == 2;
}

bool STP_Class::is_DBL() const
{
    return byteOf(S_DATA, STK_Program::TypeOffset) == 3;
}

QString STP_Class::trimName()
{
    // Control bytes read as spaces; the record and the stack it was stored
    // as keep them.
    QByteArray name = S_DATA.mid(STK_Program::NameOffset, STK_Program::NameLength);
    for (char &c : name)
        if (quint8(c) < 20)
            c = ' ';
    return QString::fromLatin1(name).trimmed();
}

// Asks for a mode only where the checks show a different one, so a further stack of the same kind
// requests no change. A record that is not split takes the double branch, including one of unknown
// type.
void STP_Class::switch_to_stack()
{
    if (is_SPL()) {
        if (!VAV_Mode_Module::is_STACK())
            VAV_Mode_Module::Change_Mode_SPLIT();
        if (!VAV_Mode_Module::is_SPLIT())
            VAV_Mode_Module::Change_Mode_SPLIT();
        return;
    }
    if (!VAV_Mode_Module::is_STACK())
        VAV_Mode_Module::Change_Mode_DOUBLE();
    if (VAV_Mode_Module::is_SPLIT())
        VAV_Mode_Module::Change_Mode_DOUBLE();
}

void STP_Class::switch_to_program()
{
    VAV_Mode_Module::Change_Mode_NORMAL();
}

// The members are replaced as soon as the length fits, before the place is checked. A refusal for
// bank or slot therefore leaves the new record in S_DATA with both layers empty and placed_ null,
// while the banks and the editor's mode stay as they were.
bool STP_Class::set_RomData(const QByteArray &message, qint64 bank, qint64 slot)
{
    const bool plusMessage = message.size() == SysexMessage::StackPlusDumpLength;
    if (message.size() != SysexMessage::StackDumpLength && !plusMessage)
        return false;
    S_DATA = ZUR_Zip::UnPackData(message.left(SysexMessage::StackDumpLength));
    L_DATA.clear();
    U_DATA.clear();
    placed_.reset();
    if (S_DATA.size() != STK_Program::ImageSize)
        return false;
    const quint8 type = byteOf(S_DATA, STK_Program::TypeOffset);
    const bool split = type == 2;
    // Bank and slot come from the instrument or a file: nothing happens for a
    // place outside the stack banks of the stack's kind.
    const bool known = type == 2 || type == 3;
    // A record of unknown type has no kind to check its bank by, so the bank need only be below
    // BankRows.
    if (slot < 0 || slot > 127 || (known && !newStackModule::isStackBank(split, bank)) ||
        (!known && (bank < 0 || bank >= newStackModule::BankRows)))
        return false;
    // The mode changes only here, after the last refusal, and before the type of an unknown record
    // is filled in from it below.
    switch_to_stack();

    // A negative number means that no program bank belongs to this stack bank. A plain 07 message
    // gets -1 as well, so it leaves the stored programs alone.
    const qint64 plus = plusMessage ? Module_Plus::getPPB(split, bank) : -1;
    if (plusMessage) {
        L_DATA = ZUR_Zip::UnPackData(SysexMessage::programWindow(message, 155));
        U_DATA = ZUR_Zip::UnPackData(SysexMessage::programWindow(message, 750));
        // known was settled before this, so the type given here does not lead to the stack being
        // stored: S_DATA carries it, and placed_ stays null.
        if (!known)
            S_DATA[STK_Program::TypeOffset] = char(VAV_Mode_Module::is_SPLIT() ? 2 : 3);
        // A plus message for a bank that has no program banks keeps its stack
        // only; its programs have no place to go.
        if (plus >= 0) {
            // The references are turned to the slots the layers are about to take, before
            // placeInBank stores the record. With plus 10 and slot 5, the lower one reads bank 10,
            // program 5 and the upper one bank 11, program 5.
            S_DATA[STK_Program::LowerBankOffset] = char(plus);
            S_DATA[STK_Program::LowerProgramOffset] = char(slot);
            S_DATA[STK_Program::UpperBankOffset] = char(plus + 1);
            S_DATA[STK_Program::UpperProgramOffset] = char(slot);
        }
    }
    if (known) {
        placeInBank(split, bank, slot);
    }
    if (plus >= 0) {
        storeProgram(plus, slot, L_DATA);
        storeProgram(plus + 1, slot, U_DATA);
    }
    return true;
}

// Works out the placement set_RomData makes for a split or double stack, but changes neither
// members nor banks. Bank and slot are read from bytes 4 and 5 of the message. A record of unknown
// type gives an empty list, where set_RomData can still accept it.
QList<ProgramSession::Written> STP_Class::sentRomWrites(const QByteArray &message)
{
    using Written = ProgramSession::Written;
    const bool plusMessage = message.size() == SysexMessage::StackPlusDumpLength;
    if ((message.size() != SysexMessage::StackDumpLength && !plusMessage) || message.size() < 6)
        return {};
    const qint64 bank = quint8(message.at(4));
    const qint64 slot = quint8(message.at(5));
    QByteArray stack = ZUR_Zip::UnPackData(message.left(SysexMessage::StackDumpLength));
    const quint8 type = byteOf(stack, STK_Program::TypeOffset);
    const bool split = type == 2;
    if (stack.size() != STK_Program::ImageSize || (type != 2 && type != 3) ||
        !newStackModule::isStackBank(split, bank) || slot > 127)
        return {};
    const qint64 plus = plusMessage ? Module_Plus::getPPB(split, bank) : -1;
    QList<Written> programs;
    if (plus >= 0) {
        stack[STK_Program::LowerBankOffset] = char(plus);
        stack[STK_Program::LowerProgramOffset] = char(slot);
        stack[STK_Program::UpperBankOffset] = char(plus + 1);
        stack[STK_Program::UpperProgramOffset] = char(slot);
        programs.append(
            {Written::Program, plus, slot, ZUR_Zip::UnPackData(SysexMessage::programWindow(message, 155))});
        programs.append({Written::Program, plus + 1, slot,
                         ZUR_Zip::UnPackData(SysexMessage::programWindow(message, 750))});
    }
    return QList<Written>{{split ? Written::SplitStack : Written::DoubleStack, bank, slot, stack}} + programs;
}

void STP_Class::set_EditData(const QByteArray &message, bool openWrite)
{
    const bool plusMessage = message.size() == SysexMessage::StackPlusEditDumpLength;
    if (message.size() != SysexMessage::StackEditDumpLength && !plusMessage)
        return;
    const QByteArray m = ZUR_Zip::UnPackData(message);
    if (m.size() < STK_Program::ImageSize)
        return;
    S_DATA = m.left(STK_Program::ImageSize);
    L_DATA.clear();
    U_DATA.clear();
    switch_to_stack();
    const int mode = is_SPL() ? 0 : 1;
    ProgramSession &programs = SysexSession::programs();
    // Mode 0 stands for split and 1 for double. The reference is fetched after the session has
    // taken the record, so that placed_ belongs to this message and not to the one before.
    programs.takeStackIntoEdit(mode, S_DATA);
    placed_ = programs.stackEditRef(mode);
    if (plusMessage) {
        L_DATA = m.mid(LowerField, VAV_Program::ImageSize);
        U_DATA = m.mid(UpperField, VAV_Program::ImageSize);
        for (int layer = 0; layer < 2; ++layer) {
            // What the instrument's edit buffers hold, so nothing of them
            // is lost when they change again; the message names no slot
            // they came from.
            programs.takeUnplacedEdit(layer, layer == 0 ? L_DATA : U_DATA);
        }
    }
    // The write window opens once the dump that asked for it has been handled.
    if (openWrite)
        Dialogs::later([] { SysexHooks::hooks().showWriteStack(); });
}

void STP_Class::CollectStack(const QByteArray &stack)
{
    S_DATA = stack;
    placed_.reset();
    // The references are checked against the program banks before use; one
    // that names no stored program collects nothing.
    L_DATA =
        imageAt(byteOf(stack, STK_Program::LowerBankOffset), byteOf(stack, STK_Program::LowerProgramOffset));
    U_DATA =
        imageAt(byteOf(stack, STK_Program::UpperBankOffset), byteOf(stack, STK_Program::UpperProgramOffset));
}

// An empty result is the refusal that write_STACK_ROM_DATA and swap_STACKS test for before they
// send or store, so the checks on record size, type, bank and slot sit here.
QByteArray STP_Class::romMessage(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper,
                                 qint64 bank, qint64 slot)
{
    if (stack.size() != STK_Program::ImageSize)
        return QByteArray();
    const quint8 type = byteOf(stack, STK_Program::TypeOffset);
    if (type != 2 && type != 3)
        return QByteArray();
    const bool split = type == 2;
    if (!newStackModule::isStackBank(split, bank) || slot < 0 || slot > 127)
        return QByteArray();
    const qint64 plus = Module_Plus::getPPB(split, bank);
    // A layer block that is no program image is neither stored nor sent: the
    // program already in the bank travels in its place.
    const bool lowerWhole = lower.size() == VAV_Program::ImageSize;
    const bool upperWhole = upper.size() == VAV_Program::ImageSize;
    if (plus < 0)
        return Module_Plus::PACK_ROM_STACK(split, stack, QByteArray(), QByteArray(), bank, slot);
    // Each layer is judged by itself: with a whole lower image and an empty upper one, the given
    // lower goes out together with the upper program now stored in bank plus + 1.
    return Module_Plus::PACK_ROM_STACK(split, stack, lowerWhole ? lower : imageAt(plus, slot),
                                       upperWhole ? upper : imageAt(plus + 1, slot), bank, slot);
}

// Does not check the record's size, and counts a type other than 2 as double, so callers run
// romMessage first. A layer of the wrong size gets no entry: its slot keeps the program that
// romMessage sent in its place.
QList<ProgramSession::Written> STP_Class::romWrites(const QByteArray &stack, const QByteArray &lower,
                                                    const QByteArray &upper, qint64 bank, qint64 slot)
{
    using Written = ProgramSession::Written;
    const bool split = byteOf(stack, STK_Program::TypeOffset) == 2;
    if (!newStackModule::isStackBank(split, bank) || slot < 0 || slot > 127)
        return {};
    QList<Written> out{{split ? Written::SplitStack : Written::DoubleStack, bank, slot, stack}};
    if (const qint64 plus = Module_Plus::getPPB(split, bank); plus >= 0) {
        if (lower.size() == VAV_Program::ImageSize)
            out.append({Written::Program, plus, slot, lower});
        if (upper.size() == VAV_Program::ImageSize)
            out.append({Written::Program, plus + 1, slot, upper});
    }
    return out;
}

// S_DATA is set before placeInBank, which stores from it. L_DATA and U_DATA are not updated; the
// layers given go straight to the banks.
void STP_Class::storeWritten(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper,
                             qint64 bank, qint64 slot)
{
    const bool split = byteOf(stack, STK_Program::TypeOffset) == 2;
    if (!newStackModule::isStackBank(split, bank) || slot < 0 || slot > 127)
        return;
    const qint64 plus = Module_Plus::getPPB(split, bank);
    S_DATA = stack;
    placeInBank(split, bank, slot);
    if (plus >= 0) {
        if (lower.size() == VAV_Program::ImageSize)
            storeProgram(plus, slot, lower);
        if (upper.size() == VAV_Program::ImageSize)
            storeProgram(plus + 1, slot, upper);
    }
}

// Must follow a send that stored the stack, since placed_ is looked up in the bank.
void STP_Class::placeWritten(const QByteArray &stack, qint64 bank, qint64 slot)
{
    S_DATA = stack;
    placed_ = SysexSession::programs().stackAt(byteOf(stack, STK_Program::TypeOffset) == 2, bank, slot);
    SysexHooks::hooks().blockNextActivation();
}

QByteArray STP_Class::write_STACK_ROM_DATA(const QByteArray &stack, const QByteArray &lower,
                                           const QByteArray &upper, qint64 bank, qint64 slot, bool send)
{
    // The message is built even when nothing is to be sent, because an empty one is how a bad
    // record, bank or slot is noticed before storing.
    const QByteArray message = romMessage(stack, lower, upper, bank, slot);
    if (message.isEmpty())
        return QByteArray();
    // A write to the instrument changes the editor's banks only once its
    // message has left; with no output the user is told and nothing changes.
    // A factory stack bank is refused before anything is asked.
    if (!send) {
        storeWritten(stack, lower, upper, bank, slot);
        return message;
    }
    if (!SysexSession::programs().sendAndStore(message, romWrites(stack, lower, upper, bank, slot)))
        return QByteArray();
    placeWritten(stack, bank, slot);
    return message;
}

bool STP_Class::swap_STACKS(const QByteArray &first, const QByteArray &firstLower,
                            const QByteArray &firstUpper, qint64 firstBank, qint64 firstSlot,
                            const QByteArray &second, const QByteArray &secondLower,
                            const QByteArray &secondUpper, qint64 secondBank, qint64 secondSlot)
{
    // Both messages are built before either is sent, so a record or slot refused on one side stops
    // the whole swap with nothing sent. Each stack is checked by its own type against the bank it
    // is going to.
    const QByteArray toSecond = romMessage(first, firstLower, firstUpper, secondBank, secondSlot);
    const QByteArray toFirst = romMessage(second, secondLower, secondUpper, firstBank, firstSlot);
    if (toSecond.isEmpty() || toFirst.isEmpty())
        return false;
    const bool split = byteOf(first, STK_Program::TypeOffset) == 2;
    const QList<QByteArray> messages{toSecond, toFirst};
    const int left = SysexSession::programs().sendAllAndStore(
        messages, romWrites(first, firstLower, firstUpper, secondBank, secondSlot) +
                      romWrites(second, secondLower, secondUpper, firstBank, firstSlot));
    // Take A in slot X and B in slot Y. After one message the instrument holds A in Y and still A
    // in X, so B is missing there; the text names A for both slots and asks for B to be written to
    // Y again.
    if (left == 1) {
        // The second stack is now only in the editor: its slot keeps it
        // there, and the user learns what the instrument holds instead.
        const auto name = [](const QByteArray &stack) {
            STK_Program record(-2);
            record.Data = stack;
            return record.trimName();
        };
        const QString at = Declaration_Module::FormatBankStack(split, secondBank, secondSlot);
        Dialogs::message(QStringLiteral("The swap stopped half way: the VA-Z8 now holds ") + name(first) +
                         QStringLiteral(" in ") + at + QStringLiteral(" and in ") +
                         Declaration_Module::FormatBankStack(split, firstBank, firstSlot) +
                         QStringLiteral(". The editor still holds ") + name(second) + QStringLiteral(" in ") +
                         at + QStringLiteral(": write it there again. ") + SendRefusal::reason());
    }
    if (left != messages.size())
        return false;
    placeWritten(first, secondBank, secondSlot);
    return true;
}
