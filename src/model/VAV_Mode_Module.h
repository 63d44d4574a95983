#pragma once

#include <QVector>
#include <QtGlobal>

// The edit mode (0 normal, 1 split, 2 double) and edit layer (0 the whole
// stack, 1 lower, 2 upper) of the whole editor, the questions every window
// asks about them, and the operations that switch them. The mode lives in
// STACK_SD alone: mode control 2010 only shows it. The layer queries follow
// layer control 2012, which the layer switch sets from STACK_LU and the
// send_Change_Mode_ operations set alone. Every switch announces
// editModeChanged.
namespace VAV_Mode_Module
{

// --- queries ---
bool is_SPLIT();
bool is_DOUBLE();
// A stack mode is on.
bool EDIT_B();
bool is_LOWER();
bool is_UPPER();
// A stack mode with the whole stack selected.
bool is_STACK();
// The edit buffer in use: 1 only with the upper layer of a stack selected.
qint64 CUR_LAYER();
// The bank chosen for the edit buffer in use (CUR_LAYER()).
qint64 CUR_BANK();
bool is_PLUS();
bool is_PLUS_S();
bool is_PLUS_D();
bool is_PLUS_Bank(bool isSplit, qint64 bank);
bool is_GlobalArp();
bool is_GlobalPan();
bool is_GlobalBoxMod();
// Edit mode for a received controller 119 value.
qint64 get_ValueLayer(qint64 v);
// Edit layer for a received controller 95 value.
qint64 get_ValueStack(qint64 v);

// --- switching ---
void Change_Edit_SD(qint64 mode, bool send);
void Change_Edit_LU(qint64 layer, bool send);
void Change_Mode_NORMAL();
void Change_Mode_SPLIT();
void Change_Mode_DOUBLE();
void Change_Mode_LOWER();
void Change_Mode_UPPER();
void send_Change_Mode_LOWER();
void send_Change_Mode_UPPER();
// Loads one program edit buffer from the program banks and shows it. A bank
// or place outside the program banks, or an empty place, changes nothing.
// chosen: the slot was chosen (here or on the instrument), so the edit
// buffer came from it; otherwise it is the slot the layer shows, loaded
// again as a mode is set, which names where the sound came from only when
// it came from there before.
void set_Program(qint64 layer, qint64 bank, qint64 program, bool chosen = true);

// The top bar's mode and layer buttons as the mode and layer stand, in the
// order "NORMAL", "SPLIT", "DOUBLE", "LOWER", "UPPER".
struct ModeButton {
    const char *caption;
    bool visible;
    bool lit;
};
QVector<ModeButton> ModeButtons();

} // namespace VAV_Mode_Module
