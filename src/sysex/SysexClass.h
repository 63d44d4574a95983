#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <memory>

#include "model/SysexMessage.h"

class STK_Program;
class VAV_Program;

// A collection of complete SysEx messages: a SysEx file being loaded, or the
// group messages of a bank being sent.
class SysexClass
{
  public:
    // The whole memory the editor's banks describe, one message a place: 25
    // program banks and 6 split and 6 double stack banks of 128 places each,
    // so that a file of everything the instrument holds is taken whole.
    static constexpr int Capacity = (25 + 6 + 6) * 128;
    // The staging tables: program banks 0 to 5 (stacks in bank 0 only), 129
    // places each, place 128 without a record.
    static constexpr int StagingBanks = 6;
    static constexpr int StagingPlaces = 129;

    SysexClass();

    // The messages taken, places 0 to Count - 1.
    QVector<QByteArray> SYX;
    qint64 Count = 0;
    // Where SortCollection files program and stack messages by their own
    // bank and slot. A place gets its record when the first message is filed
    // there and holds none before, so a collection that is never sorted (a
    // file being loaded, a bank being sent) makes none.
    std::array<std::array<std::shared_ptr<VAV_Program>, StagingPlaces>, StagingBanks> O_PROG;
    std::array<std::array<std::shared_ptr<STK_Program>, StagingPlaces>, StagingBanks> O_DBL;
    std::array<std::array<bool, StagingPlaces>, StagingBanks> O_P_OK{};
    std::array<qint64, StagingBanks> Program_Count{};
    qint64 Split_Count = 0;
    qint64 DoubleCount = 0;
    std::array<std::array<std::shared_ptr<STK_Program>, StagingPlaces>, StagingBanks> O_SPL;

    // Stores the message at index Count. A full collection takes no more and
    // answers false, so a caller learns that the rest was left out.
    bool additem(const QByteArray &message);

    // What one Extract made of its data.
    struct Extracted {
        // Whole messages taken into the collection.
        qint64 taken = 0;
        // Whole messages after those, left out because the collection was
        // full.
        qint64 leftOut = 0;
        // Messages a status byte ended before their F7: left out.
        qint64 cut = 0;
        // The data ends inside a message: an F0 with no F7 after it.
        bool cutShort = false;
        // Where each message left out as cut stood, the one the data ends
        // inside last.
        QList<SysexMessage::CutMessage> cuts;
        // True when nothing was left out for want of room.
        explicit operator bool() const { return leftOut == 0; }
        // What a load tells of a file that was not taken whole: messages
        // cut short, named by their place and slot (how many whole messages
        // were read), or more messages than a collection takes (how many
        // were left out). Empty for a whole file.
        QString note() const;
    };
    // Appends every complete F0 ... F7 message of data, in order
    // (SysexMessage::splitMessages): bytes outside messages are skipped,
    // real-time bytes inside one are no part of it, a message that another
    // status byte (an F0 too) ends before its F7 is left out and counted,
    // and so is a last message without its F7. A full collection keeps what
    // it took and counts the whole messages it could not take.
    Extracted Extract(const QByteArray &data);
    // Appends the instrument's whole messages that bytes show
    // (SysexMessage::shownMessages), in order, as Extract appends; what it
    // made of them names only the instrument's messages cut short.
    Extracted Take(const SysexMessage::Shown &shown);
    // The kind of the message at index: by exact length and command byte
    // (5 program dump, 2/3 stack dump, 1002/1003 stack-plus dump, 21/22/23/25
    // groups), 0 for anything else and for an index outside 0..Count - 1.
    qint64 syxType(qint64 index) const;
    // The 512-byte program image of a program dump, else empty.
    QByteArray getProgram(qint64 index) const;
    // The unpacked record of the message: 150 bytes of a stack dump, 512 of a
    // program dump, 1300 of a stack-plus dump; empty for other lengths.
    QByteArray getStack(qint64 index) const;

    // Files each program dump at its own bank and slot of O_PROG (banks 0 to
    // 5), each split and double stack dump at its own slot of bank 0 of
    // O_SPL and O_DBL, and counts them; a later message for a place replaces
    // the image and counts again. Messages naming a place the tables do not
    // have, and every other kind, are passed over.
    void SortCollection();
    // Message n into place n of the editor's program bank: every message that
    // unpacks to a whole 512-byte program image, for places 0 to 127; the
    // others leave their place as it was, and a bank the editor does not
    // have changes nothing. Each place stored is said by its store.
    void Load_To_Program_Bank(qint64 bank);
};
