// The library's stored formats in the table of every stored format
// (tests/common/FormatRoundTrip.h): the program and stack library files,
// the stored bank files and the all-user-data block.
#include "common/FormatRoundTrip.h"

#include <QStringList>

#include "library/LibraryFixture.h"
#include "library/LibraryFormat.h"

using namespace LibraryFormat;

namespace
{

// The library as the store writes it: entries by the category in their byte 124.
QByteArray writeLibrary(const LibraryContent &content)
{
    // Each record is filed by its own category byte, not by its place in the list, and appending
    // keeps the order inside a category. The cast to quint8 comes first because a signed char
    // above 127 would turn into a huge index, and the remainder keeps the result inside the array.
    std::array<QByteArray, CategorySlots> blocks;
    for (const QByteArray &r : content.records())
        blocks[size_t(quint8(r.at(124)) % CategorySlots)] += r;
    QStringList names(content.names.begin(), content.names.end());
    return serialiseLibrary(blocks, names);
}

QString summariseLibrary(const LibraryContent &content)
{
    // The name is the 20 Latin-1 bytes from 102 on, trimmed of padding, followed by the category
    // byte, as in "Warm Pad/2".
    QStringList entries;
    for (const QByteArray &r : content.records())
        entries << QString::fromLatin1(r.mid(102, 20)).trimmed() + '/' + QString::number(quint8(r.at(124)));
    return QStringLiteral("entries=%1 names=%2 [%3|%4]")
        .arg(entries.join(','))
        .arg(int(content.hasNames))
        .arg(content.names[0], content.names[25]);
}

QString summariseBanks(const QVector<QByteArray> &banks)
{
    // One byte is enough to tell the banks apart, since banksOf numbers the first byte of each. A
    // bank must hold at least one byte here.
    QStringList firsts;
    for (const QByteArray &b : banks)
        firsts << QString::number(quint8(b.at(0)));
    return QStringLiteral("banks=%1 first=%2").arg(banks.size()).arg(firsts.join(','));
}

QString summariseUserData(const UserData &d)
{
    // An absent optional section shows as -1, so it cannot be mistaken for a section that is
    // present but has no bytes, which shows as 0.
    return QStringLiteral("programs=%1 stacks=%2 plus=%3 binaural=%4")
        .arg(d.programBanks.size())
        .arg(d.stacks.size())
        .arg(d.plusStacks ? d.plusStacks->size() : -1)
        .arg(d.binauralStacks ? d.binauralStacks->size() : -1);
}

QByteArray writeStackLibrary(const StackLibraryContent &content)
{
    std::array<QByteArray, CategorySlots> blocks;
    std::copy(content.blocks.begin(), content.blocks.end(), blocks.begin());
    return serialiseStackLibrary(blocks);
}

QString summariseStackLibrary(const StackLibraryContent &content)
{
    // Empty categories are left out and block bytes become whole entries: two entries in category
    // 3 give "3:2".
    QStringList used;
    for (int c = 0; c < CategorySlots; ++c)
        if (!content.blocks[size_t(c)].isEmpty())
            used << QStringLiteral("%1:%2").arg(c).arg(content.blocks[size_t(c)].size() / StackEntrySize);
    return QStringLiteral("categories=") + used.join(',');
}

// The fill letter gives each entry different bytes. The summary counts entries only, so it would
// not show two of them changing places.
QByteArray filledStackEntry(char fill)
{
    QByteArray e(StackEntrySize, fill);
    e[606] = 1;
    return e;
}

QByteArray banksOf(int count, int recordSize)
{
    // A bank is 128 records. Numbering starts at 1 so that the first bank also differs from the
    // zero fill: with 512-byte records, byte 0 holds 1 and byte 65536 holds 2.
    QByteArray out(count * 128 * recordSize, '\0');
    for (int b = 0; b < count; ++b)
        out[b * 128 * recordSize] = char(b + 1);
    return out;
}

std::vector<FormatCase> libraryFormats()
{
    // The 26 names "Cat 0" to "Cat 25" are followed by five empty ones, so index 25, which the
    // summary prints, is the last one with text.
    QStringList names;
    for (int c = 0; c < 31; ++c)
        names << (c < 26 ? QString("Cat %1").arg(c) : QString());
    // The category given to programImage must match the block index. writeLibrary files by the
    // byte in the record, so a mismatch would move the entry to another block on rewriting.
    std::array<QByteArray, CategorySlots> blocks;
    blocks[2] = programImage("Warm Pad", 2) + programImage("Cold Pad", 2);
    blocks[25] = programImage("Arp One", 25);
    const QByteArray library = serialiseLibrary(blocks, names);
    const QByteArray empty = serialiseLibrary({}, names);

    // These wrappers fix the record size and the last argument of parseBanks, leaving a parser
    // that takes just the bytes, as the table needs.
    auto parseProgramBanks = [](const QByteArray &b) { return parseBanks(b, ProgramSize, 25); };
    auto parseStackBanks = [](const QByteArray &b) { return parseBanks(b, StackSize, 6); };

    // Each program bank is filled with its own index and the other sections with different
    // letters, so bytes put in the wrong section would differ. 65536 is 128 records of 512 bytes.
    UserData user;
    for (int b = 0; b < 6; ++b)
        user.programBanks << QByteArray(65536, char(b));
    user.stacks = QByteArray(38400, 's');
    user.plusStacks = QByteArray(300544, 'p');
    user.binauralStacks = QByteArray(19200, 'b');
    const QByteArray block = serialiseUserData(user);

    std::array<QByteArray, CategorySlots> stackBlocks;
    stackBlocks[0] = filledStackEntry('a');
    stackBlocks[3] = filledStackEntry('b') + filledStackEntry('c');
    stackBlocks[25] = filledStackEntry('d');
    stackBlocks[28] = filledStackEntry('e');
    const QByteArray stackLibrary = serialiseStackLibrary(stackBlocks);

    // A case gives the bytes, the expected summary and the three functions to read, write and
    // summarise; a refusal gives the bytes and the expected error. The last two refusals have the
    // same length but expect different errors: the start of a real block is Truncated, while a run
    // of 'x' is WrongSize, so length alone does not decide.
    return {
        formatCase("StackLibraryFourCategoriesOneHidden", stackLibrary, "categories=0:1,3:2,25:1,28:1",
                   parseStackLibrary, writeStackLibrary, summariseStackLibrary),
        formatCase("StackLibraryEmpty", serialiseStackLibrary({}), "categories=", parseStackLibrary,
                   writeStackLibrary, summariseStackLibrary),
        formatRefusal("StackLibraryWithoutHeaders", QByteArray(3126, ' '), FormatError::WrongMarker,
                      parseStackLibrary),
        formatCase("LibraryTwoCategories", library,
                   "entries=Warm Pad/2,Cold Pad/2,Arp One/25 names=1 [Cat 0|Cat 25]", parseLibrary,
                   writeLibrary, summariseLibrary),
        formatCase("LibraryEmptyWithNames", empty, "entries= names=1 [Cat 0|Cat 25]", parseLibrary,
                   writeLibrary, summariseLibrary),
        formatRefusal("LibraryWithoutStartMarker", library.mid(1), FormatError::WrongMarker, parseLibrary),
        formatCase("ProgramBanksTwenty", banksOf(20, ProgramSize),
                   "banks=20 first=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", parseProgramBanks,
                   serialiseBanks, summariseBanks),
        formatCase("SplitBanksFour", banksOf(4, StackSize), "banks=4 first=1,2,3,4", parseStackBanks,
                   serialiseBanks, summariseBanks),
        formatRefusal("ProgramBanksLessThanOne", banksOf(1, ProgramSize).left(65535), FormatError::Truncated,
                      parseProgramBanks),
        formatCase("UserDataAllSections", block, "programs=6 stacks=38400 plus=300544 binaural=19200",
                   parseUserData, serialiseUserData, summariseUserData),
        formatRefusal("UserDataCutBelowTheOldestForm", block.left(UserDataSizeFiveBanks - 1),
                      FormatError::Truncated, parseUserData),
        formatRefusal("UserDataShorterThanTheOldestForm", QByteArray(UserDataSizeFiveBanks - 1, 'x'),
                      FormatError::WrongSize, parseUserData),
    };
}

} // namespace

VAZ8_FORMAT_ROUND_TRIP(LibraryFormatRoundTrip, libraryFormats);
