#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// A file is read whole or not at all: a read that fails half-way must not
// pass for a short file, and a file far larger than anything of its kind
// must not be taken into memory first. This is also the one place that
// opens a file the editor keeps or the user picks for reading: only a
// regular file (or a link to one) is opened, never by an open that can
// wait, and nothing reads more than its kind's bound.
namespace WholeFile
{

// No file of the editor's comes near this: the largest are a bank collection
// of 1001 phantom banks (65.6 MB with their names) and a SysEx file of as
// many of the longest messages as a collection takes (50.9 MB). The floors
// that know those formats check that it stays above them. A kind of file
// that is never near as large (a settings file) has a bound of its own.
constexpr qint64 Largest = qint64(128) * 1024 * 1024;

// What a path names, looked at before anything is opened. A named pipe
// would keep an open waiting for a writer for good, and a device or a
// socket is no file of the editor's, whatever its name. A link whose links
// go round in a loop leads nowhere, yet unlike a link to nothing there is
// no place to write through it: only a link in its loop would be replaced.
enum class Kind {
    None,
    File,
    Folder,
    NamedPipe,
    Device,
    Socket,
    LinkToNothing,
    LinkLoop,
    OtherKind,
    NotLookedAt
};

struct Look {
    Kind kind = Kind::None;
    // The path is a link; kind is what it leads to.
    bool link = false;
    // For a file, what its size says.
    qint64 size = 0;
};
Look look(const QString &path);

// Why a path that is not a file is not read, as the user reads it after
// "could not be read: " ("it is a named pipe, not a file"); empty for a
// file, for nothing there and for a path that could not be looked at.
QString notAFile(const QString &path, const Look &look);
// The same for a path that should be wanted (a file or a folder): "it is a
// file, not a folder"; empty where it is one, or nothing is there.
QString notA(const QString &path, const Look &look, Kind wanted);

// Where the links from path lead, link by link: the first path of the chain
// that is no link (path itself when it is none), whether anything stands
// there or not; empty when the links go round in a loop (or on past any
// chain the system follows). The one place that follows links, so that
// what is written through a link and what is read through it are the same.
QString endOfLinks(const QString &path);

// A regular file opened for reading, or none, and then look says what the
// path named instead (or the open failed: a file that cannot be read).
struct Opened {
    std::unique_ptr<QFile> file;
    Look look;
    // The size the opened file says it has.
    qint64 size = 0;
};
Opened open(const QString &path);

struct Read {
    // The file's bytes; none when it could not be read.
    std::optional<QByteArray> bytes;
    // What the user is told when there are none.
    QString problem;
    // For a file refused by its size: the size it had, which the reader
    // found before it took any of its bytes; for one that gave more than
    // the bound though its size said less, one byte over the bound; -1
    // otherwise.
    qint64 tooLargeSize = -1;
    // For that second file: what its size said; -1 otherwise.
    qint64 saidSize = -1;
    // What the path named.
    Look look;
    // For a path that is not a file: why it was not read (notAFile).
    QString notAFile;
};

// At most largest bytes are taken: a larger file is refused by its size
// before any of it is read, and one that gives more than its size said
// (it grew while it was read, or its size says nothing) is refused once it
// passed the bound.
Read read(const QString &path, qint64 largest = Largest);

// A file the user opened, read whole: its bytes, or none when it could not
// be, and then the user has been told why in the reader's words. The one way
// the commands that open a file read it; largest is the bound of the
// command's kind of file, which each names: a file of a few hundred kB at
// most is never read up to the general bound.
std::optional<QByteArray> readOrTell(const QString &path, qint64 largest);

// What the user is told of a file that could not be read.
QString notRead();

// A size as the user reads it ("64 KiB", "1.3 MiB", "597 bytes"); told
// beside another size, in bytes where the two would read the same (a file
// one byte over a bound is not "128 KiB, larger than 128 KiB").
QString sizeText(qint64 bytes);
QString sizeText(qint64 bytes, qint64 beside);

} // namespace WholeFile
