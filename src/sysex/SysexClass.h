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

    // Stores the message at index Count; a full collection takes no more.
    void additem(const QByteArray &message);
    // The kind of the message at index: by exact length and command byte
    // (5 program dump, 2/3 stack dump, 1000 + type stack-plus dump, 21/22/23/25
    // groups), 0 for anything else and for an index outside 0..Count - 1.
    qint64 syxType(qint64 index) const;
};

namespace ZUR_FileL_Module
{

// The current collection; replaced whenever a new set of messages is prepared.
extern std::shared_ptr<SysexClass> SysexC;

void reset();

} // namespace ZUR_FileL_Module
