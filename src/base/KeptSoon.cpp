#include "base/KeptSoon.h"

#include <algorithm>

KeptSoon::KeptSoon(Keepers &keepers, int quietMs, int capMs, int lookMs)
    : keepers_(keepers), quietMs_(quietMs), capMs_(capMs)
{
    look_.setInterval(lookMs);
    QObject::connect(&look_, &QTimer::timeout, [this] { lookAtWatched(); });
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
    look_.stop();
    keepers_.onChanged({});
    keepers_.beforeSave({});
}

void KeptSoon::startLooking()
{
    look_.start();
}

void KeptSoon::lookAtWatched()
{
    // Telling a keeper changed only makes its write due: the list stays as
    // it is while it is walked.
    for (Keeper *keeper : keepers_.all())
        if (keeper->lookedChanged())
            keeper->changed();
}

void KeptSoon::finish()
{
    look_.stop();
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
