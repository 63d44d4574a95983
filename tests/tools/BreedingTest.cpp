// The generation engine: its row list, exclusion flags, offspring breeding
// and the morph sequence.
#include "common/BankEdits.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolsSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace
{

// The morpher's steps in the tools session the test runs on.
auto &Morphers()
{
    // Returns a reference to the session's own container, so a fill through it replaces the steps
    // that Morph_Function later writes and the checks read.
    return ToolsSession::current().Morphers;
}

constexpr int Image = VAV_Program::ImageSize;
// Where the tests put their parents: a user bank's first two places.
constexpr int Bank = 0;
// The two places must differ: setParents writes both into the same bank, and one shared place
// would leave the second image as both parents.
constexpr int MomPlace = 0;
constexpr int DadPlace = 1;
// Row 0's byte, the program volume.
constexpr int Volume = 73;

std::shared_ptr<VAV_Program> programWith(const QByteArray &data)
{
    auto p = std::make_shared<VAV_Program>();
    p->Data = data;
    return p;
}

// Bytes run over the full 0 to 255, beyond the ranges of many rows, so a parent made here also
// puts the engine's range clamping to work. The caller owns the generator, so successive images
// differ yet repeat from run to run.
QByteArray randomImage(std::mt19937 &rng)
{
    QByteArray data(Image, '\0');
    for (int i = 0; i < Image; ++i)
        data[i] = char(rng() & 0xff);
    return data;
}

// The uchar step keeps bytes from 0x80 up positive. As a plain char they could compare as negative
// and fall below every minimum.
int byteAt(const std::shared_ptr<VAV_Program> &p, int offset)
{
    return uchar(p->Data.at(offset));
}

// Parents reach the engine by two routes. Breeding names bank places, which setParents fills, and
// leaves its offspring in MW_Kid; Morph_Function works from the engine's MOM_P12 and DAD_P12 and
// leaves its steps in Morphers. A test that uses both has to set both.
class BreedingTest : public ::testing::Test
{
  protected:
    // The banks the parents are put in: the test's own session.
    ProgramSession &programSession = ProgramSession::current();
    // Runs before each test body, so a range changed with setRange comes after the load and holds
    // for that test. The fixed seed makes the random methods repeatable.
    void SetUp() override
    {
        Zov_2_Module::Load_P12_Parameters();
        engine.setRandomSeed(1234);
    }

    void setParents(const QByteArray &mom, const QByteArray &dad)
    {
        BankEdits::setProgram(Bank, MomPlace, mom);
        BankEdits::setProgram(Bank, DadPlace, dad);
    }
    // False means a parent was missing or short, and the offspring are then left as they were.
    // Tests assert on the result before they read MW_Kid.
    bool breed(qint64 method) { return engine.Generate_P3(method, Bank, MomPlace, Bank, DadPlace); }
    void setRange(int offset, qint64 min, qint64 max)
    {
        ProgramSession::current().ParV[offset]->Min = min;
        ProgramSession::current().ParV[offset]->Max = max;
    }
    // GenUsablePar_Count is the last row with a range of its own, not a number of rows, hence the
    // strict comparison. Row 104 looks up ParV at offset 122, while rows 105 to 124, the name's
    // characters, take the fixed 32 to 126 of printable ASCII.
    qint64 minOf(qint64 row) const
    {
        return row > engine.GenUsablePar_Count ? 32
                                               : ProgramSession::current().ParV[engine.GenPar_Inx[row]]->Min;
    }
    qint64 maxOf(qint64 row) const
    {
        return row > engine.GenUsablePar_Count ? 126
                                               : ProgramSession::current().ParV[engine.GenPar_Inx[row]]->Max;
    }
    // The image with every listed byte held in its row's range.
    QByteArray clamped(QByteArray data) const
    {
        // GenPar_Count is the index of the last row, so the loop includes it. Byte 7 comes up
        // twice, in rows 14 and 21, but both look up the same range, so the second clamp changes
        // nothing.
        for (qint64 row = 0; row <= engine.GenPar_Count; ++row) {
            const int n = int(engine.GenPar_Inx[row]);
            data[n] = char(std::clamp<qint64>(uchar(data[n]), minOf(row), maxOf(row)));
        }
        return data;
    }
    // The bytes no open row reaches: those of excluded rows (a byte in two
    // rows only when both are excluded) and those in no row.
    std::set<int> closedBytes() const
    {
        // Collects the open bytes first and inverts them. Gathering the bytes of excluded rows
        // directly would wrongly close byte 7 when just one of its two rows is excluded.
        std::set<int> open;
        for (qint64 row = 0; row <= engine.GenPar_Count; ++row)
            if (!engine.isExcluded(row))
                open.insert(int(engine.GenPar_Inx[row]));
        std::set<int> closed;
        for (int i = 0; i < Image; ++i)
            if (!open.count(i))
                closed.insert(i);
        return closed;
    }

    GeneratParClass engine;
};

TEST_F(BreedingTest, ANewEngineListsTheToolsRowsAndExcludesNothing)
{
    GeneratParClass e;
    // The two counts that follow are last indices: 124 stands for 125 rows, and 104 for the 105
    // rows ahead of the name.
    EXPECT_EQ(e.GenPar_Inx.size(), 125);
    EXPECT_EQ(e.GenPar_Count, 124);
    EXPECT_EQ(e.GenUsablePar_Count, 104);
    EXPECT_EQ(e.GenPar_Inx[0], 73);
    EXPECT_EQ(e.GenPar_Inx[104], 122);
    EXPECT_EQ(e.GenPar_Inx[105], 102);
    EXPECT_EQ(e.GenPar_Inx[124], 121);
    EXPECT_EQ(e.GenPar_Inx[14], 7);
    EXPECT_EQ(e.GenPar_Inx[21], 7);
    EXPECT_EQ(e.GenPar_Inx[76], 128);
    const std::set<qint64> listed(e.GenPar_Inx.begin(), e.GenPar_Inx.end());
    // Offsets 1 to 123 together with 128 make 124 distinct values. With the size fixed here, the
    // loop below and the check of row 76 leave no room for another offset.
    EXPECT_EQ(listed.size(), 124u) << "offset 7 is the one byte listed twice";
    for (qint64 offset = 1; offset <= 123; ++offset)
        EXPECT_TRUE(listed.count(offset)) << offset;
    for (qint64 offset : {0, 124, 125, 126, 127, 129, 511})
        EXPECT_FALSE(listed.count(offset)) << offset;
    for (qint64 row = 0; row <= e.GenPar_Count; ++row)
        EXPECT_FALSE(e.isExcluded(row)) << row;
    EXPECT_FALSE(e.Pref_Loaded);
}

TEST_F(BreedingTest, TheSettersChangeOnlyTheirOwnByte)
{
    GeneratParClass e;
    EXPECT_TRUE(e.set_ParFilter(5, true));
    EXPECT_EQ(e.GF_FILTER.at(5), 1);
    // The flag buffer holds 1000 bytes, far more than the 125 rows, so 999 zeros prove that a
    // single byte was written.
    EXPECT_EQ(std::count(e.GF_FILTER.begin(), e.GF_FILTER.end(), '\0'), 999);
    EXPECT_TRUE(e.set_ParFilter(5, false));
    EXPECT_EQ(e.GF_FILTER, QByteArray(1000, '\0'));

    EXPECT_TRUE(e.set_ButFilter(100, true));
    EXPECT_EQ(e.GF_BUTSET.at(100), 1);
    EXPECT_EQ(e.GF_FILTER, QByteArray(1000, '\0')) << "a group box flags no row by itself";

    // These copies stay as snapshots: QByteArray shares its data but detaches on a write, so a
    // stray write by a setter would show up in the comparison below.
    const QByteArray filter = e.GF_FILTER, butset = e.GF_BUTSET;
    // -1 and 1000 lie just outside the valid indices 0 to 999. A setter answers false there and
    // must leave its buffer untouched.
    for (qint64 index : {-1, 1000, 5000}) {
        EXPECT_FALSE(e.set_ParFilter(index, true)) << index;
        EXPECT_FALSE(e.set_ButFilter(index, true)) << index;
    }
    EXPECT_EQ(e.GF_FILTER, filter);
    EXPECT_EQ(e.GF_BUTSET, butset);

    // A settings file may hold any byte: all but 0 exclude.
    e.GF_FILTER[7] = char(0x55);
    EXPECT_TRUE(e.isExcluded(7));
}

TEST_F(BreedingTest, IdenticalParentsBreedCopiesOfTheParentHeldInRange)
{
    std::mt19937 rng(7);
    const QByteArray parent = randomImage(rng);
    // With equal parents, choosing a byte from either one or moving between them must give the
    // same value. Random is left out because its values do not come from the parents. The bare 9
    // shows that this method number is accepted and gives the same clamped copies.
    for (qint64 method :
         {GeneratParClass::Mix, GeneratParClass::MorphMethod, GeneratParClass::Mutate, qint64(9)}) {
        setParents(parent, parent);
        ASSERT_TRUE(breed(method));
        for (int k = 0; k < 100; ++k)
            ASSERT_EQ(programSession.MW_Kid[k]->Data, clamped(parent))
                << "method " << method << " offspring " << k;
    }
}

TEST_F(BreedingTest, MorphBreedingRoundsTheStepDownBeforeAdding)
{
    // Opens the range fully so that clamping cannot alter the values in the table and hide the
    // rounding.
    setRange(Volume, 0, 127);
    QByteArray mom(Image, '\x40'), dad(Image, '\x40');
    struct Case {
        int mom, dad;
        std::vector<std::pair<int, int>> expected; // offspring, value
    };
    // The way from one parent to the other is split over 99 intervals. From 10 to 0, offspring 1
    // moves by -0.101, which rounds down to -1 and gives 9; offspring 97 moves by -9.798, rounded
    // to -10, and already reaches 0. From 0 to 99, offspring 27 holds 26 because the
    // floating-point product lands just under 27. Reordering that arithmetic can shift such
    // entries.
    const Case cases[] = {
        {0, 99, {{0, 0}, {1, 1}, {26, 26}, {27, 26}, {54, 53}, {59, 58}, {60, 60}, {99, 99}}},
        {10, 0, {{0, 10}, {1, 9}, {97, 0}, {98, 0}, {99, 0}}},
    };
    for (const Case &c : cases) {
        mom[Volume] = char(c.mom);
        dad[Volume] = char(c.dad);
        setParents(mom, dad);
        ASSERT_TRUE(breed(GeneratParClass::MorphMethod));
        for (auto [k, value] : c.expected)
            EXPECT_EQ(byteAt(programSession.MW_Kid[k], Volume), value)
                << c.mom << "->" << c.dad << " offspring " << k;
    }
    // Offspring 99 is the second parent on every listed byte.
    std::mt19937 rng(3);
    const QByteArray a = randomImage(rng), b = randomImage(rng);
    setParents(a, b);
    ASSERT_TRUE(breed(GeneratParClass::MorphMethod));
    for (qint64 row = 0; row <= engine.GenPar_Count; ++row) {
        const int n = int(engine.GenPar_Inx[row]);
        // The random parents hold values outside the ranges, so even the two end offspring match
        // their parent only after clamping.
        EXPECT_EQ(byteAt(programSession.MW_Kid[99], n),
                  std::clamp<qint64>(uchar(b[n]), minOf(row), maxOf(row)))
            << row;
        EXPECT_EQ(byteAt(programSession.MW_Kid[0], n),
                  std::clamp<qint64>(uchar(a[n]), minOf(row), maxOf(row)))
            << row;
    }
}

TEST_F(BreedingTest, MixAndMutateTakeEachByteFromEitherParent)
{
    // The first parent gets each row's minimum and the second its maximum. Clamping then leaves
    // both alone, and a bred byte reveals which parent it came from.
    QByteArray mom(Image, '\0'), dad(Image, '\0');
    for (qint64 row = 0; row <= engine.GenPar_Count; ++row) {
        const int n = int(engine.GenPar_Inx[row]);
        mom[n] = char(minOf(row));
        dad[n] = char(maxOf(row));
    }
    setParents(mom, dad);
    for (qint64 method : {GeneratParClass::Mix, GeneratParClass::Mutate}) {
        ASSERT_TRUE(breed(method));
        int fromDad = 0, total = 0;
        for (int k = 0; k < 100; ++k)
            for (qint64 row = 0; row <= engine.GenPar_Count; ++row) {
                const int n = int(engine.GenPar_Inx[row]);
                const int v = byteAt(programSession.MW_Kid[k], n);
                ASSERT_TRUE(v == uchar(mom[n]) || v == uchar(dad[n])) << method << " " << k << " " << row;
                // A row whose minimum equals its maximum has the same byte in both parents and
                // says nothing about the choice, so it stays out of the tally.
                if (minOf(row) != maxOf(row)) {
                    ++total;
                    fromDad += v == uchar(dad[n]) && v != uchar(mom[n]);
                }
            }
        // Equal chance: over thousands of draws neither parent dominates.
        EXPECT_GT(fromDad, total / 3) << method;
        EXPECT_LT(fromDad, total * 2 / 3) << method;
    }
}

TEST_F(BreedingTest, RandomDrawsWithinEachRange)
{
    // With just two values allowed, 100 offspring are enough to meet both. A draw that left out
    // the maximum would yield only 0 and fail the last check.
    setRange(Volume, 0, 1);
    std::mt19937 rng(11);
    setParents(randomImage(rng), randomImage(rng));
    ASSERT_TRUE(breed(GeneratParClass::Random));
    std::set<int> volumes;
    for (int k = 0; k < 100; ++k) {
        volumes.insert(byteAt(programSession.MW_Kid[k], Volume));
        for (qint64 row = 0; row <= engine.GenPar_Count; ++row) {
            const int v = byteAt(programSession.MW_Kid[k], int(engine.GenPar_Inx[row]));
            ASSERT_GE(v, minOf(row)) << k << " " << row;
            ASSERT_LE(v, maxOf(row)) << k << " " << row;
        }
    }
    EXPECT_EQ(volumes, (std::set<int>{0, 1}));
}

TEST_F(BreedingTest, TheSameSeedBreedsTheSameOffspring)
{
    std::mt19937 rng(5);
    setParents(randomImage(rng), randomImage(rng));
    for (qint64 method : {GeneratParClass::Mix, GeneratParClass::Random}) {
        ASSERT_TRUE(breed(method));
        std::vector<QByteArray> first;
        for (int k = 0; k < 100; ++k)
            first.push_back(programSession.MW_Kid[k]->Data);
        // Bred again without setting the seed anew: equal offspring show that each call starts its
        // draws from the set seed and does not carry on where the previous call stopped.
        ASSERT_TRUE(breed(method));
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(programSession.MW_Kid[k]->Data, first[size_t(k)]) << method << " " << k;
        engine.setRandomSeed(99);
        ASSERT_TRUE(breed(method));
        int differ = 0;
        for (int k = 0; k < 100; ++k)
            differ += programSession.MW_Kid[k]->Data != first[size_t(k)];
        EXPECT_GT(differ, 0) << method;
        // Needed for the next method: if it began with seed 99, setting 99 again would change
        // nothing and differ would stay 0.
        engine.setRandomSeed(1234);
    }
}

// Over many seeds, parents and exclusion sets: no bred or morphed image ever
// changes a byte that no open row reaches, and every open byte stays in range.
TEST_F(BreedingTest, ExcludedRowsAndUnlistedBytesNeverChange)
{
    const qint64 methods[] = {GeneratParClass::Mix, GeneratParClass::MorphMethod, GeneratParClass::Mutate,
                              GeneratParClass::Random};
    for (quint32 seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        // The engine lives through all 60 rounds, so the flags of the previous seed have to be
        // cleared or the exclusions would pile up.
        engine.GF_FILTER.fill('\0');
        // Whole groups of neighbouring rows as a group box would, and odd rows.
        const int from = int(rng() % 125), length = int(rng() % 30);
        // The group is cut at the last row: a start of 120 with length 20 flags rows 120 to 124. A
        // length of 0 flags none.
        for (int row = from; row < std::min(125, from + length); ++row)
            engine.set_ParFilter(row, true);
        // Writes the buffer directly to get flag values other than 1. Adding 1 to a remainder of 0
        // to 254 gives 1 to 255, so the row is excluded whatever is drawn.
        for (int i = 0; i < 10; ++i)
            engine.GF_FILTER[int(rng() % 125)] = char(1 + rng() % 255);
        // Has to follow the random flags, which could otherwise set row 21 or overwrite this
        // arrangement. It applies to eight of the seeds, 7 to 56.
        if (seed % 7 == 0) {
            engine.set_ParFilter(14, true); // only one of byte 7's rows
            engine.set_ParFilter(21, false);
        }
        const QByteArray mom = randomImage(rng), dad = randomImage(rng);
        setParents(mom, dad);
        engine.MOM_P12 = programWith(mom);
        engine.DAD_P12 = programWith(dad);
        engine.setRandomSeed(seed);
        // Worked out after the last change to the flags; an earlier set would not match what the
        // engine sees.
        const std::set<int> closed = closedBytes();
        if (seed % 7 == 0)
            ASSERT_FALSE(closed.count(7)) << "byte 7 stays open through row 21";

        // ASSERT and FAIL return from this lambda only, so the loops go on to the next image after
        // a failure. Closed bytes are compared with the first parent for every method, since
        // offspring and steps alike take them from there, unclamped.
        auto check = [&](const std::shared_ptr<VAV_Program> &p, const char *what, int index) {
            ASSERT_TRUE(p) << what << " " << index;
            ASSERT_EQ(p->Data.size(), Image);
            for (int n : closed)
                if (p->Data.at(n) != mom.at(n))
                    FAIL() << what << " " << index << " changed byte " << n << " seed " << seed;
            for (qint64 row = 0; row <= engine.GenPar_Count; ++row) {
                // An excluded row keeps the first parent's random byte, which may lie out of
                // range, so only open rows are held to their limits.
                if (engine.isExcluded(row))
                    continue;
                const int v = byteAt(p, int(engine.GenPar_Inx[row]));
                if (v < minOf(row) || v > maxOf(row))
                    FAIL() << what << " " << index << " row " << row << " out of range: " << v;
            }
        };
        for (qint64 method : methods) {
            ASSERT_TRUE(breed(method));
            for (int k = 0; k < 100; ++k)
                check(programSession.MW_Kid[k], "offspring", k);
        }
        ASSERT_TRUE(engine.Morph_Function());
        for (int s = 0; s <= 100; ++s)
            check(Morphers()[s], "step", s);
        EXPECT_EQ(mom, programSession.programBanks()[Bank][MomPlace]->Data) << "the parents are not changed";
        EXPECT_EQ(dad, programSession.programBanks()[Bank][DadPlace]->Data);
    }
}

TEST_F(BreedingTest, BreedingReplacesOnlyTheFirstHundredOffspring)
{
    // One object stands in both places, and the later checks compare pointers, so even a
    // replacement with equal bytes would be noticed.
    auto kept = programWith(QByteArray(Image, '\x11'));
    programSession.MW_Kid[100] = kept;
    programSession.MW_Kid[128] = kept;
    std::mt19937 rng(2);
    setParents(randomImage(rng), randomImage(rng));
    ASSERT_TRUE(breed(GeneratParClass::Mix));
    EXPECT_EQ(programSession.MW_Kid[100], kept);
    EXPECT_EQ(programSession.MW_Kid[128], kept);
    // Every offspring is an object of its own.
    std::set<VAV_Program *> distinct;
    for (int k = 0; k < 100; ++k)
        distinct.insert(programSession.MW_Kid[k].get());
    EXPECT_EQ(distinct.size(), 100u);
    // An offspring sharing the bank's object would let a later edit of it change the parent. The
    // cast only matches the pointer type of the set.
    EXPECT_FALSE(distinct.count(const_cast<VAV_Program *>(programSession.programBanks()[Bank][MomPlace])));
}

TEST_F(BreedingTest, AMissingOrShortParentBreedsNothing)
{
    std::mt19937 rng(4);
    const QByteArray whole = randomImage(rng);
    auto before = programWith(QByteArray(Image, '\x22'));
    // Bank 21 is one that nothing fills: its places are empty.
    constexpr qint64 Empty = 21;
    struct Case {
        const char *name;
        QByteArray mom, dad;
        qint64 momBank, dadBank;
    };
    const Case cases[] = {
        {"no first parent", whole, whole, Empty, Bank},
        {"no second parent", whole, whole, Bank, Empty},
        {"a short first parent", whole.left(511), whole, Bank, Bank},
        {"a short second parent", whole, QByteArray(), Bank, Bank},
        {"a bank outside the banks", whole, whole, Bank, 25},
    };
    // Confirms the premise of the first two cases: if these places held programs, breeding could
    // succeed and the cases would test something else.
    ASSERT_FALSE(programSession.programAt(Empty, MomPlace));
    ASSERT_FALSE(programSession.programAt(Empty, DadPlace));
    for (const Case &c : cases) {
        // Refilled for each case, so that a replacement in one cannot carry over and blur the
        // result of the next. The pointers are compared, not the bytes.
        programSession.MW_Kid.fill(before);
        BankEdits::setProgram(Bank, MomPlace, c.mom);
        BankEdits::setProgram(Bank, DadPlace, c.dad);
        EXPECT_FALSE(engine.Generate_P3(GeneratParClass::Mix, c.momBank, MomPlace, c.dadBank, DadPlace))
            << c.name;
        for (int k = 0; k < 100; ++k)
            ASSERT_EQ(programSession.MW_Kid[k], before) << c.name;
    }
}

TEST_F(BreedingTest, MorphStepsTruncateTheWholeSum)
{
    setRange(Volume, 0, 127);
    QByteArray mom(Image, '\x40'), dad(Image, '\x40');
    struct Case {
        int mom, dad;
        std::vector<std::pair<int, int>> expected; // step, value
    };
    // Each step is the first end plus s hundredths of the difference, with the fraction dropped at
    // the end. From 0 to 127, step 50 is 63.5 and gives 63. From 0 to 100, step 29 comes out as
    // 28.999... in floating point and gives 28; from 100 to 0, step 55 lands just under 45 and
    // gives 44.
    const Case cases[] = {
        {0, 100, {{0, 0}, {1, 1}, {28, 28}, {29, 28}, {30, 30}, {57, 56}, {58, 57}, {59, 59}, {100, 100}}},
        {100, 0, {{0, 100}, {54, 46}, {55, 44}, {56, 43}, {57, 43}, {100, 0}}},
        {0, 127, {{50, 63}, {100, 127}}},
        {10, 0, {{1, 9}, {100, 0}}},
    };
    for (const Case &c : cases) {
        mom[Volume] = char(c.mom);
        dad[Volume] = char(c.dad);
        engine.MOM_P12 = programWith(mom);
        engine.DAD_P12 = programWith(dad);
        ASSERT_TRUE(engine.Morph_Function());
        for (auto [s, value] : c.expected)
            EXPECT_EQ(byteAt(Morphers()[s], Volume), value) << c.mom << "->" << c.dad << " step " << s;
    }
    // Identical ends give 101 identical steps; the steps past 100 stay unused.
    engine.DAD_P12 = engine.MOM_P12;
    ASSERT_TRUE(engine.Morph_Function());
    // After the loop mom still holds the last case's image, the same bytes as both ends, so it
    // serves as the expected value.
    for (int s = 0; s <= 100; ++s)
        ASSERT_EQ(Morphers()[s]->Data, clamped(mom)) << s;
    EXPECT_FALSE(Morphers()[101]);
}

TEST_F(BreedingTest, TheNameMovesBetweenTheTwoNamesUnlessExcluded)
{
    QByteArray mom(Image, '\0'), dad(Image, '\0');
    for (int i = 0; i < 20; ++i) {
        mom[VAV_Program::NameOffset + i] = 'A';
        dad[VAV_Program::NameOffset + i] = 'z';
    }
    engine.set_ParFilter(105, true); // the first character
    engine.MOM_P12 = programWith(mom);
    engine.DAD_P12 = programWith(dad);
    ASSERT_TRUE(engine.Morph_Function());
    // The last step has reached the second name, except for the excluded first character, which
    // keeps the first end's 'A'.
    EXPECT_EQ(Morphers()[100]->Data.mid(VAV_Program::NameOffset, 20), "A" + QByteArray(19, 'z'));
    // Looks at the second character because the first is excluded. 'A' is 65 and 'z' is 122, so
    // halfway is 93.5, truncated to 93; the integer division gives the same, 65 + 28.
    EXPECT_EQ(byteAt(Morphers()[50], VAV_Program::NameOffset + 1), 'A' + ('z' - 'A') / 2);
}

TEST_F(BreedingTest, AMorphWithAMissingOrShortEndKeepsTheSteps)
{
    auto before = programWith(QByteArray(Image, '\x33'));
    std::mt19937 rng(6);
    const QByteArray whole = randomImage(rng);
    const std::pair<std::shared_ptr<VAV_Program>, std::shared_ptr<VAV_Program>> cases[] = {
        {nullptr, programWith(whole)},
        {programWith(whole), nullptr},
        {programWith(whole.left(100)), programWith(whole)},
        {programWith(whole), programWith(whole.left(511))},
    };
    // Both ends are checked before any step is replaced, so a failed call leaves all 101 pointers
    // as they were. An end one byte short is refused just like a missing one.
    for (const auto &[mom, dad] : cases) {
        Morphers().fill(before);
        engine.MOM_P12 = mom;
        engine.DAD_P12 = dad;
        EXPECT_FALSE(engine.Morph_Function());
        for (int s = 0; s <= 100; ++s)
            ASSERT_EQ(Morphers()[s], before) << s;
    }
}

} // namespace
