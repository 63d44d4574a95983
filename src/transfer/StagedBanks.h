#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <array>

class Library_Class;
class VAV_Class;
class VAV_Program;

// What the Bank Loader does with a staged memory set, without its window:
// reading an all-user-data block into the set, laying the set out over the
// bank buttons, listing a bank, copying from it and building the group
// messages that send it. Nothing here touches the editor's banks: a bank
// reaches them only message by message, as the group transmission sends it.
namespace StagedBanks
{

// The smallest all-user-data block the reader takes (five program banks and
// the stacks section).
constexpr int SmallestBlock = 366132;
constexpr int ProgramButtons = 6;
constexpr int SplitButtons = 4;
constexpr int DoubleButtons = 6;

// --- reading an all-user-data block ---
// Each section is found on its own between its tags; a section that is
// missing or of the wrong length loads nothing. False, with nothing read,
// for a block under SmallestBlock.
bool LoadUserData(const QByteArray &block, VAV_Class &set);
// Whole 65536-byte banks from program bank 0 on; the remainder is left.
void Pre_Load_Programs(const QByteArray &block, VAV_Class &set);
// Exactly 38400 bytes: split bank 0, then double bank 0.
void Pre_Load_Stacks(const QByteArray &block, VAV_Class &set);
// Exactly 300544 bytes: split bank 1, programs 12 and 13, double bank 1,
// programs 14 and 15.
void Pre_Load_StacksPlus(const QByteArray &block, VAV_Class &set);
// Exactly 19200 bytes: double bank 2 (Binaural).
void Pre_Load_StacksDouble(const QByteArray &block, VAV_Class &set);

// --- laying the set out ---
enum class Kind { Program, Split, Double };

struct SummaryRow {
    QString name;  // "Bank: 1 VA-Z8", "Split+", ...
    QString count; // "128  programs."
};

struct Layout {
    // The number of loaded slots of each bank with a button; 0 leaves the
    // bank's buttons hidden.
    std::array<qint64, ProgramButtons> programs{};
    std::array<qint64, SplitButtons> splits{};
    std::array<qint64, DoubleButtons> doubles{};
    // At least one of the program banks is complete: the six program
    // destinations are offered.
    bool programDestinations = false;
    // "Send to Oridinal Locations": some program bank is complete and more
    // than one program bank is shown.
    bool sendAll = false;
    QVector<SummaryRow> rows;
    // A load that staged a single program bank for a given bank: that
    // staged bank is the source and the given bank the destination.
    qint64 source = -1;
    qint64 destination = -1;
};
// preselection: the program bank (0 to 5) a single staged bank is meant
// for, or -1.
Layout Sort_Data(const VAV_Class &set, qint64 preselection);

// --- listing a bank ---
// The three cells of a slot: position, name and category, or for a slot
// without a sound record "          empty" in the third cell only. Reading a
// name tidies it in the set, as the editor's banks are tidied.
QStringList listRow(VAV_Class &set, Kind kind, qint64 bank, qint64 slot);
// The staged program at (bank, slot) when it is a whole program, else null.
const VAV_Program *stagedProgram(const VAV_Class &set, qint64 bank, qint64 slot);

// --- copying ---
// The staged programs of the rows into the library's copy buffer, which
// they replace; each is a copy of its own. Rows without a staged program are
// passed over. The number copied.
int copyPrograms(const VAV_Class &set, qint64 bank, const QVector<qint64> &rows, Library_Class &library);

// --- sending ---
// The 16 program group messages that put staged program bank source into
// the instrument's bank destination: a staged program where there is one,
// the editor's program of that slot everywhere else.
QVector<QByteArray> programBankGroups(const VAV_Class &set, qint64 source, qint64 destination);
// The 16 stack group messages of stack bank bank, staged stacks over the
// editor's; a plus bank travels with its two layer programs, staged ones
// where the set holds them.
QVector<QByteArray> stackBankGroups(const VAV_Class &set, bool isSplit, qint64 bank);

} // namespace StagedBanks
