#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Hook.h"
#include "base/SaveSoon.h"
#include "base/WholeFile.h"

class Keepers;

// The one owner of the rule every file the editor keeps by itself follows
// (the libraries' autosaves, the stored banks, the phantom store, the
// settings files, the tools' settings, the filter templates): read whole or
// hold it; write only what changed; never write over another run's file.
// A new store keeps its file through a Keeper too.
//
// The keeper's contract, in the order a run uses it:
//   1. attach() names the file, how the user knows it and the store behind
//      it (how to mark, compare and write what the store holds).
//   2. read() reads the file whole. No file: nothing, nothing held (the
//      first run; the first save writes it). A file that exists but cannot
//      be opened or read, holds no byte, or is larger than any file of its
//      kind (refused by its size, before any of it is read): nothing, and
//      the file is held. A path that is not a file (a folder, a named pipe,
//      a device, or a link to one) is never opened: it is held for the run,
//      told without a question, and nothing is ever written in its place.
//      Otherwise its bytes, which the caller parses into the store and then
//      calls readWhole() (the store now is what the file holds) or
//      refused(problem) (it was not read whole: it is held).
//   3. A held file is named to the user once, after the start-up has
//      returned (the problem, which says what was read), with the question
//      whether it may be replaced. Return keeps it. While the question is
//      up nothing writes the file. Afterwards it is written once the user
//      agreed, or once the user changed its store: a store whose owner
//      tells its changes, when it is no longer what it was once the
//      start-up had returned; a watched store, when a change was made by
//      the user's hand (Keepers::Hand), never for what the editor sets by
//      itself (a port found or lost, a window placed, the defaults of a
//      start). A keeper in no run's list knows no hands: for it any change
//      of its store is one.
//   4. save() writes the store through the atomic writer only when it must:
//      a store that gives what this run last read whole or wrote is not
//      written again, whatever was put in the file's place since (it has
//      nothing newer), unless the file is gone.
//   5. changed() is how a store tells that it may differ now; whoever
//      listens (the run's list, Keepers) may save it soon. It decides
//      nothing by itself: save() compares. A small store whose values are
//      set all over the editor, with no one owner that could tell, is
//      watched instead (ofWatchedBytes): the run looks at it every few
//      seconds and tells changed() for it (lookedChanged).
class Keeper
{
  public:
    // What the store held when a write a few seconds after a change was
    // due: see Store::snapshot.
    struct Snapshot {
        // Runs on the worker and writes what was taken, which it owns.
        BackgroundWrite::Produce produce;
        // Runs on the GUI thread once the file holds what produce wrote:
        // remembers that as what the store held at the last mark (the
        // store may hold more by then).
        std::function<void()> written;
    };
    // How the keeper sees the store behind its file.
    struct Store {
        // Remembers what the store holds now (after a read or a write).
        std::function<void()> mark;
        // Whether the store still holds what it held at the last mark.
        std::function<bool()> unchanged;
        // For a store of bytes: remembers the bytes a file was read whole
        // with as what the store holds, where the store would write them
        // otherwise (an older file's layout); absent for other stores.
        std::function<void(const QByteArray &bytes)> markAs;
        // Writes the store whole to path through the atomic writer; why,
        // where given, gets the reason of a failure.
        std::function<bool(const QString &path, QString *why)> write;
        // Takes what the store holds now, on the GUI thread, for a worker
        // to write (saveSoonJob). Absent: the store is written by save()
        // alone. ofBytes gives one.
        std::function<Snapshot()> snapshot;
        // For a watched store: what it gives now, to be compared with what
        // it gave at the last look. Absent for a store whose owner tells
        // its changes itself.
        std::function<QByteArray()> look;
    };
    // A store whose content is the bytes collect gives: marked by them and
    // written as they are.
    static Store ofBytes(std::function<QByteArray()> collect);
    // The same for a settings store: a few hundred bytes or a few kB whose
    // values many windows and layers set directly (the preferences, the
    // MIDI settings, the tools' settings, the pad). No caller has to tell
    // its changes: the run's list looks at it every few seconds.
    static Store ofWatchedBytes(std::function<QByteArray()> collect);

    Keeper();
    ~Keeper();
    // A store copied (a fresh store put over a used one) keeps no file: the
    // copy is a keeper of nothing, in no list, and one assigned to forgets
    // its file but stays in its list.
    Keeper(const Keeper &);
    Keeper &operator=(const Keeper &);

    // The file at path is this keeper's from now on; named is how the user
    // knows it ("The program library \"vaz8lib.ini\""), untilChanged what
    // lets a held file be written ("the library is changed"), largest the
    // most bytes a file of its kind can hold (a settings file a few kB, a
    // library WholeFile::Largest): a larger one is refused by its size
    // before any of it is read. Forgets what was known of any file before.
    void attach(const QString &path, const QString &named, const QString &untilChanged, qint64 largest,
                Store store);
    bool attached() const { return bool(store_.write); }
    // Whether this run knows the file: read it (whole or held) or wrote it.
    bool known() const { return standing_ != Standing::Unknown; }
    const QString &path() const { return path_; }
    const QString &named() const { return named_; }

    // See 2. above; a file larger than the keeper's bound counts as one
    // that cannot be read, and nothing of it is read. With unread given, a file that exists but could not be
    // read (or is empty) is not held yet: unread gets what the user is to
    // hear, and the caller calls refused(*unread) once its store holds what
    // it starts with (a store filled from elsewhere then, factory data).
    std::optional<QByteArray> read(QString *unread = nullptr);
    void readWhole();
    // The same for a store of bytes: the file as it was read is what the
    // store holds until it gives other bytes.
    void readWhole(const QByteArray &bytes);
    void refused(const QString &problem);
    // For a store that reads its file by itself (the phantom store maps
    // it): what the user is to hear of a path that is not a file or of a
    // file larger than the keeper's bound, before any of it is read (the
    // caller then calls refused() with it); nothing for a file it may read,
    // or for none there.
    QString refusedUnread();
    // The store was filled anew from elsewhere and its file holds what it
    // holds now (a file the user loaded and saved there): as readWhole().
    void stored() { readWhole(); }

    // See 4. above: true when the file holds the store afterwards or is
    // kept on purpose (held, or nothing changed). A keeper not attached
    // saves nothing and passes.
    bool save(QString *why = nullptr);
    // Whether save() would write now.
    bool mustWrite() const;
    // The same save, written by a worker a few seconds after a change
    // (SaveSoon): none when save() would write nothing or the store takes
    // no snapshot. Once the file holds the snapshot, the keeper knows it
    // as save() would; a keeper gone, given another file or held anew
    // since takes nothing from that write.
    std::optional<SaveSoon::Job> saveSoonJob();

    // True from refused() (or a file read() could not read) until the
    // user agrees, or the file is written or read whole again.
    bool held() const;

    // See 5. above.
    void changed();
    // For a watched store: whether it gives other bytes than at the last
    // look, which this look replaces. The first look is what the store held
    // once the event that read its file (or found none) was over, so that
    // what the start or the opening window sets up counts as no change.
    // False for a store that is not watched or a keeper not attached.
    bool lookedChanged();

    // Every keeper there is now, newest first, each putting itself on the
    // census as it is made: how a check of the running editor finds a
    // keeper that reads or writes its file but is in no run's list, so is
    // never written soon nor at the quit, as the wiring check finds a hook.
    static std::vector<const Keeper *> all();
    // The list the keeper is in, none outside a run's list.
    const Keepers *list() const { return list_; }

  private:
    friend class Keepers;
    enum class Standing { Unknown, Stored, Held };
    struct Question {
        // While the box is up.
        bool open = false;
        bool agreed = false;
    };
    void hold(const QString &problem);
    // Held, with nothing to tell or ask: the store is marked as what it
    // holds once the start-up has returned, and written only once it changes.
    void holdStore();
    // The file's folder, or one on the way to it, is something else (a
    // named pipe, a file, a link to a device or to nothing): no file can be
    // made there, and none is there. The start tells it once for the whole
    // folder (StartUp); the keeper holds its store as it is, so that a quit
    // with no change tries to write nothing there.
    bool inNoFolder() const;
    void holdInNoFolder();
    // What the user hears of the file found to be size bytes, over the
    // bound; said is what its size said when it gave more than that (-1
    // when its size told).
    QString tooLargeText(qint64 size, qint64 said) const;
    // What the user hears of a path that is not a file; it is held for good.
    QString notAFileText(const WholeFile::Look &look, const QString &why);
    // The store now is what its file holds (read whole or written).
    void markStored();
    // Takes the watched store's first look now and again once the current
    // event is over.
    void lookLater();
    // For a held watched store, at the end of a stretch of one hand: a
    // change the user's hand made lets the file be written; one the
    // editor's hand made is what the store holds from now on.
    void settleHeld(bool byUser);
    // Whether a held file may be written now (see 3. above).
    bool heldMayBeWritten() const;

    QString path_;
    QString named_;
    QString untilChanged_;
    qint64 largest_ = 0;
    Store store_;
    Standing standing_ = Standing::Unknown;
    // The path is not a file: held, and never written.
    bool notAFile_ = false;
    // Shared with the question, which may be answered after the keeper is gone.
    std::shared_ptr<Question> question_;
    // A held watched store: what it gave when the last stretch of one hand
    // ended, whether the user's hand changed it since it was held, and
    // whether the event that held it is still under way (what it sets up
    // is no change).
    std::optional<QByteArray> heldLook_;
    bool touched_ = false;
    bool settling_ = false;
    // Shared with the step that marks the store once the start-up has returned.
    std::shared_ptr<bool> alive_;
    Keepers *list_ = nullptr;
    // What a watched store gave at the last look; none before the first.
    std::optional<QByteArray> looked_;
    // The census (all()); constant-initialised, so a keeper made before
    // main() finds it.
    Keeper *next_ = nullptr;
    static inline constinit Keeper *first_ = nullptr;
};

// The run's one list of its keepers, and the only way a kept file is read
// at start, written soon and written at the quit: start-up puts every
// keeper in it (StartUp::listKeepers), and a window made later hands its
// own in as it is made. What changed() tells reaches the listener with the
// keeper; saveAll() saves each in the order they were added, which is the
// quit's order. A keeper that goes leaves the list, and a list that goes
// lets go of its keepers.
//
// The list also knows whose hand makes the changes the run makes now, for
// the files that did not read whole: the settings stores are plain values
// that the user's commands and windows set, and the editor too (the
// connection watch finds a port, the window manager places a window, a
// window sets its defaults as it opens). What is set while an input event of
// the user's is handled (a key, a click, a drag, and the command or window
// it drives) is the user's; everything else (the start, the timers, the
// MIDI system, the window system, what runs once an event is over) is the
// editor's. The application names the hand of every event it delivers; a
// place where the editor sets up a store inside the user's event (a window
// opening) names the editor's hand itself (inTheEditorsHand).
class Keepers
{
  public:
    enum class Hand { Editor, User };
    // The hand from its making to its end, then the one before. A list
    // that is none (no run's list) makes it do nothing.
    class InHand
    {
      public:
        InHand(Keepers *list, Hand hand);
        ~InHand();
        InHand(const InHand &) = delete;
        InHand &operator=(const InHand &) = delete;

      private:
        Keepers *list_;
        Hand before_;
    };

    Keepers() = default;
    ~Keepers();
    Keepers(const Keepers &) = delete;
    Keepers &operator=(const Keepers &) = delete;

    // A keeper is in one list at a time: adding it here takes it out of
    // the one it was in.
    void add(Keeper &keeper);
    void remove(Keeper &keeper);
    const std::vector<Keeper *> &all() const { return keepers_; }
    // Called with the keeper whose store told it changed.
    void onChanged(std::function<void(Keeper &)> listener) { listener_ = std::move(listener); }
    // Called with a keeper of the list before it saves: a write of its file
    // under way elsewhere ends first, so the save is never beside it.
    void beforeSave(std::function<void(Keeper &)> step) { beforeSave_ = std::move(step); }
    // Every keeper saved, in the list's order, each whatever the ones before
    // did (a save that throws counts as failed); the files not saved are
    // named in failed, each by its keeper's file name, and those of them
    // of which no file stands there (none was ever saved, or its folder is
    // no folder) in withoutCopy too.
    bool saveAll(QStringList *failed = nullptr, QStringList *withoutCopy = nullptr);

    Hand hand() const { return hand_; }
    // Runs step in the editor's hand of the run's list (KeeperHooks), or as
    // it is where none is wired: for a place that sets its store up by
    // itself inside the user's event (a window setting its defaults as it
    // opens).
    static void inTheEditorsHand(const std::function<void()> &step);

  private:
    friend class Keeper;
    // The hand changes: what the one that ends changed is settled.
    void handOver(Hand next);
    std::vector<Keeper *> keepers_;
    Hand hand_ = Hand::Editor;
    std::function<void(Keeper &)> listener_;
    std::function<void(Keeper &)> beforeSave_;
};

// The run's list as the floors above the one that owns it reach it.
namespace KeeperHooks
{
struct Hooks {
    Hook<Keepers *()> runList{"KeeperHooks::runList"};
};
Hooks &hooks();
} // namespace KeeperHooks
