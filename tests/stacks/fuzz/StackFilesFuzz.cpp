// Feeds arbitrary bytes to the stack file readers and to the commands that
// open them. The first byte picks (modulo 8): the readers of a single stack,
// a single plus stack, a stack bank and a framed message, whose results must
// come back the same after they are written and read again; or the open
// commands of the running editor, given the bytes as the chosen file: a
// single stack, a single plus stack (both into the edit buffer or a stored
// slot), a stack-bank file for the Bank Loader. For those, bit 3 of the
// first byte picks double mode (else split), bits 4-7 the stack bank shown
// (plus banks among them), and the second byte the slot and the answers.
// The made seeds (MakeSeeds.cpp) hold a plus stack bank (172,672 bytes).
#include "common/fuzz/FuzzHarness.h"

#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackFiles.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace
{

void sameStack(const StackFiles::SingleStack &a, const StackFiles::SingleStack &b)
{
    if (a.form != b.form || a.plus != b.plus || a.stack.left(133) != b.stack.left(133) ||
        a.lower != b.lower || a.upper != b.upper)
        std::abort();
}

template <class Parse> void single(const QByteArray &bytes, Parse parse)
{
    const auto first = parse(bytes);
    if (!first)
        return;
    const QByteArray written = StackFiles::serialiseStackFile(*first.value);
    const auto again = parse(written);
    if (!again)
        std::abort();
    sameStack(*first.value, *again.value);
}

// How many of the bytes' complete messages (F0, data bytes, F7; a status
// byte inside a message breaks it, a real-time byte falls inside without
// being part of it) are whole messages of the instrument: the ones the
// Bank Loader is handed. Random runs framed by F0 and F7 are not.
qsizetype instrumentMessageCount(const QByteArray &bytes)
{
    qsizetype count = 0;
    bool inMessage = false;
    QByteArray message;
    for (const char c : bytes) {
        const quint8 b = quint8(c);
        if (b == 0xF0) {
            inMessage = true;
            message = QByteArray(1, c);
        } else if (b == 0xF7) {
            if (std::exchange(inMessage, false))
                count += SysexMessage::isWholeInstrumentMessage(message + c);
        } else if (b >= 0xF8) {
            continue;
        } else if (b & 0x80) {
            inMessage = false;
        } else if (inMessage) {
            message += c;
        }
    }
    return count;
}

// The commands behind File > Load of a stack, a plus stack and a stack bank.
void open(quint8 pick, quint8 slotAndAnswers, const QByteArray &body)
{
    FuzzHarness::beginInput(slotAndAnswers);
    if (pick & 0x08)
        VAV_Mode_Module::Change_Mode_DOUBLE();
    else
        VAV_Mode_Module::Change_Mode_SPLIT();
    const qint64 bank = (pick >> 4) % newStackModule::BankRows;
    newStackModule::set_STK_B(bank);
    const qint64 slot = slotAndAnswers & 0x7F;
    const bool toEdit = slotAndAnswers & 0x80;
    FuzzHarness::offerFile(body);
    switch (pick % 8) {
    case 4:
        NewStackFunModule::open_Any_Stack_As(QString(), bank, slot, toEdit);
        break;
    case 5:
        NewStackFunModule::open_Any_Stack_Plus_As(QString(), bank, slot, toEdit);
        break;
    default: {
        const auto before = SysexSession::current().SysexC;
        NewStackFunModule::Load_Bank_Stack();
        // What the Bank Loader is handed is every whole message of the
        // instrument's in a file it takes, and nothing where the file holds
        // none; a file cut inside a message is refused and hands nothing.
        const bool cutShort = body.lastIndexOf(char(0xF0)) > body.lastIndexOf(char(0xF7));
        if (body.size() >= 50 && !cutShort) {
            const qsizetype expected = qMin<qsizetype>(SysexClass::Capacity, instrumentMessageCount(body));
            const auto &handed = SysexSession::current().SysexC;
            if (expected == 0 ? handed != before : handed == before || handed->Count != expected)
                std::abort();
        }
        break;
    }
    }
    // Whatever a file brought, every stored stack stays a whole record.
    for (const bool split : {true, false})
        for (qint64 place = 0; place < 128; ++place)
            if (const auto stack = newStackModule::stackAt(split, bank, place);
                stack && stack->Data.size() != STK_Program::ImageSize)
                std::abort();
    FuzzHarness::endInput();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // Read where libFuzzer holds it: no reader keeps the bytes past the
    // input, and a copy of a 172 kB bank costs more than its read.
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 8) {
    case 0:
        single(body, StackFiles::parseStackFile);
        break;
    case 1:
        single(body, StackFiles::parseStackPlusFile);
        break;
    case 2: {
        const auto bank = StackFiles::parseStackBankFile(body);
        if (bank && StackFiles::serialiseStackBankFile(*bank.value).size() != body.size())
            std::abort();
        break;
    }
    case 3: {
        // The message of a single-message file is whole: F0 first, F7 last,
        // nothing but real-time-free data between.
        const auto m = SysexMessage::framedFileMessage(body);
        if (m) {
            const QByteArray &message = *m.value;
            if (message.size() < 2 || quint8(message.front()) != 0xF0 || quint8(message.back()) != 0xF7)
                std::abort();
            for (qsizetype i = 1; i + 1 < message.size(); ++i)
                if (quint8(message.at(i)) & 0x80)
                    std::abort();
        }
        break;
    }
    default:
        if (size >= 2)
            open(data[0], data[1], QByteArray::fromRawData(body.constData() + 1, body.size() - 1));
        break;
    }
    return 0;
}
