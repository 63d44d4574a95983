/*
 * Fills the session's parameter table and its reverse index from NRPN number to table position,
 * and turns raw parameter values into display text. The value menus rest on those texts: a menu
 * asks SndValDes for 0, 1, 2 and so on, and the first empty text ends it, so an empty string
 * stands for "no such value" throughout. The text functions keep no state of their own, but type
 * 333 follows the current split mode and type 4261 the bank names.
 */
#include "model/Zov_2_Module.h"

#include "base/Hook.h"

#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Module.h"
#include <QVector>
#include <array>
#include <optional>

#include <initializer_list>

namespace Zov_2_Module
{

namespace
{

constexpr int ProgramEntries = 1024;
// The value menu never lists more than the values 0 to 100.
constexpr qint64 MenuLast = 100;

// A value outside the list gives an empty string instead of reading past it: with three texts, 2
// gives the last one and 3 gives nothing.
QString pick(qint64 v, std::initializer_list<const char *> texts)
{
    if (v < 0 || v >= qint64(texts.size()))
        return {};
    return QString::fromLatin1(texts.begin()[v]);
}

QString offOn(qint64 v, const char *off, const char *on)
{
    return pick(v, {off, on});
}

} // namespace

void Load_P12_Parameters()
{
    ProgramSession &session = ProgramSession::current();
    for (auto &entry : session.ParV)
        entry.reset();
    // Every NRPN number starts unrouted, also those above the program range,
    // so that a look-up there never lands on parameter 0.
    session.PAMP.fill(-1);
    // The index loop below dereferences each of these 1024 entries without a null check, so they
    // must all exist by then.
    for (int i = 0; i < ProgramEntries; ++i)
        session.ParV[i] = std::make_unique<CwkVirCont>();

    VAV_Module::ConstructPar();

    // Ascending, so that of two entries with one NRPN number the higher wins.
    for (int j = 0; j < ProgramEntries; ++j) {
        const qint64 nrpn = session.ParV[j]->NRPN;
        // Position j is entered only for numbers 1 to PampLast; an entry whose NRPN is 0 or less
        // cannot be found through PAMP.
        if (nrpn > 0 && nrpn <= PampLast)
            session.PAMP[nrpn] = j;
    }
}

QString ValDes_FilterType(qint64 v)
{
    return pick(v, {"VA-V/VEM 2-P LP", "VEM 2-P HP", "VEM 2-P BP", "VEM 2-P Notch", "RO-Za/VEM 2-P LP",
                    "RO-Za/VEM 4-P LP", "Modified 4-P LP"});
}

QString ValDes_portMode(qint64 v)
{
    if (v >= 0 && v <= 2)
        return pick(v, {"Norm/Linear", "Exponential", "Equal Time"});
    // Half steps counting down from 12: 3 reads "Bend Up 12.0", 4 reads 11.5 and 27 reads 0.0.
    if (v >= 3 && v <= 66)
        return QStringLiteral("Bend Up ") + QString::number(12.0 - 0.5 * double(v - 3), 'f', 1);
    return {};
}

QString SndValDes(qint64 type, qint64 v)
{
    // Types that print a plain or shifted number have a text for every value, so only the 0 to 100
    // limit stops their menus; types with a list stop after its last text.
    switch (type) {
    case 0:
        return QString::number(v);
    case 12:
        return v > 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    case 20:
        return pick(v,
                    {"Low Note", "High Note", "Last Note", "L Note Retrig", "H Note Retrig", "Last Note Rg"});
    case 29:
        return v == 0 ? QStringLiteral("VA-V/Za") : QStringLiteral("VE-8");
    case 191:
        if (v == 0)
            return QStringLiteral("1 Voice");
        if (v >= 1 && v <= 7)
            return QString::number(v + 1) + QStringLiteral(" Voices");
        return {};
    case 280:
        return QString::number(v - 32);
    case 281:
        return QString::number(v - 36);
    case 283:
        // Counts downwards: 0 reads 31, 31 reads 0 and 63 reads -32. From 64 on the text is empty,
        // which ends the menu.
        return v < 64 ? QString::number(31 - v) : QString();
    case 333:
        if (v == 2)
            return VAV_Mode_Module::is_SPLIT() ? QStringLiteral("Split Prg") : QStringLiteral("Double Prg");
        return pick(v, {"Lower Prg", "Upper Prg"});
    case 380:
        return pick(v, {"4L 4R", "PingPong", "Splayed", "Spread", "Mono"});
    case 381:
        return pick(v, {"Full", "Half", "Quarter"});
    case 401:
        return v == 0 ? QStringLiteral("Noise") : QStringLiteral("Vibrato");
    case 402:
        return pick(v, {"None", "90 Deg.", "180 Deg."});
    case 403:
        return pick(v, {"Triangle", "Square", "Saw Up", "Smp Hold", "Saw Down", "Noise", "=", "="});
    case 404:
        return v == 0 ? QStringLiteral("Normal") : QStringLiteral("Inverted");
    case 410:
        return ValDes_FilterType(v);
    case 426:
        return pick(v, {"Key Only", "Infinite"});
    case 501:
        return ValDes_portMode(v);
    case 551:
        return pick(v, {"Osc 1", "Osc 2", "Osc 1 * Osc 2"});
    case 820:
    case 830:
        return offOn(v, "Filter OFF", "Filter ON");
    case 821:
        return offOn(v, "Volume OFF", "Volume ON");
    case 831:
        return offOn(v, "LFO OFF", "LFO ON");
    case 840:
        return offOn(v, "OSC X-Mode OFF", "OSC X-Mode ON");
    case 850:
        return offOn(v, "Filter Env OFF ", "Filter Env ON");
    case 1350:
        return pick(v, {"Voice Vol", "Osc 1", "Osc 2"});
    case 4261:
        return Declaration_Module::VAV_Bank_Name(v);
    case 4262:
        return v < 16 ? QString::number(v + 1) : QString();
    default:
        return {};
    }
}

QVector<ModelHooks::MenuItem> ParameterMenuItems(qint64 type, qint64 min, qint64 max)
{
    QVector<ModelHooks::MenuItem> items;
    for (qint64 i = 0; i <= MenuLast; ++i) {
        // The walk starts at 0 whatever min is, so a gap in the texts below min would leave the
        // menu empty. For type 191 with range 2 to 4, values 0 and 1 are passed over and "3
        // Voices" to "5 Voices" are added.
        QString text = SndValDes(type, i);
        if (text.isEmpty())
            break;
        if (i >= min && i <= max)
            items.append(ModelHooks::MenuItem{std::move(text), i, true});
    }
    return items;
}

qint64 Menu_Parameter(qint64 type, qint64 x, qint64 y)
{
    return Menu_Parameter(type, x, y, 0, MenuLast);
}

qint64 Menu_Parameter(qint64 type, qint64 /*x*/, qint64 /*y*/, qint64 min, qint64 max)
{
    const QVector<ModelHooks::MenuItem> items = ParameterMenuItems(type, min, max);
    if (items.isEmpty())
        return -1;
    const std::optional<int> chosen = ModelHooks::hooks().popup(items, std::nullopt, std::nullopt);
    if (!chosen || *chosen < 0 || *chosen >= items.size())
        return -1;
    // The popup answers with a position in items, which differs from the value once min is above
    // 0; the tag holds the value itself.
    return items[*chosen].tag;
}

} // namespace Zov_2_Module
