/*
 * Gathers whole SysEx messages into one list and then hands them out by kind, by address or by
 * position. Extract and Take both append through additem, and the Extracted they return can be put
 * into words by note. SortCollection and Load_To_Program_Bank read that list afterwards, so they
 * see only what was taken before the call. The first files messages into this object's own tables,
 * while the second writes into the session's program bank.
 */
#include "sysex/SysexClass.h"

#include "model/BankNames.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/SysexSession.h"

static_assert(SysexClass::Capacity == (Declaration_Module::BankCount + 2 * newStackModule::BankRows) * 128,
              "a collection holds every bank the editor has");

namespace
{
constexpr int Slots = 128;
// Offsets count from the F0 at 0; the command byte stands just before the bank, at 3.
constexpr int BankByte = 4;
constexpr int SlotByte = 5;
} // namespace

SysexClass::SysexClass() = default;

bool SysexClass::additem(const QByteArray &message)
{
    if (Count >= Capacity)
        return false;
    // The list grows with the messages taken: most collections hold a few of
    // the thousands of places a full one has.
    if (SYX.size() <= Count)
        SYX.resize(Count + 1);
    // Count, not the list's size, marks the end: an entry already standing at that index is
    // overwritten.
    SYX[Count] = message;
    ++Count;
    return true;
}

SysexClass::Extracted SysexClass::Extract(const QByteArray &data)
{
    Extracted result;
    const SysexMessage::Split split = SysexMessage::splitMessages(data, [&](QByteArrayView message) {
        // A full collection goes on reading only to count what it left out.
        if (result.leftOut == 0 && additem(message.toByteArray()))
            ++result.taken;
        else
            ++result.leftOut;
    });
    result.cut = split.cut;
    result.cutShort = split.endsInside;
    result.cuts = split.cuts;
    return result;
}

SysexClass::Extracted SysexClass::Take(const SysexMessage::Shown &shown)
{
    Extracted result;
    for (const QByteArray &message : shown.whole) {
        // Once one message is left out no later one is tried, so the messages taken are an
        // unbroken run from the start.
        if (result.leftOut == 0 && additem(message))
            ++result.taken;
        else
            ++result.leftOut;
    }
    result.cuts = shown.cuts;
    result.cutShort = shown.endsInside;
    // The cuts include the message the data ends inside, which cutShort reports separately: three
    // cuts with the last unfinished give a cut of 2.
    result.cut = shown.cuts.size() - (shown.endsInside ? 1 : 0);
    return result;
}

QString SysexClass::Extracted::note() const
{
    auto whole = [](qint64 n) -> QString {
        if (n == 1)
            return QStringLiteral("1 whole message was read.");
        return QString::number(n) + QStringLiteral(" whole messages were read.");
    };
    // Lack of room is told first, and any cut messages are then added to that text.
    if (leftOut > 0) {
        QString text =
            QStringLiteral("This file holds more messages than can be loaded at once: the first ") +
            QString::number(taken) + QStringLiteral(" were loaded, the last ") + QString::number(leftOut) +
            QStringLiteral(" were left out.");
        if (!cuts.isEmpty())
            text += QStringLiteral(" ") + SysexMessage::cutMessagesText(cuts) + QStringLiteral(" as well.");
        return text;
    }
    if (!cuts.isEmpty())
        return SysexMessage::cutMessagesText(cuts) + QStringLiteral(": ") + whole(taken);
    return QString();
}

qint64 SysexClass::syxType(qint64 index) const
{
    if (index < 0 || index >= Count)
        return 0;
    return SysexMessage::kind(SYX[index]);
}

QByteArray SysexClass::getProgram(qint64 index) const
{
    if (syxType(index) != 5)
        return QByteArray();
    return ZUR_Zip::UnPackData(SYX[index]);
}

QByteArray SysexClass::getStack(qint64 index) const
{
    if (index < 0 || index >= Count)
        return QByteArray();
    return ZUR_Zip::UnPackData(SYX[index]);
}

void SysexClass::SortCollection()
{
    for (qint64 i = 0; i < Count; ++i) {
        const qint64 kind = syxType(i);
        if (kind != 5 && kind != 2 && kind != 3)
            continue;
        const QByteArray &message = SYX[i];
        const qint64 slot = quint8(message.at(SlotByte));
        // The tables have a place 128, but a slot byte of 128 or more is passed over, so it stays
        // without a record.
        if (slot >= Slots)
            continue;
        if (kind == 5) {
            const qint64 bank = quint8(message.at(BankByte));
            if (bank >= StagingBanks)
                continue;
            auto &program = O_PROG[size_t(bank)][size_t(slot)];
            if (!program)
                program = std::make_shared<VAV_Program>();
            program->Data = getProgram(i);
            O_P_OK[size_t(bank)][size_t(slot)] = true;
            // Counts messages, not places: two dumps for bank 2, slot 7 leave one record and a
            // count of 2.
            ++Program_Count[size_t(bank)];
            continue;
        }
        const QByteArray record = getStack(i);
        if (record.size() != STK_Program::ImageSize)
            continue;
        // Both stack tables make their records from the split template; the
        // double one is filled from double messages only.
        auto &stack = (kind == 2 ? O_SPL : O_DBL)[0][size_t(slot)];
        if (!stack)
            stack = std::make_shared<STK_Program>(0);
        stack->Data = record;
        ++(kind == 2 ? Split_Count : DoubleCount);
    }
}

void SysexClass::Load_To_Program_Bank(qint64 bank)
{
    if (bank < 0 || bank >= Declaration_Module::BankCount)
        return;
    // The position in the collection picks the slot and the message's own address is ignored:
    // message 3 goes to slot 3 even if it names slot 40. A skipped message leaves a gap, as later
    // ones do not move up.
    for (qint64 i = 0; i < Count && i < Slots; ++i) {
        const QByteArray image = ZUR_Zip::UnPackData(SYX[i]);
        if (image.size() != VAV_Program::ImageSize)
            continue;
        // Only a place that holds a program takes one.
        if (SysexSession::programs().programAt(bank, i))
            SysexSession::programs().storeInEditorOnly(bank, i, image);
    }
}
