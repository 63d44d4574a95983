#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every file the editor writes goes through here: the bytes land in a
// temporary file beside the target, which then replaces the target in one
// step. A failure at any point leaves the previous file as it was.
namespace AtomicFile
{

bool write(const QString &path, const QByteArray &data);
// Text files are written line by line, in UTF-8, with a line feed after
// each line.
bool writeLines(const QString &path, const QStringList &lines);

} // namespace AtomicFile
