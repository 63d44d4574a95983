#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class VAV_Program;

// The snapshot list (Libraries::SnapPrg of the current libraries): copies of
// programs the user keeps for the run, in the order they were taken.
namespace QSnapShots
{

// Appends a copy of the program; the given program is not changed.
void AddSnapShot(const VAV_Program &program);
// The snapshot at that number; null outside the list.
std::shared_ptr<VAV_Program> at(qint64 n);
// The snapshot command: a copy of the edit buffer of the layer in use; in
// split or double mode it takes nothing.
void TakeSnapShot();
// Empties the list; the next snapshot is number 1 again.
void Clear();

// --- the snapshot file: a program library file without category names ---
// The save dialog for the whole list; "Nothing to save." for an empty list.
// False when cancelled or the write failed (the user is told of a failure).
bool Save_Snap_Shots(const QString &suggestedName);
// The open dialog; a file of 200 bytes or more is appended as snapshots.
bool Load_Snap_Shots(const QString &suggestedName);
// Appends every whole program between the library markers, in file order;
// false, with nothing added, when the markers are missing.
bool Load_Snap_File(const QByteArray &content);
} // namespace QSnapShots
