// Feeds arbitrary bytes to the receive path, the packing functions and the
// splitter of SysEx and stack-bank files. The first input byte picks what is
// exercised (bits 0-2), puts a bank receive in to listen (bit 3), asks for
// the pending actions on an arriving edit buffer (bit 4: to the library and
// the copy buffer, bit 5: save and write), and sets the receive flag and the
// receive type (bits 7 and 6); the second shapes the message and answers the
// questions; the rest is the message. The editor starts from its start-up
// state for every input (FuzzHarness), so a crash never depends on what an
// earlier input left behind.
#include "common/fuzz/FuzzHarness.h"

#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"
#include "sysex/BankReceive.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{

// The packed records come back exactly as far as packing carries them.
void checkRoundTrip(const QByteArray &record)
{
    const QByteArray packed = ZUR_Zip::PackData(record);
    if (packed.isEmpty())
        return;
    for (char c : packed)
        if (quint8(c) > 0x7F)
            std::abort();
    const QByteArray message = QByteArray::fromHex("F0105803") + packed + QByteArray(1, '\xF7');
    const QByteArray back = ZUR_Zip::UnPackData(message);
    const int carried = record.size() == 150 ? 133 : (record.size() == 512 ? 512 : 1169);
    if (back.left(carried) != record.left(carried))
        std::abort();
}

// Pads or cuts the bytes to a message of exactly this length and command, so
// that the group readers and the dump handlers see their own shapes.
QByteArray shaped(const QByteArray &body, quint8 command, int length)
{
    QByteArray m = QByteArray::fromHex("F01058") + char(command) + body;
    m.resize(length - 1);
    m.append(char(0xF7));
    return m;
}

// Every complete message of a file, each F0, 7-bit data, F7, in order and
// without overlap, real-time bytes inside them left out. A stream as short
// as the longest message the instrument sends gives the same messages
// through the MIDI input filter.
void checkSplit(const QByteArray &bytes)
{
    const QList<QByteArray> messages = SysexMessage::completeMessages(bytes);
    QByteArray stream;
    stream.reserve(bytes.size());
    for (char c : bytes)
        if (quint8(c) < 0xF8)
            stream += c;
    if (SysexMessage::completeMessages(stream) != messages)
        std::abort();
    qsizetype from = 0;
    for (const QByteArray &m : messages) {
        if (m.size() < 2 || quint8(m.front()) != 0xF0 || quint8(m.back()) != 0xF7)
            std::abort();
        for (qsizetype i = 1; i + 1 < m.size(); ++i)
            if (quint8(m[i]) & 0x80)
                std::abort();
        const qsizetype at = stream.indexOf(m, from);
        if (at < 0)
            std::abort();
        from = at + m.size();
    }
    if (bytes.size() > MIDI_Module::MaxSysexLength)
        return;
    QList<QByteArray> assembled;
    MIDI_Module::setSysexReceiver([&assembled](const QByteArray &m) { assembled << m; });
    // A leading clock byte makes the filter read the buffer as a stream.
    MIDI_Module::SysexFilter(QByteArray(1, char(0xF8)) + bytes);
    MIDI_Module::setSysexReceiver(nullptr);
    if (assembled != messages)
        std::abort();
}

const int kLengths[] = {599, 597, 159, 157, 1349, 1341, 4765, 1237, 10757, 4933};
const quint8 kCommands[] = {0x02, 0x03, 0x07, 0x08, 0x0C, 0x18, 0x15, 0x16, 0x17, 0x19};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const quint8 selector = data[0];
    const quint8 shape = data[1];
    const QByteArray body = FuzzHarness::bytesOf(data, size, 2);
    // The packing functions hold no state: only the rest starts anew.
    if ((selector & 0x07) == 1) {
        (void)ZUR_Zip::UnPackData(body);
        return 0;
    }
    if ((selector & 0x07) == 2) {
        checkRoundTrip(body.left(shape % 3 == 0 ? 150 : (shape % 3 == 1 ? 512 : 1174)));
        return 0;
    }
    FuzzHarness::beginInput(shape);
    std::unique_ptr<BankReceive> receive;
    if (selector & 0x08) {
        receive = std::make_unique<BankReceive>();
        receive->ShowREC((selector & 0x40) ? BankReceive::UserBanks : BankReceive::StackBank);
    }
    ZUR_MIDI_Module::Waiting waiting;
    waiting.library = waiting.copy = (selector & 0x10) != 0;
    waiting.save = waiting.write = (selector & 0x20) != 0;
    waiting.phantom = (selector & 0x30) == 0x30;
    ZUR_MIDI_Module::wait(waiting);
    SysexSession::current().Receive_ON = (selector & 0x80) != 0;
    MidiSession::current().Receive_TYPE = (selector & 0x40) ? 33 : 3;

    switch (selector & 0x07) {
    case 0:
        Rec_Midi_Module::MIDIExclRec(body);
        break;
    case 3: {
        const int k = shape % 10;
        Rec_Midi_Module::MIDIExclRec(shaped(body, kCommands[k], kLengths[k]));
        break;
    }
    case 4: {
        // A collection as a SysEx file would make it: described, then sent.
        // The editor's collection is an empty one at the input's start, as
        // a file's load starts from (making one builds its staging tables,
        // the most of such an input's time), and it is put back after.
        const int k = shape % 10;
        SysexClass &collection = *SysexSession::current().SysexC;
        if (collection.Count != 0)
            std::abort();
        collection.additem(shaped(body, kCommands[k], kLengths[k]));
        collection.additem(body);
        SysexSession::current().SysexFileContent.clear();
        for (qint64 i = 0; i < 2; ++i) {
            ZZZZZ::check_sysex_file(i);
            ZZZZZ::Send_Write_Group(i);
        }
        break;
    }
    case 5:
        Rec_Midi_Module::Send_File_Sysex(body);
        break;
    case 6:
        Rec_Midi_Module::MIDIExclRec(QByteArray::fromHex("F01058") + body + QByteArray(1, '\xF7'));
        break;
    default:
        checkSplit(body);
        break;
    }
    receive.reset();
    FuzzHarness::endInput();
    return 0;
}
