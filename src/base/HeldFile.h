#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A store the editor writes back at quit whose file did not read whole. What
// could be read is all the store then holds, so writing it back unchanged
// would throw away the rest: the file stays as it is until the store differs
// from what was read, or the user agrees to have it replaced.
class HeldFile
{
  public:
    // Holds the file against the store's content as read (collected). Once
    // the start-up has returned, the user is told what could not be read
    // (problem) and asked whether the file may be replaced; untilChanged
    // says what replaces it anyway ("the library is changed").
    void hold(const QByteArray &collected, const QString &problem, const QString &untilChanged);
    // The same for a store that tells its own changes (too large to collect
    // at every save): only the user's answer is kept.
    void hold(const QString &problem, const QString &untilChanged);
    // Whether the file may be written with this content.
    bool mayWrite(const QByteArray &collected) const;
    // True until the user agrees to have the file replaced; false for a
    // file that was read whole.
    bool held() const;
    // The store was written or read anew: nothing is held any more.
    void release() { state_.reset(); }

  private:
    struct State {
        QByteArray digest;
        bool agreed = false;
    };
    // Shared with the question, which may be answered after the store is gone.
    std::shared_ptr<State> state_;
};
