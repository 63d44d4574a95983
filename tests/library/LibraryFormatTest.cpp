#include <gtest/gtest.h>

#include "library/LibraryFixture.h"
#include "library/LibraryFormat.h"

using namespace LibraryFormat;

namespace
{
QStringList defaultNames()
{
    return Library_Class().Cat_Label;
}

std::array<QByteArray, CategorySlots> blocksWith(std::initializer_list<std::pair<int, QByteArray>> entries)
{
    std::array<QByteArray, CategorySlots> blocks;
    for (const auto &[category, image] : entries)
        blocks[size_t(category)] += image;
    return blocks;
}
} // namespace

TEST(LibraryFormat, FileSizesFollowEntriesAndNames)
{
    const QStringList names = defaultNames();
    EXPECT_EQ(serialiseLibrary({}, names).size(), 535);
    const QByteArray one = serialiseLibrary(blocksWith({{3, programImage("Bass", 3)}}), names);
    EXPECT_EQ(one.size(), 1047);
    EXPECT_TRUE(one.startsWith("VA_Z8   Libr>"));
    EXPECT_EQ(one.mid(13 + 512, 13), QByteArray("<VA_Z8   Libr"));
    EXPECT_EQ(one.mid(26 + 512, 26), QByteArray("CATEGORY00- Not Assigned -"));
    EXPECT_TRUE(one.endsWith("CATEGORY26CATEGORY27CATEGORY28CATEGORY29CATEGORY30"));
}

TEST(LibraryFormat, RoundTripKeepsEntriesInCategoryOrderAndNames)
{
    QStringList names = defaultNames();
    names[5] = "My Leads";
    names[25] = QString::fromLatin1("Arp\xe9");
    struct Case {
        const char *what;
        std::array<QByteArray, CategorySlots> blocks;
    } cases[] = {
        {"empty", {}},
        {"one", blocksWith({{0, programImage("A", 0)}})},
        {"several categories, hidden ones too", blocksWith({{2, programImage("B1", 2)},
                                                            {2, programImage("B2", 2)},
                                                            {28, programImage("H", 28)},
                                                            {25, programImage("Z", 25, 'z')}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseLibrary(serialiseLibrary(c.blocks, names));
        ASSERT_TRUE(parsed);
        QVector<QByteArray> expected;
        for (const QByteArray &b : c.blocks)
            for (int k = 0; k < b.size() / 512; ++k)
                expected << b.mid(k * 512, 512);
        EXPECT_EQ(parsed.value->records(), expected);
        EXPECT_TRUE(parsed.value->hasNames);
        for (int i = 0; i < NamedCategories; ++i)
            EXPECT_EQ(parsed.value->names[size_t(i)], names[i]) << i;
    }
}

TEST(LibraryFormat, BrokenContentsAreRefusedOrReadAsFarAsTheyGo)
{
    const QByteArray start = LibraryStart, end = LibraryEnd;
    const QByteArray rec = programImage("R", 1);
    // A program named like the marker: the library writes its end after the
    // last record, so the name must not end the records there.
    QByteArray nameWithEnd = rec;
    nameWithEnd.replace(102, end.size(), end);
    struct Case {
        const char *what;
        QByteArray bytes;
        FormatError error;
        int records;
        bool names;
        bool cut;
    } cases[] = {
        {"no start marker", rec + end, FormatError::WrongMarker, 0, false, false},
        // Cut short: every whole record before the cut is read.
        {"no end marker", start + rec, FormatError::None, 1, false, true},
        {"cut inside the fourth record", start + rec + rec + rec + rec.left(200), FormatError::None, 3, false,
         true},
        {"cut inside the end marker", start + rec + rec + end.left(5), FormatError::None, 2, false, true},
        {"end before start", end + rec + start, FormatError::None, 0, false, true},
        {"part record after one whole", start + rec + QByteArray(88, 'x') + end, FormatError::None, 1, false,
         false},
        {"shorter than a record", start + QByteArray(511, 'x') + end, FormatError::None, 0, false, false},
        {"records without names", start + rec + rec + end, FormatError::None, 2, false, false},
        {"leading bytes before the start", QByteArray("junk") + start + rec + end + "CATEGORY00x",
         FormatError::None, 1, true, false},
        {"empty", QByteArray(), FormatError::WrongMarker, 0, false, false},
        {"a name holding the end marker", start + rec + nameWithEnd + rec + end + "CATEGORY00x",
         FormatError::None, 3, true, false},
        {"end marker off the record grid", start + rec + QByteArray(100, 'x') + end + "CATEGORY00x",
         FormatError::None, 1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseLibrary(c.bytes);
        EXPECT_EQ(parsed.error, c.error);
        if (c.error == FormatError::None) {
            ASSERT_TRUE(parsed);
            EXPECT_EQ(parsed.value->records().size(), c.records);
            EXPECT_EQ(parsed.value->hasNames, c.names);
            EXPECT_EQ(parsed.value->cut, c.cut);
        } else {
            EXPECT_FALSE(parsed);
        }
    }
}

// A stack library cut short keeps the whole entries before the cut, in the
// category where the cut falls too; a missing header in the middle empties
// the categories on both sides of it, and says which.
TEST(LibraryFormat, StackLibraryCutShortKeepsItsWholeEntries)
{
    const auto entry = [](char fill) {
        QByteArray e(StackEntrySize, fill);
        e[606] = 1;
        return e;
    };
    std::array<QByteArray, CategorySlots> blocks;
    blocks[2] = entry('a');
    blocks[9] = entry('b') + entry('c') + entry('d');
    blocks[28] = entry('e');
    const QByteArray whole = serialiseStackLibrary(blocks);
    const qsizetype nine = whole.indexOf(categoryTag(9)) + StackHeaderSize;
    QByteArray noFive = whole;
    noFive.replace(categoryTag(5), "CATEGORYxx");

    struct Case {
        const char *what;
        QByteArray bytes;
        QString sizes; // entries of categories 2, 9, 28
        int cutIn;
        std::vector<int> unread;
    } cases[] = {
        {"whole", whole, "131", -1, {}},
        {"cut inside the third entry of 9", whole.left(nine + 2 * StackEntrySize + 300), "120", 9, {}},
        {"cut right after the header of 9", whole.left(nine), "100", 9, {}},
        {"cut inside the end tag", whole.left(whole.size() - 4), "131", 30, {}},
        {"well under 2600 bytes", whole.left(nine + StackEntrySize), "110", 9, {}},
        {"header five missing", noFive, "131", -1, {4, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseStackLibrary(c.bytes);
        ASSERT_TRUE(parsed);
        QString sizes;
        for (int cat : {2, 9, 28})
            sizes += QString::number(parsed.value->blocks[size_t(cat)].size() / StackEntrySize);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(parsed.value->cutIn, c.cutIn);
        EXPECT_EQ(parsed.value->unread, c.unread);
        for (const QByteArray &b : parsed.value->blocks)
            EXPECT_EQ(b.size() % StackEntrySize, 0);
    }
    EXPECT_EQ(parseStackLibrary(QByteArray(5000, 'z')).error, FormatError::WrongMarker);
    EXPECT_EQ(parseStackLibrary(QByteArray()).error, FormatError::WrongMarker);
}

TEST(LibraryFormat, AnEmptyOrMissingNameReadsAsNoName)
{
    QStringList names = defaultNames();
    names[5] = "";
    QByteArray bytes = serialiseLibrary(blocksWith({{0, programImage("A", 0)}}), names);
    bytes.replace("CATEGORY12Sub Bass", "CATEGORYxxSub Bass");
    const auto parsed = parseLibrary(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed.value->names[5].isEmpty());
    EXPECT_EQ(parsed.value->names[4], names[4]);
    // A broken tag takes the names on both sides of it.
    EXPECT_TRUE(parsed.value->names[11].isEmpty());
    EXPECT_TRUE(parsed.value->names[12].isEmpty());
    EXPECT_EQ(parsed.value->names[13], names[13]);
}

TEST(LibraryFormat, BankFilesHoldWholeBanksOnly)
{
    const int bank = 128 * ProgramSize;
    struct Case {
        const char *what;
        int size;
        int maxBanks;
        int banks; // 0: refused
    } cases[] = {
        {"empty", 0, 25, 0},
        {"one byte short of a bank", bank - 1, 25, 0},
        {"one bank", bank, 25, 1},
        {"twenty banks and 100 bytes", 20 * bank + 100, 25, 20},
        {"more banks than rows", 30 * bank, 25, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes(c.size, '\0');
        for (int i = 0; i < c.size; i += bank)
            bytes[i] = char(i / bank + 1);
        const auto parsed = parseBanks(bytes, ProgramSize, c.maxBanks);
        if (c.banks == 0) {
            EXPECT_EQ(parsed.error, FormatError::Truncated);
            continue;
        }
        ASSERT_TRUE(parsed);
        ASSERT_EQ(parsed.value->size(), c.banks);
        for (int b = 0; b < c.banks; ++b)
            EXPECT_EQ(parsed.value->at(b).at(0), char(b + 1));
        EXPECT_EQ(serialiseBanks(*parsed.value), bytes.left(c.banks * bank));
    }
}

namespace
{
UserData sampleUserData()
{
    UserData d;
    for (int b = 0; b < 6; ++b)
        d.programBanks << QByteArray(65536, char('a' + b));
    d.stacks = QByteArray(38400, 's');
    d.plusStacks = QByteArray(300544, 'p');
    d.binauralStacks = QByteArray(19200, 'b');
    return d;
}
} // namespace

TEST(LibraryFormat, UserDataRoundTripsAndHasItsSectionsInPlace)
{
    const QByteArray block = serialiseUserData(sampleUserData());
    ASSERT_EQ(block.size(), UserDataSize);
    EXPECT_TRUE(block.startsWith("VA_Z8   Data>"));
    EXPECT_TRUE(block.endsWith("<VA_Z8 stackB"));
    EXPECT_EQ(block.mid(13 + 393216, 26), QByteArray("<VA_Z8   DataVA_Z8  Stack>"));
    EXPECT_EQ(block.mid(13 + 393216 + 26 + 38400, 26), QByteArray("<VA_Z8  stackVA_Z8 StackP>"));
    EXPECT_EQ(block.mid(13 + 393216 + 26 + 38400 + 26 + 300544, 26),
              QByteArray("<VA_Z8 stackPVA_Z8 StackB>"));
    const auto parsed = parseUserData(block);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value->programBanks, sampleUserData().programBanks);
    EXPECT_EQ(parsed.value->plusStacks, sampleUserData().plusStacks);
    EXPECT_EQ(parsed.value->binauralStacks, sampleUserData().binauralStacks);
}

// The one reader takes the three forms the editor has written, loads each
// whole section of a damaged block and names the others, and refuses a
// block too short for any form or without a single whole section.
TEST(LibraryFormat, UserDataReadersTakeEveryWholeSectionAndNameTheDamagedOnes)
{
    const QByteArray full = serialiseUserData(sampleUserData());
    const QByteArray twoSections = full.left(UserDataSizeTwoSections);
    // Five program banks: the sixth bank left out of section 1.
    const QByteArray fiveBanks = full.left(13 + 5 * 65536) + full.mid(13 + 6 * 65536, 13 + 13 + 38400 + 13);
    ASSERT_EQ(fiveBanks.size(), UserDataSizeFiveBanks);
    QByteArray withMarker = full;
    withMarker.replace(13 + 100, 13, "<VA_Z8   Data");
    QByteArray badMarker = full;
    badMarker[UserDataSize - 1] = 'X';
    QByteArray badStacks = full;
    badStacks[13 + 6 * 65536 + 13 + 2] = '#';
    // Sections in another order are found by their tags.
    const qsizetype stacksAt = 13 + 6 * 65536 + 13;
    const QByteArray reordered =
        full.mid(stacksAt, 13 + 38400 + 13) + full.left(stacksAt) + full.mid(stacksAt + 38426);
    using S = UserSection;
    struct Case {
        const char *what;
        QByteArray bytes;
        FormatError error;
        int programBanks;
        bool stacks;
        bool plus;
        bool binaural;
        QVector<UserSection> unread;
    } cases[] = {
        {"two sections", twoSections, FormatError::None, 6, true, false, false, {}},
        {"five banks", fiveBanks, FormatError::None, 5, true, false, false, {}},
        {"one byte more", full + "x", FormatError::None, 6, true, true, true, {}},
        {"last marker broken", badMarker, FormatError::None, 6, true, true, false, {S::Binaural}},
        {"stacks' start tag broken", badStacks, FormatError::None, 6, false, true, true, {S::Stacks}},
        {"a marker inside the records is only data", withMarker, FormatError::None, 6, true, true, true, {}},
        {"another order", reordered, FormatError::None, 6, true, true, true, {}},
        {"shorter than five banks",
         QByteArray(UserDataSizeFiveBanks - 1, 'x'),
         FormatError::WrongSize,
         0,
         false,
         false,
         false,
         {}},
        {"no section", QByteArray(UserDataSize, 'x'), FormatError::WrongMarker, 0, false, false, false, {}},
        // Begun as written, ended early: below the smallest form, and inside
        // the programs with no section whole.
        {"cut below five banks", fiveBanks.chopped(1), FormatError::Truncated, 0, false, false, false, {}},
        {"cut inside its programs", full.left(380000), FormatError::Truncated, 0, false, false, false, {}},
        {"the full size with no section whole",
         full.left(13) + QByteArray(UserDataSize - 13, 'x'),
         FormatError::WrongMarker,
         0,
         false,
         false,
         false,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseUserData(c.bytes);
        EXPECT_EQ(parsed.error, c.error);
        if (!parsed)
            continue;
        EXPECT_EQ(parsed.value->programBanks.size(), c.programBanks);
        EXPECT_EQ(parsed.value->stacks.size(), c.stacks ? 38400 : 0);
        EXPECT_EQ(parsed.value->plusStacks.has_value(), c.plus);
        EXPECT_EQ(parsed.value->binauralStacks.has_value(), c.binaural);
        EXPECT_EQ(parsed.value->unread, c.unread);
        if (c.programBanks == 6)
            EXPECT_EQ(parsed.value->programBanks.last(), sampleUserData().programBanks.last());
    }
}

// The loaders read the sections where the block holds them: the same
// sections, bytes and damaged names as the copying reader, on every case.
TEST(LibraryFormat, UserDataReadInPlaceIsTheCopyingReadersAnswer)
{
    const QByteArray full = serialiseUserData(sampleUserData());
    QByteArray badPlus = full;
    badPlus[13 + 6 * 65536 + 13 + 38400 + 13 + 5] = '#';
    // A block cut inside the programs' section: the whole banks before the
    // first end tag, found by searching.
    QByteArray programsCut = full;
    programsCut.remove(13 + 65536 + 100, 1000);
    const QByteArray cases[] = {full,
                                full.left(UserDataSizeTwoSections),
                                full + "x",
                                badPlus,
                                programsCut,
                                full.left(UserDataSizeFiveBanks - 1),
                                QByteArray(UserDataSize, 'x')};
    auto within = [](const QByteArray &block, QByteArrayView part) {
        return part.isEmpty() || (part.data() >= block.constData() &&
                                  part.data() + part.size() <= block.constData() + block.size());
    };
    for (const QByteArray &block : cases) {
        SCOPED_TRACE(block.size());
        const auto copied = parseUserData(block);
        const auto inPlace = parseUserDataInPlace(block);
        ASSERT_EQ(inPlace.error, copied.error);
        if (!copied)
            continue;
        const UserData &c = *copied.value;
        const UserDataView &v = *inPlace.value;
        ASSERT_EQ(v.programBanks.size(), c.programBanks.size());
        for (qsizetype b = 0; b < c.programBanks.size(); ++b) {
            EXPECT_EQ(v.programBanks[b], c.programBanks[b]);
            EXPECT_TRUE(within(block, v.programBanks[b]));
        }
        EXPECT_EQ(v.stacks, c.stacks);
        EXPECT_TRUE(within(block, v.stacks));
        ASSERT_EQ(v.plusStacks.has_value(), c.plusStacks.has_value());
        if (c.plusStacks) {
            EXPECT_EQ(*v.plusStacks, *c.plusStacks);
            EXPECT_TRUE(within(block, *v.plusStacks));
        }
        ASSERT_EQ(v.binauralStacks.has_value(), c.binauralStacks.has_value());
        if (c.binauralStacks)
            EXPECT_EQ(*v.binauralStacks, *c.binauralStacks);
        EXPECT_EQ(v.unread, c.unread);
    }
}

// Tags inside the sections of a block the editor wrote are only data: every
// section stands whole right after the one before, so each reads back the
// same, whichever tags its bytes hold and wherever.
TEST(LibraryFormat, UserDataTheEditorWroteReadsBackWholeWhateverTagsItsSectionsHold)
{
    const qsizetype plusFrom = 13 + 6 * 65536 + 13 + 13 + 38400 + 13 + 13;
    struct Case {
        const char *what;
        qsizetype at;
        const char *tag;
    } cases[] = {
        {"stacks' end tag at the start of the plus section", plusFrom, "<VA_Z8  stack"},
        // Where the stacks would end had their section been written empty.
        {"stacks' end tag a stacks' length into the block's tail", plusFrom - 26 + 38400, "<VA_Z8  stack"},
        {"plus start tag inside the stacks", 13 + 6 * 65536 + 13 + 13 + 7, "VA_Z8 StackP>"},
        {"Binaural start and end tags inside the plus section", plusFrom + 100, "VA_Z8 StackB><VA_Z8 stackB"},
        {"programs' start tag inside a bank", 13 + 2 * 65536 + 5, "VA_Z8   Data>"},
        {"plus end tag at the start of the Binaural section", plusFrom + 300544 + 26, "<VA_Z8 stackP"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray block = serialiseUserData(sampleUserData());
        block.replace(c.at, qstrlen(c.tag), c.tag);
        const auto parsed = parseUserData(block);
        ASSERT_TRUE(parsed);
        const UserData &d = *parsed.value;
        EXPECT_EQ(serialiseUserData(d), block);
        EXPECT_TRUE(d.unread.isEmpty());
    }
}

// A block whose stacks could not be read is written with that section
// empty. Where the bytes one stacks' length on from its start tag read as
// its end tag, the reader takes them as the stacks: a block of that shape
// cannot tell an empty section from a whole one, and the editor never
// writes one. The plus section is still found by its tag.
TEST(LibraryFormat, UserDataWithAnEmptyStacksSectionTakesAnEndTagOneStacksLengthOn)
{
    UserData d;
    d.programBanks << QByteArray(65536, 'a');
    d.plusStacks = QByteArray(300544, 'p');
    const qsizetype stacksAt = 13 + 65536 + 13;
    // The plus bytes start after the empty stacks' two tags and the plus tag.
    d.plusStacks->replace(38400 - 26, 13, "<VA_Z8  stack");
    const QByteArray block = serialiseUserData(d);
    ASSERT_GE(block.size(), UserDataSizeFiveBanks);
    const auto parsed = parseUserData(block);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value->programBanks, d.programBanks);
    EXPECT_EQ(parsed.value->stacks, block.mid(stacksAt + 13, 38400));
    EXPECT_EQ(parsed.value->plusStacks, d.plusStacks);
    EXPECT_FALSE(parsed.value->binauralStacks.has_value());
}
