#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One split or double stack: the instrument's 150-byte stack image, byte for
// byte. Byte 1 is the stack type (2 split, 3 double), byte 2 the category,
// 3 to 22 the name, 64/65 and 96/97 bank and slot of the lower and upper
// programs; every other byte is a stack parameter or carried as it came.
// Only bytes 0 to 132 travel in the stack messages.
//
// The list-row pictures of a stack live with the list drawing
// (stacks/ui/StackRows.h), so that this record needs Qt Core only. Showing a
// stack, loading its layers into the program edit buffers and sending it
// are StackActs': the record reaches neither the session, a panel nor MIDI.
class STK_Program
{
  public:
    static constexpr int ImageSize = 150;
    static constexpr int TypeOffset = 1;
    static constexpr int CategoryOffset = 2;
    static constexpr int NameOffset = 3;
    static constexpr int NameLength = 20;
    static constexpr int LowerBankOffset = 64;
    static constexpr int LowerProgramOffset = 65;
    static constexpr int UpperBankOffset = 96;
    static constexpr int UpperProgramOffset = 97;
    // Name and category travel as NRPN 1024 + their offset.
    static constexpr int NrpnBase = 1024;

    // kind 0 the initial split stack, 1 the initial double stack, -1 the kind
    // of the current edit mode; any other kind leaves the image empty.
    explicit STK_Program(qint64 kind = 0);

    QByteArray Data;
    bool Dirty = false;
    // The unpacked programs of a plus store message (load_PlusData_S/_D).
    QByteArray VOICE_UP;
    QByteArray VOICE_DN;

    // --- the record ---
    qint64 get_Type() const;
    QString Name() const;
    QString NameCL() const;
    QString Category() const;
    qint64 Cat() const;
    void SetData(const QByteArray &image, qint64 kind);
    void Initialize_Stack(qint64 kind);
    void setType(bool isSplit);
    void CopyFrom(const STK_Program &other);
    void SetNameA(const QString &name);
    void SetCat(qint64 cat);
    QByteArray GetData() const;
    qint64 get_Bank_LOWER() const;
    qint64 get_Bank_UPPER() const;
    qint64 get_Program_LOWER() const;
    qint64 get_Program_UPPER() const;
    bool OK() const { return Data.size() == ImageSize; }
    bool OK1() const { return OK(); }
    QString trimName() const;
    QString trimNameCL() const;

    // --- messages ---
    // The stack edit message of the kind given, with the two program edit
    // buffers lower and upper; the record takes the kind.
    QByteArray make_EDIT_Data(bool isSplit, bool isPlus, const QByteArray &lower, const QByteArray &upper);
    // The stack of a store message; of a plus message also its two programs
    // (VOICE_DN, VOICE_UP), and for a plus bank the layers point at that
    // bank's program banks. Nothing of the editor's banks changes.
    void load_PlusData_D(const QByteArray &message, qint64 bank, qint64 slot);
    void load_PlusData_S(const QByteArray &message, qint64 bank, qint64 slot);
    QByteArray build_Stack_ROM(qint64 bank, qint64 slot) const;
    void SetNameCat(const QString &name, qint64 category);
    QString get_ProgAssign(bool isPlusBank, qint64 layer) const;
    // The stack store message of the kind given for bank, slot; for a plus
    // bank it carries lower and upper, the programs of its program banks at
    // slot. The record takes the kind.
    QByteArray make_ROM_Data(bool isSplit, qint64 bank, qint64 slot, const QByteArray &lower,
                             const QByteArray &upper);

    // Byte i of the image as stored, 0 outside the image.
    quint8 byteAt(qint64 i) const;
    // Writes the low 8 bits of v at i; nothing outside the image.
    void setByte(qint64 i, qint64 v);

  private:
    // The 20 name bytes as stored; with clean, bytes below 20 become spaces in the image.
    QString nameBytes(bool clean) const;
    void loadPlusData(const QByteArray &message, qint64 bank, qint64 slot, bool split);
};
