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
// The block through the editor's one reader of it (LibraryFormat::
// parseUserData): each section is read on its own, a damaged one loads
// nothing and is named in note (empty when every section was read). False,
// with nothing read, for a block under SmallestBlock or one without a
// single whole section.
bool LoadUserData(const QByteArray &block, VAV_Class &set, QString *note = nullptr);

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
    // A load that staged a single whole program bank: that staged bank is
    // the source, and the bank the load named for it, if any, the
    // destination.
    qint64 source = -1;
    qint64 destination = -1;
    // Why no program destination is offered when program banks are staged
    // but none of them is whole; empty otherwise.
    QString partialNote;
    // Staged program banks that no button reaches (hiddenProgramBanks) and
    // the words that tell the user so; empty when every bank is shown.
    QVector<qint64> hidden;
    QString hiddenNote;
};
// The staged program banks past the six user banks that hold programs and
// are not the layer banks of a staged plus stack bank: no button shows or
// sends them.
QVector<qint64> hiddenProgramBanks(const VAV_Class &set);
// preselection: the program bank (0 to 5) a single staged bank is meant
// for, or -1; a single bank is chosen only where the destinations are
// offered.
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
