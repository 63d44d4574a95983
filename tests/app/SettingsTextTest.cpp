#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <optional>

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/SettingsText.h"
#include "common/CountedAllocations.h"

namespace
{
Q_LOGGING_CATEGORY(lcSettingsTextTest, "vaz8.test.settings", QtCriticalMsg)

// A settings file of at most five lines, each a value kept as it is.
constexpr int FiveLines = 5;

Parsed<QStringList> parseFive(const QByteArray &bytes)
{
    return SettingsText::parseLines(bytes, FiveLines);
}

QByteArray serialiseFive(const QStringList &lines)
{
    return SettingsText::serialiseLines(lines);
}
} // namespace

// A file of many line ends is refused by its count of lines, or by its
// size, before one line is made: the parse allocates nothing, where
// splitting it first took gigabytes.
TEST(SettingsText, ManyLineEndsAreRefusedBeforeALineIsMade)
{
    if (!CountedAllocations::available())
        GTEST_SKIP() << "the allocations are counted by the sanitizers' allocator";
    for (const qsizetype size : {qsizetype(SettingsText::Largest), qsizetype(32) * 1024 * 1024}) {
        SCOPED_TRACE(size);
        const QByteArray feeds(size, '\n');
        const CountedAllocations counted;
        const Parsed<QStringList> parsed = SettingsText::parseLines(feeds, 101);
        EXPECT_EQ(counted.bytes(), 0u);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.error, FormatError::WrongSize);
    }
}

// A settings file of megabytes is refused by its size without being read:
// the read allocates a few kilobytes of texts, and the file is held.
TEST(SettingsText, AFileOfMegabytesIsRefusedWithoutBeingRead)
{
    QTemporaryDir root;
    const QString path = root.filePath("vaz8pro.ini");
    DialogSession dialogs;
    const DialogSession::Installed installed(dialogs);
    QStringList told;
    Dialogs::hooks().confirmDefaultNo = [&told](const QString &text) {
        told << text;
        return false;
    };
    ASSERT_TRUE(AtomicFile::write(path, QByteArray(32 * 1024 * 1024, '\n')));
    Keeper kept;
    std::optional<QStringList> applied;
    std::size_t allocated = 0;
    {
        const CountedAllocations counted;
        applied = SettingsText::read(path, &parseFive, &serialiseFive, lcSettingsTextTest, kept,
                                     [] { return QByteArray("changed\n"); });
        allocated = counted.bytes();
    }
    EXPECT_FALSE(applied);
    if (CountedAllocations::available())
        EXPECT_LT(allocated, 64u * 1024) << "the file was read";
    QCoreApplication::processEvents();
    EXPECT_TRUE(kept.held());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(
        told[0].startsWith("The settings file \"vaz8pro.ini\" could not be read: it is 33.6 MB, and the "
                           "editor reads no such file larger than 65.5 kB."))
        << told[0].toStdString();
}
