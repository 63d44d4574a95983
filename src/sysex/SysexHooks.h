#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

// Where the SysEx logic reaches windows and neighbours that live elsewhere.
// The application installs these in Wiring::install(); tests install
// recorders. Messages and questions go through app/Dialogs; the on-line state
// and the device status go out through ModelEvents::onlineChanged.
namespace SysexHooks
{

struct Hooks {
    // --- sending (the MIDI layer) ---
    // Stands in for the MIDI layer's two senders (tests record with it).
    std::function<void(const QByteArray &)> sendSysex;
    // The quit flag: true once, for the request that it drops.
    std::function<bool()> takeMidiDisabled;

    // --- dialogs not in the one message helper (questions and messages are) ---
    // A save dialog for a raw SysEx file.
    std::function<void(const QByteArray &, const QString &defaultName)> saveSysexAs;
    // The Shift key at this moment.
    std::function<bool()> shiftDown;

    // --- windows of other subsystems ---
    // The Unknown SysEx window.
    std::function<void(const QByteArray &)> printUnknown;
    // The main window's Blocked: its next activation does not request the edit buffer.
    std::function<void()> blockNextActivation;
    std::function<void()> showWriteProgram;
    std::function<void()> showWriteStack;
    // The global dump applied to the global parameters (at most 101 values).
    std::function<void(const QByteArray &)> mainDump;

    // --- pending actions on an arriving edit buffer ---
    std::function<void(const QByteArray &image, qint64 category)> addProgramToLibrary;
    std::function<void()> addStackToLibrary;
    std::function<void(const QString &name, qint64 category)> addProgramToPhantom;
    std::function<void(int layer)> copyProgram;
    std::function<void()> copyStack;
    std::function<void(const QByteArray &message, const QString &name)> saveProgram;
    std::function<void()> saveStack;

    // --- transfers ---
    // The single-message Send window for a 02, 07 or 0C dump.
    std::function<void(const QByteArray &)> showSyx;
    // The group-transmit window over the current collection.
    std::function<void(const QString &title, bool startNow)> showGroupTransmit;
};

Hooks &hooks();
void reset();

// The two ways out to the instrument; the MIDI layer's senders unless a
// hook stands in for them.
void Send_sysex(const QByteArray &message);
// For messages that change the instrument's memory: kept as the last
// outgoing message, then sent.
void Send_R_Sysex(const QByteArray &message);

} // namespace SysexHooks
