#pragma once

#include <QTimer>

#include <map>
#include <memory>

#include "base/Keeper.h"
#include "base/SaveSoon.h"

// The run's kept files written a few seconds after their stores told they
// changed (Keeper::changed), not only at quit: a crash, a kill or a power
// cut then loses at most a few seconds of work. Each keeper's file has its
// one SaveSoon, so no file ever has two writers. The run keeps it beside
// its list of keepers and lets it go first.
//
// The settings stores have no one owner that could tell their changes: their
// values are plain fields that the windows, the MIDI layer and the start set
// directly. Rather than a changed() call at every such place, which the next
// new one would miss, their keepers are watched (Keeper::ofWatchedBytes):
// every few seconds each is asked whether its store gives other bytes than
// at the last look, and one that does is told changed as an owner would.
// Looking at a few kB every two seconds costs nothing an idle editor would
// notice; a store of megabytes (a library) is never watched.
class KeptSoon
{
  public:
    // How often the watched stores are looked at.
    static constexpr int LookMs = 2000;

    // Follows the keepers of the list from now on.
    explicit KeptSoon(Keepers &keepers, int quietMs = SaveSoon::QuietMs, int capMs = SaveSoon::CapMs,
                      int lookMs = LookMs);
    ~KeptSoon();
    KeptSoon(const KeptSoon &) = delete;
    KeptSoon &operator=(const KeptSoon &) = delete;

    // Nothing more is started, and the writes under way have ended
    // (SaveSoon::finish). A keeper's own save does this for its file.
    void finish();
    // Looks at the watched stores from now on (once the application's
    // event loop can run timers).
    void startLooking();
    bool due() const;
    bool writing() const;

  private:
    Keepers &keepers_;
    int quietMs_;
    int capMs_;
    std::map<const Keeper *, std::unique_ptr<SaveSoon>> saves_;
    QTimer look_;
    void lookAtWatched();
};
