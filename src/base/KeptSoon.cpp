#include "base/KeptSoon.h"

#include <algorithm>

KeptSoon::KeptSoon(Keepers &keepers, int quietMs, int capMs)
    : keepers_(keepers), quietMs_(quietMs), capMs_(capMs)
{
    keepers_.onChanged([this](Keeper &keeper) {
        std::unique_ptr<SaveSoon> &soon = saves_[&keeper];
        if (!soon) {
            // A keeper may go while its write is due: it is asked only
            // while the list still holds it.
            soon = std::make_unique<SaveSoon>(
                [this, kept = &keeper]() -> std::optional<SaveSoon::Job> {
                    const auto &all = keepers_.all();
                    if (std::find(all.begin(), all.end(), kept) == all.end())
                        return std::nullopt;
                    return kept->saveSoonJob();
                },
                nullptr, quietMs_, capMs_);
        }
        soon->changed();
    });
    keepers_.beforeSave([this](Keeper &keeper) {
        const auto found = saves_.find(&keeper);
        if (found != saves_.end())
            found->second->finish();
    });
}

KeptSoon::~KeptSoon()
{
    keepers_.onChanged({});
    keepers_.beforeSave({});
}

void KeptSoon::finish()
{
    for (const auto &[keeper, soon] : saves_)
        soon->finish();
}

bool KeptSoon::due() const
{
    return std::any_of(saves_.begin(), saves_.end(), [](const auto &entry) { return entry.second->due(); });
}

bool KeptSoon::writing() const
{
    return std::any_of(saves_.begin(), saves_.end(),
                       [](const auto &entry) { return entry.second->writing(); });
}
