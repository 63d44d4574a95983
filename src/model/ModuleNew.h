#pragma once

#include <QtGlobal>

#include "base/Hook.h"

// The path every panel edit takes to the edit buffers and the instrument,
// the global linking of arpeggiator, pan and modulation-box parameters, and
// the dispatcher of numeric command codes of drawn buttons and lists.
namespace ModuleNew
{

// Which table a parameter number belongs to; 54 is both a program-panel and
// a stack number, so the linking routines must be told.
enum class ParamKind { Program, Stack };

// source 99: the value comes from the parameter's value menu.
void SendParamChange(qint64 source, qint64 index, qint64 valueType, qint64 nrpn, qint64 value, bool flag);
void SendStackParChange(qint64 source, qint64 index, qint64 valueType, qint64 nrpn, qint64 value, bool flag);
void SendCommandMessage(qint64 sourceIndex, qint64 code, qint64 spare1, qint64 spare2);
void SendChangeMessage(qint64 sourceIndex, qint64 code, qint64 x, qint64 y);

// The linking routines: show the value on layer A, layer B and the stack
// panel (never writing an edit buffer) and, with send, send the stack
// parameter's NRPN once.
void Send_ArpChange(qint64 index, qint64 value, bool send);
void Send_PanChange(qint64 index, qint64 value, bool send, ParamKind kind = ParamKind::Program);
void Send_LFO2Change(qint64 index, qint64 value, bool send, ParamKind kind = ParamKind::Program);

bool is_vParamPan(qint64 index);
bool is_vParamModBox(qint64 index);
bool is_sParamPan(qint64 index);
bool is_sParamModBox(qint64 index);

// The numbered commands the panel's buttons and the menus pass on through
// accessPRO; the numbers are the command layer's own.
namespace Access
{
enum Code : qint64 {
    Librarian = 501,
    Genetics = 503,
    Morpher = 505,
    SnapShots = 506,
    PhantomBanks = 508,
    AddSnapshot = 800,
};
} // namespace Access

// What the command codes and the stack panel reach in windows not built
// here; the wiring place installs them.
struct Hooks {
    // ModPop.EditorsListMenu by name ("Send", "Receive", "Banks", ...).
    Hook<void(const char *name)> editorsListMenu{"ModuleNew::editorsListMenu"};
    // ModPop.AccessPRO by code (Access::Code).
    Hook<void(qint64 code)> accessPRO{"ModuleNew::accessPRO"};
    // VoicesCont.set_Arragement on the editor area.
    Hook<void(qint64 arrangement)> setArrangement{"ModuleNew::setArrangement"};
    // The MIDI set-up window (MIDI_Module::Show_MIDI_Setup).
    Hook<void()> showMIDISetup{"ModuleNew::showMIDISetup"};
};
Hooks &hooks();

} // namespace ModuleNew
