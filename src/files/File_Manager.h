#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Saving whole banks to files the user chooses: a program bank as its 128
// store messages, a stack bank as the store messages of its 128 stacks. The
// bytes come from pure functions; the save asks for a path and writes through
// the atomic writer, so a failed save keeps the previous file.
namespace File_Manager
{

// The 128 store messages of a program bank, or empty when a place of the
// bank holds no program (or the bank is outside the banks).
QByteArray Program_Bank_File(qint64 bank);
// The stack-bank file of a split or double stack bank: the 128 store
// messages, each as the instrument stores it (a plus bank's with its two
// programs), or empty when the bank is not complete or not in use.
QByteArray Stack_Bank_File(bool isSplit, qint64 bank);

// "Save VA-Z8 Program Bank" with the name as the suggested file name. True
// only when a file was written; "Program Bank not complete!" for a bank with
// an empty place, a message when the write failed, false when cancelled.
bool Save_Single_Bank_Program_As(qint64 bank, const QString &name);
// The same for a stack bank ("Stack Bank not complete!").
bool Save_Single_Bank_Stack_As(bool isSplit, qint64 bank, const QString &name);

} // namespace File_Manager
