#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <optional>

class VAV_Program;
class STK_Program;

// Bank message sets: one single-slot dump per slot, in slot order, for bank
// SysEx files and the phantom-bank export.
namespace ZUR_Format
{

// The current set, counted from 1 by its readers; absent until a set starts.
extern std::optional<QVector<QByteArray>> Q_BANK_Q;

// Appending before any set has started starts one, rather than failing.
void Format_Program_Set(const VAV_Program &program, qint64 bank, qint64 slot);
void Format_Stack_Set(const STK_Program &stack, qint64 bank, qint64 slot);
void Format_Program_Bank(qint64 bank, bool newSet);
void Format_STK_Bank_Split(qint64 bank);
void Format_STK_Bank_Double(qint64 bank);

void reset();

} // namespace ZUR_Format
