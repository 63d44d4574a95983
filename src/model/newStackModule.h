#pragma once

#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>

class STK_Program;

// The editor's copy of the instrument's stack memory and the selection in it,
// both held by the program session (stackBanks(true), stackBanks(false), mSTK_B, mSTK_P).
// Split banks 0-3 ("Split", "Split+", "Factory Split", "Factory Split+") and
// double banks 0-5 ("Double", "Double+", "Binaural", "Factory Double",
// "Factory Double+", "Factory Binaural"), 128 stacks each. The current bank
// and stack are kept apart for split (element 0) and double (element 1).
namespace newStackModule
{

using StackRef = std::shared_ptr<STK_Program>;
constexpr int BankRows = 6;
constexpr int StackPlaces = 129;

// 0 in split mode, 1 otherwise (normal mode included).
qint64 getSM();
qint64 cur_STK_B();
qint64 cur_STK_P();
void set_STK_P(qint64 stack);
// Stores the bank; the menus retitle their four stack-bank items (selectionChanged).
void set_STK_B(qint64 bank);
// The four stack-bank menu items (item name, text) for the current stack bank.
QVector<QPair<QString, QString>> StackBankMenuTexts();
// Makes the instrument reload the current stack: a neighbouring stack first, then the current one.
void reset_Stack_BankProg();
// After a write stored a stack at (split, bank, slot) and the instrument was
// made to reload its current stack: when that slot is the current stack of
// the stack mode in use, the stack edit buffer and the stack panel take the
// stored stack (and the programs it names), as the instrument now plays it.
// Any other slot changes nothing.
void takeStoredCurrentStack(bool split, qint64 bank, qint64 slot);

// Banks in use: split 0-3, double 0-5; stacks 0-127.
bool isStackBank(bool split, qint64 bank);
// The banks the instrument lets the user write: split 0-1, double 0-2 (the
// others are its factory banks).
bool isUserStackBank(bool split, qint64 bank);
// The stack of that bank and place; null outside the banks in use or for an empty place.
std::shared_ptr<const STK_Program> stackAt(bool split, qint64 bank, qint64 place);
// Applies the stack selection received from the instrument (bank select and
// program change) in the current stack mode. A bank or stack outside the banks in
// use, or an empty place, is ignored: false and nothing changed.
bool apply_Received_Stack(qint64 bank, qint64 stack);

// Stack names are read with control characters below 20 as spaces and
// untrimmed (the Mac reading, the one start-up chooses), or byte for byte.
bool cleanNames();

// Fills every place 0-127 of the split banks 0-3 and double banks 0-5 with a new stack.
void fillBanks();

} // namespace newStackModule
