#include "phantom/PhantomClass.h"
#include "base/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Hook.h"
#include "base/PrefStore_Module.h"
#include "base/WholeFile.h"
#include "model/BankNames.h"
#include "model/InitialProgram.h"
#include "model/ModelEvents.h"
#include "model/VAV_Program.h"
#include "sysex/ZZZZZ.h"
#include <optional>

// The bytes the banks not used yet are read from: a file mapped into memory
// (kept open as long as the source lives), or bytes held in memory. Nothing
// outside the store ever sees a view of them; a bank leaves as a copy.
struct PhantomClass::Source {
    QByteArray bytes;
    std::unique_ptr<QFile> file;
    QByteArrayView view;
    // The worker of a save in the background asks too, while the GUI
    // thread may: the file object is not for two threads at once.
    mutable QMutex asking;

    explicit Source(const QByteArray &held) : bytes(held), view(bytes) {}
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;

    // Whether the bytes up to end are still there. Another program may cut
    // the mapped file short while the editor runs; touching a mapped page
    // past the file's end would kill the process, so every read asks first.
    bool holds(qsizetype end) const
    {
        const QMutexLocker lock(&asking);
        return !file || file->size() >= end;
    }

    // Null when the path is not a file, or the file cannot be opened or is
    // larger than any store.
    // Reader of outside input: the phantom store's file.
    static std::shared_ptr<const Source> ofFile(const QString &path)
    {
        WholeFile::Opened opened = WholeFile::open(path);
        if (!opened.file || opened.size > WholeFile::Largest)
            return nullptr;
        std::unique_ptr<QFile> file = std::move(opened.file);
        if (uchar *mapped = opened.size > 0 ? file->map(0, opened.size) : nullptr) {
            auto source = std::make_shared<Source>(QByteArray());
            source->view = QByteArrayView(reinterpret_cast<const char *>(mapped), opened.size);
            source->file = std::move(file);
            return source;
        }
        // Where the file cannot be mapped it is read whole.
        const WholeFile::Read read = WholeFile::read(path);
        return read.bytes ? std::make_shared<Source>(*read.bytes) : nullptr;
    }
};

PhantomClass::PhantomClass() : NEW_LINE(QStringLiteral("\r\n"))
{
    for (auto &program : PHAN_P)
        program = std::make_shared<VAV_Program>();
}

PhantomClass::~PhantomClass() = default;

// Reader of outside input: the phantom store at start-up.
std::shared_ptr<PhantomClass> PhantomClass::Open_Store()
{
    auto store = std::make_shared<PhantomClass>();
    const QString path = Path_PhantomData();
    store->keepFile(path);
    // The store is mapped, not read into memory, but a path that is not a
    // file is never opened, and a file larger than any store is not looked
    // through either: it is held, and nothing of it taken.
    QString problem = store->file_.refusedUnread();
    if (problem.isEmpty() && !store->PreLoad_PHANTOM(path))
        problem = store->salvage(path);
    // A store saved without banks starts again with the initial bank.
    if (store->uCount < 0) {
        store->EXE_AddInitializedBank();
        // Nothing is selected until a view shows the banks.
        store->phan_BANK = -1;
        store->selectPrograms({});
        if (!problem.isEmpty())
            problem += QStringLiteral(" One bank of initial programs was put in its place.");
    }
    if (!problem.isEmpty())
        store->file_.refused(problem);
    return store;
}

// Reader of outside input: a damaged phantom store.
QString PhantomClass::salvage(const QString &path)
{
    if (!QFile::exists(path))
        return QString();
    std::shared_ptr<const Source> source = Source::ofFile(path);
    if (!source) {
        qCWarning(lcPhantom) << path << "could not be opened or read";
        return QStringLiteral("The phantom banks file \"") + QFileInfo(path).fileName() +
               QStringLiteral("\" could not be read: it could not be opened or read.");
    }
    const PhantomFormat::Layout layout = PhantomFormat::salvage(source->view);
    qCWarning(lcPhantom) << path << "did not read whole;" << layout.count << "whole banks were kept";
    take(std::move(source), layout);
    const QString file = QStringLiteral("The phantom banks file \"") + QFileInfo(path).fileName() +
                         QStringLiteral("\" could not be read whole: ");
    if (layout.count == 0)
        return file + QStringLiteral("it holds no whole bank.");
    return file +
           (layout.count == 1 ? QStringLiteral("1 whole bank was read; ")
                              : QStringLiteral("%1 whole banks were read; ").arg(layout.count)) +
           QStringLiteral("what followed is missing.");
}

namespace
{
PhantomClass::Hooks phantomHooks;
}

PhantomClass::Hooks &PhantomClass::hooks()
{
    return phantomHooks;
}

QString PhantomClass::Path_PhantomData()
{
    return PrefStore_Module::PREFER_FOLDER() + QStringLiteral("za8phantombanks.dat");
}

void PhantomClass::keepFile(const QString &path)
{
    Keeper::Store store;
    store.mark = [this, path] { saved_ = snapshot(path); };
    store.unchanged = [this] { return sameAs(saved_); };
    store.write = [this](const QString &to, QString *why) { return writeTo(to, why); };
    store.snapshot = [this, path] { return toWrite(path); };
    // The largest store, 1001 banks with their names, is about half of
    // the bound every file the editor reads keeps to.
    file_.attach(path,
                 QStringLiteral("The phantom banks file \"") + QFileInfo(path).fileName() + QLatin1Char('"'),
                 QStringLiteral("the phantom banks are changed"), WholeFile::Largest, std::move(store));
}

bool PhantomClass::PreLoad_PHANTOM(const QString &path)
{
    // A collection loaded from another file changes the store; its own
    // file's keeper stays with its own file.
    if (!file_.attached())
        keepFile(path);
    const bool own = path == file_.path();
    std::shared_ptr<const Source> source = Source::ofFile(path);
    if (!source)
        return false;
    const Parsed<PhantomFormat::Layout> layout = PhantomFormat::parseLayout(source->view);
    if (!layout) {
        qCWarning(lcPhantom) << path << "refused:" << formatErrorText(layout.error);
        return false;
    }
    take(std::move(source), *layout.value);
    if (!own)
        return true;
    if (layout.value->whole) {
        file_.readWhole();
        return true;
    }
    qCWarning(lcPhantom) << path << "is not laid out as the store writes it; read by its first end tag";
    file_.refused(file_.named() + QStringLiteral(" could not be read whole: ") +
                  notLaidOutText(*layout.value));
    return true;
}

QString PhantomClass::notLaidOutText(const PhantomFormat::Layout &layout)
{
    const qsizetype count = layout.count;
    const auto banksOf = [](qsizetype n) {
        return Declaration_Module::counted(n, QStringLiteral("bank"), QStringLiteral("banks"));
    };
    const auto bytesOf = [](qsizetype n) {
        return Declaration_Module::counted(n, QStringLiteral("byte"), QStringLiteral("bytes"));
    };
    const QString readWhole = count == 1 ? QStringLiteral("its bank was read whole")
                                         : QStringLiteral("its %1 banks were read whole").arg(count);
    // Bytes between the last whole bank and the end tag: put in among the
    // banks, or taken out of them where the names count a bank more. Where,
    // the bytes cannot tell: every bank after that place is shifted, so no
    // bank after the first is said to be read whole.
    const qsizetype extra = layout.tag - PhantomFormat::bankOffset(count);
    const QString left = extra == 1 ? QStringLiteral("the byte before the end tag was")
                                    : QStringLiteral("the %1 before the end tag were").arg(bytesOf(extra));
    if (layout.bytesTakenOut)
        return QStringLiteral("its end tag stands %1 short of its %2, as its names count them: bytes were "
                              "taken out among them. Its banks were read from its start; every bank after "
                              "the place the bytes were taken out is shifted by them, and nothing in the "
                              "file tells which; %3 left out, the rest of its last bank.")
            .arg(bytesOf(PhantomFormat::BankSize - extra), banksOf(count + 1), left);
    QString out;
    if (extra > 0)
        out =
            QStringLiteral("it holds %1 more than its %2 before their end tag: bytes were put in "
                           "among them, or taken out of a bank after them. Its banks were read from its "
                           "start; every bank after the place the bytes were put in or taken out is "
                           "shifted by them, and nothing in the file tells which; %3 left out.")
                .arg(bytesOf(extra),
                     count == 1 ? QStringLiteral("1 bank takes") : QStringLiteral("%1 banks take").arg(count),
                     left);
    if (layout.named == count)
        return out.isEmpty()
                   ? QStringLiteral("its banks' names are not laid out as the editor writes them (a "
                                    "line end of another kind, or bytes after the last name). I") +
                         readWhole.mid(1) + QStringLiteral(", and their names in order.")
                   : out;
    QString names;
    if (layout.named < count) {
        names =
            QStringLiteral("it names %1 where it holds %2: the names were given to its banks in order from "
                           "the first, and a bank it does not name keeps the name it had. Should a name "
                           "have been left out among them, each name after that place went to the bank "
                           "before its own.")
                .arg(banksOf(layout.named), QString::number(count));
    } else {
        names =
            QStringLiteral("it names %1 where it holds %2: a name was put in at a place nothing in it "
                           "tells, and every name after that place would go to another bank. ")
                .arg(banksOf(layout.named), QString::number(count)) +
            (layout.namedByNumber == count
                 ? QStringLiteral("No bank took its name from the file: each is named by its number.")
             : layout.namedByNumber == 0
                 ? QStringLiteral("Every bank took its name from the file, as the names agree counted from "
                                  "the first and from the last.")
                 : QStringLiteral("%1 from the file, where the names counted from the first and from the "
                                  "last agree; the other %2 named by their numbers.")
                       .arg(count - layout.namedByNumber == 1 ? QStringLiteral("1 bank took its name")
                                                              : QStringLiteral("%1 banks took their names")
                                                                    .arg(count - layout.namedByNumber),
                            layout.namedByNumber == 1 ? QStringLiteral("bank is")
                                                      : QStringLiteral("%1 are").arg(layout.namedByNumber)));
    }
    if (out.isEmpty())
        return readWhole + QStringLiteral(", but ") + names;
    return out + QStringLiteral(" And ") + names;
}

FormatError PhantomClass::load(const QByteArray &bytes)
{
    auto source = std::make_shared<const Source>(bytes);
    const Parsed<PhantomFormat::Layout> layout = PhantomFormat::parseLayout(source->view);
    if (!layout)
        return layout.error;
    take(std::move(source), *layout.value);
    saved_ = Kept{};
    return FormatError::None;
}

void PhantomClass::take(std::shared_ptr<const Source> source, const PhantomFormat::Layout &layout)
{
    source_ = std::move(source);
    for (qsizetype i = 0; i < MaxBanks; ++i) {
        DATA[size_t(i)] = QByteArray();
        unread_[size_t(i)] =
            i < layout.count ? Unread{PhantomFormat::bankOffset(i), layout.bankSize(i)} : Unread{};
    }
    // A bank the file does not name keeps the name it had (a store loaded
    // from a collection of fewer names).
    for (qsizetype j = 0; j < layout.names.size(); ++j)
        BANK_NAME[size_t(j)] = QString::fromUtf8(layout.names[j]);
    uCount = layout.count - 1;
}

const QByteArray &PhantomClass::bank(qint64 index) const
{
    QByteArray &own = DATA[size_t(index)];
    Unread &unread = unread_[size_t(index)];
    if (unread.offset >= 0) {
        // A copy, never a view: the bank outlives the file it came from.
        if (source_->holds(unread.offset + unread.size)) {
            own = source_->view.sliced(unread.offset, unread.size).toByteArray();
        } else {
            qCWarning(lcPhantom) << "bank" << index + 1 << "is no longer in" << Path_PhantomData();
            own.clear();
        }
        unread = Unread{};
    }
    return own;
}

QByteArray &PhantomClass::export_Mem(qint64 index)
{
    if (index < 0 || index > uCount) {
        none_.clear();
        return none_;
    }
    bank(index);
    return DATA[size_t(index)];
}

QByteArray PhantomClass::export_Str(qint64 index) const
{
    return (index >= 0 && index <= uCount) ? bank(index) : QByteArray();
}

qsizetype PhantomClass::bankSize(qint64 index) const
{
    if (index < 0 || index > uCount)
        return 0;
    const Unread &unread = unread_[size_t(index)];
    return unread.offset >= 0 ? unread.size : DATA[size_t(index)].size();
}

QByteArray PhantomClass::get_prgData(qint64 index, qint64 prog) const
{
    if (index < 0 || index > uCount || prog < 0 || prog >= Programs)
        return QByteArray();
    return bank(index).mid(prog * VAV_Program::ImageSize, VAV_Program::ImageSize);
}

void PhantomClass::set_prgData(qint64 index, qint64 prog, const QByteArray &image)
{
    constexpr qsizetype size = VAV_Program::ImageSize;
    if (prog < 0 || prog >= Programs || image.size() < size || bankSize(index) < (prog + 1) * size)
        return;
    export_Mem(index).replace(prog * size, size, image.constData(), size);
}

std::optional<QByteArrayView> PhantomClass::viewOf(qint64 index) const
{
    const Unread &unread = unread_[size_t(index)];
    if (unread.offset < 0)
        return QByteArrayView(DATA[size_t(index)]);
    if (!source_->holds(unread.offset + unread.size))
        return std::nullopt;
    return source_->view.sliced(unread.offset, unread.size);
}

PhantomClass::Kept PhantomClass::snapshot(const QString &path) const
{
    Kept kept;
    kept.path = path;
    kept.source = source_;
    kept.count = uCount;
    for (qint64 i = 0; i <= uCount; ++i) {
        const Unread &unread = unread_[size_t(i)];
        kept.names << BANK_NAME[size_t(i)];
        kept.offsets << unread.offset;
        kept.sizes << unread.size;
        // Shared, not copied: a later change to the bank's buffer copies it.
        kept.bytes << (unread.offset < 0 ? DATA[size_t(i)] : QByteArray());
    }
    return kept;
}

bool PhantomClass::sameAs(const Kept &kept) const
{
    if (kept.count != uCount)
        return false;
    for (qint64 i = 0; i <= uCount; ++i) {
        if (BANK_NAME[size_t(i)] != kept.names[i])
            return false;
        const std::optional<QByteArrayView> now = viewOf(i);
        QByteArrayView then(kept.bytes[i]);
        if (kept.offsets[i] >= 0) {
            if (!kept.source->holds(kept.offsets[i] + kept.sizes[i]))
                return false;
            then = kept.source->view.sliced(kept.offsets[i], kept.sizes[i]);
        }
        if (!now || now->size() != then.size())
            return false;
        // A bank not used since, or a buffer not changed since, is the very
        // same bytes; only a bank copied out and changed needs comparing.
        if (now->data() != then.data() && *now != then)
            return false;
    }
    return true;
}

void PhantomClass::readUnusedFrom(std::shared_ptr<const Source> source)
{
    for (qint64 i = 0; i < MaxBanks; ++i) {
        Unread &unread = unread_[size_t(i)];
        if (i > uCount)
            unread = Unread{};
        else if (unread.offset >= 0)
            unread.offset = PhantomFormat::bankOffset(i);
    }
    source_ = std::move(source);
}

bool PhantomClass::PreSave_PHANTOM(const QString &path, QString *why)
{
    // The store's own file is written as its keeper decides: not while the
    // banks are as they were read or last written (should another program
    // have put a file of its own there since, the store has nothing newer
    // to put over it), nor while a file that did not read whole is held.
    if (file_.attached() && path == file_.path())
        return file_.save(why);
    return writeTo(path, why);
}

bool PhantomClass::writeTo(const QString &path, QString *why)
{
    // A store without banks is written too (the tag alone): removed banks
    // must not come back at the next start.
    QList<QByteArrayView> banks;
    QList<QByteArray> names;
    for (qint64 i = 0; i <= uCount; ++i) {
        const std::optional<QByteArrayView> bank = viewOf(i);
        if (!bank) {
            // The file was cut short by another program since it was opened:
            // the banks not used yet are gone from it, and writing the store
            // without them would pass for a complete save.
            qCWarning(lcPhantom) << "could not save" << path << "- it was changed since it was opened";
            if (why)
                *why = QStringLiteral("the file the banks were read from was cut short by another program");
            return false;
        }
        banks << *bank;
        names << PhantomFormat::cleanName(BANK_NAME[size_t(i)].toUtf8());
    }
    // The banks not used yet go from where they are (the mapped file) into
    // the new file, with no copy of the whole store in memory. The old file
    // stays mapped until the new one is in place, so a failed write loses
    // none of them.
    const bool saved = AtomicFile::writeWith(
        path,
        [&banks, &names](const AtomicFile::Sink &sink) {
            return PhantomFormat::writeViews(banks, names, sink);
        },
        why);
    if (!saved) {
        qCWarning(lcPhantom) << "could not save" << path;
        return false;
    }
    // From here on the banks not used yet are read from the file just
    // written; should it not open, the old mapping still holds them.
    if (std::shared_ptr<const Source> written = Source::ofFile(path))
        readUnusedFrom(std::move(written));
    return true;
}

Keeper::Snapshot PhantomClass::toWrite(const QString &path)
{
    const Kept kept = snapshot(path);
    Keeper::Snapshot taken;
    taken.produce = [kept](const AtomicFile::Sink &sink) {
        QList<QByteArrayView> banks;
        QList<QByteArray> names;
        for (qint64 i = 0; i <= kept.count; ++i) {
            const qsizetype offset = kept.offsets[i];
            if (offset < 0) {
                banks << QByteArrayView(kept.bytes[i]);
            } else {
                // The file was cut short by another program since: the
                // quit's save says so.
                if (!kept.source->holds(offset + kept.sizes[i]))
                    return false;
                banks << kept.source->view.sliced(offset, kept.sizes[i]);
            }
            names << PhantomFormat::cleanName(kept.names[i].toUtf8());
        }
        return PhantomFormat::writeViews(banks, names, sink);
    };
    taken.written = [this, kept] {
        // Unchanged since: as after writeTo, the banks not used yet are read
        // from the new file. Changed since (a bank added, removed or
        // edited), the places of the banks no longer match the new file:
        // they stay where they are read from now, and the file is known to
        // hold the store as it was when it was taken.
        std::shared_ptr<const Source> written = sameAs(kept) ? Source::ofFile(kept.path) : nullptr;
        if (written) {
            readUnusedFrom(std::move(written));
            saved_ = snapshot(kept.path);
        } else {
            saved_ = kept;
        }
    };
    return taken;
}

bool PhantomClass::assert_BP() const
{
    return phan_BANK >= 0 && phan_BANK <= uCount && phan_PROG >= 0 && phan_PROG < Programs;
}

void PhantomClass::selectPrograms(const QList<qint64> &rows)
{
    selected_.reset();
    for (qint64 row : rows) {
        if (row >= 0 && row < Programs)
            selected_.set(size_t(row));
    }
    phan_PROG = -1;
    for (qint64 row = 0; row < Programs; ++row) {
        if (selected_.test(size_t(row))) {
            phan_PROG = row;
            break;
        }
    }
    emit ModelEvents::instance().phantomSelectionChanged();
}

bool PhantomClass::isSelected(qint64 row) const
{
    return row >= 0 && row < Programs && selected_.test(size_t(row));
}

QList<qint64> PhantomClass::get_Selected() const
{
    QList<qint64> rows;
    if (!assert_BP())
        return rows;
    for (qint64 row = 0; row < Programs; ++row) {
        if (selected_.test(size_t(row)))
            rows << row;
    }
    return rows;
}

void PhantomClass::selectBank(qint64 bank)
{
    phan_BANK = (bank >= 0 && bank <= uCount) ? bank : -1;
    Select_Bank();
    emit ModelEvents::instance().phantomSelectionChanged();
}

void PhantomClass::populate()
{
    if (phan_BANK > uCount) {
        phan_BANK = -1;
        selectPrograms({});
    }
    if (phan_BANK < 0 && uCount >= 0) {
        phan_BANK = 0;
        selectPrograms({});
    }
    if (ACTIVE)
        Select_Bank();
    emit ModelEvents::instance().phantomChanged(-1, -1);
    emit ModelEvents::instance().phantomSelectionChanged();
}

void PhantomClass::Select_Bank()
{
    if (phan_BANK < 0 || phan_BANK > uCount || bankSize(phan_BANK) != BankSize)
        return;
    for (qint64 p = 0; p < Programs; ++p) {
        // Each work program is a program of its own: a copy taken out (the
        // copy buffer, a drag) never shares the next bank's bytes.
        auto program = std::make_shared<VAV_Program>();
        program->SetData(get_prgData(phan_BANK, p));
        PHAN_P[size_t(p)] = program;
    }
    // The program row stays selected across banks.
    selected_.reset();
    if (phan_PROG >= 0 && phan_PROG < Programs)
        selected_.set(size_t(phan_PROG));
    emit ModelEvents::instance().phantomChanged(int(phan_BANK), -1);
}

void PhantomClass::Update_Row(qint64 row)
{
    if (!assert_BP() || row < 0 || row >= Programs)
        return;
    set_prgData(phan_BANK, row, PHAN_P[size_t(row)]->Data);
    emit ModelEvents::instance().phantomChanged(int(phan_BANK), int(row));
}

QString PhantomClass::FormatPhan(qint64 slot)
{
    return QStringLiteral("G %1   P %2").arg(slot / 8 + 1).arg(slot % 8 + 1);
}

namespace
{
Hook<void(PhantomClass &store, qint64 program)> theRenameProgram{"PhantomClass::renameProgram"};
}

Hook<void(PhantomClass &store, qint64 program)> &PhantomClass::renameProgram()
{
    return theRenameProgram;
}

void PhantomClass::EXE_ChangeName()
{
    if (!ACTIVE || !assert_BP())
        return;
    const qint64 program = phan_PROG;
    renameProgram()(*this, program);
    Update_Row(program);
}
