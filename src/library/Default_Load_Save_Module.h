#pragma once

#include <QByteArray>
#include <QStringList>

#include <array>
#include <vector>

#include "base/HeldFile.h"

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

// A stored file held at start-up, with its records as they were read: the
// save compares the banks with them, which copies and digests nothing (the
// records share their bytes until they change).
class HeldBanks : public HeldFile
{
  public:
    // Each place's bytes as read, in file order; empty while not held.
    std::vector<QByteArray> asRead;
    // Each place's bytes as the file holds them, as far as this run knows
    // (read whole, or written by it); empty when it knows of no such file.
    std::vector<QByteArray> asStored;
};

// The three stored files as read, in the order above: each is held while it
// did not read whole and its banks are as they were read. Start-up keeps
// them for the run with what it opened; a fresh set holds nothing.
using HeldFiles = std::array<HeldBanks, 3>;

// A stored file that exists but does not hold every record the quit writes
// is held (HeldFile): the user is told once the start-up has returned what
// was read and what came from the factory data, and the quit leaves the file
// as it is until its banks change or the user agrees to have it replaced.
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
