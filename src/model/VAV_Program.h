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
// (model/ui/ProgramRows.h), so that this record needs Qt Core only.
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
    void Display_Sound() const;
    void SetParamChange(qint64 n, qint64 v);
    // The arpeggiator paste commands call this; it changes nothing.
    void Paste_Arp(bool, bool) {}
    void get_ProgSplit() const;
    void get_ProgDouble() const;

    // --- messages and edit-buffer sending ---
    QByteArray Format_Program_ROM(qint64 bank, qint64 place) const;
    QByteArray build_Program_ROM(qint64 bank, qint64 place) const;
    void SetNameCat(const QString &name, qint64 cat, bool send);
    void WriteSaveEB_Program(const QString &name, qint64 cat, qint64 bank, qint64 place, qint64 value);
    void Send_Edit_Program(const VAV_Program &program, bool load) const;
    void Send_Edit(const QString &label);
    void Send_UNDO(const QByteArray &block);
    void setSysexDat(const QByteArray &message);

    // --- parameter-group copy and paste ---
    void Copy_Fun_Group(qint64 group) const;
    // block null: nothing happens.
    void Paste_Fun_Group(const QByteArray *block, qint64 group, bool display, bool send) const;
    void PM_Fun_SetGroup(qint64 group, const VAV_Program &source);
    void PM_Fun_SetLayer(const VAV_Program &source);

    // --- parameter change and panel display ---
    void SetParVoiceAChange(qint64 n, qint64 v);
    void SetParVoiceBChange(qint64 n, qint64 v);
    void Display_A_Sound() const;
    void Display_B_Sound() const;

    // Byte i of the image, 0 when the image is shorter.
    quint8 byteAt(qint64 i) const;
    // Writes the low 8 bits of v at i; nothing when the image is shorter.
    void setByte(qint64 i, qint64 v);

  private:
    void setParChange(int layer, qint64 n, qint64 v);
    void displayLayer(int layer) const;
};
