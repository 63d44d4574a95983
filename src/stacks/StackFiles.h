#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include "base/FormatResult.h"

// The stack files as bytes: a single stack (".vaz8_stack", ".vaz8_split",
// ".vaz8_double", ".vaz8_splitplus", ".vaz8_doubleplus") and a stack bank
// (".vaz8_splitbank", ".vaz8_dblBank", ".vaz8_splplusbank",
// ".vaz8_dblplusBank"). Each is one message, or 128 messages, exactly as the
// instrument takes them. Pure functions: the callers read and write the files
// and decide where the stacks go.
namespace StackFiles
{

// One stack as a file holds it.
struct SingleStack {
    // How the file carried it: a bare record, an edit-buffer message (08 or
    // 18) or a stored-stack message (07 or 0C).
    enum class Form { Record, Edit, Store };
    Form form = Form::Edit;
    // The plus forms carry the stack's two programs as well.
    bool plus = false;
    // The 150-byte stack record. A message carries bytes 0 to 132 only; the
    // rest reads 0.
    QByteArray stack;
    // The programs of a plus form, 512 bytes each; empty otherwise.
    QByteArray lower;
    QByteArray upper;
    // A stored-stack message's own place, and in the plus form the program
    // banks and slots its two programs name. Loading never uses them.
    qint64 bank = 0;
    qint64 slot = 0;
    qint64 lowerBank = 0, lowerSlot = 0, upperBank = 0, upperSlot = 0;
    // The framed message as found in the file (empty for a bare record).
    QByteArray message;
    // A bare plus record (1174 bytes) keeps its whole image here.
    QByteArray plusRecord;
};

// A plain single-stack file: a 150-byte record, or a 157/159-byte file whose
// message (SysexMessage::framedFileMessage; one cut short is refused as
// Truncated) is a 150-byte record, a 157-byte edit-buffer message or a
// 159-byte stored-stack message.
Parsed<SingleStack> parseStackFile(const QByteArray &file);
// A plus single-stack file: a 1174-byte plus record, or a 1341/1349-byte file
// whose message is a 1341-byte plus edit-buffer message or a 1349-byte
// plus stored-stack message.
Parsed<SingleStack> parseStackPlusFile(const QByteArray &file);
// The file's bytes for a stack: a bare record, or the message of its form.
QByteArray serialiseStackFile(const SingleStack &stack);

// A whole stack bank: the stored-stack messages of slots 0 to 127.
struct StackBank {
    bool plus = false;
    QVector<SingleStack> stacks;
};
// 128 messages of 159 bytes (07) or of 1349 bytes (0C), nothing around them.
Parsed<StackBank> parseStackBankFile(const QByteArray &file);
QByteArray serialiseStackBankFile(const StackBank &bank);

constexpr int BankStacks = 128;
constexpr qint64 BankFileSize = 128 * 159;
constexpr qint64 PlusBankFileSize = 128 * 1349;
// A stack file holds one stack or a bank: a larger file is no stack file,
// and is refused by its size before any of it is read.
constexpr qint64 LargestFile = qint64(1) * 1024 * 1024;
static_assert(LargestFile > PlusBankFileSize);

} // namespace StackFiles
