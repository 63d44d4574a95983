#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class VAV_Program;
class STK_Program;

// What the banks are without what they hold: their size, the names the
// instrument gives its banks, groups and places, and the small text and
// layout helpers those names are shown with.
namespace Declaration_Module
{

using ProgramRef = std::shared_ptr<VAV_Program>;
using StackRef = std::shared_ptr<STK_Program>;

// The program banks (ProgramSession::programBanks()): banks 0 to 24, places 0 to 128.
constexpr int BankCount = 25;
constexpr int PlaceCount = 129;

// Size constants.
constexpr qint64 ProgBankLen()
{
    return 65536;
}
constexpr qint64 StackBankLen()
{
    return 19200;
}
constexpr qint64 ProgStackBankLen()
{
    return 19200;
}
constexpr qint64 ProgAllCount_old()
{
    return 366132;
}
constexpr qint64 ProgAllCount_new()
{
    return 431668;
}
constexpr qint64 ProgAllCount_200()
{
    return 751464;
}

// --- naming ---
// Every text names a program bank as the lists do: by BankNumber, counted
// from 1 ("6" for bank 5), and, where it has one, its name (BankProgName,
// "6 USER"; FormatBankProg for a slot, "6 USER: G 1 P 5"). Nothing shows a
// bank by its number on the wire.
QString VAV_Bank_Name(qint64 bank);
QString BankNumber(qint64 bank);
QString BankProgName(qint64 bank);
QString BankProgName_Sm(qint64 bank);
QString FormatBankProg(qint64 bank, qint64 place);
QString FormatGroupProg(qint64 place);
QString FormatGroupProg_2(qint64 place);
QString ZA8X_Group_Name(qint64 group);
qint64 get_NumGroup(qint64 place);
qint64 get_NumProg(qint64 place);
QString BankStackName(bool split, qint64 bank);
QString BankStackNameBUT(bool split, qint64 bank);
QString BankStackName_sm(bool split, qint64 bank);
QString FormatBankStack(bool split, qint64 bank, qint64 place);
QString FormatStackBankProg(bool split, qint64 bank, qint64 place);
// The text cut or space-padded to exactly length bytes (Latin-1 bytes).
QByteArray AssertString(const QByteArray &text, qint64 length);
// The same on the text's UTF-8 bytes.
QByteArray AssertString(const QString &text, qint64 length);
inline QByteArray AssertString(const char *text, qint64 length)
{
    return AssertString(QByteArray(text), length);
}
qint64 AssertSize(qint64 value, qint64 low, qint64 high);

} // namespace Declaration_Module
