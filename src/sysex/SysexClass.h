#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <memory>

// A collection of complete SysEx messages: a SysEx file being loaded, or the
// group messages of a bank being sent.
class SysexClass
{
  public:
    static constexpr int Capacity = 2001;

    SysexClass();

    QVector<QByteArray> SYX;
    qint64 Count = 0;

    // Stores the message at index Count. A full collection takes no more and
    // answers false, so a caller learns that the rest was left out.
    bool additem(const QByteArray &message);
    // Appends every complete F0 ... F7 message of data, in order: bytes
    // outside messages are skipped, an F0 before the F7 of an open message
    // stays inside it, a last message without its F7 is dropped. False when
    // the collection filled up before data was read to its end (the messages
    // taken so far stay).
    bool Extract(const QByteArray &data);
    // The kind of the message at index: by exact length and command byte
    // (5 program dump, 2/3 stack dump, 1002/1003 stack-plus dump, 21/22/23/25
    // groups), 0 for anything else and for an index outside 0..Count - 1.
    qint64 syxType(qint64 index) const;
    // The 512-byte program image of a program dump, else empty.
    QByteArray getProgram(qint64 index) const;
    // The unpacked record of the message: 150 bytes of a stack dump, 512 of a
    // program dump, 1300 of a stack-plus dump; empty for other lengths.
    QByteArray getStack(qint64 index) const;
};

namespace ZUR_FileL_Module
{

// The current collection; replaced whenever a new set of messages is prepared.
extern std::shared_ptr<SysexClass> SysexC;

void reset();

} // namespace ZUR_FileL_Module
