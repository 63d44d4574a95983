#pragma once

#include <map>
#include <memory>

#include "base/Keeper.h"
#include "base/SaveSoon.h"

// The run's kept files written a few seconds after their stores told they
// changed (Keeper::changed), not only at quit: a crash, a kill or a power
// cut then loses at most a few seconds of work. Each keeper's file has its
// one SaveSoon, so no file ever has two writers. The run keeps it beside
// its list of keepers and lets it go first.
class KeptSoon
{
  public:
    // Follows the keepers of the list from now on.
    explicit KeptSoon(Keepers &keepers, int quietMs = SaveSoon::QuietMs, int capMs = SaveSoon::CapMs);
    ~KeptSoon();
    KeptSoon(const KeptSoon &) = delete;
    KeptSoon &operator=(const KeptSoon &) = delete;

    // Nothing more is started, and the writes under way have ended
    // (SaveSoon::finish). A keeper's own save does this for its file.
    void finish();
    bool due() const;
    bool writing() const;

  private:
    Keepers &keepers_;
    int quietMs_;
    int capMs_;
    std::map<const Keeper *, std::unique_ptr<SaveSoon>> saves_;
};
