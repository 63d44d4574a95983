#pragma once

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include "base/WholeFile.h"

// Inputs as damage leaves them, for the tables of the readers' tests.

// size bytes of a generator seeded with seed, each below `below` (256: any
// byte, 2: flags of 0 and 1): the same bytes at every run.
inline QByteArray randomBytes(qsizetype size, quint32 seed, int below = 256)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &b : bytes)
        b = char(random.bounded(below));
    return bytes;
}

// bytes with the byte at `at` replaced: a status byte or a new F0 inside a
// message, a changed maker or kind.
inline QByteArray withByte(QByteArray bytes, qsizetype at, quint8 byte)
{
    bytes[at] = char(byte);
    return bytes;
}

// bytes with one byte put in before `at`: a real-time byte inside a message.
inline QByteArray withByteInserted(QByteArray bytes, qsizetype at, quint8 byte)
{
    bytes.insert(at, char(byte));
    return bytes;
}

// A file of 150 MB (143.1 MiB), larger than any file the editor reads, holding no disk
// space (sparse); true when made.
inline bool makeTooLargeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(150'000'000);
}

// What the editor tells of that file, read by a reader of files whose
// kind is never larger than largest.
inline QString tooLargeFileText(qint64 largest = WholeFile::Largest)
{
    return QStringLiteral("The file could not be read: it is 143.1 MiB, and ") +
           (largest == WholeFile::Largest ? QStringLiteral("no file the editor reads")
                                          : QStringLiteral("no file of its kind the editor reads")) +
           QStringLiteral(" is larger than ") + WholeFile::sizeText(largest) + QLatin1Char('.');
}
