#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// A file is read whole or not at all: a read that fails half-way must not
// pass for a short file, and a file far larger than anything of its kind
// must not be taken into memory first.
namespace WholeFile
{

// No file of the editor's comes near this: the largest are a bank collection
// of 1001 phantom banks (65.6 MB with their names) and a SysEx file of as
// many of the longest messages as a collection takes (50.9 MB). The floors
// that know those formats check that it stays above them. A kind of file
// that is never near as large (a settings file) has a bound of its own.
constexpr qint64 Largest = qint64(128) * 1024 * 1024;

struct Read {
    // The file's bytes; none when it could not be read.
    std::optional<QByteArray> bytes;
    // What the user is told when there are none.
    QString problem;
    // For a file refused by its size: the size it had, which the reader
    // found before it took any of its bytes; -1 otherwise.
    qint64 tooLargeSize = -1;
};

// At most largest bytes are taken: a larger file is refused by its size
// before it is opened, and one that grows past it while it is read (or a
// device whose size tells nothing) is refused when it does.
Read read(const QString &path, qint64 largest = Largest);

// A file the user opened, read whole: its bytes, or none when it could not
// be, and then the user has been told why in the reader's words. The one way
// the commands that open a file read it.
std::optional<QByteArray> readOrTell(const QString &path);

// For readers that take a file of their own kind otherwise: what the user
// is told of a file larger than largest (empty when it is not), and of one
// that could not be read.
QString tooLarge(const QString &path, qint64 largest = Largest);
QString notRead();

// A size as the user reads it ("65.5 kB").
QString sizeText(qint64 bytes);

} // namespace WholeFile
