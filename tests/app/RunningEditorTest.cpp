#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/RunningEditor.h"

namespace
{
struct RunningEditorTest : ::testing::Test {
    QTemporaryDir folder;
    QString name = RunningEditor::socketName(folder.path());
    int raised = 0;
    RunningEditor::Answerer answerer{[this] { ++raised; }};
};
} // namespace

TEST_F(RunningEditorTest, ASecondStartBringsTheRunningOneToTheFront)
{
    ASSERT_TRUE(answerer.listen(name));
    EXPECT_TRUE(RunningEditor::askToRaise(name, 10000));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(RunningEditor::askToRaise(name, 10000));
    EXPECT_EQ(raised, 2);
}

// Whatever else reaches the socket, from anyone, is never acted on.
TEST_F(RunningEditorTest, NothingButTheRequestRaisesTheWindow)
{
    ASSERT_TRUE(answerer.listen(name));
    const QByteArray contents[] = {
        "",
        "raise\n",
        "vaz8-editor: come to the front",
        "vaz8-editor: come to the front\nquit\n",
        "VAZ8-EDITOR: COME TO THE FRONT\n",
        QByteArray(100000, 'x'),
    };
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.left(40).toStdString());
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(10000));
        socket.write(content);
        ASSERT_TRUE(socket.waitForBytesWritten(10000) || content.isEmpty());
        // What was sent stays for the running side to read after the hang-up.
        socket.abort();
    }
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(RunningEditor::askToRaise(name, 10000));
    EXPECT_EQ(raised, 1);
}

TEST_F(RunningEditorTest, ARunThatDoesNotAnswerIsToldApart)
{
    struct Case {
        const char *what;
        bool listening;
    };
    const Case cases[] = {{"nobody listens", false}, {"a listener that never answers", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLocalServer silent;
        if (c.listening)
            ASSERT_TRUE(silent.listen(name));
        EXPECT_FALSE(RunningEditor::askToRaise(name, 300));
    }
    EXPECT_EQ(raised, 0);
}

// A run that crashed left its socket behind; the next holder of the folder
// listens on it again.
TEST_F(RunningEditorTest, ASocketLeftByACrashedRunIsTakenOver)
{
    QFile left(QDir(QDir::tempPath()).filePath(name));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ASSERT_TRUE(answerer.listen(name));
    EXPECT_TRUE(RunningEditor::askToRaise(name, 10000));
    EXPECT_EQ(raised, 1);
}

TEST(RunningEditorName, IsTheSameForAFolderAndAnotherForEveryOtherFolder)
{
    QTemporaryDir one, two;
    const QString name = RunningEditor::socketName(one.path());
    EXPECT_EQ(RunningEditor::socketName(one.path() + "/"), name);
    EXPECT_EQ(RunningEditor::socketName(one.path() + "/sub/.."), name);
    EXPECT_NE(RunningEditor::socketName(two.path()), name);
    // Short enough for a socket's path.
    EXPECT_LT(QDir(QDir::tempPath()).filePath(name).size(), 100);
}

// A start that sends part of its request, or none, and then stops, is hung
// up on once the request's time is up; the socket goes on answering.
TEST(RunningEditorLimit, AnUnfinishedRequestIsHungUpOnWhenItsTimeIsUp)
{
    QTemporaryDir folder;
    const QString name = RunningEditor::socketName(folder.path());
    int raised = 0;
    // The test's own time limit, short, so that no wait depends on the editor's.
    RunningEditor::Answerer answerer([&raised] { ++raised; }, 50);
    ASSERT_TRUE(answerer.listen(name));
    const QByteArray parts[] = {"", "vaz8-editor: come to"};
    for (const QByteArray &part : parts) {
        SCOPED_TRACE(part.toStdString());
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(10000));
        socket.write(part);
        socket.flush();
        EXPECT_TRUE(
            QTest::qWaitFor([&socket] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000));
    }
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(RunningEditor::askToRaise(name, 10000));
    EXPECT_EQ(raised, 1);
}
