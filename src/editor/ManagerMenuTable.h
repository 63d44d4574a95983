#pragma once

#include <QStringList>
#include <QVector>

#include "base/MenuRows.h"

namespace MenuTable
{

// The Phantom Banks window's commands, one to each command row of its bar
// and named as that row.
enum class PhantomCommand : int {
    None,
    EditNewCollection,
    FileLoadBankCollectionFile,
    FileSaveBankCollectionFile,
    LoadBankFromFromFile,
    UserBankBank,
    LoadFromGeneticsTopOffSpring,
    ExportBankSyx,
    FileClose,
    EditCopyX,
    EditPaste,
    EditAddCurrentProgram,
    EditInitialize,
    EditWriteProgram,
    EditClearBank,
    EditAddIntializedbank,
    DumptoUserBank,
};
// The number of ids, None included.
constexpr int PhantomCommandCount = int(PhantomCommand::DumptoUserBank) + 1;

// The Phantom Banks window's bar.
const QVector<Item> &phantomRows();
// The rows of that bar that change the phantom store: shown only while the
// phantom banks are.
QStringList phantomStoreRows();

} // namespace MenuTable
