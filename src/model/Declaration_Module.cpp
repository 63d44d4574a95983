#include "model/Declaration_Module.h"

#include "base/Dialogs.h"
#include "base/Hook.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace Declaration_Module
{

ProgramRef programAt(qint64 bank, qint64 place)
{
    return ProgramSession::current().programAt(bank, place);
}

// --- naming ---

QString VAV_Bank_Name(qint64 bank)
{
    static const char *const names[6] = {"VA-Z8", "VE-8", "RO-Za", "DO-RE", "VA-V", "USER"};
    return bank >= 0 && bank < 6 ? QString::fromLatin1(names[bank]) : QString();
}

QString BankProgName(qint64 bank)
{
    return QString::number(bank + 1) + QLatin1Char(' ') + VAV_Bank_Name(bank);
}

QString BankProgName_Sm(qint64 bank)
{
    return VAV_Bank_Name(bank);
}

qint64 get_NumGroup(qint64 place)
{
    // Integer division truncates towards zero, as the truncated quotient does.
    return place / 8;
}

qint64 get_NumProg(qint64 place)
{
    return place - 8 * get_NumGroup(place);
}

static QString groupAndNumber(qint64 place, const char *between)
{
    return QStringLiteral("G ") + QString::number(get_NumGroup(place) + 1) + QLatin1String(between) +
           QString::number(get_NumProg(place) + 1);
}

QString FormatBankProg(qint64 bank, qint64 place)
{
    return BankProgName(bank) + QStringLiteral(": ") + groupAndNumber(place, " P ");
}

QString FormatGroupProg(qint64 place)
{
    return groupAndNumber(place, "   P ");
}

QString FormatGroupProg_2(qint64 place)
{
    return groupAndNumber(place, " P ");
}

QString ZA8X_Group_Name(qint64 group)
{
    return QStringLiteral("Group ") + QString::number(group + 1);
}

namespace
{
struct StackBankNames {
    const char *name;
    const char *button;
    const char *shortName;
};
const StackBankNames splitNames[4] = {{"Split", "SPLIT", "U-SPL"},
                                      {"Split+", "SPLIT+", "U-SPL+"},
                                      {"Factory Split", "F-SPLIT", "F-SPL"},
                                      {"Factory Split+", "F-SPLIT+", "F-SPL+"}};
const StackBankNames doubleNames[6] = {{"Double", "DOUBLE", "U-DBL"},
                                       {"Double+", "DOUBLE+", "U-DBL+"},
                                       {"Binaural", "BINAURAL", "U-BIN"},
                                       {"Factory Double", "F-DOUBLE", "F-DBL"},
                                       {"Factory Double+", "F-DOUBLE+", "F-DBL+"},
                                       {"Factory Binaural", "F-BINAURAL", "F-BIN"}};

const StackBankNames *stackNames(bool split, qint64 bank)
{
    if (split)
        return bank >= 0 && bank < 4 ? &splitNames[bank] : nullptr;
    return bank >= 0 && bank < 6 ? &doubleNames[bank] : nullptr;
}
} // namespace

QString BankStackName(bool split, qint64 bank)
{
    const auto *n = stackNames(split, bank);
    return n ? QString::fromLatin1(n->name) : QString();
}

QString BankStackNameBUT(bool split, qint64 bank)
{
    const auto *n = stackNames(split, bank);
    return n ? QString::fromLatin1(n->button) : QString();
}

QString BankStackName_sm(bool split, qint64 bank)
{
    const auto *n = stackNames(split, bank);
    return n ? QString::fromLatin1(n->shortName) : QString();
}

QString FormatBankStack(bool split, qint64 bank, qint64 place)
{
    return BankStackName(split, bank) + QStringLiteral(": ") + groupAndNumber(place, " P ");
}

QString FormatStackBankProg(bool split, qint64 bank, qint64 place)
{
    return BankStackName(split, bank) + QStringLiteral(" : ") + groupAndNumber(place, " P ");
}

QByteArray AssertString(const QByteArray &text, qint64 length)
{
    if (length < 0)
        length = 0;
    if (length < text.size())
        return text.left(qsizetype(length));
    QByteArray padded = text;
    while (padded.size() < length)
        padded.append(' ');
    return padded;
}

QByteArray AssertString(const QString &text, qint64 length)
{
    return AssertString(text.toUtf8(), length);
}

qint64 AssertSize(qint64 value, qint64 low, qint64 high)
{
    if (value < low)
        return low;
    return value < high ? value : high;
}

// --- pop-up menus ---

static std::optional<qint64> popBaseMenu(const QVector<ModelHooks::MenuItem> &menu)
{
    const auto chosen = ModelHooks::hooks().popup(menu, std::nullopt, std::nullopt);
    if (!chosen || *chosen < 0 || *chosen >= menu.size() || !menu.at(*chosen).hasTag)
        return std::nullopt;
    return menu.at(*chosen).tag;
}

qint64 PopCatMenu(const QString &tag, qint64 bank, qint64 place)
{
    QVector<ModelHooks::MenuItem> menu;
    for (qint64 i = 0; i <= 25; ++i)
        menu.append({ModelHooks::categoryLabel(i), i, true});
    const auto chosen = popBaseMenu(menu);
    if (!chosen)
        return -1;
    const qint64 n = *chosen;
    if (tag == QLatin1String("RN")) {
        ModelHooks::hooks().setRenameCategory(n, ModelHooks::categoryLabel(n));
        return 0;
    }
    if (tag == QLatin1String("WR"))
        return n;
    if (tag == QLatin1String("BN")) {
        // Only places that hold a program can take a category.
        if (auto program = programAt(bank, place)) {
            if (bank <= 5) {
                // The slot takes the new category once the write has left;
                // with no output it keeps the old one.
                VAV_Program changed;
                changed.CopyFrom(*program);
                changed.SetCat(n);
                ModelSend::Send_Write_Program(changed, bank, place, true);
            } else {
                program->SetCat(n);
                // The instrument has no user bank here to write to: the
                // lists show the new category and the user learns where it lives.
                Program_Module::UpdateProgramBanks(bank, place);
                Dialogs::message(QStringLiteral("This is not a user bank of the VA-Z8. The new category is "
                                                "kept on the computer only."));
            }
        }
        return 0;
    }
    if (tag == QLatin1String("STKBN")) {
        const bool split = VAV_Mode_Module::is_SPLIT();
        if (auto stack = newStackModule::stackAt(split, bank, place)) {
            if (!newStackModule::isUserStackBank(split, bank)) {
                // A factory stack bank cannot be written on the instrument:
                // the stack keeps its category, as a program there would not
                // reach the instrument either.
                Dialogs::message(QStringLiteral("This is not a user bank of the VA-Z8. The category of its "
                                                "stacks cannot be changed."));
                return 0;
            }
            stack->SetCat(n);
            stack->Write(bank, place);
        }
        return 0;
    }
    if (tag == QLatin1String("NUM"))
        return n;
    return 0;
}

qint64 PopBankMenu()
{
    QVector<ModelHooks::MenuItem> menu;
    for (qint64 i = 0; i <= 5; ++i)
        menu.append({VAV_Bank_Name(i), i, true});
    return popBaseMenu(menu).value_or(-1);
}

qint64 PopGroupMenu()
{
    QVector<ModelHooks::MenuItem> menu;
    for (qint64 i = 0; i <= 15; ++i)
        menu.append({ZA8X_Group_Name(i), i, true});
    return popBaseMenu(menu).value_or(-1);
}

std::pair<qint64, qint64> CenterPosition(qint64 aw, qint64 ah, qint64 ww, qint64 wh)
{
    const qint64 top = AssertSize(qint64(double(ah - wh) / 2.0), 0, ah);
    const qint64 left = AssertSize(qint64(double(aw - ww) / 2.0), 0, aw);
    return {left, top};
}

// --- lifecycle ---

void reset() {}

void createEditBuffers()
{
    ProgramSession &session = ProgramSession::current();
    for (qint64 layer = 0; layer < 2; ++layer) {
        auto edit = std::make_shared<VAV_Program>();
        edit->LAYER = layer;
        edit->INITIALIZE();
        session.EVL_EDIT[size_t(layer)] = edit;
        session.STK_EDIT[size_t(layer)] = std::make_shared<STK_Program>(layer);
    }
}

void fillBanks(int first, int last)
{
    ProgramSession &session = ProgramSession::current();
    for (int bank = qMax(first, 0); bank <= qMin(last, BankCount - 1); ++bank) {
        for (int place = 0; place < 128; ++place) {
            auto program = std::make_shared<VAV_Program>();
            program->INITIALIZE();
            session.OB_PROG[size_t(bank)][size_t(place)] = program;
        }
    }
}

} // namespace Declaration_Module
