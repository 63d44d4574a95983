#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

#include "base/Hook.h"

// Where the SysEx logic reaches windows and neighbours that live elsewhere.
// The application installs these in Wiring::install(); tests install
// recorders. They belong to the SysEx session (SysexSession::hooks). Messages and questions go through
// app/Dialogs; the on-line state and the device status go out through ModelEvents::onlineChanged.
namespace SysexHooks
{

struct Hooks {
    // --- sending (the MIDI layer) ---
    // Stands in for the MIDI layer's two senders (tests record with it).
    std::function<void(const QByteArray &)> sendSysex;

    // --- dialogs not in the one message helper (questions and messages are) ---
    // A save dialog for a raw SysEx file.
    Hook<void(const QByteArray &, const QString &defaultName)> saveSysexAs{"SysexHooks::saveSysexAs"};
    // The Shift key at this moment.
    Hook<bool()> shiftDown{"SysexHooks::shiftDown"};

    // --- windows of other subsystems ---
    // The Unknown SysEx window.
    Hook<void(const QByteArray &)> printUnknown{"SysexHooks::printUnknown"};
    // The main window's Blocked: its next activation does not request the edit buffer.
    Hook<void()> blockNextActivation{"SysexHooks::blockNextActivation"};
    Hook<void()> showWriteProgram{"SysexHooks::showWriteProgram"};
    Hook<void()> showWriteStack{"SysexHooks::showWriteStack"};
    // The global dump applied to the global parameters (at most 101 values).
    Hook<void(const QByteArray &)> mainDump{"SysexHooks::mainDump"};

    // --- pending actions on an arriving edit buffer ---
    Hook<void(const QByteArray &image, qint64 category)> addProgramToLibrary{
        "SysexHooks::addProgramToLibrary"};
    Hook<void()> addStackToLibrary{"SysexHooks::addStackToLibrary"};
    Hook<void(const QString &name, qint64 category)> addProgramToPhantom{"SysexHooks::addProgramToPhantom"};
    Hook<void(int layer)> copyProgram{"SysexHooks::copyProgram"};
    Hook<void()> copyStack{"SysexHooks::copyStack"};
    Hook<void(const QByteArray &message, const QString &name)> saveProgram{"SysexHooks::saveProgram"};
    Hook<void()> saveStack{"SysexHooks::saveStack"};

    // --- transfers ---
    // The single-message Send window for a 02, 07 or 0C dump.
    Hook<void(const QByteArray &)> showSyx{"SysexHooks::showSyx"};
    // The group-transmit window over the current collection.
    Hook<void(const QString &title, bool startNow)> showGroupTransmit{"SysexHooks::showGroupTransmit"};
    // The program write queue: images[k] into places[k] of a user bank, shown
    // for confirmation and paced; false when nothing will be written.
    Hook<bool(qint64 bank, const QVector<qint64> &places, const QList<QByteArray> &images,
              const QString &textA, const QString &textB)>
        writePrograms{"SysexHooks::writePrograms"};
    // The operating-system update: its chooser, then its sender.
    Hook<void()> showOsUpdate{"SysexHooks::showOsUpdate"};
};

// The installed SysEx session's hooks: a fresh session starts with none set.
Hooks &hooks();

// The two ways out to the instrument; the MIDI layer's senders unless a
// hook stands in for them. False when the message could not be handed to an
// output (none open, or refused); a hook standing in always takes it.
bool Send_sysex(const QByteArray &message);
// For messages that change the instrument's memory; sent as Send_sysex sends.
bool Send_R_Sysex(const QByteArray &message);

// Whether a message to the instrument can go out now: an output port is
// open, or a stand-in takes the messages. The one answer every send asks.
bool outputReady();
// The same answer after a fresh look at the system's ports, for a send or a
// transfer that changes the instrument's memory: the output goes off line
// when its destination has gone.
bool outputReadyAfresh();
// For a command that sends, before it sends or changes anything: true when
// the output is open; otherwise the user is told "Check connection." and
// the command must leave everything as it was.
bool checkConnection();

} // namespace SysexHooks
