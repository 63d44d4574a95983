#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>

#include <memory>

// A store the editor writes back at quit whose file did not read whole. What
// could be read is all the store then holds, so writing it back unchanged
// would throw away the rest: the file stays as it is until the store differs
// from what was read, or the user agrees to have it replaced.
class HeldFile
{
  public:
    // What a held file keeps of its store's content as read, and compares the
    // content at the save with: a digest, the same whether the bytes come at
    // once (digestOf) or in parts, one after the other (Digest). A store of
    // many records can then be digested where its records lie instead of
    // being collected first.
    static QByteArray digestOf(QByteArrayView collected);
    class Digest
    {
      public:
        void add(QByteArrayView part) { hash_.addData(part); }
        QByteArray result() const { return hash_.result(); }

      private:
        QCryptographicHash hash_{Algorithm};
    };
    // Holds the file against the store's content as read (collected). Once
    // the start-up has returned, the user is told what could not be read
    // (problem) and asked whether the file may be replaced; untilChanged
    // says what replaces it anyway ("the library is changed").
    void hold(const QByteArray &collected, const QString &problem, const QString &untilChanged);
    // The same, with the content given by its digest (digestOf or Digest).
    void holdDigest(const QByteArray &digest, const QString &problem, const QString &untilChanged);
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
    // Only ever compared in memory, never stored: a fast digest whose
    // collisions are still out of reach of any edit.
    static constexpr QCryptographicHash::Algorithm Algorithm = QCryptographicHash::Blake2b_256;
    struct State {
        QByteArray digest;
        bool agreed = false;
    };
    // Shared with the question, which may be answered after the store is gone.
    std::shared_ptr<State> state_;
};
