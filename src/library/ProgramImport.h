#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

class Library_Class;

// Reading programs out of files for the program library: a single program
// (a stored-program or edit-buffer dump, or a framed 512-byte image) and the
// stored-program dumps of a SysEx file. Pure functions over the file's bytes,
// but for the Import command, which picks and reads the file.
namespace ProgramImport
{

// The 512-byte image of a single-program file: a content of 512, 513, 597,
// 598, 599 or 600 bytes whose message runs from its first F0 to the first
// F7 at the 15th byte or later (SysexMessage::framedFileMessage). Nothing for
// anything else, and nothing for a message cut short by another.
std::optional<QByteArray> singleProgramImage(const QByteArray &content);

// The images of every stored-program dump (599 bytes, command 02) among the
// complete messages of the content (SysexMessage::splitMessages), in file
// order; other messages are skipped.
QVector<QByteArray> storedProgramImages(const QByteArray &content);

// The SysEx messages of the content that were begun and never ended: one
// that another status byte ended before its F7 (within), or the last one
// when the content ends inside it (atEnd), as SysexMessage::splitMessages
// counts them. storedProgramImages passes over them, so a dump among them is
// lost.
struct CutMessages {
    qsizetype within = 0;
    bool atEnd = false;
    qsizetype count() const { return within + (atEnd ? 1 : 0); }
};
CutMessages cutMessages(const QByteArray &content);

// The category an imported image is filed under: its byte 124, or 0 ("- Not
// Assigned -") where that names no category the library offers.
qint64 categoryOf(const QByteArray &image);

// The library's Import command on a file's content: a program library file
// adds its programs, else a single-program file its program (which becomes
// the category shown), else the stored-program dumps of a SysEx file, each
// under its own category or the one shown (shownCategory), as the user
// answers. Every file goes on to the program readers, however short: a single
// program is far shorter than a library. What was read of a file cut short is
// imported, and the user hears what is missing; a file that holds no programs
// is said by its name (fileName). changed is called once something was added,
// before the user hears of a part that was missing. Whether anything was
// added.
bool importInto(Library_Class &library, const QByteArray &content, const QString &fileName,
                qint64 shownCategory, const std::function<void()> &changed);
// The library window's Import command: the file the user picks (none picked:
// false), read whole as every file the user opens is (one that cannot be
// read is told), then imported as importInto imports a file's content.
bool importChosen(Library_Class &library, qint64 shownCategory, const std::function<void()> &changed);
// The question whether programs added from a bank go under their own
// categories (an answer of OK) or the one shown (NO).
QString sortQuestion();
// Its steps: a single-program file's program, and the stored-program dumps
// of a SysEx file (the sort question asked only where there is one). Whether
// anything was added; neither says why not.
bool addSingle(Library_Class &library, const QByteArray &content);
bool addStoredDumps(Library_Class &library, const QByteArray &content, qint64 shownCategory);

} // namespace ProgramImport
