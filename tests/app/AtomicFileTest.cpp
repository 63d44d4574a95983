#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/AtomicFile.h"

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

TEST(AtomicFile, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.dat");
    ASSERT_TRUE(AtomicFile::write(path, "keep me"));
    // A folder that cannot take the temporary file makes the write fail midway.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool ok = AtomicFile::write(path, "lost");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (ok)
        GTEST_SKIP() << "running as a user the permissions do not bind (root)";
    EXPECT_EQ(readAll(path), QByteArray("keep me"));
}

TEST(AtomicFile, WritingOverAFolderFailsAndLeavesItAlone)
{
    QTemporaryDir dir;
    EXPECT_FALSE(AtomicFile::write(dir.path(), "x"));
    EXPECT_FALSE(AtomicFile::write(QString(), "x"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(AtomicFile, WritesLinesWithLineFeeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vaz8pro.ini");
    ASSERT_TRUE(AtomicFile::writeLines(path, {"1", "two"}));
    EXPECT_EQ(readAll(path), QByteArray("1\ntwo\n"));
}
