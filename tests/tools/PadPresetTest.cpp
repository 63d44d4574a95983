// The X-Y pad's presets and the 100-byte pad record.
#include "tools/PadPresetClass.h"

#include <gtest/gtest.h>

namespace
{

// Builds a pad record for the expectations: the name from byte 0, zero bytes after it, and the
// four rows as 16-bit words at 60, 70, 80 and 90. The arguments follow the record and alternate X
// and Y, whereas the case tables below list both X rows before the Y rows.
QByteArray record(const QByteArray &name, quint16 xa, quint16 ya, quint16 xb, quint16 yb)
{
    QByteArray r(PadPresetClass::RecordSize, '\0');
    r.replace(0, name.size(), name);
    auto put = [&r](int at, quint16 v) {
        // High byte first: 10000 is 0x2710 and goes in as 0x27, 0x10. 0xFFFF is the stored form of
        // "none", which the getters give back as -1.
        r[at] = char(v >> 8);
        r[at + 1] = char(v & 0xFF);
    };
    put(60, xa);
    put(70, ya);
    put(80, xb);
    put(90, yb);
    return r;
}

TEST(PadPresetClass, StartsWithTheFiveFactoryPresetsAndTheFirstCurrent)
{
    PadPresetClass store;
    // Size() is the last preset's index and not a count: five presets run from 0 to 4.
    EXPECT_EQ(store.Size(), 4);
    EXPECT_EQ(store.PST_Factory_Size, 4);
    EXPECT_EQ(store.Cur_Pad, 0);
    EXPECT_EQ(store.get_Pad_Name(), "LFO Depth");
    // Rows, not parameter numbers, are stored; the list turns them into parameters.
    EXPECT_EQ(store.get_Pad_XA(), 46);
    // The getter gives the stored row, 46, and the Par_ call looks that row up as parameter 31. An
    // assignment of none stays -1 through the lookup.
    EXPECT_EQ(store.Par_Pad_XA(), 31);
    EXPECT_EQ(store.Par_Pad_XB(), 58);
    EXPECT_EQ(store.Par_Pad_YA(), 32);
    EXPECT_EQ(store.Par_Pad_YB(), -1);

    const struct {
        qint64 preset;
        const char *name;
        qint64 xa, xb, ya, yb;
    } factory[] = {{1, "Filter", 22, 59, 23, 24},
                   {2, "Mixer", 10, 97, 98, -1},
                   {3, "Arp", 84, 86, 85, 81},
                   {4, "Oscillators", 97, 7, 98, 6}};
    for (const auto &f : factory) {
        SCOPED_TRACE(f.name);
        store.set_CurPad(f.preset);
        EXPECT_EQ(store.get_Pad_Name(), f.name);
        EXPECT_EQ(store.Par_Pad_XA(), f.xa);
        EXPECT_EQ(store.Par_Pad_XB(), f.xb);
        EXPECT_EQ(store.Par_Pad_YA(), f.ya);
        EXPECT_EQ(store.Par_Pad_YB(), f.yb);
    }
}

TEST(PadPresetClass, CollectsTheCurrentPresetInRecordOrderAndReadsItBack)
{
    PadPresetClass store;
    const QByteArray r = store.Pad_Collect();
    EXPECT_EQ(r, record("LFO Depth", 46, 47, 71, 0xFFFF));

    store.Pad_Add(r);
    // Adding appends the preset at index 5 and selects it, so the reads below concern the new copy
    // and not preset 0.
    EXPECT_EQ(store.Size(), 5);
    EXPECT_EQ(store.Cur_Pad, 5);
    EXPECT_EQ(store.get_Pad_Name(), "LFO Depth");
    EXPECT_EQ(store.get_Pad_XA(), 46);
    EXPECT_EQ(store.get_Pad_XB(), 71);
    EXPECT_EQ(store.get_Pad_YA(), 47);
    EXPECT_EQ(store.get_Pad_YB(), -1);
    EXPECT_EQ(store.Pad_Collect(), r);
}

TEST(PadPresetClass, ReadsRecordsAsStored)
{
    // The limits are in the third case: row 10000 is kept, while 10001 and 65535 both read as -1.
    // The last case shows that bytes past the first 100 are ignored.
    const struct {
        const char *what;
        QByteArray record;
        QString name;
        qint64 xa, xb, ya, yb;
    } cases[] = {
        // All zeros: every assignment is row 0 (the program volume), not none.
        {"zeros", QByteArray(100, '\0'), QString(), 0, 0, 0, 0},
        {"all none", record("", 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF), QString(), -1, -1, -1, -1},
        {"largest kept", record("N", 10000, 10001, 65535, 3), "N", 10000, -1, -1, 3},
        // A zero byte inside the name is part of it: the name ends at its last non-zero byte.
        {"zero inside name", record(QByteArray("A\0B", 3), 1, 2, 3, 4), QString::fromLatin1("A\0B", 3), 1, 3,
         2, 4},
        {"longer block", record("Long", 5, 6, 7, 8) + QByteArray(20, 'x'), "Long", 5, 7, 6, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case, so that a size of 5 means exactly one preset was added.
        PadPresetClass store;
        store.Pad_Add(c.record);
        ASSERT_EQ(store.Size(), 5);
        EXPECT_EQ(store.get_Pad_Name(), c.name);
        EXPECT_EQ(store.get_Pad_XA(), c.xa);
        EXPECT_EQ(store.get_Pad_XB(), c.xb);
        EXPECT_EQ(store.get_Pad_YA(), c.ya);
        EXPECT_EQ(store.get_Pad_YB(), c.yb);
    }
}

TEST(PadPresetClass, AShortRecordAddsNothing)
{
    PadPresetClass store;
    // The selection leaves 0 first; otherwise an unchanged selection could not be told from one
    // reset to the first preset.
    store.set_CurPad(2);
    store.Pad_Add(QByteArray(99, 'a'));
    EXPECT_EQ(store.Size(), 4);
    EXPECT_EQ(store.Cur_Pad, 2);
}

TEST(PadPresetClass, ASixtyByteNameFillsTheNameFieldAndLongerNamesAreCut)
{
    PadPresetClass store;
    const QString sixty(60, QLatin1Char('n'));
    store.AddPreset(sixty + "tail", 1, 2, 3, 4);
    // The new preset is the last one, so Size() is also its index.
    store.set_CurPad(store.Size());
    const QByteArray r = store.Pad_Collect();
    // The 64 letters are cut at 60, where the first assignment's word begins. A full field has no
    // zero byte to end the name, so reading it back has to stop at the field's end.
    EXPECT_EQ(r.left(60), QByteArray(60, 'n'));
    store.Pad_Add(r);
    EXPECT_EQ(store.get_Pad_Name(), sixty);
}

TEST(PadPresetClass, AChangedFactoryPresetStaysChangedAndARowPastTheListDrivesNothing)
{
    PadPresetClass store;
    store.set_CurPad(1);
    // The setters write into the current preset. Going to preset 3 and back shows that the change
    // is kept there and not in a passing copy.
    store.set_Pad_XA(0);
    store.set_CurPad(3);
    store.set_CurPad(1);
    EXPECT_EQ(store.get_Pad_XA(), 0);
    EXPECT_EQ(store.Par_Pad_XA(), 73);

    // The row is kept as it was set, but it has no parameter, so the lookup gives -1.
    store.set_Pad_YB(125);
    EXPECT_EQ(store.get_Pad_YB(), 125);
    EXPECT_EQ(store.Par_Pad_YB(), -1);
}

} // namespace

namespace
{

// The expected values are max * position / 170 cut to a whole number: 127 * 85 / 170 is 63.5 and
// gives 63. 205 at 102 would be exactly 123 but gives 122, so a change of precision or of the
// order of the arithmetic shows up here.
TEST(PadMath, SlotValuesFollowThePositionInSinglePrecision)
{
    const struct {
        qint64 max, position, value;
    } cases[] = {
        {127, 0, 0},
        {127, 85, 63},
        {127, 169, 126},
        {127, 170, 127},
        // Single precision falls just short of the range's end here.
        {217, 170, 216},
        {205, 102, 122},
        {255, 170, 255},
        // No parameter: the negated position, which still changes with it.
        {-1, 0, 0},
        {-1, 42, -42},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " at " << c.position);
        EXPECT_EQ(PadMath::slotValue(c.max, c.position), c.value);
    }
}

} // namespace
