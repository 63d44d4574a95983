#pragma once

#include "midi/MIDIHooks.h"
#include "midi/MidiSession.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class SysexPacer;

// The editor's side of the MIDI wire: the port model, everything sent to the
// instrument, the input filter that assembles SysEx and NRPN, and the
// application of received parameter changes.
namespace MIDI_Module
{

// The port model and the input filter's state live in the floor's
// MidiSession (midi/MidiSession.h).

// The largest message the instrument sends (a group of 8 stacks with their
// programs); an unterminated SysEx growing past it is dropped.
constexpr int MaxSysexLength = 10757;

// ---- Sending ----
// A whole SysEx message (F0 ... F7, 7-bit data in between) to OUT; false when
// it was not handed over (no OUT port, malformed message, port failure).
bool Send_sysex(const QByteArray &message);
// A message that changes the instrument's memory; sent as Send_sysex sends.
bool Send_R_Sysex(const QByteArray &message);
// Whether the output refused a message since the editor's whole edit buffer
// last reached the instrument (SendRefusals), and that it now has.
bool editsLacking();
void editsCaughtUp();
// Why the last message did not leave, for a caller that tells the user.
QString refusalReason();
// An operating-system update: the messages of the stream are sent in small
// slices, a short pause before each, paced by a timer so the editor stays
// responsive. done (may be empty) gets true when every byte went out. The transfer reports its progress
// and can be cancelled until it finishes; it deletes itself after.
SysexPacer *Send_sysex_os(const QByteArray &stream, std::function<void(bool)> done = {});
// A 3-byte channel message; data bytes are kept to 7 bits.
void Send_CC(qint64 status, qint64 data1, qint64 data2);
// A 2-byte channel message.
void Send_PR(qint64 status, qint64 program);
// The typed senders below are the only ones that build channel messages of
// the editor: they put the channel into the status byte (its low four bits)
// and clamp the values to what the message can carry.
// A control change on the editor's channel; controller and value 0-127.
void Send_Controller(qint64 controller, qint64 value);
// CC 99, 98, 6, 38 on the editor's channel; nothing for a negative number,
// number and value clamped to 0-16383.
void Send_NRPN(qint64 parameter, qint64 value);
// Controller 7 on the given channel (value 0-127), when send is true.
void Send_Volume(qint64 channel, qint64 value, bool send);
// Controller 32 = bank, then the program change, on the editor's channel;
// both 0-127.
void Send_BankProg_Change(qint64 bank, qint64 program);
// A note-on or note-off on the editor's channel; note and velocity 0-127.
void Send_NoteOn(qint64 note, qint64 velocity);
void Send_NoteOff(qint64 note, qint64 velocity);
// Pitch bend on the editor's channel: least significant byte 0, the most
// significant byte 0-127 (64 is the centre).
void Send_PitchBend(qint64 msb);
void set_MIDI_cH(qint64 channel);
// The editor's channel, the program session's MIDI_CH.
qint64 midiChannel();
void Show_MIDI_Setup();
// Identity request and the on-line check.
void Poll();

// ---- Receiving ----
void SysexFilter(const QByteArray &buffer);
void SepMess(const QByteArray &buffer);
void set_NRPNS();
void FirePar(qint64 parameter, qint64 value);
void set_CC();

// The actions of the main window's MIDI timers, and their periods (ms).
void PArMIDITimer_Action();
void CCMIDITimer_Action();
void BankProgTimer_Action();
void BankStackTimer_Action();
void TimerEditLayer_Action();
void TimerEditStack_Action();
void runTimer(MIDITimer timer);
int timerPeriod(MIDITimer timer);

// ---- Program and stack selection ----
// The four program-bank menu items (item name, text) for the current bank of
// the layer in use; the menus retitle them on selectionChanged.
QVector<QPair<QString, QString>> ProgramBankMenuTexts();
void Select_VoiceBankProgram(qint64 layer, qint64 bank, qint64 program, bool send, bool request);
void Select_VoiceBankProgram_L(qint64 layer, qint64 bank, qint64 program, bool send);
void Select_Bank(qint64 bank);
void Select_Group(qint64 group);
void Select_Prog(qint64 place);
void Select_StackBankProgram(qint64 bank, qint64 program, bool send, bool request);
void Select_StackBankProgram_L(qint64 bank, qint64 program, bool send);
void Select_STACK_Group(qint64 group);
void Select_STACK_Prog(qint64 place);

// Where complete SysEx messages go: the receive dispatcher, installed by the
// wiring (a test may install its own receiver); unset, a message is logged
// and dropped.
void setSysexReceiver(std::function<void(const QByteArray &)> receiver);

} // namespace MIDI_Module
