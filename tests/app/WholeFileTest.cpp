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
