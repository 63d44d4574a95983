#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "base/Dialogs.h"
#include "base/WholeFile.h"
#include "common/CountedAllocations.h"
#include "common/OddPaths.h"

// A file the user opened comes whole, or not at all and the user is told why
// once, in the reader's words; a file that reads whole is taken without a word.
TEST(WholeFile, AFileIsTakenWholeOrTheUserIsToldWhyOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QByteArray bytes = QByteArray("\xF0\x00\x20\x0F", 4).repeated(300);
    const QString tooLarge = write("large.syx", QByteArray());
    // Sparse: no room is taken, and the reader must refuse it by its size.
    ASSERT_TRUE(QFile(tooLarge).resize(WholeFile::Largest + 1));
    struct Case {
        const char *what;
        QString path;
        std::optional<QByteArray> read;
        const char *told; // the start of what the user is told; nullptr: nothing
    };
    const Case cases[] = {
        {"a whole file", write("whole.syx", bytes), bytes, nullptr},
        {"an empty file", write("empty.syx", QByteArray()), QByteArray(), nullptr},
        {"a missing file", dir.filePath("missing.syx"), std::nullopt, "The file could not be read."},
        {"a folder", dir.path(), std::nullopt, "The file could not be read: it is a folder, not a file."},
        {"a read that fails half-way", "/proc/self/mem", std::nullopt, "The file could not be read."},
        {"larger than any file of the editor", tooLarge, std::nullopt, "The file could not be read: it is "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told;
        Dialogs::hooks().message = [&told](const QString &text) { told << text; };
        EXPECT_EQ(WholeFile::readOrTell(c.path, WholeFile::Largest), c.read);
        if (!c.told) {
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(QString::fromLatin1(c.told))) << told[0].toStdString();
        EXPECT_EQ(told[0], WholeFile::read(c.path).problem);
    }
}

// A reader that bounds its kind lower takes no more than its bound: a file
// larger is refused by its size before it is opened, and one that gives
// more than its size says (here a file of the system's whose size says
// nothing) is refused once the bound is passed, in words that say so.
TEST(WholeFile, NoMoreThanTheKindsBoundIsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString larger = dir.filePath("larger.ini");
    QFile file(larger);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(5000, '\n')), 5000);
    file.close();
    struct Case {
        const char *what;
        QString path;
        qint64 bound;
        std::optional<QByteArray> bytes;
        qint64 tooLargeSize;
        const char *told;
    };
    const Case cases[] = {
        {"within the bound", larger, 5000, QByteArray(5000, '\n'), -1, nullptr},
        {"larger than the bound", larger, 4096, std::nullopt, 5000,
         "The file could not be read: it is 4.9 KiB, and no file of its kind the editor reads is larger than "
         "4 KiB."},
        {"more than its size says", "/proc/self/maps", 16, std::nullopt, 17,
         "The file could not be read: its size says 0 bytes, yet more than 16 bytes came from it, and no "
         "file "
         "of its kind the editor reads is larger than 16 bytes."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WholeFile::Read read = WholeFile::read(c.path, c.bound);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.tooLargeSize, c.tooLargeSize);
        EXPECT_EQ(read.problem.toStdString(), c.told ? c.told : "");
    }
}

// Only a regular file, or a link to one, is opened: a named pipe is never
// waited on, a device never read from, and a link to either is what it
// leads to. Each is told as what it is, and nothing of it is taken into
// memory, even where its size, or none, would let a read begin.
TEST(WholeFile, APathThatIsNotAFileIsToldAsWhatItIsAndNeverRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath("plain.syx");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("\xF0\xF7", 2) == 2);
    file.close();
    struct Case {
        const char *what;
        std::function<bool(const QString &path)> make;
        std::optional<QByteArray> bytes;
        QString told; // after "The file could not be read: "
    };
    const Case cases[] = {
        {"a named pipe", makeNamedPipe, std::nullopt, "it is a named pipe, not a file."},
        {"an endless device", {}, std::nullopt, "it is a device, not a file."},
        {"a link to an endless device", [](const QString &p) { return makeLink("/dev/zero", p); },
         std::nullopt, "it is a link to a device, not to a file."},
        {"a folder", [](const QString &p) { return QDir().mkpath(p); }, std::nullopt,
         "it is a folder, not a file."},
        {"a link to a folder", [&dir](const QString &p) { return makeLink(dir.path(), p); }, std::nullopt,
         "it is a link to a folder, not to a file."},
        {"a link to a named pipe",
         [&dir](const QString &p) {
             return makeNamedPipe(dir.filePath("pipe")) && makeLink(dir.filePath("pipe"), p);
         },
         std::nullopt, "it is a link to a named pipe, not to a file."},
        {"a link to nothing", [&dir](const QString &p) { return makeLink(dir.filePath("gone.syx"), p); },
         std::nullopt, "it is a link to \"" + dir.filePath("gone.syx") + "\", which does not exist."},
        {"a link in a loop",
         [&dir](const QString &p) {
             return makeLink(p, dir.filePath("back.syx")) && makeLink(dir.filePath("back.syx"), p);
         },
         std::nullopt,
         "it is a link to \"" + dir.filePath("back.syx") +
             "\", and its links go round in a loop, never to a file."},
        {"a link to a file", [&plain](const QString &p) { return makeLink(plain, p); },
         QByteArray("\xF0\xF7", 2), QString()},
        {"a sparse file of 8 GiB",
         [](const QString &p) { return makeSparseFile(p, qint64(8) * 1024 * 1024 * 1024); }, std::nullopt,
         "it is 8 GiB, and no file the editor reads is larger than 128 MiB."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make ? dir.filePath("picked.syx") : QStringLiteral("/dev/zero");
        ASSERT_TRUE(!c.make || c.make(path));
        std::optional<WholeFile::Read> read;
        std::size_t allocated = 0;
        {
            const CountedAllocations counted;
            read = WholeFile::read(path);
            allocated = counted.bytes();
        }
        EXPECT_EQ(read->bytes, c.bytes);
        EXPECT_EQ(read->problem.toStdString(),
                  (c.told.isEmpty() ? QString() : "The file could not be read: " + c.told).toStdString());
        if (CountedAllocations::available())
            EXPECT_LT(allocated, std::size_t(64 * 1024));
        ASSERT_TRUE(!c.make || clearPath(path));
    }
}
