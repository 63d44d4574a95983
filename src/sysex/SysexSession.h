#pragma once

#include "base/FloorContext.h"
#include "model/ProgramSession.h"
#include "sysex/SysexHooks.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QTimer;
class SysexClass;
class Transfer;

namespace ZUR_MIDI_Module
{
class DumpWait;
}

// What the SysEx layer keeps for a run: the asking side's state (the last
// identity reply, the Shift of the last request, the on-line check and the
// request that waits for the edit-buffer dump), the transfer that takes the
// dumps while it runs, the current collection of messages with its
// description, the send pacing and the hooks into the windows. Start-up
// builds one for the run and installs it; a test installs a fresh one.
class SysexSession : public FloorContext<SysexSession>
{
  public:
    SysexSession();
    // Starts with the given collection instead of an empty one.
    explicit SysexSession(std::shared_ptr<SysexClass> collection);
    // Ends a request still waiting (its time-out does not fire) and deletes
    // the on-line check's timer.
    ~SysexSession();
    SysexSession(const SysexSession &) = delete;
    SysexSession &operator=(const SysexSession &) = delete;

    // The SysEx floor's context: the session start-up installed for the run
    // (a test installs its own). The free functions of the floor work on it.
    static SysexSession &current() { return installed("SysEx session"); }

    // The banks, edit buffers and choices the SysEx files work on: the
    // model floor's context, reached in this one place.
    static ProgramSession &programs() { return ProgramSession::current(); }

    // --- the asking side (ZUR_MIDI_Module) ---
    // The instrument answered: it is shown ON-LINE. A request that waits for
    // an answer clears it, and the on-line check reports what came back.
    bool LINE_ON = false;
    // A bank receive started from the "Receive" window is running.
    bool Receive_ON = false;
    // The MIDI set-up window's status text from the last identity reply.
    QString DeviceStatus;
    // Shift was held when the last request went out: its dump is to be
    // offered as a file. Taken by the dump that answers.
    bool SaveAsked = false;
    // The 2000 ms single shot of the on-line check, made on first use.
    QPointer<QTimer> onLineTimer;
    // The request that waits for the edit-buffer dump, while one does. Not
    // an owner: the request ends itself when the dump arrives or its
    // time-out fires, and the pointer follows.
    QPointer<ZUR_MIDI_Module::DumpWait> dumpWait;

    // --- the receive side (Rec_Midi_Module) ---
    // The transfer that takes the dumps while it runs; null when none does.
    QPointer<Transfer> listening;

    // --- the messages (ZUR_FileL_Module, ZZZZZ) ---
    // The current collection; replaced whenever a new set of messages is
    // prepared.
    std::shared_ptr<SysexClass> SysexC;
    // The description of the group messages built last, a line per entry.
    QStringList SysexFileContent;

    // --- pacing (WinSend_supportModule) ---
    // Milliseconds between two paced SysEx messages, 1 to 1000 once the
    // settings are read.
    qint64 TimerSpoolPeriod = 0;

    SysexHooks::Hooks hooks;
};
