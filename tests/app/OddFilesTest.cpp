#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <iterator>
#include <map>
#include <memory>

#include "EditorHome.h"
#include "app/StartUp.h"
#include "base/PrefStore_Module.h"
#include "common/CountedAllocations.h"
#include "common/FileBytes.h"
#include "common/OddPaths.h"
#include "tools/ToolEngines.h"

namespace
{
// What is put in the place of a kept file or of the lock: aside is a folder
// outside the home, where a link's target lives; whole the file as the
// editor wrote it.
struct OddPath {
    const char *what;
    std::function<bool(const QString &path, const QString &aside, const QByteArray &whole)> make;
    // Why the user hears it could not be read; nullptr: nothing is told.
    const char *reason;
    // The same of the lock, where it differs; "": the lock is not told.
    const char *lockReason;
    // Whether the user is asked if it may be replaced: what is not a file
    // never is, but a link to nothing can be written through, as a missing
    // file is.
    bool asked;
};

constexpr qint64 EightGiB = qint64(8) * 1024 * 1024 * 1024;

const OddPath oddPaths[] = {
    {"a named pipe", [](const QString &p, const QString &, const QByteArray &) { return makeNamedPipe(p); },
     "it is a named pipe, not a file", nullptr, false},
    {"a link to /dev/zero",
     [](const QString &p, const QString &, const QByteArray &) { return makeLink("/dev/zero", p); },
     "it is a link to a device, not to a file", nullptr, false},
    {"an empty folder",
     [](const QString &p, const QString &, const QByteArray &) { return clearPath(p) && QDir().mkpath(p); },
     "it is a folder, not a file", nullptr, false},
    // A file, though too large to be one of its kind: held as a damaged one.
    {"a sparse file of 8 GiB",
     [](const QString &p, const QString &, const QByteArray &) { return makeSparseFile(p, EightGiB); },
     "it is 8 GiB, and the editor reads no such file larger than ", "it is 8 GiB, larger than any lock",
     true},
    // A lock that is one is made where it leads, and goes from there at the quit.
    {"a link to nothing",
     [](const QString &p, const QString &aside, const QByteArray &) {
         return makeLink(aside + "/gone-" + QFileInfo(p).fileName(), p);
     },
     "\", which does not exist", "", true},
    // Nowhere to write through it: only a link of the loop could be replaced.
    {"a link in a loop",
     [](const QString &p, const QString &aside, const QByteArray &) {
         const QString back = aside + "/" + QFileInfo(p).fileName();
         return makeLink(p, back) && makeLink(back, p);
     },
     "\", and its links go round in a loop, never to a file", nullptr, false},
    // Kept where the user keeps it: read and written through the links. A
    // lock that is such a link is taken over where it leads, as any lock
    // naming no process, and the links stay.
    {"a link to the whole file",
     [](const QString &p, const QString &aside, const QByteArray &whole) {
         const QString target = aside + "/" + QFileInfo(p).fileName();
         QFile file(target);
         return file.open(QIODevice::WriteOnly) && file.write(whole) == whole.size() && file.flush() &&
                makeLink(target, p);
     },
     nullptr, nullptr, false},
    {"a chain of links to the whole file",
     [](const QString &p, const QString &aside, const QByteArray &whole) {
         const QString target = aside + "/" + QFileInfo(p).fileName();
         QFile file(target);
         return file.open(QIODevice::WriteOnly) && file.write(whole) == whole.size() && file.flush() &&
                makeLink(target, target + ".2") && makeLink(target + ".2", target + ".1") &&
                makeLink(target + ".1", p);
     },
     nullptr, nullptr, false},
};

// A home in which a first run wrote every file the editor keeps, their
// paths and bytes, and what a run on it allocates: made once for the
// suite's tests, which each run on a copy of it.
struct OddFiles : ::testing::Test {
    struct Home {
        QTemporaryDir dir;
        std::map<QString, QString> places;
        std::map<QString, QByteArray> whole;
        std::size_t wholeRun = 0;
    };
    static inline std::unique_ptr<Home> made;
    const Home *home = nullptr;

    static void SetUpTestSuite()
    {
        auto fresh = std::make_unique<Home>();
        runTheEditor(
            fresh->dir.path(), [] {}, &fresh->places);
        ASSERT_GE(fresh->places.size(), 13u);
        for (const auto &[name, path] : fresh->places) {
            fresh->whole[name] = fileBytes(path);
            ASSERT_FALSE(fresh->whole[name].isEmpty()) << name.toStdString() << " was not written";
        }
        const HomeCopy copy(fresh->dir.path());
        const CountedAllocations counted;
        const QStringList said = runTheEditor(copy.root(), [] {});
        fresh->wholeRun = counted.bytes();
        EXPECT_TRUE(said.filter("could not be").isEmpty()) << said.join("\n---\n").toStdString();
        made = std::move(fresh);
    }
    static void TearDownTestSuite() { made.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(made) << "the home of a first run was not made";
        home = made.get();
    }

    // A run on a copy of the home in which make made the files at paths
    // (under the home) odd; what it told and what it allocated.
    QStringList runWith(const QStringList &paths, const std::function<void(const QStringList &there)> &make,
                        std::size_t *allocated, const std::function<void(const QStringList &there)> &after)
    {
        const HomeCopy copy(home->dir.path());
        QStringList there;
        for (const QString &path : paths)
            there << copy.there(path);
        make(there);
        QStringList said;
        {
            const CountedAllocations counted;
            said = runTheEditor(copy.root(), [] {});
            *allocated = counted.bytes();
        }
        after(there);
        return said;
    }
};
} // namespace

// Every file the editor keeps, and the settings folder's lock, replaced at
// once by a path of one kind that is not a plain file, in a start as main()
// makes it: the window comes up, each path is named once with what it is,
// and after the quit each is what it was. Nothing of them is taken into
// memory: the run allocates within a few MB of a run on the whole files,
// where a read of an 8 GiB file or of /dev/zero up to the bound would take
// 128 MiB. Every keeper reads its file on its own, so one start finds a
// keeper that waits, reads without bound, replaces or says nothing as a
// start of its own would, and names which.
struct OddFilesOfAKind : OddFiles, ::testing::WithParamInterface<size_t> {
};

TEST_P(OddFilesOfAKind, APathThatIsNotAFileIsToldAndLeftAsItIs)
{
    const OddPath &odd = oddPaths[GetParam()];
    SCOPED_TRACE(odd.what);
    QString lockPath;
    {
        const PrefStore_Module::PreferencesRoot preferences(home->dir.path());
        lockPath = StartUp::lockFilePath();
    }
    ASSERT_FALSE(QFileInfo::exists(lockPath));
    std::map<QString, QString> places = home->places;
    places[QStringLiteral("the lock")] = lockPath;
    QStringList names, paths;
    for (const auto &[name, path] : places) {
        names << name;
        paths << path;
    }

    QTemporaryDir aside;
    QStringList there, before, after;
    std::size_t allocated = 0;
    const QStringList said = runWith(
        paths,
        [&](const QStringList &made) {
            there = made;
            for (qsizetype i = 0; i < there.size(); ++i) {
                ASSERT_TRUE(QDir().mkpath(QFileInfo(there[i]).absolutePath()));
                ASSERT_TRUE(odd.make(there[i], aside.path(),
                                     home->whole.count(names[i]) ? home->whole.at(names[i]) : QByteArray()))
                    << names[i].toStdString();
                before << whatStandsAt(there[i]);
            }
        },
        &allocated,
        [&after](const QStringList &made) {
            for (const QString &path : made)
                after << whatStandsAt(path);
        });
    ASSERT_EQ(before.size(), names.size());
    ASSERT_EQ(after.size(), names.size());

    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        const bool lock = paths[i] == lockPath;
        SCOPED_TRACE(name.toStdString());
        // What names the file: the instrument's link may say more meanwhile.
        const QStringList told =
            said.filter(lock ? QDir::toNativeSeparators(there[i]) : QStringLiteral("\"%1\"").arg(name));
        const char *const toldWhy = lock && odd.lockReason ? odd.lockReason : odd.reason;
        if (!toldWhy || !*toldWhy) {
            EXPECT_TRUE(told.isEmpty()) << told.join("\n---\n").toStdString();
        } else {
            ASSERT_EQ(told.size(), 1) << said.join("\n---\n").toStdString();
            const QString reason = QString::fromLatin1(toldWhy);
            if (lock) {
                EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(there[i]) + "\" was not read: "))
                    << told[0].toStdString();
                EXPECT_TRUE(told[0].contains(", and is left as it is)")) << told[0].toStdString();
            } else {
                EXPECT_TRUE(told[0].contains("\"" + name + "\" could not be read: "))
                    << told[0].toStdString();
                EXPECT_EQ(told[0].contains("Replace the file"), odd.asked) << told[0].toStdString();
                EXPECT_EQ(told[0].endsWith("It is left as it is."), !odd.asked) << told[0].toStdString();
            }
            EXPECT_TRUE(told[0].contains(reason)) << told[0].toStdString();
        }
        // Only what a link leads to is ever written: the links stay.
        EXPECT_EQ(after[i].toStdString(), before[i].toStdString());
    }
    if (CountedAllocations::available())
        EXPECT_LT(allocated, home->wholeRun + 8 * 1024 * 1024)
            << "a run on the whole files " << home->wholeRun << " bytes, this one " << allocated;
}

INSTANTIATE_TEST_SUITE_P(OddFiles, OddFilesOfAKind, ::testing::Range(size_t(0), std::size(oddPaths)),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             QString name = QString::fromLatin1(oddPaths[info.param].what);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

// A store of the user's sounds larger than any of its kind (here 32 MiB of
// line feeds) is refused by its size before any of it is read: told with
// its size and the bound, left as it is, and the run allocates within a few
// MB of one on the whole files, not the file's 32 MiB that reading it alone
// would take.
TEST_F(OddFiles, AStoreLargerThanAnyOfItsKindIsRefusedBeforeItIsRead)
{
    struct Store {
        const char *name;
        const char *bound;
    };
    const Store stores[] = {
        {"vaz8lib.ini", "16 MiB"},
        {"vaz8_Stklib.ini", "16 MiB"},
        {"vaz8fltlib.ini", "4 MiB"},
    };
    const QByteArray feeds(32 * 1024 * 1024, '\n');
    for (const Store &store : stores) {
        SCOPED_TRACE(store.name);
        ASSERT_TRUE(home->places.count(store.name));
        std::size_t allocated = 0;
        bool kept = false;
        const QStringList said = runWith(
            {home->places.at(store.name)},
            [&feeds](const QStringList &there) {
                QFile file(there[0]);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                            file.write(feeds) == feeds.size());
            },
            &allocated, [&](const QStringList &there) { kept = fileBytes(there[0]) == feeds; });
        const QStringList told = said.filter(QStringLiteral("\"%1\"").arg(QLatin1String(store.name)));
        ASSERT_EQ(told.size(), 1) << said.join("\n---\n").toStdString();
        EXPECT_TRUE(
            told[0].contains(QStringLiteral("\" could not be read: it is 32 MiB, and the editor reads no "
                                            "such file larger than %1.")
                                 .arg(QLatin1String(store.bound))))
            << told[0].toStdString();
        EXPECT_TRUE(kept) << "the file changed";
        if (CountedAllocations::available())
            EXPECT_LT(allocated, home->wholeRun + std::size_t(feeds.size()) / 4)
                << "a run on the whole files " << home->wholeRun << " bytes, this one " << allocated;
    }
}

// The folder of the stores replaced by what is not a folder: the start says
// so once, naming the folder, and every store starts as on a first run. A
// quit with no change writes nothing there and says nothing of it; after a
// change only the changed store is tried, and the quit says it could not be
// saved and that there is no earlier copy of it, as there is none. The path
// is what it was after either run.
TEST_F(OddFiles, AStoresFolderThatIsNoFolderIsToldOnceAndOnlyAChangedStoreIsTried)
{
    ASSERT_TRUE(home->places.count("soundGenK7.prfn"));
    const QString folder = QFileInfo(home->places.at("soundGenK7.prfn")).absolutePath();
    ASSERT_EQ(QFileInfo(home->places.at("vaz8lib.ini")).absolutePath(), folder);
    struct Kind {
        const char *what;
        std::function<bool(const QString &path, const QString &aside)> make;
        const char *why;
    };
    const Kind kinds[] = {
        {"a named pipe", [](const QString &p, const QString &) { return makeNamedPipe(p); },
         "it is a named pipe, not a folder"},
        {"a plain file",
         [](const QString &p, const QString &) {
             QFile file(p);
             return clearPath(p) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
         },
         "it is a file, not a folder"},
        {"a link to /dev/null", [](const QString &p, const QString &) { return makeLink("/dev/null", p); },
         "it is a link to a device, not to a folder"},
        {"a link to nothing",
         [](const QString &p, const QString &aside) { return makeLink(aside + "/gone", p); },
         "/gone\", which does not exist"},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(changed ? "a store changed" : "nothing changed");
            const HomeCopy copy(home->dir.path());
            QTemporaryDir aside;
            const QString there = copy.there(folder);
            ASSERT_TRUE(kind.make(there, aside.path()));
            const QString before = whatStandsAt(there);
            const QStringList said = runTheEditor(copy.root(), [changed] {
                if (changed)
                    ToolEngines::generator().GF_FILTER[20] = 1;
            });
            const QStringList told = said.filter(QDir::toNativeSeparators(there));
            ASSERT_EQ(told.size(), 1) << said.join("\n---\n").toStdString();
            EXPECT_TRUE(told[0].startsWith("The folder of the editor's stores \"" +
                                           QDir::toNativeSeparators(there) + "\" cannot hold them: "))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(QLatin1String(kind.why))) << told[0].toStdString();
            const QStringList quit = said.filter("could not be saved");
            if (changed)
                EXPECT_EQ(quit, QStringList{"These files could not be saved, and there is no earlier copy of "
                                            "them:\nsoundGenK7.prfn"});
            else
                EXPECT_TRUE(quit.isEmpty()) << quit.join("\n---\n").toStdString();
            EXPECT_EQ(whatStandsAt(there).toStdString(), before.toStdString());
        }
    }
}
