#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// Every file the editor writes goes through here: the bytes land in a
// temporary file beside the target, which then replaces the target in one
// step (a link is followed, and the file replaced keeps its permissions).
// A failure at any point leaves the previous file as it was.
namespace AtomicFile
{

// On failure why, where given, gets the system's reason when it gave one
// (empty when produce below gave up on its own).
bool write(const QString &path, const QByteArray &data, QString *why = nullptr);
// A file too large to assemble in memory first: produce hands its bytes to
// the sink a part at a time and returns false to give up (the sink answers
// false once a part could not be written). The same guarantee holds.
using Sink = std::function<bool(QByteArrayView bytes)>;
bool writeWith(const QString &path, const std::function<bool(const Sink &sink)> &produce,
               QString *why = nullptr);
// A store written at every quit: written only when the file does not hold
// exactly these bytes already. True when the file holds them afterwards.
bool writeIfChanged(const QString &path, const QByteArray &data);
// Text files are written line by line, in UTF-8, with a line feed after
// each line.
bool writeLines(const QString &path, const QStringList &lines);
// A save cut short (the process killed before the temporary file replaced
// the target) leaves that temporary file beside the target for good: the
// target's name, a mark of this writer's own and six random letters.
// Removes such files of each target path and nothing else (a copy the user
// named, whatever its name, stays); the number removed. Only for targets no
// save of another process may be writing now.
int removeCutSaves(const QStringList &targets);

} // namespace AtomicFile
