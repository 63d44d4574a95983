#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

class VAV_Program;

// What the program model sends to the instrument, in one place. Channel
// messages and SysEx are handed to the MIDI layer's senders (MIDI_Module),
// which put them on the editor's channel and keep their values in range;
// requests and the program write go through the SysEx layer.
namespace ModelSend
{

// Requests and program writes go to the SysEx layer; a test that only wants
// to see them may catch them here instead.
struct Hooks {
    std::function<void(const QByteArray &request)> Dump_Request;
    std::function<void(const VAV_Program &program, qint64 bank, qint64 place, bool refresh)>
        Send_Write_Program;
};

Hooks &hooks();
void reset();

// One three-byte channel message whose status the caller built (notes, all
// notes off on every channel); data bytes are kept to seven bits.
void Send_CC(qint64 status, qint64 data1, qint64 data2);
// A control change on the editor's channel.
void Send_Controller(qint64 controller, qint64 value);
// Controllers 99, 98, 6, 38 on the editor's channel; nothing for a negative number.
void Send_NRPN(qint64 number, qint64 value);
void Send_sysex(const QByteArray &message);
// Stores the message in MIDIOutXBuffer, then sends it.
void Send_R_Sysex(const QByteArray &message);
// A request that SysexMessage built.
void Dump_Request(const QByteArray &request);
// Controller 32 = bank, then a program change = program; no controller 0.
void Send_BankProg_Change(qint64 bank, qint64 program);
// F0 10 58 03, the packed image, F7: the program edit-buffer message.
QByteArray Format_VAV_Program_Edit(const QByteArray &image);
// Writes a program to a user bank place of the instrument and stores a copy in the bank.
void Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 place, bool refresh);

} // namespace ModelSend
