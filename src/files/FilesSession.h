#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

#include "base/FloorContext.h"
#include "base/Keeper.h"
#include "files/File_Manager.h"

class VAV_Program;

// What the file commands keep for a run: the set the last load staged for
// the Bank Loader, the paths, title and bytes of the last dialogs, and the
// template lists with the filter templates' store. Start-up builds one for
// the run and installs it; a test installs a fresh one. A fresh one is the
// state before any file was opened: nothing staged, every list empty.
class FilesSession : public FloorContext<FilesSession>
{
  public:
    FilesSession() = default;
    FilesSession(const FilesSession &) = delete;
    FilesSession &operator=(const FilesSession &) = delete;

    // The files floor's context: the session start-up installed for the
    // run (a test installs its own). The floor's free functions work on it.
    static FilesSession &current() { return installed("files session"); }

    // File_Manager's: the memory set the last load staged for the Bank
    // Loader, and the path chosen in the last general dialog (empty once a
    // dialog starts).
    File_Manager::Staged LoadedSet;
    QString FILEMAN_FileName;

    // Files_Module's: the data of the last file-kind dialog (before a save
    // the bytes to write, after a load the bytes read, no value when the
    // file could not be read), and the default extension of the last kind.
    std::optional<QByteArray> FILEMANData;
    QString DefExt;
    // ZUR_FileL_Module's: the suggested name, then the path chosen in the
    // last file-kind dialog, and that dialog's title.
    QString FILEMANFileName;
    QString FILEMANDialogTitle;

    // Seq_Module's template lists: entries 0 to count - 1 are in use. Each
    // starts with one empty place.
    std::vector<std::shared_ptr<VAV_Program>> SEQ_COL = std::vector<std::shared_ptr<VAV_Program>>(1);
    qint64 SEQ_COL_count = 0;
    std::vector<std::shared_ptr<VAV_Program>> ARP_COL = std::vector<std::shared_ptr<VAV_Program>>(1);
    qint64 ARP_COL_count = 0;
    std::vector<std::shared_ptr<VAV_Program>> FLT_COL = std::vector<std::shared_ptr<VAV_Program>>(1);
    qint64 FLT_COL_count = 0;
    // The store's file as this run knows it: one that did not read whole is
    // left as it is until the templates change or the user agrees. Attached
    // only once the Filter Templates window read the store, so a run that
    // never made the window leaves the file alone at the quit.
    Keeper FLT_StoreHeld;
};
