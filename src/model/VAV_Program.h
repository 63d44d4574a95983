#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One VA-Z8 program: the instrument's 512-byte parameter image, byte for
// byte in the instrument's layout, and the edit layer it stands for.
// Name at 102..121 (20 bytes, space padded), category at 124 (0..25),
// unison on at 74, arpeggiator on at 80, arpeggiator speed at 81.
//
// Every byte operation checks the image length: an image shorter than 512
// bytes (a record not filled yet, a short initial-program file) is not OK,
// reads as zeros and is never written past its end.
//
// The list-row painters and the drag picture live with the list drawing
// (model/ui/ProgramRows.h), so that this record needs Qt Core only. What the
// editor does with a program beyond its bytes (showing it on a panel,
// sending it, the edit buffers and the group clipboard) is ProgramActs': the
// record reaches neither the session, a panel nor MIDI.
class VAV_Program
{
  public:
    static constexpr int ImageSize = 512;
    static constexpr int NameOffset = 102;
    static constexpr int NameLength = 20;
    static constexpr int CategoryOffset = 124;

    VAV_Program() = default;

    QByteArray Data;
    bool Dirty = false;
    // 0 layer A (also the lower layer of a stack), 1 layer B (the upper layer).
    qint64 LAYER = 0;

    // --- the record ---
    QString Name() const;
    QString NameCL() const;
    QString trimName() const;
    QString trimNameCL() const;
    void SetNameA(const QString &name);
    // The category byte, 0 to 25; a value above reads as 0 and is left as stored.
    qint64 Cat() const;
    void SetCat(qint64 cat);
    QString Category() const;
    bool OK() const { return Data.size() == ImageSize; }
    QByteArray GetData() const;
    void INITIALIZE();
    void Initialize_Voice();
    void CopyFrom(const VAV_Program &source);
    void SetData(const QByteArray &block);
    bool Compare(const VAV_Program &other) const;
    bool is_Unison() const;
    bool Arp_ON() const;
    void TurnOn_Arp();
    QString Arp_Tempo() const;
    // The arpeggiator paste commands call this; it changes nothing.
    void Paste_Arp(bool, bool) {}

    // --- messages ---
    QByteArray Format_Program_ROM(qint64 bank, qint64 place) const;
    QByteArray build_Program_ROM(qint64 bank, qint64 place) const;
    void SetNameCat(const QString &name, qint64 cat);
    // Takes the program a program dump carries; any other message is refused.
    void setSysexDat(const QByteArray &message);

    // --- parts of other programs ---
    void PM_Fun_SetGroup(qint64 group, const VAV_Program &source);
    void PM_Fun_SetLayer(const VAV_Program &source);

    // Byte i of the image, 0 when the image is shorter.
    quint8 byteAt(qint64 i) const;
    // Writes the low 8 bits of v at i; nothing when the image is shorter.
    void setByte(qint64 i, qint64 v);
};
