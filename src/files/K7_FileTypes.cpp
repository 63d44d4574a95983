/*
 * Keeps one constant table of document types and turns its rows into dialog filters and path
 * checks. The accessors return references into the table, so a caller can pass a row's address to
 * join, which strings the rows' filters together. Both filter and matches get their extensions
 * from extensionList, so a dialog and a path check agree on what belongs to a type. No file is
 * opened here: the byte bounds are only carried along for the code that reads.
 */
#include "files/K7_FileTypes.h"

#include "base/WholeFile.h"
#include "files/Seq_Module.h"
#include "library/CategoryBlocks.h"
#include "library/LibraryFormat.h"
#include "model/SysexMessage.h"
#include "sysex/SysexClass.h"

namespace K7_FileTypes
{

// Checked when compiling: a record length or capacity that grows past its bound stops the build,
// instead of letting a full file be refused for its size.
static_assert(LargestBankFile > LibraryFormat::UserDataSize);
static_assert(LargestBankFile > qint64(128) * SysexMessage::StackPlusDumpLength);
static_assert(LargestSysexFile > qint64(SysexClass::Capacity) * SysexMessage::StackPlusGroupLength);
static_assert(LargestSysexFile < WholeFile::Largest);

namespace
{
// Extensions keep their letter case: ".vaz8_dblBank" and ".vaz8_dblplusBank"
// are the names other programs know these files by.
const FileType types[Count] = {
    {"VA-Z8 Program", ".vaz8_prog", "", LargestProgramFile},
    {"VA-Z8 Program Bank", ".vaz8_bank", "", LargestBankFile},
    {"VA-Z8 Program Library", ".vaz8_lib", "", LibraryFiles::Largest},
    {"Raw Sysex Data", ".syx", "PE01", LargestSysexFile},
    {"VA-Z8 All Banks Data", ".vaz8", "", LargestBankFile},
    {"VA-Z8 Sequencer Templates", ".vaz8_seq", "", ZUR_FileL_Module::LargestFltStore},
    {"VA-Z8 Filter Templates", ".vaz8_filter", "", ZUR_FileL_Module::LargestFltStore},
    {"VA-Z8 Arp Templates", ".vaz8_arp", "", ZUR_FileL_Module::LargestFltStore},
    {"VA-Z8 Stack", ".vaz8_stack", "", LargestBankFile},
    {"VA-Z8 Split Bank", ".vaz8_splitbank", "", LargestBankFile},
    {"VA-Z8 Double Bank", ".vaz8_dblBank", "", LargestBankFile},
    {"VA-Z8 Split", ".vaz8_split", "", LargestBankFile},
    {"VA-Z8 Double", ".vaz8_double", "", LargestBankFile},
    {"VA-Z8 Stack Library", ".vaz8_libstack", "", LibraryFiles::Largest},
    {"VA-Z8 Bank Collection", ".vaz8_bankcol", "", WholeFile::Largest},
    {"VA-Z8 Banks", ".syx;.vaz8_bank", "", LargestSysexFile},
    {"VA-Z8 Split+", ".vaz8_splitplus", "", LargestBankFile},
    {"VA-Z8 Double+", ".vaz8_doubleplus", "", LargestBankFile},
    {"VA-Z8 Split+Bank", ".vaz8_splplusbank", "", LargestBankFile},
    {"VA-Z8 Double+Bank", ".vaz8_dblplusBank", "", LargestBankFile},
    {"DataFile", ".dat", "", WholeFile::Largest},
};

// Row n must stay at place n here, since all() promises the table's order. A new type needs a row,
// an entry here, an accessor and a higher Count.
const FileType *const pointers[Count] = {
    &types[0],  &types[1],  &types[2],  &types[3],  &types[4],  &types[5],  &types[6],
    &types[7],  &types[8],  &types[9],  &types[10], &types[11], &types[12], &types[13],
    &types[14], &types[15], &types[16], &types[17], &types[18], &types[19], &types[20],
};
} // namespace

QStringList FileType::extensionList() const
{
    // ".syx;.vaz8_bank" gives two entries, each keeping its point; a stray ";" adds no empty
    // entry, which would match every path.
    return QString::fromLatin1(extensions).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString FileType::filter() const
{
    QStringList patterns;
    for (const QString &ext : extensionList())
        patterns << QLatin1Char('*') + ext;
    // The row with two extensions becomes "VA-Z8 Banks (*.syx *.vaz8_bank)": Qt expects spaces
    // between the patterns of one entry.
    return QString::fromLatin1(displayName) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

bool FileType::matches(const QString &path) const
{
    // The point is compared too, so "a.vaz8_bank" is not taken for ".vaz8". Types can overlap:
    // "a.syx" matches both RawSysex and VAZ8Banks.
    for (const QString &ext : extensionList())
        if (path.endsWith(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

// The accessors pick their row by a plain index, so moving a row in the table means changing the
// indexes as well.
const FileType &K7_SingleProgram()
{
    return types[0];
}
const FileType &VAV_ProgramBank()
{
    return types[1];
}
const FileType &VAV_ProgramLibrary()
{
    return types[2];
}
const FileType &RawSysex()
{
    return types[3];
}
const FileType &K7_AllData()
{
    return types[4];
}
const FileType &K7SequencerTemplates()
{
    return types[5];
}
const FileType &K7FilterTemplates()
{
    return types[6];
}
const FileType &K7ArpTemplates()
{
    return types[7];
}
const FileType &K7_SingleStack()
{
    return types[8];
}
const FileType &VAZ8SplitBank()
{
    return types[9];
}
const FileType &VAZ8DoubleBank()
{
    return types[10];
}
const FileType &VAZ8Split()
{
    return types[11];
}
const FileType &VAZ8Double()
{
    return types[12];
}
const FileType &VAZ8StackLibrary()
{
    return types[13];
}
const FileType &BankCollection()
{
    return types[14];
}
const FileType &VAZ8Banks()
{
    return types[15];
}
const FileType &VAZ8SplitPlus()
{
    return types[16];
}
const FileType &VAZ8DoublePlus()
{
    return types[17];
}
const FileType &VAZ8SplitPlusBank()
{
    return types[18];
}
const FileType &VAZ8DoublePlusBank()
{
    return types[19];
}
const FileType &DataFile()
{
    return types[20];
}

const FileType *const *all()
{
    return pointers;
}

QString join(std::initializer_list<const FileType *> list)
{
    // Qt separates the entries of a dialog filter by ";;". The order of the list is kept, and an
    // empty list gives an empty string.
    QStringList parts;
    for (const FileType *type : list)
        parts << type->filter();
    return parts.join(QStringLiteral(";;"));
}

} // namespace K7_FileTypes
