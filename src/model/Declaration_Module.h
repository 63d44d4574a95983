#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <memory>

#include "model/ModelHooks.h"

class VAV_Program;
class STK_Program;

// The state the whole editor shares: program banks, edit buffers, the
// generator's offspring; and the bank, group and stack
// naming helpers and shared pop-up menus.
namespace Declaration_Module
{

using ProgramRef = std::shared_ptr<VAV_Program>;
using StackRef = std::shared_ptr<STK_Program>;

// The program banks (ProgramSession::OB_PROG): banks 0 to 24, places 0 to 128.
constexpr int BankCount = 25;
constexpr int PlaceCount = 129;

// The program at bank, place of the current program session; null when
// either is outside the banks or the place is empty.
ProgramRef programAt(qint64 bank, qint64 place);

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
QString VAV_Bank_Name(qint64 bank);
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

// --- pop-up menus ---
qint64 PopCatMenu(const QString &tag, qint64 bank, qint64 place);
qint64 PopBankMenu();
qint64 PopGroupMenu();
// Top-left position that centres a window of ww x wh on an available area of
// aw x ah (the window is shown by the caller); first = left, second = top.
std::pair<qint64, qint64> CenterPosition(qint64 aw, qint64 ah, qint64 ww, qint64 wh);

// Every global back to its initial value.
void reset();
// The start-up step that makes the current program session's two program
// edit buffers (layer 0 and 1, each with the initial program) and its two
// stack edit buffers.
void createEditBuffers();
// Fills every place 0 to 127 of the current session's banks first..last
// with a new initial program (what the stored-bank loader does with its
// file); for start-up without a stored file, and for tests.
void fillBanks(int first = 0, int last = 19);

} // namespace Declaration_Module
