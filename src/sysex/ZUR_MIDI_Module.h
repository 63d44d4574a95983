#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QTimer;

// The asking side of the protocol: dump requests, the edit-buffer requests
// made on behalf of an operation that waits for the dump, the instrument's
// on-line state and the identity reply.
namespace ZUR_MIDI_Module
{

// Pending actions: set by their request, cleared by the arriving edit-buffer
// dump or by the time-out.
extern bool WRITE_ADD_toCOPY;
extern bool WRITE_ADD_toLIB;
extern bool WRITE_ADD_toPHAN;
extern bool WRITE_ADD_toSAVE;
extern bool WRITE_ADD_toWRITE;
// The MIDI set-up window's status text from the last identity reply.
extern QString DeviceStatus;
// Shift was held when the last request went out: its dump is to be offered
// as a file. Taken by the dump that answers.
extern bool SaveAsked;

// The operations that asked for the edit-buffer dump (req_DUMP_to*) and wait
// for it: put in the library or the phantom banks, the write window, the
// copy buffer, a file.
struct Waiting {
    bool library = false;
    bool phantom = false;
    bool write = false;
    bool copy = false;
    bool save = false;
};
// What is waiting now; the flags are cleared, so each operation is carried
// out once, by the arriving dump or by the time-out.
Waiting takeWaiting();

// Sends a request that SysexMessage built (programRequest, stackEditRequest,
// globalRequest, ...). An empty message sends nothing: re-sending the last
// outgoing message could overwrite the instrument's memory with an old dump.
// The Shift state is taken as the request goes out: the dump it brings back
// is offered as a file when Shift was held for the command that asked
// (Rec_Midi_Module::SysExSaveEnabled), whatever is typed while it comes.
// False only when the request could not be handed to an output.
bool Dump_Request(const QByteArray &request);
bool BUFFER_REQUEST();
bool REQUEST_BUFFERS();
// Each asks for the edit buffer and waits for it (TimerED). A request that
// cannot go out says "Check connection." at once and waits for nothing.
void req_DUMP_toCOPY();
void req_DUMP_toLIB();
void req_DUMP_toPHAN();
void req_DUMP_toSAVE();
void req_DUMP_toWRITE();

void Set_CheckOffLine();
void Set_OnOffLine(bool online);
void DeviceInq(const QByteArray &reply);
QString Display_Excl(const QByteArray &s);

// The two 2000 ms single shots: the on-line check and the time-out of a
// waiting operation. Their actions are public so the main window's timers
// and tests can run them.
QTimer *TimerCjeckOnLine();
QTimer *TimerED();
void TimerCjeckOnLine_Action();
void TimerED_Action();

void reset();

} // namespace ZUR_MIDI_Module
