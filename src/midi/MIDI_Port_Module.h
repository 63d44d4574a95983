#pragma once

#include "midi/MidiPortLayer.h"

#include <QByteArray>

#include <functional>
#include <memory>

// The port operations of the MIDI layer over the session's port layer: start-up with
// the saved port names, shutdown, enumeration, opening and closing the three
// ports by number, and the senders every outgoing byte passes through.
namespace MIDI_Port_Module
{

// Makes the port layer each start-up of this session uses; the real system
// by default. Tests install one that hands out a loopback layer.
void setLayerFactory(std::function<std::unique_ptr<MidiPortLayer>()> factory);
// The layer in use, or nullptr before the first start-up.
MidiPortLayer *layer();
// The port layer over the system's MIDI services under that client name,
// sharing the session's watch of a JACK server with every other layer the
// session makes so: what a start of the MIDI layer makes when no factory is
// set.
std::unique_ptr<MidiPortLayer> makeSystemLayer(const QString &clientName);
// Installs a layer at once (no start-up, no settings file): for tests that
// only need the senders and the input path.
void installLayer(std::unique_ptr<MidiPortLayer> layer);

// Start-up: read the saved names, enumerate, match names (letter case
// ignored, last match wins), open OUT, IN, KBD, arm the interface search.
void Initialize_MIDI();
// Before a restart of the MIDI layer: save the names and flags, then close
// the ports.
void KillMIDI();
// Closes the ports and lets the layer go, saving nothing: at the quit the
// settings file was saved with every other kept file before.
void ClosePorts();
// A Reset after KillMIDI(): the layer made anew and the names the run holds
// matched and opened as Initialize_MIDI() does. The settings file is not
// read again: KillMIDI() wrote what the run holds, or the file did not read
// whole and is kept as it is, its question asked once in the run.
void Restart_MIDI();
// Fills the port model's name lists and counts.
void GetDeviceNames();
// Whether the layer reached a MIDI system; false before the first start-up.
bool MidiSystemFound();
// Whether a message to the instrument can go out now (its output is open).
bool OutputReady();
// Looks afresh whether the output still reaches the port it was opened to
// (MidiPortLayer::checkOutput): for a watch, not for every send.
bool CheckOutput();
// The same fresh look, taken to its end: true when the output was open and
// the port it was opened to is no longer among the system's ports, or when
// the system it was opened on has ended (SystemEnded()), however the end
// was taken in. The port model then has no output port; its name stays, to
// find the port when it comes back, at this run or the next.
bool OutputGone();
// Whether the MIDI system the layer was made on has ended (MidiPortLayer::systemEnded()): a MIDI server that
// stopped. Its ports then count as closed, and only RenewLayer() reaches a
// system again.
bool SystemEnded();
// Whether the MIDI server hangs: a call that asked it waited past its bound
// and has not returned (MidiPortLayer::serverHangs(), or the watch's calls
// for a layer made meanwhile, which is on no server). A start or Reset then
// tells serverHangsText(), not that no MIDI system was found.
bool ServerHangs();
// What the user is told when a port chosen could not open because of it.
QString serverHangsText();
// Tells serverHangsText() once the current event has returned, when the
// server hangs: for a port the user chose, a start and a Reset.
void tellIfServerHangs();
// Whether the layer reaches no MIDI server that runs, though a new layer
// may: its server ended (SystemEnded()), or none ran as it was made, at the
// start or a Reset (MidiPortLayer::waitsForServer()). However it came to
// have none, the same look (RenewLayer()) finds the one that runs again.
bool ServerAwaited();
// When the layer awaits a server (ServerAwaited()) and a new client finds
// one running: the layer is made anew (one whose system ended is kept,
// unclosed), the ports are listed afresh and those chosen are opened again
// by their names, as a start opens them, without reading the settings
// file; then the search for the instrument's ports is armed. Answers
// whether the layer was made anew. A look that finds none prints nothing.
bool RenewLayer();
// What the user is told when the start of the MIDI layer finds no MIDI system.
QString noMidiSystemText();

void MIDI_OUT_ACTIVATE();
void MIDI_IN_ACTIVATE();
void MIDI_KBD_ACTIVATE();
void MIDI_OUT_DEACTIVATE();
void MIDI_IN_DEACTIVATE();
void MIDI_KBD_DEACTIVATE();

// One complete message to OUT, then the OUT lamp; false when nothing left.
bool MIDIActionOutSYX(const QByteArray &bytes);
bool MIDIActionOutCC(int status, int data1, int data2);
bool MIDIActionOutPR(int status, int program);
bool MIDIActionTHRU(const QByteArray &bytes);

// The input handlers of the two ports (the layer calls them on the GUI thread).
void MIDIInPortIn_Read(const QByteArray &bytes);
void MIDIInPortKbd_Read(const QByteArray &bytes);

} // namespace MIDI_Port_Module
