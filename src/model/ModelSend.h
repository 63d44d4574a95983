#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "base/Hook.h"

#include <functional>

class VAV_Program;

// What the program model sends to the instrument, in one place. The model
// builds the values and messages; the MIDI and SysEx layers above it put them
// on the wire: the one wiring of the logic (app/CoreWiring.cpp) installs them
// here, and a test may install recorders instead. A send whose layer is not
// installed is logged and goes nowhere.
namespace ModelSend
{

struct Hooks {
    // One three-byte channel message whose status the caller built.
    Hook<void(qint64 status, qint64 data1, qint64 data2)> Send_CC{"ModelSend::Send_CC"};
    Hook<void(qint64 controller, qint64 value)> Send_Controller{"ModelSend::Send_Controller"};
    Hook<void(qint64 number, qint64 value)> Send_NRPN{"ModelSend::Send_NRPN"};
    Hook<void(const QByteArray &message)> Send_sysex{"ModelSend::Send_sysex"};
    // Sent and kept as the last outgoing data message; false when it did
    // not leave.
    Hook<bool(const QByteArray &message)> Send_R_Sysex{"ModelSend::Send_R_Sysex", false};
    // Looks at the output afresh before a send the editor keeps; false (and
    // the user told "Check connection.") when nothing would reach the
    // instrument.
    Hook<bool()> checkConnection{"ModelSend::checkConnection", false};
    // Whether the output refused a message since the editor's whole edit
    // buffer last reached the instrument, and that it now has (the MIDI
    // layer keeps that record).
    Hook<bool()> editsLacking{"ModelSend::editsLacking", false};
    Hook<void()> editsCaughtUp{"ModelSend::editsCaughtUp"};
    Hook<void(qint64 bank, qint64 program)> Send_BankProg_Change{"ModelSend::Send_BankProg_Change"};
    Hook<void(const QByteArray &request)> Dump_Request{"ModelSend::Dump_Request"};
    // True when the program went out (and so into the editor's bank).
    Hook<bool(const VAV_Program &program, qint64 bank, qint64 place)> Send_Write_Program{
        "ModelSend::Send_Write_Program", false};
    // A stack record with the images of its two layer programs (empty for a
    // stack that is not a plus stack), written to a stack slot of the instrument.
    Hook<void(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper, qint64 bank,
              qint64 slot)>
        Write_Stack{"ModelSend::Write_Stack"};
};

Hooks &hooks();

// One three-byte channel message whose status the caller built (notes, all
// notes off on every channel); data bytes are kept to seven bits.
void Send_CC(qint64 status, qint64 data1, qint64 data2);
// A control change on the editor's channel.
void Send_Controller(qint64 controller, qint64 value);
// Controllers 99, 98, 6, 38 on the editor's channel; nothing for a negative number.
void Send_NRPN(qint64 number, qint64 value);
void Send_sysex(const QByteArray &message);
// A message that changes the instrument's memory (an edit-buffer dump);
// false when it did not leave.
bool Send_R_Sysex(const QByteArray &message);
// Before a send whose sound the editor keeps: false, and the user told, when
// the output is not there.
bool checkConnection();
// Before a message that stores the instrument's edit buffer or asks for it:
// while the output refused a message since the editor's whole edit buffer
// last went, whole sends it again first, so that what is stored or answered
// is what the editor shows. complete says that it is all the instrument
// edits (not one layer of a stack), which clears the record. False when it
// had to go and did not: then nothing else may.
bool catchUp(const std::function<bool()> &whole, bool complete);
// A request that SysexMessage built.
void Dump_Request(const QByteArray &request);
// Controller 32 = bank, then a program change = program; no controller 0.
void Send_BankProg_Change(qint64 bank, qint64 program);
// F0 10 58 03, the packed image, F7: the program edit-buffer message.
QByteArray Format_VAV_Program_Edit(const QByteArray &image);
// Writes a program to a user bank place of the instrument and stores a copy
// in the bank; with no output open the user is told, nothing is stored and
// the answer is false.
bool Send_Write_Program(const VAV_Program &program, qint64 bank, qint64 place);
// Writes a stack (and, for a plus stack, its two programs) to a stack slot.
void Write_Stack(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper, qint64 bank,
                 qint64 slot);

} // namespace ModelSend
