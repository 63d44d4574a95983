#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A path no save can write: it lies below a regular file, so neither the
// folder nor the file can be made, whatever extension the save adds.
inline QString unwritablePath(const QTemporaryDir &dir)
{
    QFile plain(dir.filePath(QStringLiteral("plain-file")));
    if (plain.open(QIODevice::WriteOnly))
        plain.close();
    return dir.filePath(QStringLiteral("plain-file/name"));
}
