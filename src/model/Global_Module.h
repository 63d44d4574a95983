#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

// One of the instrument's global settings as the global settings panel shows
// it: a value box with its caption, range, place and NRPN number. This is the
// element's state and behaviour; the panel draws it.
class VirMainCont
{
  public:
    // A press landed in the box's top band and has not been released yet.
    bool DownOn = false;
    // 0: a value box, the only kind there is.
    qint64 CntType = 0;
    // The value text shown in the box.
    QString xCaption;
    // The setting's name, drawn beside the box.
    QString Caption;
    qint64 xValue = 0;
    // The position in the global dump (and in MprV and MAIN_PAR).
    qint64 xIndex = 0;
    // A wheel step's candidate value before it is applied.
    qint64 chValue = 0;
    qint64 Min = 0;
    qint64 Max = 0;
    float mWidth = 0;
    qint64 Left = 0;
    qint64 Top = 0;
    qint64 Width = 0;
    qint64 Height = 0;
    bool Visible = false;
    qint64 NRPN = 0;
    // 77 for the elements of the global settings panel.
    qint64 Group = 0;
    // Settings the editor relies on: never sent from here, the panel refuses them.
    bool DontChange = false;

    void InitializeMe(qint64 index, qint64 group, const QString &caption, qint64 left, qint64 top,
                      qint64 width, qint64 height, qint64 min, qint64 max, qint64 kind, qint64 nrpn);
    void Send_Change();
    void setValue(qint64 value, bool send);
    bool MouseWheel(qint64 delta);
    void MouseUp(qint64 x, qint64 y);
    bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    // Call type 1 applies value; 99 takes the value from the value pop-up.
    void SendGlobalChange(qint64 callType, qint64 index, qint64 nrpn, qint64 value, bool send);
};

namespace Global_Module
{

// Positions of the settings that decide whether arpeggiator, voice-pan and
// modulation-box edits go to both layers and the stack (0 "Global") or to one
// layer only (1 "Per Preset").
inline constexpr int ArpParams = 9;
inline constexpr int VoicePanParam = 12;
inline constexpr int BoxModParams = 17;
// "MIDI Channel": 0 all channels, 1 to 16.
inline constexpr int MidiChannel = 2;
inline constexpr int Positions = 101;
// The panel lists the elements among the first 36 positions.
inline constexpr int ListedPositions = 36;
// Received global NRPNs start here.
inline constexpr qint64 FirstNRPN = 1280;

// The elements by position in the instrument's global dump, 0 to 100, and
// the last known value of every position, are the program session's (MprV,
// MAIN_PAR).

void ConstructGlobal();
QString MainValDes(qint64 position, qint64 value);
QString MasterScale(qint64 n);
// The value menu of a setting: the chosen value, or -1.
qint64 Main_Menu_Parameter(qint64 position, qint64 xOffset, qint64 unused);

// A global dump (the whole message, F0 ... F7) from the instrument or a file.
void Main_Dump(const QByteArray &message);
// The channel chosen in the MIDI Setup window: sent to the instrument, and the
// editor follows it.
void SetMidiChan(qint64 channel);

// What the panel does with values (the panel only draws them).
// Shows every listed element's stored value without sending anything.
void Display_Main();
// One global NRPN from the instrument: stored and shown, never sent back.
void MAIN_Parameter(qint64 nrpn, qint64 value);
// Shows a value in one element without sending it.
void Par_SetValue(qint64 index, qint64 value);
// The positions the panel lists, in ascending order.
QVector<qint64> listedPositions();

} // namespace Global_Module
