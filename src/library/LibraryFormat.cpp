#include "library/LibraryFormat.h"
#include "library/SharedBytes.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace LibraryFormat
{

namespace
{
constexpr int MarkerLength = 13;
constexpr int ProgramBankSize = 128 * ProgramSize;
constexpr int StackBankSize = 128 * StackSize;

struct Section {
    const char *start;
    const char *end;
};
constexpr Section Sections[4] = {
    {"VA_Z8   Data>", "<VA_Z8   Data"},
    {"VA_Z8  Stack>", "<VA_Z8  stack"},
    {"VA_Z8 StackP>", "<VA_Z8 stackP"},
    {"VA_Z8 StackB>", "<VA_Z8 stackB"},
};
constexpr int StackSectionSize = 2 * StackBankSize;
constexpr int PlusSectionSize = 2 * StackBankSize + 4 * ProgramBankSize;
constexpr int BinauralSectionSize = StackBankSize;

} // namespace

QByteArray categoryTag(int category)
{
    const auto make = [](int c) {
        return QByteArray("CATEGORY") + QByteArray::number(c).rightJustified(2, '0');
    };
    // Made once: the readers look a file's tags up hundreds of times, and a
    // copy of a made tag only counts its storage up.
    static const std::array<QByteArray, CategorySlots> tags = [&make] {
        std::array<QByteArray, CategorySlots> all;
        for (int c = 0; c < CategorySlots; ++c)
            all[size_t(c)] = make(c);
        return all;
    }();
    return category >= 0 && category < CategorySlots ? tags[size_t(category)] : make(category);
}

QByteArray serialiseSnapshots(const QVector<QByteArray> &records)
{
    QByteArray out(LibraryStart);
    for (const QByteArray &r : records)
        out += r;
    out += LibraryEnd;
    return out;
}

QByteArray stackCategoryHeader(int category)
{
    return categoryTag(category).leftJustified(StackHeaderSize, ' ', true);
}

namespace
{
// Where the header of a category stands, searched from `from` on. The header
// that follows a category stands on a whole number of entries after it in
// every file the library writes; looking there first keeps an entry whose
// name happens to read like a header from cutting its category short.
qsizetype findStackHeader(const QByteArray &file, int category, qsizetype from, bool aligned)
{
    const QByteArray tag = categoryTag(category);
    if (aligned) {
        for (qsizetype p = from; p + tag.size() <= file.size(); p += StackEntrySize)
            if (QByteArrayView(file).sliced(p, tag.size()) == tag)
                return p;
    }
    return file.indexOf(tag, from);
}
} // namespace

Parsed<StackLibraryContent> parseStackLibrary(const QByteArray &file)
{
    StackLibraryContent content;
    // The library ends at its end tag; content without one was cut short and
    // ends where its bytes do.
    qsizetype limit = file.lastIndexOf(StackLibraryEnd);
    const bool cut = limit < 0;
    if (cut)
        limit = file.size();
    bool anyHeader = false;
    int lastFound = -1;
    qsizetype p1 = file.indexOf(categoryTag(0));
    for (int c = 0; c < CategorySlots; ++c) {
        // A missing header is looked for from the start, as a damaged file may
        // hold its categories out of order.
        if (p1 < 0)
            p1 = file.indexOf(categoryTag(c));
        if (p1 < 0) {
            content.unread.push_back(c);
            continue;
        }
        anyHeader = true;
        lastFound = c;
        qsizetype p2 = c + 1 < CategorySlots ? findStackHeader(file, c + 1, p1 + StackHeaderSize, true) : -1;
        qsizetype end = p2;
        if (p2 < 0) {
            // With no later header at all the category is the last one the
            // content holds and runs to its end; a later header past a missing
            // one means a damaged middle, where the category's end is unknown.
            bool later = false;
            for (int d = c + 2; d < CategorySlots && !later; ++d)
                later = file.indexOf(categoryTag(d), p1 + StackHeaderSize) >= 0;
            end = later ? -1 : limit;
            if (later)
                content.unread.push_back(c);
        }
        if (end >= 0) {
            const qsizetype length = end - p1 - StackHeaderSize;
            if (length >= StackEntrySize)
                content.blocks[size_t(c)] = file.mid(p1 + StackHeaderSize, length - length % StackEntrySize);
        }
        p1 = p2;
    }
    if (!anyHeader)
        return Parsed<StackLibraryContent>::fail(FormatError::WrongMarker);
    if (cut) {
        // The categories after the cut are simply not in the content.
        content.cutIn = lastFound;
        std::erase_if(content.unread, [lastFound](int c) { return c > lastFound; });
    }
    return Parsed<StackLibraryContent>::ok(std::move(content));
}

QByteArray serialiseStackLibrary(const std::array<QByteArray, CategorySlots> &blocks)
{
    qsizetype size = 2 * MarkerLength + CategorySlots * StackHeaderSize;
    for (const QByteArray &b : blocks)
        size += b.size();
    QByteArray out;
    out.reserve(size);
    out += StackLibraryStart;
    for (int c = 0; c < CategorySlots; ++c) {
        out += stackCategoryHeader(c);
        out += blocks[size_t(c)];
    }
    out += StackLibraryEnd;
    return out;
}

QVector<QByteArray> LibraryContent::records() const
{
    QVector<QByteArray> out;
    out.reserve(count());
    for (qsizetype k = 0; k < count(); ++k)
        out.append(QByteArray(record(k), ProgramSize));
    return out;
}

namespace
{
// The end marker of the program library, on the grid of whole records from
// `first` on, where the library writes it: a record whose name happens to hold
// the marker's text does not cut the library there, and the search touches one
// place a record instead of every byte of a 2 MB file.
qsizetype findLibraryEnd(const QByteArray &file, qsizetype first)
{
    const char *bytes = file.constData();
    for (qsizetype p = first; p + MarkerLength <= file.size(); p += ProgramSize)
        if (bytes[p] == LibraryEnd[0] && std::memcmp(bytes + p, LibraryEnd, MarkerLength) == 0)
            return p;
    // Damaged content: the first end marker after the start; none there and
    // the content was cut short.
    return file.indexOf(LibraryEnd, first);
}
} // namespace

Parsed<LibraryContent> parseLibrary(const QByteArray &file)
{
    const qsizetype start = file.indexOf(LibraryStart);
    if (start < 0)
        return Parsed<LibraryContent>::fail(FormatError::WrongMarker);
    const qsizetype first = start + MarkerLength;
    const qsizetype end = findLibraryEnd(file, first);
    LibraryContent content;
    content.file = file;
    content.first = first;
    content.cut = end < 0;
    // A part record at the end of the record area is dropped; a cut content
    // keeps every whole record before the cut.
    content.recordCount = ((content.cut ? file.size() : end) - first) / ProgramSize;
    if (content.cut)
        return Parsed<LibraryContent>::ok(std::move(content));

    // Names: everything between one tag and the next, after the records.
    const QByteArray rest = file.mid(end + MarkerLength);
    const qsizetype tag0 = rest.indexOf(categoryTag(0));
    content.hasNames = tag0 >= 0;
    if (content.hasNames) {
        const qsizetype tag29 = rest.indexOf(categoryTag(29), tag0);
        const QByteArray names = rest.mid(tag0, tag29 < 0 ? -1 : tag29 - tag0);
        for (int c = 0; c < NamedCategories; ++c) {
            const qsizetype p = names.indexOf(categoryTag(c));
            const qsizetype q = names.indexOf(categoryTag(c + 1));
            if (p >= 0 && q - p - 10 > 0)
                content.names[size_t(c)] = QString::fromLatin1(names.mid(p + 10, q - p - 10));
        }
    }
    return Parsed<LibraryContent>::ok(std::move(content));
}

QByteArray serialiseLibrary(const std::array<QByteArray, CategorySlots> &blocks, const QStringList &labels)
{
    qsizetype size = 2 * MarkerLength + CategorySlots * 10;
    for (const QByteArray &b : blocks)
        size += b.size();
    QByteArray out;
    out.reserve(size + 400);
    out += LibraryStart;
    for (const QByteArray &b : blocks)
        out += b;
    out += LibraryEnd;
    for (int c = 0; c < CategorySlots; ++c) {
        out += categoryTag(c);
        if (c < labels.size())
            out += labels.at(c).toLatin1();
    }
    return out;
}

int wholeBanks(const QByteArray &file, int recordSize, int maxBanks)
{
    return int(qBound<qsizetype>(0, file.size() / (128 * qsizetype(recordSize)), qsizetype(maxBanks)));
}

Parsed<QVector<QByteArray>> parseBanks(const QByteArray &file, int recordSize, int maxBanks)
{
    const qsizetype bankSize = 128 * qsizetype(recordSize);
    const qsizetype count = wholeBanks(file, recordSize, maxBanks);
    if (count < 1)
        return Parsed<QVector<QByteArray>>::fail(FormatError::Truncated);
    QVector<QByteArray> banks;
    banks.reserve(count);
    for (qsizetype b = 0; b < count; ++b)
        banks.append(SharedBytes::slice(file, b * bankSize, bankSize));
    return Parsed<QVector<QByteArray>>::ok(std::move(banks));
}

QByteArray serialiseBanks(const QVector<QByteArray> &banks)
{
    qsizetype size = 0;
    for (const QByteArray &b : banks)
        size += b.size();
    QByteArray out;
    out.reserve(size);
    for (const QByteArray &b : banks)
        out += b;
    return out;
}

QString userSectionName(UserSection section)
{
    switch (section) {
    case UserSection::Programs:
        return QStringLiteral("Program Banks");
    case UserSection::Stacks:
        return QStringLiteral("Split and Double");
    case UserSection::PlusStacks:
        return QStringLiteral("Split+ and Double+");
    case UserSection::Binaural:
        return QStringLiteral("Binaural");
    }
    return QString();
}

namespace
{
// Where the section's start tag stands: its first occurrence after the
// sections read before it, as the writer lays them out, else anywhere in
// the block; -1 when the block lacks it.
qsizetype sectionStart(const QByteArray &block, int which, qsizetype from)
{
    const QByteArray start(Sections[which].start);
    const qsizetype after = block.indexOf(start, from);
    return after >= 0 ? after : block.indexOf(start);
}

// The bytes from at (never negative here) as QByteArray::mid takes them:
// what lies past the end is left out.
QByteArrayView midOf(const QByteArray &block, qsizetype at, qsizetype length)
{
    if (at > block.size())
        return QByteArrayView();
    return QByteArrayView(block).sliced(at, qMin(length, block.size() - at));
}

bool endTagAt(const QByteArray &block, int which, qsizetype at)
{
    return midOf(block, at, MarkerLength) == QByteArrayView(Sections[which].end);
}
} // namespace

namespace
{
// The bytes of a section as QByteArray::mid gives them: a copy of its own,
// or a view into the block.
template <class Bytes> Bytes sectionBytes(const QByteArray &block, qsizetype at, qsizetype length)
{
    const QByteArrayView bytes = midOf(block, at, length);
    if constexpr (std::is_same_v<Bytes, QByteArray>)
        return bytes.toByteArray();
    else
        return bytes;
}

template <class Bytes> Parsed<UserDataOf<Bytes>> readUserData(const QByteArray &block)
{
    using Data = UserDataOf<Bytes>;
    // Begun as the editor writes every block, but shorter than the one it
    // writes: when nothing of it reads, what is missing is its end.
    const bool cut = block.size() < UserDataSize && block.startsWith(Sections[0].start);
    if (block.size() < UserDataSizeFiveBanks)
        return Parsed<Data>::fail(cut ? FormatError::Truncated : FormatError::WrongSize);
    Data data;
    qsizetype next = 0;

    // Programs: whole banks up to the end tag.
    const qsizetype p = sectionStart(block, 0, next);
    if (p >= 0) {
        const qsizetype from = p + MarkerLength;
        qsizetype banks = -1;
        for (int k = 1; k <= UserDataMaxProgramBanks && banks < 0; ++k)
            if (endTagAt(block, 0, from + qsizetype(k) * ProgramBankSize))
                banks = k;
        qsizetype end = banks > 0 ? from + banks * ProgramBankSize : -1;
        if (banks < 0) {
            end = block.indexOf(QByteArray(Sections[0].end), qMax<qsizetype>(from, 14));
            if (end >= 0)
                banks = qMin<qsizetype>((end - from) / ProgramBankSize, UserDataMaxProgramBanks);
        }
        for (qsizetype b = 0; b < banks; ++b)
            data.programBanks.append(sectionBytes<Bytes>(block, from + b * ProgramBankSize, ProgramBankSize));
        if (banks > 0)
            next = end + MarkerLength;
    }
    if (data.programBanks.isEmpty())
        data.unread.append(UserSection::Programs);
    bool any = !data.programBanks.isEmpty();

    // The fixed sections: their exact length between their tags.
    auto fixed = [&](int which, int size) -> std::optional<Bytes> {
        const qsizetype s = sectionStart(block, which, next);
        if (s < 0 || !endTagAt(block, which, s + MarkerLength + size))
            return std::nullopt;
        next = s + MarkerLength + size + MarkerLength;
        any = true;
        return sectionBytes<Bytes>(block, s + MarkerLength, size);
    };
    if (auto stacks = fixed(1, StackSectionSize))
        data.stacks = *stacks;
    else
        data.unread.append(UserSection::Stacks);
    // The newer sections are missed where their tag stands or where the
    // block is long enough to have held them.
    const qsizetype withPlus = UserDataSizeTwoSections + 2 * MarkerLength + PlusSectionSize;
    data.plusStacks = fixed(2, PlusSectionSize);
    if (!data.plusStacks && (block.size() >= withPlus || block.contains(Sections[2].start)))
        data.unread.append(UserSection::PlusStacks);
    data.binauralStacks = fixed(3, BinauralSectionSize);
    if (!data.binauralStacks && (block.size() >= UserDataSize || block.contains(Sections[3].start)))
        data.unread.append(UserSection::Binaural);

    if (!any)
        return Parsed<Data>::fail(cut ? FormatError::Truncated : FormatError::WrongMarker);
    return Parsed<Data>::ok(std::move(data));
}
} // namespace

Parsed<UserData> parseUserData(const QByteArray &block)
{
    return readUserData<QByteArray>(block);
}

Parsed<UserDataView> parseUserDataInPlace(const QByteArray &block)
{
    return readUserData<QByteArrayView>(block);
}

QByteArray serialiseUserData(const UserData &data)
{
    QByteArray out;
    out.reserve(UserDataSize);
    auto append = [&out](int which, const QByteArray &content) {
        out += Sections[which].start;
        out += content;
        out += Sections[which].end;
    };
    append(0, serialiseBanks(data.programBanks));
    append(1, data.stacks);
    append(2, data.plusStacks.value_or(QByteArray()));
    append(3, data.binauralStacks.value_or(QByteArray()));
    return out;
}

} // namespace LibraryFormat
