#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"

// What the file at path holds now, read whole; unreadable (by default
// nothing) where it cannot be opened, so a test can tell a missing file
// from an empty one when it needs to.
inline QByteArray fileBytes(const QString &path, const QByteArray &unreadable = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : unreadable;
}

// The file of the store named so in the folder of the stores, as the next
// start would find it (nothing where there is none).
inline QByteArray storeFileBytes(const QString &name)
{
    return fileBytes(PrefStore_Module::PREFER_FOLDER() + name);
}

// Puts bytes in place of the store's file as another program or an older
// run would have left them; false where they could not be put there.
inline bool putStoreFile(const QString &name, const QByteArray &bytes)
{
    const QString folder = PrefStore_Module::PREFER_FOLDER();
    return !folder.isEmpty() && QDir().mkpath(folder) && AtomicFile::write(folder + name, bytes);
}
