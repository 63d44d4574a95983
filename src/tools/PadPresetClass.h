#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class GeneratParClass;
class Keeper;

namespace PadMath
{
// The pad's field is 170 points each way; 170 itself is reached by dragging
// past the right or bottom edge.
constexpr qint64 FieldSize = 170;
// The value a slot takes at a position on its axis (0 to 170): the position
// times max / 170, each step rounded to single precision as the instrument's
// editor always did, so a few ranges end one short of max at the far edge.
// A slot without a parameter (max < 0) gives the negated position.
qint64 slotValue(qint64 max, qint64 position);
} // namespace PadMath

// The presets of one X-Y pad: a name and four assignments each (XA and XB
// follow the horizontal position, YA and YB the vertical one). An assignment
// is a row of the generator's parameter list, or -1 for none, never a
// parameter number. Five factory presets come first; presets read from pad
// records are appended after them. Changed assignments live only in memory:
// what survives a run is the 100-byte pad record of the current preset.
class PadPresetClass
{
  public:
    // The 100-byte pad record: the name in bytes 0 to 59, then XA, YA, XB
    // and YB, 16 bits high byte first, at 60, 70, 80 and 90.
    static constexpr int RecordSize = 100;
    static constexpr int NameSize = 60;
    static constexpr int XaAt = 60;
    static constexpr int YaAt = 70;
    static constexpr int XbAt = 80;
    static constexpr int YbAt = 90;
    // Stored values above this read as none.
    static constexpr qint64 LargestStored = 10000;

    PadPresetClass();
    ~PadPresetClass();

    QVector<QString> PST_Name;
    QVector<qint64> PST_XA;
    QVector<qint64> PST_XB;
    QVector<qint64> PST_YA;
    QVector<qint64> PST_YB;
    qint64 PST_Factory_Size = -1;
    qint64 Cur_Pad = 0;
    // Used only for its parameter list.
    std::unique_ptr<GeneratParClass> GPC;

    void AddPreset(const QString &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb);
    // The last preset index (the count minus one).
    qint64 Size() const;
    void FactoryPads();

    // The current preset as a new pad record.
    QByteArray Pad_Collect() const;
    // Appends the preset a pad record holds and makes it current; a record
    // shorter than 100 bytes changes nothing.
    void Pad_Add(const QByteArray &record);

    // The parameter number (byte offset in the program image) the current
    // preset's assignment drives; -1 for none or for a row past the list.
    qint64 Par_Pad_XA() const { return parameterOf(get_Pad_XA()); }
    qint64 Par_Pad_XB() const { return parameterOf(get_Pad_XB()); }
    qint64 Par_Pad_YA() const { return parameterOf(get_Pad_YA()); }
    qint64 Par_Pad_YB() const { return parameterOf(get_Pad_YB()); }

    QString get_Pad_Name() const { return PST_Name.value(Cur_Pad); }
    qint64 get_Pad_XA() const { return PST_XA.value(Cur_Pad, -1); }
    qint64 get_Pad_XB() const { return PST_XB.value(Cur_Pad, -1); }
    qint64 get_Pad_YA() const { return PST_YA.value(Cur_Pad, -1); }
    qint64 get_Pad_YB() const { return PST_YB.value(Cur_Pad, -1); }

    // These overwrite the current preset in memory, a factory preset too.
    void set_Pad_XA(qint64 value) { setAt(PST_XA, value); }
    void set_Pad_XB(qint64 value) { setAt(PST_XB, value); }
    void set_Pad_YA(qint64 value) { setAt(PST_YA, value); }
    void set_Pad_YB(qint64 value) { setAt(PST_YB, value); }
    // Ignores an index that names no preset.
    void set_CurPad(qint64 n);

    // A pad record's bytes read field by field: the name when the bytes hold
    // all its 60, and each assignment they hold whole that a pad gives back
    // as it is (up to LargestStored, or none as 0xFFFF). Bytes there may be
    // fewer than a record (a file cut short) or a record with a damaged
    // field.
    struct RecordRead {
        // 100 bytes: what read, none for every assignment that did not, and
        // zero bytes between the fields.
        QByteArray record;
        // The assignments that did not read: cut off, or holding what a pad
        // cannot take.
        int assignmentsLeftOut = 0;
        // Whether bytes between the fields are not zero: a pad writes none.
        bool strayBytes = false;
        // Every byte read as a pad writes it (recordKept).
        bool whole() const { return assignmentsLeftOut == 0 && !strayBytes; }
    };
    // Nothing for bytes that do not hold the name and at least one
    // assignment that reads.
    static std::optional<RecordRead> readRecord(QByteArrayView bytes);
    // What the user hears of a pad record read in part ("Its name and 2 of
    // its four assignments were read; ..."), empty for one read whole.
    static QString readInPartText(const RecordRead &read);

    // The pad file read through its keeper, as the pad's window reads it when
    // it opens. A file of at most one record is read field by field
    // (readRecord): what reads is taken, and a file cut short or with a
    // field that did not read is held, the user told what was read. A file
    // longer than a record is taken only when its record reads whole, as a
    // byte put in would shift the fields after it, and held for the bytes
    // after the record, which the set-up written back would drop. False, and
    // the pad keeps its factory presets, for a file that is missing or
    // cannot be read, or of which readRecord reads nothing (held, with what
    // the user is told). Take gets the record before the keeper marks the file: the pad
    // takes the set-up first.
    static bool readPadFile(Keeper &file, const std::function<void(QByteArray record)> &take);
    // Whether a pad given the record's first 100 bytes gives them back as
    // they are: every row stored is one a record can name (up to
    // LargestStored, or none as 0xFFFF) and the bytes between the fields are
    // zero. A record that is not was not written by a pad.
    static bool recordKept(const QByteArray &record);
    // A saved set-up read again: the pad keeps one saved set-up after its
    // factory presets, so the record's preset takes that place rather than
    // piling up copies in the list. The preset to make current, or -1 for a
    // record shorter than 100 bytes, which changes nothing.
    qint64 Load_Saved(const QByteArray &record);

    // The row's parameter number, or -1 for none or a row past the list.
    qint64 parameterOf(qint64 row) const;

  private:
    void setAt(QVector<qint64> &slot, qint64 value);
};
