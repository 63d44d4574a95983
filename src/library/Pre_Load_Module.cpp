#include "library/Pre_Load_Module.h"

#include "library/LibraryFormat.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace Pre_Load_Module
{

namespace
{
using LibraryFormat::ProgramSize;
using LibraryFormat::StackSize;

// A record at its own length in the block, whatever the slot holds: an empty
// slot or an image of another length must not shift the records after it.
template <typename Ref> QByteArray record(const Ref &item, int size)
{
    return (item ? item->Data : QByteArray()).left(size).leftJustified(size, '\0');
}

QByteArray programBank(int row)
{
    QByteArray out;
    out.reserve(128 * ProgramSize);
    for (int s = 0; s < 128; ++s)
        out += record(ProgramSession::current().programBanks()[size_t(row)][size_t(s)], ProgramSize);
    return out;
}

template <typename Banks> QByteArray stackBank(const Banks &banks, int row)
{
    QByteArray out;
    out.reserve(128 * StackSize);
    for (int s = 0; s < 128; ++s)
        out += record(banks[size_t(row)][size_t(s)], StackSize);
    return out;
}

LibraryFormat::UserData gather()
{
    LibraryFormat::UserData data;
    const ProgramSession &session = ProgramSession::current();
    for (int row = 0; row < 6; ++row)
        data.programBanks.append(programBank(row));
    data.stacks = stackBank(session.stackBanks(true), 0) + stackBank(session.stackBanks(false), 0);
    // The plus banks by blocks of 128: stacks, lower programs, upper programs.
    data.plusStacks = stackBank(session.stackBanks(true), 1) + programBank(12) + programBank(13) +
                      stackBank(session.stackBanks(false), 1) + programBank(14) + programBank(15);
    data.binauralStacks = stackBank(session.stackBanks(false), 2);
    return data;
}

// Section n (0 to 3) of the serialised block.
QByteArray sectionOf(const QByteArray &block, int n)
{
    static constexpr int sizes[4] = {6 * 128 * ProgramSize, 2 * 128 * StackSize,
                                     2 * 128 * StackSize + 4 * 128 * ProgramSize, 128 * StackSize};
    int pos = 0;
    for (int i = 0; i < n; ++i)
        pos += sizes[i] + 26;
    return block.mid(pos, sizes[n] + 26);
}
} // namespace

QByteArray Collect_Synth_User_Banks()
{
    return LibraryFormat::serialiseUserData(gather());
}

QByteArray Format_User_DATA()
{
    return sectionOf(Collect_Synth_User_Banks(), 0);
}

QByteArray Format_User_STACK()
{
    return sectionOf(Collect_Synth_User_Banks(), 1);
}

QByteArray Format_User_plusSTACK()
{
    return sectionOf(Collect_Synth_User_Banks(), 2);
}

QByteArray Format_User_binDOUBLE()
{
    return sectionOf(Collect_Synth_User_Banks(), 3);
}

} // namespace Pre_Load_Module
