#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class Libraries;
class VAV_Program;

// The snapshot list (Libraries::SnapPrg of the libraries given): copies of
// programs the user keeps for the run, in the order they were taken.
namespace QSnapShots
{

// Appends a copy of the program; the given program is not changed.
void AddSnapShot(Libraries &libraries, const VAV_Program &program);
// The snapshot at that number; null outside the list.
std::shared_ptr<VAV_Program> at(const Libraries &libraries, qint64 n);
// The snapshot command: a copy of the edit buffer of the layer in use; in
// split or double mode it takes nothing.
void TakeSnapShot(Libraries &libraries);
// Empties the list; the next snapshot is number 1 again.
void Clear(Libraries &libraries);
// How many snapshots of the list no file holds: taken, pasted or renamed
// since the list was last saved or loaded.
qint64 notSaved(const Libraries &libraries);
// What the quit's question says of them; empty when every snapshot is kept.
QString lostAtQuit(const Libraries &libraries);

// --- the snapshot file: a program library file without category names ---
// The save dialog for the whole list; "Nothing to save." for an empty list.
// False when cancelled or the write failed (the user is told of a failure);
// once written, the list's snapshots are kept (notSaved()).
bool Save_Snap_Shots(Libraries &libraries, const QString &suggestedName);
// The open dialog; a file of 200 bytes or more is appended as snapshots.
bool Load_Snap_Shots(Libraries &libraries, const QString &suggestedName);
// Appends every whole program between the library markers, in file order;
// false, with nothing added, when the markers are missing.
bool Load_Snap_File(Libraries &libraries, const QByteArray &content);
} // namespace QSnapShots
