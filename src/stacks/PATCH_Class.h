#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One entry of the stack library, a 700-byte block: the first 149 bytes of
// the lower (0..148) and upper (149..297) programs, a split stack (300..449),
// a double stack (450..599), the entry type at 606 (0 program, 1 split,
// 2 double) and the layer byte at 607 (0 whole stack, 1 lower, 2 upper).
//
// The entry holds its block by value: a library that lays an entry over one
// of its records takes get_PATCH() back into the record after a change.
// The list-row picture lives with the list drawing (stacks/ui/StackRows.h).
class PATCH_Class
{
  public:
    static constexpr int EntrySize = 700;
    static constexpr int SliceSize = 149;
    static constexpr int UpperSliceOffset = 149;
    static constexpr int SplitOffset = 300;
    static constexpr int DoubleOffset = 450;
    static constexpr int TypeOffset = 606;
    static constexpr int LayerOffset = 607;
    static constexpr int Off_Split_Name = 303;
    static constexpr int Off_Double_Name = 453;
    static constexpr int Off_Lower_Name = 102;
    static constexpr int Off_Upper_Name = 251;

    // A block of exactly 700 bytes becomes the entry; any other (the empty
    // block included) gives the initial entry.
    explicit PATCH_Class(const QByteArray &block = QByteArray());

    QByteArray DATA;

    // A new initial entry: type 0, the initial program in both slices, the
    // initial split and double stacks in their slots.
    static QByteArray InitialPatch();
    void set_PATCH(const QByteArray &block);
    QByteArray get_PATCH() const { return DATA; }
    QByteArray get_LOWER() const;
    QByteArray get_UPPER() const;
    QByteArray get_STACK() const;
    bool is__SPLIT() const;
    bool is__DOUBLE() const;
    bool is__EDITB() const;
    bool is__STACK() const;
    bool is__LOWER() const;
    bool is__UPPER() const;
    void set_LOWER(const QByteArray &program);
    void set_UPPER(const QByteArray &program);
    // A 150-byte stack record with its two layer programs from the program banks.
    void set_STACK(const QByteArray &stack, qint64 type);
    qint64 get_inBankViewMode() const;
    qint64 get_PATCH_TYPE() const;
    void set_PATCH_TYPE(qint64 type);
    QString get_Patch_Name() const;
    void set_Patch_Name(const QString &name);
    qint64 get_Patch_Categ() const;
    void set_Patch_Categ(qint64 category);
    QString get_Split_Name() const { return get_name(Off_Split_Name); }
    QString get_Double_Name() const { return get_name(Off_Double_Name); }
    QString get_Lower_Name() const { return get_name(Off_Lower_Name); }
    QString get_Upper_Name() const { return get_name(Off_Upper_Name); }
    void set_Split_Name(const QString &name) { set_name(name, Off_Split_Name); }
    void set_Double_Name(const QString &name) { set_name(name, Off_Double_Name); }
    void set_Lower_Name(const QString &name) { set_name(name, Off_Lower_Name); }
    void set_Upper_Name(const QString &name) { set_name(name, Off_Upper_Name); }
    qint64 PATCH_MODE() const;
    qint64 get_SPLIT_Program_LO() const { return byteAt(365); }
    qint64 get_SPLIT_Bank_LO() const { return byteAt(364); }
    qint64 get_SPLIT_Program_UP() const { return byteAt(397); }
    qint64 get_SPLIT_Bank_UP() const { return byteAt(396); }
    qint64 get_DOUBLE_Program_LO() const { return byteAt(515); }
    qint64 get_DOUBLE_Bank_LO() const { return byteAt(514); }
    qint64 get_DOUBLE_Program_UP() const { return byteAt(547); }
    qint64 get_DOUBLE_Bank_UP() const { return byteAt(546); }
    // Nothing calls these; they change nothing.
    void add_ProgramFromBank_LO(qint64, qint64) {}
    void add_ProgramFromBank_UP(qint64, qint64) {}
    // One letter for the entry's state: "N" program, "L" lower, "U" upper, "S" otherwise.
    QString PrintStateIndic() const;
    void CopyFrom(const PATCH_Class &other);
    // Hands this entry and the stack slot to the library's write window.
    void WRITE_PATCH(qint64 bank, qint64 program) const;
    // A full program image: the initial program with the slice over its first 149 bytes.
    QByteArray export_LOWER() const;
    QByteArray export_UPPER() const;

    quint8 byteAt(qint64 i) const;

  private:
    qint64 off_Patch_Name() const;
    qint64 off_Patch_Cat() const;
    QString get_name(qint64 offset) const;
    void set_name(const QString &name, qint64 offset);
    void setByte(qint64 i, qint64 v);
    QByteArray exportSlice(int offset) const;
};
