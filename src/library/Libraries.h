#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

#include "library/Library_Class.h"
#include "library/Library_StackClass.h"

class VAV_Program;

// What the library floor holds for a run: the program library and the stack
// library (each with its copy buffer) and the snapshot list. Start-up makes
// one and fills it, and hands it to the wiring and the windows that work on
// it; a test makes a fresh one instead of undoing what an earlier test left.
class Libraries
{
  public:
    Libraries() = default;
    // One set of libraries a run: windows and hooks hold on to it.
    Libraries(const Libraries &) = delete;
    Libraries &operator=(const Libraries &) = delete;

    // The program library; start-up replaces it with one read from the autosave.
    std::shared_ptr<Library_Class> PLIB = std::make_shared<Library_Class>();
    // The stack library; start-up replaces it right after the program library.
    std::shared_ptr<Library_StackClass> SLIB = std::make_shared<Library_StackClass>();
    // The snapshot list: copies of programs the user keeps for the run, in the
    // order they were taken. Entries 0 to SnapPrgCount - 1 are in use.
    std::vector<std::shared_ptr<VAV_Program>> SnapPrg;
    qint64 SnapPrgCount = 0;
    // The snapshots a file holds: the programs Save Programs wrote or Load
    // Programs read in this run. A snapshot that is none of them, taken or
    // renamed since, is lost at the quit.
    QSet<QByteArray> SnapKept;

    // Cat_Label(n) of PLIB; the empty text when there is no such label (or no library).
    QString categoryLabel(qint64 n) const;
};
