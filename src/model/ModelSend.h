#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

class VAV_Program;

// What the program model sends to the instrument, in one place. The MIDI
// port layer and the SysEx message builders do the actual work; until they
// are linked in here, each step goes through a hook that the start-up code
// installs and tests replace with a recorder. Send_NRPN and the controller
// messages are built here byte for byte on the editor's MIDI channel.
namespace ModelSend {

struct Hooks
{
    // One three-byte channel message (status, data 1, data 2).
    std::function<void(qint64 status, qint64 data1, qint64 data2)> Send_CC;
    // A complete SysEx message.
    std::function<void(const QByteArray &message)> Send_sysex;
    // Dump request: command 5/9 with bank and place, 6 and 10 without.
    std::function<void(qint64 command, qint64 a, qint64 b)> Dump_Request;
    // Controller 32 = bank, then a program change = program.
    std::function<void(qint64 bank, qint64 program)> Send_BankProg_Change;
    // Writes a program to a user bank place of the instrument and stores a copy in the bank.
    std::function<void(const VAV_Program &program, qint64 bank, qint64 place, bool refresh)> Send_Write_Program;
};

Hooks &hooks();
void reset();

void Send_CC(qint64 status, qint64 data1, qint64 data2);
// Controllers 99, 98, 6, 38 on the editor's channel; nothing for a negative number.
void Send_NRPN(qint64 number, qint64 value);
void Send_sysex(const QByteArray &message);
// Stores the message in MIDIOutXBuffer, then sends it.
void Send_R_Sysex(const QByteArray &message);
void Dump_Request(qint64 command, qint64 a, qint64 b);
void Send_BankProg_Change(qint64 bank, qint64 program);
// F0 10 58 03, the packed image, F7: the program edit-buffer message.
QByteArray Format_VAV_Program_Edit(const QByteArray &image);
void Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 place, bool refresh);

} // namespace ModelSend
