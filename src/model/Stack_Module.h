#pragma once

#include "model/Cwk_STK_Cont.h"

#include <QVector>

#include <array>
#include <memory>

// The stack panel's controls: one per byte of the 150-byte stack image (the
// byte offset is the index) and the panel functions of the keyboard and
// programmer sections (2010 to 2041), with their place on the five stack
// sections (20 stack, 21 keyboard, 22 programmer, 23 arpeggiator, 24 LFO 2).
namespace Stack_Module
{

inline constexpr int StackBytes = 150;
inline constexpr int ParKLast = 3000;
inline constexpr qint64 FirstSection = 20;
inline constexpr qint64 LastSection = 24;

// The control at index, or null outside the table or at an empty place.
Cwk_STK_Cont *at(qint64 index);

// Fills the table once at start-up, after the zoom is set.
void make_STACK();
void sectST_01_stack();
void sectST_02_keyboard();
void sectST_03_prog();
void sectST_04_arp();
void sectST_05_LFO();
// Re-apply the zoom to each section's controls.
void scaleST_01_stack();
void scaleST_02_keyboard();
void scaleST_03_prog();
void scaleST_04_arp();
void scaleST_05_LFO();

// The controls a stack section shows, in hit-testing and painting order;
// empty for any other section number.
QVector<qint64> sectionList(qint64 section);

// The limit rule of the stack record: a value for byte index, inside its
// control's range once that is set up, else inside a byte.
qint64 limit(qint64 index, qint64 value);
// The one writer of a shown stack value: the entry of byte index takes it
// without sending (a panel control limits it and makes its value text, the
// stack panel paints it; a byte without a place on the panel only holds it).
void showValue(qint64 index, qint64 value);
// showValue, then announced (ModelEvents::stackParameterChanged).
void show(qint64 index, qint64 value);

// A stack parameter received from the instrument as an NRPN.
void receive_stack_param(qint64 nrpn, qint64 value);
qint64 Do_Arp_param(qint64 nrpn, qint64 value);
qint64 Do_Pan_param(qint64 nrpn, qint64 value);
qint64 Do_LFO2_param(qint64 nrpn, qint64 value);

} // namespace Stack_Module
