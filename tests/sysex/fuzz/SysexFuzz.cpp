// Feeds arbitrary bytes to the receive path and the packing functions. The
// first input byte picks what is exercised; the rest is the message.
#include "app/ResetAll.h"
#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "model/ModelState.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexClass.h"
#include "sysex/ZZZZZ.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

const int kLengths[] = {599, 597, 159, 157, 1349, 1341, 4765, 1237, 10757, 4933};
const quint8 kCommands[] = {0x02, 0x03, 0x07, 0x08, 0x0C, 0x18, 0x15, 0x16, 0x17, 0x19};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    resetAndStartUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const quint8 selector = data[0];
    const quint8 shape = data[1];
    const QByteArray body(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    Program_Module::Receive_ON = (selector & 0x80) != 0;
    MIDI_Module::Receive_TYPE = (selector & 0x40) ? 33 : 3;

    switch (selector & 0x07) {
    case 0:
        Rec_Midi_Module::MIDIExclRec(body);
        break;
    case 1:
        (void)ZUR_Zip::UnPackData(body);
        break;
    case 2:
        checkRoundTrip(body.left(shape % 3 == 0 ? 150 : (shape % 3 == 1 ? 512 : 1174)));
        break;
    case 3: {
        const int k = shape % 10;
        Rec_Midi_Module::MIDIExclRec(shaped(body, kCommands[k], kLengths[k]));
        break;
    }
    case 4: {
        // A collection as a SysEx file would make it: described, then sent.
        const int k = shape % 10;
        ZUR_FileL_Module::SysexC = std::make_shared<SysexClass>();
        ZUR_FileL_Module::SysexC->additem(shaped(body, kCommands[k], kLengths[k]));
        ZUR_FileL_Module::SysexC->additem(body);
        ZZZZZ::SysexFileContent.clear();
        for (qint64 i = 0; i < 2; ++i) {
            ZZZZZ::check_sysex_file(i);
            ZZZZZ::Send_Write_Group(i);
        }
        break;
    }
    case 5:
        Rec_Midi_Module::Send_File_Sysex(body);
        break;
    default:
        Rec_Midi_Module::MIDIExclRec(QByteArray::fromHex("F01058") + body + QByteArray(1, '\xF7'));
        break;
    }
    Program_Module::Receive_ON = false;
    return 0;
}
