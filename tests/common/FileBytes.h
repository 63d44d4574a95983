#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// What the file at path holds now, read whole; unreadable (by default
// nothing) where it cannot be opened, so a test can tell a missing file
// from an empty one when it needs to.
inline QByteArray fileBytes(const QString &path, const QByteArray &unreadable = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : unreadable;
}
