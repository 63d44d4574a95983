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

// The operations that asked for the edit-buffer dump (req_DUMP_to*) and wait
// for it: put in the library or the phantom banks, the write window, the
// copy buffer, a file.
struct Waiting {
    bool library = false;
    bool phantom = false;
    bool write = false;
    bool copy = false;
    bool save = false;

    bool any() const { return library || phantom || write || copy || save; }
};
// The operations join the request that waits for the dump (one is made when
// none waits); it owns them and its 2000 ms time-out, and it ends when the
// dump arrives (takeWaiting) or the time-out fires, so what waited goes with
// it. Nothing waits for operations that are all false.
void wait(const Waiting &operations);
// What is waiting now; the request that waited ends, so each operation is
// carried out once, by the arriving dump or by the time-out.
Waiting takeWaiting();
// What waits now, left waiting; all false when nothing does.
Waiting waiting();
// True while a request waits for the dump with its time-out running.
bool waitingForDump();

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
// Each asks for the edit buffer and waits for it (wait). A request that
// cannot go out says "Check connection." at once and waits for nothing.
void req_DUMP_toCOPY();
void req_DUMP_toLIB();
void req_DUMP_toPHAN();
void req_DUMP_toSAVE();
void req_DUMP_toWRITE();

void Set_CheckOffLine();
void Set_OnOffLine(bool online);
// Looks afresh at the system's ports whether the instrument's output still
// reaches the port it was opened to (MIDI_Port_Module::OutputGone). When it
// went, the editor goes off line, so that the watch of the device lists
// finds it when it comes back; the answer says whether it went.
bool outputWent();
void DeviceInq(const QByteArray &reply);
QString Display_Excl(const QByteArray &s);

// The 2000 ms single shot of the on-line check. Its action is public so the
// main window's timers and tests can run it.
QTimer *TimerCjeckOnLine();
void TimerCjeckOnLine_Action();
// The time-out of the request that waits, run now: the waiting operations
// are told the dump did not come. Nothing when nothing waits.
void TimerED_Action();

} // namespace ZUR_MIDI_Module
