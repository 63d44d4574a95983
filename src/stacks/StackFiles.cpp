#include "stacks/StackFiles.h"

#include "model/Declarations.h"
#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"

#include <QByteArrayView>

#include <cstring>

namespace StackFiles
{

namespace
{

constexpr int RecordSize = SysexMessage::StackRecordLength;
constexpr int ProgramSize = 512;
constexpr int PlusRecordSize = SysexMessage::StackPlusRecordLength;
// Where the two programs lie in the unpacked plus edit record.
constexpr int LowerField = 133;
constexpr int UpperField = 651;
// Where the program parts of a plus stored-stack message begin.
constexpr int LowerEntry = 158;
constexpr int UpperEntry = 753;
// A message carries record bytes 0 to 132.
constexpr int Carried = 133;

quint8 at(const QByteArray &b, qint64 i)
{
    return i >= 0 && i < b.size() ? quint8(b.at(i)) : quint8(0);
}

// The record as a message carries it: bytes past 132 read 0.
QByteArray carried(const QByteArray &record)
{
    QByteArray r(RecordSize, '\0');
    std::memcpy(r.data(), record.constData(), size_t(qMin<qsizetype>(record.size(), Carried)));
    return r;
}

bool hasHeader(const QByteArray &m, quint8 command)
{
    return m.startsWith(Declarations::QHEAD) && at(m, 3) == command && at(m, m.size() - 1) == 0xF7;
}

// A program part of a plus stored-stack message: 02, bank, slot, 592 packed bytes.
bool readProgramEntry(const QByteArray &m, int start, QByteArray &image, qint64 &bank, qint64 &slot)
{
    bank = at(m, start + 1);
    slot = at(m, start + 2);
    // The window has the shape of a single program dump (header bytes are not
    // read); it is read where the message holds it.
    image = ZUR_Zip::UnPackData(SysexMessage::programWindowView(m, start - 3));
    return image.size() == ProgramSize;
}

Parsed<SingleStack> fromPlainMessage(const QByteArray &m)
{
    SingleStack s;
    s.message = m;
    if (m.size() == RecordSize) {
        // A framed message of a record's length is taken byte for byte.
        s.form = SingleStack::Form::Record;
        s.stack = m;
        return Parsed<SingleStack>::ok(s);
    }
    if (m.size() == SysexMessage::StackEditDumpLength) {
        s.form = SingleStack::Form::Edit;
    } else if (m.size() == SysexMessage::StackDumpLength) {
        s.form = SingleStack::Form::Store;
        s.bank = at(m, 4);
        s.slot = at(m, 5);
    } else {
        return Parsed<SingleStack>::fail(FormatError::WrongSize);
    }
    s.stack = ZUR_Zip::UnPackData(m);
    if (s.stack.size() != RecordSize)
        return Parsed<SingleStack>::fail(FormatError::WrongSize);
    return Parsed<SingleStack>::ok(s);
}

Parsed<SingleStack> fromPlusMessage(const QByteArray &m)
{
    SingleStack s;
    s.plus = true;
    s.message = m;
    if (m.size() == SysexMessage::StackPlusEditDumpLength) {
        s.form = SingleStack::Form::Edit;
        const QByteArray r = ZUR_Zip::UnPackData(m);
        if (r.size() < UpperField + ProgramSize)
            return Parsed<SingleStack>::fail(FormatError::Truncated);
        s.stack = carried(r);
        s.lower = r.mid(LowerField, ProgramSize);
        s.upper = r.mid(UpperField, ProgramSize);
        return Parsed<SingleStack>::ok(s);
    }
    if (m.size() != SysexMessage::StackPlusDumpLength)
        return Parsed<SingleStack>::fail(FormatError::WrongSize);
    s.form = SingleStack::Form::Store;
    s.bank = at(m, 4);
    s.slot = at(m, 5);
    s.stack = ZUR_Zip::UnPackData(QByteArrayView(m).first(SysexMessage::StackDumpLength));
    if (s.stack.size() != RecordSize)
        return Parsed<SingleStack>::fail(FormatError::Truncated);
    if (!readProgramEntry(m, LowerEntry, s.lower, s.lowerBank, s.lowerSlot) ||
        !readProgramEntry(m, UpperEntry, s.upper, s.upperBank, s.upperSlot))
        return Parsed<SingleStack>::fail(FormatError::Truncated);
    return Parsed<SingleStack>::ok(s);
}

} // namespace

// Reader of outside input: a stack file.
Parsed<SingleStack> parseStackFile(const QByteArray &file)
{
    if (file.size() == RecordSize) {
        SingleStack s;
        s.form = SingleStack::Form::Record;
        s.stack = file;
        return Parsed<SingleStack>::ok(s);
    }
    if (file.size() != SysexMessage::StackEditDumpLength && file.size() != SysexMessage::StackDumpLength)
        return Parsed<SingleStack>::fail(FormatError::WrongSize);
    const Parsed<QByteArray> m = SysexMessage::framedFileMessage(file);
    if (!m)
        return Parsed<SingleStack>::fail(m.error);
    return fromPlainMessage(*m.value);
}

// Reader of outside input: a stack file with its programs.
Parsed<SingleStack> parseStackPlusFile(const QByteArray &file)
{
    if (file.size() == PlusRecordSize) {
        // Only the stack part of a bare plus record is used; the record is kept whole.
        SingleStack s;
        s.plus = true;
        s.form = SingleStack::Form::Record;
        s.stack = file.left(RecordSize);
        s.plusRecord = file;
        return Parsed<SingleStack>::ok(s);
    }
    if (file.size() != SysexMessage::StackPlusEditDumpLength &&
        file.size() != SysexMessage::StackPlusDumpLength)
        return Parsed<SingleStack>::fail(FormatError::WrongSize);
    const Parsed<QByteArray> m = SysexMessage::framedFileMessage(file);
    if (!m)
        return Parsed<SingleStack>::fail(m.error);
    // A framed record's length carries no programs: such a file is refused
    // like any other length the plus forms do not have.
    return fromPlusMessage(*m.value);
}

QByteArray serialiseStackFile(const SingleStack &s)
{
    using Form = SingleStack::Form;
    if (!s.plus) {
        switch (s.form) {
        case Form::Record:
            return s.stack;
        case Form::Edit:
            return SysexMessage::stackEditDump(s.stack);
        case Form::Store:
            return SysexMessage::stackDump(int(s.bank), int(s.slot), s.stack);
        }
        return QByteArray();
    }
    switch (s.form) {
    case Form::Record:
        return s.plusRecord.size() == PlusRecordSize
                   ? s.plusRecord
                   : SysexMessage::stackPlusRecord(s.stack, s.lower, s.upper);
    case Form::Edit:
        return SysexMessage::stackPlusEditDump(s.stack, s.lower, s.upper);
    case Form::Store: {
        // Built part by part so that the stack keeps the references it has.
        QByteArray m;
        m.reserve(SysexMessage::StackPlusDumpLength);
        m.append(Declarations::QHEAD);
        m.append(char(SysexMessage::StackPlusDump));
        m.append(char(s.bank));
        m.append(char(s.slot));
        ZUR_Zip::appendPacked(m, carried(s.stack));
        SysexMessage::appendProgramEntry(m, int(s.lowerBank), int(s.lowerSlot), s.lower);
        SysexMessage::appendProgramEntry(m, int(s.upperBank), int(s.upperSlot), s.upper);
        m.append(char(0xF7));
        return m;
    }
    }
    return QByteArray();
}

// Reader of outside input: a stack bank file.
Parsed<StackBank> parseStackBankFile(const QByteArray &file)
{
    StackBank bank;
    int length = 0;
    if (file.size() == BankFileSize) {
        length = SysexMessage::StackDumpLength;
    } else if (file.size() == PlusBankFileSize) {
        length = SysexMessage::StackPlusDumpLength;
        bank.plus = true;
    } else {
        return Parsed<StackBank>::fail(FormatError::WrongSize);
    }
    const quint8 command = bank.plus ? SysexMessage::StackPlusDump : SysexMessage::StackDump;
    bank.stacks.reserve(BankStacks);
    for (int k = 0; k < BankStacks; ++k) {
        const QByteArray m = file.mid(qsizetype(k) * length, length);
        if (!hasHeader(m, command))
            return Parsed<StackBank>::fail(FormatError::WrongMarker);
        auto one = bank.plus ? fromPlusMessage(m) : fromPlainMessage(m);
        if (!one)
            return Parsed<StackBank>::fail(one.error);
        bank.stacks.append(*one.value);
    }
    return Parsed<StackBank>::ok(bank);
}

QByteArray serialiseStackBankFile(const StackBank &bank)
{
    QByteArray out;
    out.reserve(bank.stacks.size() *
                (bank.plus ? SysexMessage::StackPlusDumpLength : SysexMessage::StackDumpLength));
    for (const SingleStack &s : bank.stacks)
        out.append(serialiseStackFile(s));
    return out;
}

} // namespace StackFiles
