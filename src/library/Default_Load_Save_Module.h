#pragma once

#include <QByteArray>
#include <QStringList>

#include <array>
#include <vector>

#include "base/Keeper.h"

// The stored program, split and double banks: read at start-up from the
// product's settings folder and written back at quit. Each slot a stored file
// does not hold a whole record for comes from the factory data of the same
// name.
namespace Default_Load_Save_Module
{

inline constexpr char ProgramBanksFile[] = "vaz8_program_banks.dat";
inline constexpr char SplitBanksFile[] = "vaz8_split_banks.dat";
inline constexpr char DoubleBanksFile[] = "vaz8_double_banks.dat";
// Rows written at quit: program rows 0-19, split 0-3, double 0-5.
inline constexpr int StoredProgramBanks = 20;
inline constexpr int StoredSplitBanks = 4;
inline constexpr int StoredDoubleBanks = 6;
// The largest stored file read, of rows written at quit of records of
// recordSize bytes: four times what the quit writes is more than every bank
// the session holds could take from it, with room for bytes put in; a
// larger file is no stored banks file, and is not read into memory.
constexpr qint64 largestStoredFile(int rows, int recordSize)
{
    return 4 * qint64(rows) * 128 * recordSize;
}

// The three stored files' keepers, in the order above. What each compares
// is the places of the rows written (the records share their bytes until
// they change), so an unchanged store is decided without collecting its
// 1.3 MB. Start-up keeps them for the run with what it opened; a fresh set
// keeps no file.
using HeldFiles = std::array<Keeper, 3>;

// A stored file that exists but cannot be read, or does not hold exactly
// the records the quit writes (cut short, or longer: a byte put in shifts
// every record after it), is held (Keeper): the user is told once the
// start-up has returned what was read and what came from the factory data,
// and the quit leaves the file as it is until its banks change or the user
// agrees to have it replaced.
void Load_VAZ8_data(HeldFiles &held);
// False when any of the three files could not be written; the previous
// copies then stay, and the other files are still written. failed, when
// given, receives the names of the files that were not written. A file
// whose banks are as this run read or wrote them is not written again,
// whatever may have been put in its place since: the run has nothing newer.
bool Save_VAZ8_data(HeldFiles &held, QStringList *failed = nullptr);

// The bytes of each stored file as the banks stand now.
QByteArray collectPrograms();
QByteArray collectSplits();
QByteArray collectDoubles();

} // namespace Default_Load_Save_Module
