#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/AtomicFile.h"
#include "common/OddPaths.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <functional>

#include <dlfcn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

static QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(AtomicFile, ReplacesTheFileWholeAndCreatesMissingFolders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tarnvale/settings.dat");
    ASSERT_TRUE(AtomicFile::write(path, "first"));
    ASSERT_TRUE(AtomicFile::write(path, "second, longer"));
    EXPECT_EQ(readAll(path), QByteArray("second, longer"));
}

// A write that fails on the way: the file size limit stops the temporary
// file's bytes as a nearly full disk would, and it binds root too. Each row
// lets the file grow to `limit` bytes. Small writes are held in the writer's
// buffer and reach the disk only when it is flushed, so a failure there must
// not pass for a save either; a large one fails midway.
TEST(AtomicFile, WriteThatFailsWhenItsBufferIsFlushedKeepsThePreviousFile)
{
    struct Case {
        rlim_t limit;
        qsizetype size;
    };
    const Case cases[] = {{0, 69}, {4096, 5000}, {4096, 300000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, room for " << c.limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("vaz8rf.ini");
        ASSERT_TRUE(AtomicFile::write(path, "keep me"));

        struct rlimit saved {
        };
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool ok = AtomicFile::write(path, QByteArray(c.size, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(ok);
        EXPECT_EQ(readAll(path), QByteArray("keep me"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"vaz8rf.ini"});
    }
}

// The same on a real file system that is full: a small tmpfs. It needs the
// right to mount, which CI has as root; elsewhere the test is skipped.
TEST(AtomicFile, SaveOnAFullFileSystemFailsAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount(at.constData()); }
    } unmount{mountPoint};

    const QString path = dir.filePath("vaz8rf.ini");
    ASSERT_TRUE(AtomicFile::write(path, "keep me"));
    // Fill what is left, then try saves that fit the writer's buffer and one
    // that does not.
    {
        QFile filler(dir.filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    for (const qsizetype size : {qsizetype(69), qsizetype(5000), qsizetype(300000)}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(AtomicFile::write(path, QByteArray(size, 'x')));
        EXPECT_EQ(readAll(path), QByteArray("keep me"));
    }
}

TEST(AtomicFile, WriteBelowARegularFileFails)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("plain");
    ASSERT_TRUE(AtomicFile::write(blocker, "not a folder"));
    EXPECT_FALSE(AtomicFile::write(blocker + "/inside.dat", "x"));
    EXPECT_EQ(readAll(blocker), QByteArray("not a folder"));
}

TEST(AtomicFile, WritingOverAFolderFailsAndLeavesItAlone)
{
    QTemporaryDir dir;
    EXPECT_FALSE(AtomicFile::write(dir.path(), "x"));
    EXPECT_FALSE(AtomicFile::write(QString(), "x"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// Only a file is replaced: a save to a named pipe, a device or a link to
// one fails with the reason and leaves it what it was (a rename would put a
// plain file in the device's place, through a link the device the link
// names). A link to nothing is written through, as a missing file is.
TEST(AtomicFile, APathThatIsNotAFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe");
    ASSERT_TRUE(makeNamedPipe(pipe));
    // A device node of the test's own, as /dev/null is one: made where the
    // system lets this process make one.
    const QString device = dir.filePath("null");
    const bool devices = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    struct Case {
        const char *what;
        QString target; // what the saved path leads to, or is
        QString why;
    };
    const Case cases[] = {
        {"a named pipe", pipe, "It is a named pipe, not a file."},
        {"a link to a named pipe", pipe, "It is a link to a named pipe, not to a file."},
        {"a device", device, "It is a device, not a file."},
        {"a link to a device", device, "It is a link to a device, not to a file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target == device && !devices)
            continue;
        const bool link = QString::fromLatin1(c.what).startsWith("a link");
        const QString path = link ? dir.filePath("vaz8pro.ini") : c.target;
        if (link)
            ASSERT_TRUE(makeLink(c.target, path));
        const QString before = whatStandsAt(c.target);
        QString why;
        EXPECT_FALSE(AtomicFile::write(path, "saved", &why));
        EXPECT_EQ(why.toStdString(), c.why.toStdString());
        EXPECT_EQ(whatStandsAt(c.target).toStdString(), before.toStdString());
        if (link)
            EXPECT_EQ(whatStandsAt(path).toStdString(), ("a link to " + c.target).toStdString());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(".vaz8-save-"),
              QStringList());

    const QString nowhere = dir.filePath("elsewhere/vaz8lib.ini");
    ASSERT_TRUE(makeLink(nowhere, dir.filePath("vaz8lib.ini")));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("vaz8lib.ini"), "through"));
    EXPECT_EQ(readAll(nowhere), QByteArray("through"));
    EXPECT_TRUE(QFileInfo(dir.filePath("vaz8lib.ini")).isSymLink());
}

// Whatever the chain of links, only the file at its end is replaced: a
// chain longer than any a user makes by hand (though one the system still
// follows) is written through to its end, and a chain that goes round in a
// loop has no end to write, so none of its links is replaced.
TEST(AtomicFile, EveryChainOfLinksIsWrittenThroughOrLeftAsItIs)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real/vaz8pro.ini");
    ASSERT_TRUE(AtomicFile::write(real, "first"));
    struct Case {
        const char *what;
        int links;       // the chain's length, the file at its end not counted
        bool loop;       // the last link leads back to the first
        const char *why; // why it is not written; nullptr: it is
    };
    const Case cases[] = {
        {"one link", 1, false, nullptr},
        {"a chain of 36 links", 36, false, nullptr},
        {"a link to a link to itself", 2, true, "\", and its links go round in a loop, never to a file."},
        {"a link to itself", 1, true, "\", and its links go round in a loop, never to a file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList chain;
        for (int i = 0; i < c.links; ++i)
            chain << dir.filePath(QStringLiteral("vaz8pro.ini.%1").arg(i));
        for (int i = 0; i < c.links; ++i)
            ASSERT_TRUE(makeLink(i + 1 < c.links ? chain[i + 1] : c.loop ? chain[0] : real, chain[i]));
        QStringList before;
        for (const QString &link : chain)
            before << whatStandsAt(link);
        const QByteArray had = readAll(real);
        QString why;
        const bool written = AtomicFile::write(chain[0], c.what, &why);
        EXPECT_EQ(written, !c.why);
        if (c.why)
            EXPECT_TRUE(why.startsWith("It is a link to \"") && why.endsWith(QString::fromLatin1(c.why)))
                << why.toStdString();
        EXPECT_EQ(readAll(real), written ? QByteArray(c.what) : had);
        for (qsizetype i = 0; i < chain.size(); ++i)
            EXPECT_EQ(whatStandsAt(chain[i]).toStdString(), before[i].toStdString());
        for (const QString &link : chain)
            ASSERT_TRUE(clearPath(link));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(".vaz8-save-"),
              QStringList());
}

TEST(AtomicFile, WritesLinesWithLineFeeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vaz8pro.ini");
    ASSERT_TRUE(AtomicFile::writeLines(path, {"1", "two"}));
    EXPECT_EQ(readAll(path), QByteArray("1\ntwo\n"));
}

// What a save holds on the disk while it runs is the file a kill at that
// moment leaves behind: the start's clean-up takes exactly that away, and a
// save that fails takes it away itself.
TEST(AtomicFile, TheTemporaryFileOfASaveIsWhatTheCleanUpRemoves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("za8phantombanks.dat");
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    QStringList during;
    const auto look = [&](const AtomicFile::Sink &sink) {
        during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        return sink("new");
    };
    ASSERT_TRUE(AtomicFile::writeWith(path, look));
    during.removeAll("za8phantombanks.dat");
    ASSERT_EQ(during.size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"za8phantombanks.dat"});

    // As a kill before the rename leaves it, beside a copy the user made.
    for (const QString &name : {during[0], QString("za8phantombanks.dat.Backup")}) {
        QFile left(dir.filePath(name));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(AtomicFile::removeCutSaves({path}), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"za8phantombanks.dat", "za8phantombanks.dat.Backup"}));

    EXPECT_FALSE(
        AtomicFile::writeWith(path, [](const AtomicFile::Sink &sink) { return sink("half") && false; }));
    EXPECT_EQ(readAll(path), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"za8phantombanks.dat", "za8phantombanks.dat.Backup"}));
}

// The file replaced keeps what the user set on it: who may read it, and a
// link to where it really lives.
TEST(AtomicFile, AReplacedFileKeepsItsPermissionsAndALinkStaysALink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("elsewhere/vaz8lib.ini");
    ASSERT_TRUE(AtomicFile::write(real, "first"));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(real, ownerOnly));
    const QString link = dir.filePath("vaz8lib.ini");
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(AtomicFile::write(link, "second"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("second"));
    EXPECT_EQ(QFile::permissions(real) & 0x7077, ownerOnly & 0x7077);
}

// Every fsync of the suite's own code passes through here to the system's;
// while a test sets syncSeen, it hears each one first, and what it answers
// other than 0 is the call's result (with errno EIO).
namespace
{
std::function<int(int fd)> syncSeen;
} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (syncSeen) {
        if (const int answer = syncSeen(fd); answer != 0) {
            errno = EIO;
            return answer;
        }
    }
    return real(fd);
}

// The rename is an entry of the folder: the folder reaches the disk after
// it, or a power cut may bring the old file back. A folder that cannot be
// synced after a good rename does not make the save fail: the file is whole.
TEST(AtomicFile, TheFolderIsSyncedAfterTheRenameAndItsFailureIsNoFailedSave)
{
    for (const bool folderSyncFails : {false, true}) {
        SCOPED_TRACE(folderSyncFails ? "the folder's sync fails" : "the folder's sync passes");
        QTemporaryDir dir;
        const QString path = dir.filePath("Tarnvale/vaz8lib.ini");
        ASSERT_TRUE(AtomicFile::write(path, "old"));
        const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
        // What the target held when its folder was synced, once per sync.
        QList<QByteArray> heldAtFolderSync;
        syncSeen = [&](int fd) {
            struct stat info {
            };
            if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))
                return 0;
            const QString synced =
                QFileInfo(QString::fromLocal8Bit(QByteArray("/proc/self/fd/") + QByteArray::number(fd)))
                    .symLinkTarget();
            if (synced == folder)
                heldAtFolderSync << readAll(path);
            return folderSyncFails ? -1 : 0;
        };
        const bool saved = AtomicFile::write(path, "new");
        syncSeen = nullptr;
        EXPECT_TRUE(saved);
        EXPECT_EQ(readAll(path), QByteArray("new"));
        EXPECT_EQ(heldAtFolderSync, QList<QByteArray>{"new"});
    }
}
