#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>
#include <vector>

#include "base/FormatResult.h"

// The byte layouts of the library's files, as pure functions over bytes. The
// callers read and write the files (through the atomic writer) and put what
// was parsed into the stores.
namespace LibraryFormat
{

inline constexpr int ProgramSize = 512;
inline constexpr int StackSize = 150;
inline constexpr int CategorySlots = 31;
inline constexpr int NamedCategories = 26;

// --- program library file ("vaz8lib.ini", ".vaz8_lib") ---
// "VA_Z8   Libr>", every entry of categories 0 to 30, "<VA_Z8   Libr",
// then "CATEGORY00" + name, ... "CATEGORY30" + name.
inline constexpr char LibraryStart[] = "VA_Z8   Libr>";
inline constexpr char LibraryEnd[] = "<VA_Z8   Libr";

struct LibraryContent {
    // The file's bytes, shared with the caller rather than copied: the whole
    // 512-byte records stand back to back from `first` on, in file order, each
    // naming its category in byte 124. A loader takes runs of records straight
    // from here, without an object or a copy of each.
    QByteArray file;
    qsizetype first = 0;
    qsizetype recordCount = 0;
    qsizetype count() const { return recordCount; }
    const char *record(qsizetype k) const { return file.constData() + first + k * ProgramSize; }
    QVector<QByteArray> records() const;
    // Whether the file carries a block of category names at all.
    bool hasNames = false;
    // Names of categories 0 to 25 as found; an empty text where the file's
    // name is empty or its tag missing (the default name applies there).
    std::array<QString, NamedCategories> names;
    // The content stops before its end marker (a file cut short): the whole
    // records up to the cut are all it holds, and no names.
    bool cut = false;
};

// Fails (WrongMarker) without the start marker. The end marker is looked for
// where the library writes it, on a whole number of records after the start;
// content with none there (damaged) ends at the first end marker after the
// start. Content with no end marker after the start was cut short: its whole
// records are read and `cut` says so. A part record is dropped either way.
Parsed<LibraryContent> parseLibrary(const QByteArray &file);
// blocks: the 31 category blocks; labels: the 31 category names (one byte a
// character).
QByteArray serialiseLibrary(const std::array<QByteArray, CategorySlots> &blocks, const QStringList &labels);
// The snapshot file: the library's markers around the records, no names.
QByteArray serialiseSnapshots(const QVector<QByteArray> &records);
// The tag of one name entry: "CATEGORY" and the number in two digits.
QByteArray categoryTag(int category);

// --- stack library file ("vaz8_Stklib.ini", ".vaz8_libstack") ---
// "VA_Z8stkLibr>", for categories 0 to 30 a 100-byte header ("CATEGORY00"
// and spaces) followed by that category's 700-byte entries, "<VA_Z8stkLibr".
inline constexpr int StackEntrySize = 700;
inline constexpr int StackHeaderSize = 100;
inline constexpr char StackLibraryStart[] = "VA_Z8stkLibr>";
inline constexpr char StackLibraryEnd[] = "<VA_Z8stkLibr";

// What a read restores: all 31 categories, as the library writes them. A
// category whose own header is missing, or whose next header is missing while
// later ones follow (a damaged middle), is restored empty and named in
// `unread`. Content without its end tag was cut short: the category where the
// cut falls keeps its whole entries up to the cut (`cutIn`), the categories
// after it are not in the content and come back empty.
struct StackLibraryContent {
    std::array<QByteArray, CategorySlots> blocks;
    std::vector<int> unread;
    int cutIn = -1;
};
// Fails (WrongMarker) when no category header occurs at all: such content is
// no stack library and changes nothing. Bytes past the last whole entry of a
// category are dropped, so that later additions stay on 700-byte steps.
Parsed<StackLibraryContent> parseStackLibrary(const QByteArray &file);
QByteArray serialiseStackLibrary(const std::array<QByteArray, CategorySlots> &blocks);
// The 100-byte header of one category.
QByteArray stackCategoryHeader(int category);

// --- stored banks ("vaz8_program_banks.dat" and its split and double kin) ---
// Raw records back to back, 128 to a bank: whole banks only, at most
// maxBanks. Fails (Truncated) when the bytes hold no whole bank. The banks
// share the file's storage (SharedBytes) until they change.
// The number of whole banks the bytes hold, at most maxBanks.
int wholeBanks(const QByteArray &file, int recordSize, int maxBanks);
Parsed<QVector<QByteArray>> parseBanks(const QByteArray &file, int recordSize, int maxBanks);
QByteArray serialiseBanks(const QVector<QByteArray> &banks);

// --- all-user-data block (".vaz8") ---
// The four sections of the block, in the order the editor writes them.
enum class UserSection { Programs, Stacks, PlusStacks, Binaural };
// The banks a section holds, as the user knows them: "Program Banks",
// "Split and Double", "Split+ and Double+", "Binaural".
QString userSectionName(UserSection section);

// The sections as bytes of their own (UserData), or as views into the block
// they were read from (UserDataView), which must then outlive them.
template <class Bytes> struct UserDataOf {
    QVector<Bytes> programBanks;         // section 1: rows 0 upward, 65536 bytes each
    Bytes stacks;                        // section 2: "Split" then "Double", 38400 bytes; empty when unread
    std::optional<Bytes> plusStacks;     // section 3, 300544 bytes
    std::optional<Bytes> binauralStacks; // section 4, 19200 bytes
    // Sections the block was meant to hold that could not be read whole (a
    // damaged tag, a wrong length, a block cut short), in block order. The
    // programs and stacks sections belong to every form; the plus and
    // Binaural sections to a block that carries their start tag or is long
    // enough to have held them.
    QVector<UserSection> unread;
};
using UserData = UserDataOf<QByteArray>;
using UserDataView = UserDataOf<QByteArrayView>;
inline constexpr int UserDataSize = 751464;
inline constexpr int UserDataSizeTwoSections = 431668;
inline constexpr int UserDataSizeFiveBanks = 366132;
// The program banks a block can bring at most.
inline constexpr int UserDataMaxProgramBanks = 25;
// The one reader of the block, for every command that loads one. Each
// section is read on its own: where the writer puts it (right after the
// section before), else at the first occurrence of its start tag. A fixed
// section is whole when its end tag follows its exact length; the programs
// section when its end tag follows a whole number of banks (else the whole
// banks before its first end tag are taken). A damaged section is left out
// and named in `unread`; the others load. WrongSize for a block under the
// smallest form (366132 bytes), WrongMarker when no section at all is whole;
// Truncated instead of either for a block that begins with the programs'
// start tag, as every block the editor writes does, and is shorter than the
// full form: a file cut short.
Parsed<UserData> parseUserData(const QByteArray &block);
// The same reading, with the sections left where the block holds them: for
// a loader that copies each record anyway, a 750 kB block is not copied
// twice.
Parsed<UserDataView> parseUserDataInPlace(const QByteArray &block);
// Always the full four-section form.
QByteArray serialiseUserData(const UserData &data);

} // namespace LibraryFormat
