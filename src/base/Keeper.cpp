/*
 * Decides when a store may be written over its file. A good read ends in Stored and a bad one in
 * Held, and each takes a mark that mustWrite() compares the store with before save() or a
 * background job writes. Steps put off until the current event is over reach the keeper through
 * weak pointers, so replacing alive_ or question_ cancels them. Keepers saves its members in order
 * and, as the hand changes, has each held one settle who made its changes. Keeper and list point
 * at each other, so each clears the link when it goes.
 */
#include "base/Keeper.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/WholeFile.h"

Keeper::Store Keeper::ofBytes(std::function<QByteArray()> collect)
{
    // The closures share this one value, so copies of the Store still see the same mark. It is
    // empty until the first mark, and unchanged then answers false.
    auto marked = std::make_shared<std::optional<QByteArray>>();
    Store store;
    store.mark = [marked, collect] { *marked = collect(); };
    store.markAs = [marked](const QByteArray &bytes) { *marked = bytes; };
    store.unchanged = [marked, collect] { return marked->has_value() && **marked == collect(); };
    store.write = [collect](const QString &path, QString *why) {
        return AtomicFile::write(path, collect(), why);
    };
    // The bytes are collected once for both steps: if the store goes from A to B during the write,
    // the mark becomes A and B still counts as changed.
    store.snapshot = [marked, collect] {
        const QByteArray bytes = collect();
        return Snapshot{[bytes](const AtomicFile::Sink &sink) { return sink(bytes); },
                        [marked, bytes] { *marked = bytes; }};
    };
    return store;
}

Keeper::Store Keeper::ofWatchedBytes(std::function<QByteArray()> collect)
{
    // collect is copied here and moved only on the next line; the other way round would hand
    // ofBytes() a moved-from function.
    Store store = ofBytes(collect);
    store.look = std::move(collect);
    return store;
}

Keeper::Keeper() : alive_(std::make_shared<bool>(true)), next_(first_)
{
    first_ = this;
}

std::vector<const Keeper *> Keeper::all()
{
    std::vector<const Keeper *> keepers;
    for (const Keeper *k = first_; k; k = k->next_)
        keepers.push_back(k);
    return keepers;
}

// The default constructor gives the copy its own alive_ and links it into the census. A memberwise
// copy would take over next_ without being in the chain.
Keeper::Keeper(const Keeper &) : Keeper() {}

Keeper &Keeper::operator=(const Keeper &other)
{
    // Assigning a keeper to itself must not forget its file. list_ and next_ are left alone
    // because both lists hold this object's address, which stays the same.
    if (this != &other) {
        path_.clear();
        named_.clear();
        untilChanged_.clear();
        largest_ = 0;
        store_ = Store{};
        standing_ = Standing::Unknown;
        notAFile_ = false;
        question_.reset();
        heldLook_.reset();
        touched_ = settling_ = false;
        // Dropping the old token expires the weak pointers of queued steps and unfinished jobs,
        // which then leave this keeper alone.
        alive_ = std::make_shared<bool>(true);
        looked_.reset();
    }
    return *this;
}

Keeper::~Keeper()
{
    if (list_)
        list_->remove(*this);
    // The walk goes over the links rather than the keepers, so the head and a later entry are
    // taken out the same way.
    for (Keeper **link = &first_; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

void Keeper::attach(const QString &path, const QString &named, const QString &untilChanged, qint64 largest,
                    Store store)
{
    path_ = path;
    named_ = named;
    untilChanged_ = untilChanged;
    largest_ = largest;
    store_ = std::move(store);
    standing_ = Standing::Unknown;
    notAFile_ = false;
    question_.reset();
    heldLook_.reset();
    touched_ = settling_ = false;
    looked_.reset();
    // Steps handed on for a file known before no longer count.
    alive_ = std::make_shared<bool>(true);
}

// Reader of outside input: a file the editor keeps.
std::optional<QByteArray> Keeper::read(QString *unread)
{
    // Unknown makes mustWrite() answer true, which is how the first save after finding no file
    // comes to write one.
    standing_ = Standing::Unknown;
    question_.reset();
    notAFile_ = false;
    if (unread)
        unread->clear();
    const QFileInfo info(path_);
    // exists() follows a link, so a link to nothing answers false; isSymLink() keeps it from
    // passing for a missing file.
    if (path_.isEmpty() || (!info.exists() && !info.isSymLink())) {
        if (inNoFolder()) {
            holdInNoFolder();
            return std::nullopt;
        }
        // The first run: what the store starts with is no change to write.
        lookLater();
        return std::nullopt;
    }
    WholeFile::Read read = WholeFile::read(path_, largest_);
    QString problem;
    if (!read.notAFile.isEmpty()) {
        problem = notAFileText(read.look, read.notAFile);
    } else if (read.tooLargeSize >= 0) {
        problem = tooLargeText(read.tooLargeSize, read.saidSize);
    } else if (!read.bytes) {
        qCWarning(lcApp) << path_ << "exists but could not be read: kept as it is";
        problem = named_ + QStringLiteral(" could not be read: it could not be opened or read.");
    } else if (read.bytes->isEmpty()) {
        qCWarning(lcApp) << path_ << "is empty: kept as it is";
        problem = named_ + QStringLiteral(" could not be read: it is empty.");
    } else {
        // Whether the bytes parse is for the caller to find out. Until it calls readWhole() or
        // refused(), standing_ stays Unknown and a save would write over the file.
        return std::move(read.bytes);
    }
    if (unread)
        *unread = problem;
    else
        hold(problem);
    return std::nullopt;
}

QString Keeper::notAFileText(const WholeFile::Look &look, const QString &why)
{
    qCWarning(lcApp) << path_ << "is not a file:" << why << "- kept as it is";
    // Nothing is ever written in its place: the atomic writer would refuse
    // anyway, and each save soon would tell that again. A link to nothing
    // may still be written through, as the first save of a missing file is.
    notAFile_ = look.kind != WholeFile::Kind::LinkToNothing;
    return named_ + QStringLiteral(" could not be read: ") + why + QLatin1Char('.');
}

QString Keeper::tooLargeText(qint64 size, qint64 said) const
{
    qCWarning(lcApp) << path_ << "is" << size << "bytes, more than any file of its kind: kept as it is";
    const QString noneLarger =
        QStringLiteral("the editor reads no such file larger than ") +
        (said >= 0 ? WholeFile::sizeText(largest_) : WholeFile::sizeText(largest_, size)) + QLatin1Char('.');
    if (said >= 0)
        return named_ + QStringLiteral(" could not be read: its size says ") + WholeFile::sizeText(said) +
               QStringLiteral(", yet more than ") + WholeFile::sizeText(largest_) +
               QStringLiteral(" came from it, and ") + noneLarger;
    return named_ + QStringLiteral(" could not be read: it is ") + WholeFile::sizeText(size, largest_) +
           QStringLiteral(", and ") + noneLarger;
}

QString Keeper::refusedUnread()
{
    notAFile_ = false;
    const WholeFile::Look look = WholeFile::look(path_);
    // The empty text returned here does not mean that nothing is held: the keeper is already Held,
    // with nothing left to pass to refused().
    if (look.kind == WholeFile::Kind::None && inNoFolder()) {
        holdInNoFolder();
        return QString();
    }
    if (const QString why = WholeFile::notAFile(path_, look); !why.isEmpty())
        return notAFileText(look, why);
    // The bound itself is allowed: with largest_ at 4096, a file of 4096 bytes passes and one of
    // 4097 is refused.
    return look.kind == WholeFile::Kind::File && look.size > largest_ ? tooLargeText(look.size, -1)
                                                                      : QString();
}

void Keeper::markStored()
{
    // The answer to a question reaches the keeper through a weak pointer, so dropping the question
    // here makes a late answer count for nothing.
    question_.reset();
    heldLook_.reset();
    touched_ = settling_ = false;
    if (store_.mark)
        store_.mark();
    standing_ = Standing::Stored;
}

void Keeper::readWhole()
{
    markStored();
    lookLater();
}

void Keeper::readWhole(const QByteArray &bytes)
{
    question_.reset();
    heldLook_.reset();
    touched_ = settling_ = false;
    // With the file's own bytes as the mark, a store from ofBytes() that would write them
    // differently counts as changed at once. mark() would take the store's bytes instead and hide
    // the difference.
    if (store_.markAs)
        store_.markAs(bytes);
    else if (store_.mark)
        store_.mark();
    standing_ = Standing::Stored;
    lookLater();
}

void Keeper::lookLater()
{
    if (!store_.look)
        return;
    looked_ = store_.look();
    // The window or the start that read the file goes on setting up its
    // store in the same event (the pad takes its record, the ports are
    // looked up): only what comes after is a change.
    const std::weak_ptr<bool> alive = alive_;
    Dialogs::later([this, alive] {
        // The token is tested before any member is touched, since this may dangle once the keeper
        // is gone.
        if (alive.lock() && store_.look)
            looked_ = store_.look();
    });
}

bool Keeper::lookedChanged()
{
    if (!attached() || !store_.look)
        return false;
    // Looks of A, B and B in turn give false, true and false, because each look becomes what the
    // next is compared with.
    QByteArray now = store_.look();
    // A store attached but neither read nor written yet starts its looks here.
    const bool moved = looked_ && *looked_ != now;
    looked_ = std::move(now);
    return moved;
}

void Keeper::refused(const QString &problem)
{
    qCWarning(lcApp) << path_ << "did not read whole: kept as it is until its store changes";
    hold(problem);
}

bool Keeper::inNoFolder() const
{
    if (path_.isEmpty())
        return false;
    // The nearest of the folders on the way that stands there at all.
    QFileInfo folder(QFileInfo(path_).absolutePath());
    // Climbs past what is missing. For /a/b/c/x.ini with no c and b a plain file, it stops at /a/b
    // and the answer is true; were b a folder, it would be false.
    while (!folder.exists() && !folder.isSymLink() && !folder.isRoot())
        folder.setFile(folder.absolutePath());
    return (folder.exists() || folder.isSymLink()) && !folder.isDir();
}

void Keeper::holdInNoFolder()
{
    qCWarning(lcApp) << path_ << "lies in a folder that is not a folder: written only if its store changes";
    holdStore();
    // Without a question an earlier agreement no longer counts, and the write depends on a change
    // of the store.
    question_.reset();
}

void Keeper::hold(const QString &problem)
{
    holdStore();
    question_ = std::make_shared<Question>();
    const std::weak_ptr<Question> asked = question_;
    if (notAFile_) {
        // Nothing will be put in its place: there is nothing to ask.
        Dialogs::later([problem] { Dialogs::message(problem + QStringLiteral(" It is left as it is.")); });
        return;
    }
    const QString question = problem +
                             QStringLiteral("\n\nReplace the file with what could be read when the "
                                            "editor quits? No keeps the file as it is until ") +
                             untilChanged_ + QLatin1Char('.');
    Dialogs::later([asked, question] {
        // While open is set, heldMayBeWritten() answers no, so a save that runs while the box is
        // up leaves the file alone.
        if (const auto state = asked.lock())
            state->open = true;
        const bool agreed = Dialogs::confirmDefaultNo(question);
        // Locked anew instead of kept across the box: if the keeper went away or was held again
        // meanwhile, its old Question is gone and the answer is dropped.
        if (const auto state = asked.lock()) {
            state->agreed = agreed;
            state->open = false;
        }
    });
}

void Keeper::holdStore()
{
    standing_ = Standing::Held;
    // Also cuts off a background write begun before the hold, whose done step would otherwise set
    // Stored and lift it.
    alive_ = std::make_shared<bool>(true);
    touched_ = false;
    // The start itself moves some stores (a window placed, the ports found):
    // unchanged means what the store holds once the start-up has returned,
    // and until then what it holds now. Handed on before the question, so
    // that it runs first: nothing the user does in answer counts as the start.
    if (store_.mark) {
        store_.mark();
        if (store_.look) {
            heldLook_ = store_.look();
            settling_ = true;
        }
        const std::weak_ptr<bool> alive = alive_;
        Dialogs::later([this, alive] {
            if (!alive.lock() || !store_.mark)
                return;
            store_.mark();
            // A save or a read may have ended the hold since this step was queued, and heldLook_
            // has a meaning only while Held.
            if (store_.look && standing_ == Standing::Held) {
                heldLook_ = store_.look();
                settling_ = false;
            }
        });
    }
    lookLater();
}

void Keeper::settleHeld(bool byUser)
{
    if (standing_ != Standing::Held || !store_.look || settling_ || !heldLook_)
        return;
    // Held at A, an editor's change to B moves only heldLook_. A user's change to C also sets
    // touched_, and going back to B later does not clear it.
    QByteArray now = store_.look();
    if (now == *heldLook_)
        return;
    if (byUser)
        touched_ = true;
    heldLook_ = std::move(now);
}

bool Keeper::heldMayBeWritten() const
{
    // The order of these tests matters: a path that is not a file outranks an agreement, and an
    // open question outranks a change already made.
    if (notAFile_)
        return false;
    if (question_ && question_->open)
        return false;
    if (question_ && question_->agreed)
        return true;
    // Without a run's list no hand is known: any change is one.
    if (!store_.look || !list_)
        return !store_.unchanged();
    if (touched_)
        return true;
    // What the user's hand changed in the stretch still under way.
    return list_ && list_->hand_ == Keepers::Hand::User && !settling_ && heldLook_ &&
           store_.look() != *heldLook_;
}

bool Keeper::held() const
{
    // After a yes standing_ is still Held until a write or a new read, so mustWrite() keeps asking
    // heldMayBeWritten(), which sees the agreement.
    return standing_ == Standing::Held && !(question_ && question_->agreed);
}

bool Keeper::mustWrite() const
{
    if (!attached())
        return false;
    switch (standing_) {
    case Standing::Unknown:
        return true;
    case Standing::Stored:
        return !store_.unchanged() || !QFileInfo(path_).isFile();
    case Standing::Held:
        return heldMayBeWritten();
    }
    return true;
}

bool Keeper::save(QString *why)
{
    // Comes before mustWrite() because a background write that ends here may mark the store as
    // stored, which can leave nothing to write.
    if (list_ && list_->beforeSave_)
        list_->beforeSave_(*this);
    if (!mustWrite()) {
        if (standing_ == Standing::Held)
            qCInfo(lcApp) << path_ << "did not read whole and its store is unchanged: kept";
        return true;
    }
    QString reason;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!store_.write(path_, &reason)) {
        qCWarning(lcApp) << "could not save" << path_ << reason;
        if (why)
            *why = reason;
        // Neither the mark nor standing_ has moved, so the next save tries again.
        return false;
    }
    markStored();
    // What was just written is no change to write again.
    if (store_.look)
        looked_ = store_.look();
    return true;
}

std::optional<SaveSoon::Job> Keeper::saveSoonJob()
{
    if (!store_.snapshot || !mustWrite())
        return std::nullopt;
    Snapshot taken = store_.snapshot();
    SaveSoon::Job job;
    job.path = path_;
    job.named = named_;
    job.produce = std::move(taken.produce);
    const std::weak_ptr<bool> alive = alive_;
    job.done = [this, alive, written = std::move(taken.written)](bool ok) {
        // After a failure nothing is recorded and the store still counts as changed. An expired
        // token means the result belongs to a file or a hold that is no longer current.
        if (!ok || !alive.lock())
            return;
        // markStored() would not do here: it marks what the store holds now, so a change made
        // during the write would pass as written.
        question_.reset();
        heldLook_.reset();
        touched_ = settling_ = false;
        if (written)
            written();
        standing_ = Standing::Stored;
    };
    return job;
}

void Keeper::changed()
{
    if (list_ && list_->listener_)
        list_->listener_(*this);
}

// before_ is read before handOver() replaces the hand, so nested hands unwind in order: Editor
// inside User gives User back. The list has to outlive this object, whose destructor uses it
// again.
Keepers::InHand::InHand(Keepers *list, Hand hand) : list_(list), before_(list ? list->hand_ : Hand::Editor)
{
    if (list_)
        list_->handOver(hand);
}

Keepers::InHand::~InHand()
{
    if (list_)
        list_->handOver(before_);
}

void Keepers::handOver(Hand next)
{
    // Nesting the same hand ends no stretch, so there is nothing to settle.
    if (next == hand_)
        return;
    // hand_ must still be the hand that is ending, as that is the one whose changes are settled;
    // it is replaced only afterwards.
    for (Keeper *keeper : keepers_)
        keeper->settleHeld(hand_ == Hand::User);
    hand_ = next;
}

void Keepers::inTheEditorsHand(const std::function<void()> &step)
{
    const Hook<Keepers *()> &runList = KeeperHooks::hooks().runList;
    // installed() is asked first because calling an unset hook logs a warning, while running
    // without a list is allowed here. The hand is given back even if step throws.
    const InHand hand(runList.installed() ? runList() : nullptr, Hand::Editor);
    step();
}

KeeperHooks::Hooks &KeeperHooks::hooks()
{
    // Built on the first call, so it is ready for a caller in any file, whatever the order of
    // static initialisation.
    static Hooks h;
    return h;
}

Keepers::~Keepers()
{
    // Otherwise the destructor of a keeper that outlives the list would call remove() on a list
    // that is gone.
    for (Keeper *keeper : keepers_)
        keeper->list_ = nullptr;
}

void Keepers::add(Keeper &keeper)
{
    // Adding a keeper again neither doubles it nor moves it in the save order.
    if (keeper.list_ == this)
        return;
    // remove() does nothing unless list_ still names the list it is called on, so it has to run
    // before list_ is replaced.
    if (keeper.list_)
        keeper.list_->remove(keeper);
    keeper.list_ = this;
    keepers_.push_back(&keeper);
}

void Keepers::remove(Keeper &keeper)
{
    if (keeper.list_ != this)
        return;
    keeper.list_ = nullptr;
    keepers_.erase(std::remove(keepers_.begin(), keepers_.end(), &keeper), keepers_.end());
}

bool Keepers::saveAll(QStringList *failed, QStringList *withoutCopy)
{
    QStringList notSaved, noCopy;
    // Walked on a copy: a save first ends the write of its file under way,
    // and what that runs may take a keeper out; only those still in are saved.
    const std::vector<Keeper *> keepers = keepers_;
    for (Keeper *keeper : keepers) {
        // Only the address is compared until the keeper is found, since one that was taken out may
        // already be destroyed.
        if (std::find(keepers_.begin(), keepers_.end(), keeper) == keepers_.end())
            continue;
        const QString file = QFileInfo(keeper->path()).fileName();
        try {
            // True also covers a file kept on purpose and a keeper with no file attached, so
            // neither is listed as failed.
            if (keeper->save())
                continue;
            qCWarning(lcApp) << file << "could not be saved"
                             << (QFileInfo(keeper->path()).isFile() ? "; the previous copy is kept" : "");
        } catch (...) {
            qCWarning(lcApp) << "saving" << file << "failed with an exception; the previous copy is kept";
        }
        notSaved << file;
        if (!QFileInfo(keeper->path()).isFile())
            noCopy << file;
    }
    if (failed)
        *failed = notSaved;
    if (withoutCopy)
        *withoutCopy = noCopy;
    return notSaved.isEmpty();
}
