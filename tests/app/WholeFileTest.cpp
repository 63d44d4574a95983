#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include "base/Dialogs.h"
#include "base/WholeFile.h"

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
        {"a folder", dir.path(), std::nullopt, "The file could not be read."},
        {"a read that fails half-way", "/proc/self/mem", std::nullopt, "The file could not be read."},
        {"larger than any file of the editor", tooLarge, std::nullopt, "The file could not be read: it is "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told;
        Dialogs::hooks().message = [&told](const QString &text) { told << text; };
        EXPECT_EQ(WholeFile::readOrTell(c.path), c.read);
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
// larger is refused by its size before it is opened, and a device whose size
// says nothing (an endless one) is refused once the bound is passed.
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
        std::optional<QByteArray> bytes;
        qint64 tooLargeSize;
    };
    const Case cases[] = {
        {"within the bound", larger, QByteArray(5000, '\n'), -1},
        {"larger than the bound", larger, std::nullopt, 5000},
        {"an endless device", "/dev/zero", std::nullopt, 4097},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 bound = QLatin1String(c.what) == QLatin1String("within the bound") ? 5000 : 4096;
        const WholeFile::Read read = WholeFile::read(c.path, bound);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.tooLargeSize, c.tooLargeSize);
        if (!c.bytes)
            EXPECT_TRUE(read.problem.startsWith("The file could not be read: it is "))
                << read.problem.toStdString();
    }
}
