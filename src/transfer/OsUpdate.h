#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The operating-system update file, read before it goes to the sender.
namespace OsUpdate
{

// Why bytes are not an update for this instrument, or empty: only a file made
// wholly of SysEx messages for this instrument is an update.
QString problem(const QByteArray &file);

// The update file the user chooses (OS Update From File...): its bytes when
// it is an update; nothing when the dialog was cancelled, the file could not
// be read or it is no update, and the user was told why.
std::optional<QByteArray> chooseFile();

} // namespace OsUpdate
