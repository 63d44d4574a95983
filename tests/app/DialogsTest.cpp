#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

#include "base/Dialogs.h"

TEST(Dialogs, WithNothingInstalledEveryQuestionGetsTheSafeAnswer)
{
    EXPECT_FALSE(Dialogs::confirm("Are you sure you want to exit?"));
    EXPECT_EQ(Dialogs::choose("Would you like to save changes to the library?", true, true, true),
              Dialogs::Cancel);
    EXPECT_TRUE(Dialogs::saveFile("Save", "*.syx", "x").isEmpty());
    Dialogs::message("Check connection.");
}

TEST(Dialogs, InstalledAnswersAreUsedAndStrayAnswersMeanCancel)
{
    QStringList asked;
    Dialogs::Hooks &hooks = Dialogs::hooks();
    hooks.confirm = [&](const QString &text) {
        asked << text;
        return true;
    };
    int answer = 2;
    hooks.choose = [&](const QString &, bool, bool, bool) { return answer; };
    EXPECT_TRUE(Dialogs::confirm("Are you sure you want to exit?"));
    EXPECT_EQ(asked, QStringList{"Are you sure you want to exit?"});
    EXPECT_EQ(Dialogs::choose("q", true, true, true), Dialogs::NO);
    answer = 7;
    EXPECT_EQ(Dialogs::choose("q", true, true, true), Dialogs::Cancel);
}

TEST(Dialogs, FileNamesLoseTheListedCharactersAndTheirEnds)
{
    const std::pair<QString, QString> cases[] = {
        {"Bank 1/2: Pads.B", "Bank 1 2  Pads B"},
        {" My Sound. ", "My Sound"},
        {"...", ""},
        {"", ""},
        {"a\\b|c,d;e", "a b c d e"},
        {QString::fromUtf8("Sönd Ünd"), QString::fromUtf8("Sönd Ünd")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(Dialogs::fileNameOf(in), out) << in.toStdString();
}

// Without its extension a saved file is not listed by the dialog that loads it.
TEST(Dialogs, ASavedPathGetsTheExtensionOfItsType)
{
    const QString library = QStringLiteral("VA-Z8 Program Library (*.vaz8_lib)");
    const QString program = QStringLiteral("VA-Z8 Program (*.vaz8_prog);;Raw Sysex Data (*.syx)");
    const struct {
        QString path, filter, expected;
    } cases[] = {
        {"/d/snaps", library, "/d/snaps.vaz8_lib"},
        {"/d/snaps.vaz8_lib", library, "/d/snaps.vaz8_lib"},
        {"/d/snaps.VAZ8_LIB", library, "/d/snaps.VAZ8_LIB"},
        {"/d/Pad.One", library, "/d/Pad.One.vaz8_lib"},
        {"/d/pad", program, "/d/pad.vaz8_prog"},
        {"/d/pad.syx", program, "/d/pad.syx"},
        {"/d/pad", "Raw Sysex Data (*.syx)", "/d/pad.syx"},
        {"/d/pad", "", "/d/pad"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dialogs::withExtension(c.path, c.filter), c.expected) << c.path.toStdString();
}

class SaveAsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        hooks.saveFile = [this](const QString &, const QString &, const QString &name) {
            suggested = name;
            return chosen;
        };
        hooks.openFile = [this](const QString &, const QString &) { return chosen; };
        hooks.message = [this](const QString &text) { told << text; };
    }

    QByteArray read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    Dialogs::Hooks &hooks = Dialogs::hooks();
    QString chosen;
    QString suggested;
    QStringList told;
};

TEST_F(SaveAsTest, CancelWritesNothingAndNothingIsCollected)
{
    bool collected = false;
    EXPECT_FALSE(Dialogs::saveAs("Save Sysex", "Raw Sysex Data (*.syx)", "Pad. One (EB)", [&] {
        collected = true;
        return QByteArray("\xF0\xF7");
    }));
    EXPECT_EQ(suggested, "Pad  One (EB)");
    EXPECT_FALSE(collected);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(SaveAsTest, TheChosenFileGetsTheBytesUnderItsTypesExtension)
{
    chosen = dir.filePath("snaps");
    EXPECT_TRUE(Dialogs::saveAs("Save VA-Z8 Program Library", "VA-Z8 Program Library (*.vaz8_lib)", "snaps",
                                QByteArray("LIB")));
    EXPECT_EQ(read(dir.filePath("snaps.vaz8_lib")), "LIB");
    EXPECT_FALSE(QFile::exists(dir.filePath("snaps")));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(SaveAsTest, AFailedWriteKeepsThePreviousFileAndTellsTheUser)
{
    // A folder where the file would go: the write cannot replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.syx"));
    chosen = dir.filePath("taken.syx");
    EXPECT_FALSE(Dialogs::saveAs("Save Sysex", "Raw Sysex Data (*.syx)", "taken", QByteArray("\xF0\xF7")));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.syx")).isDir());
    // Which file, and why in the system's words.
    EXPECT_EQ(told, QStringList{"The file could not be saved. \"" + chosen +
                                "\" could not be written: "
                                "Filename refers to a directory."})
        << told.join('|').toStdString();
}

// The next dialog opens where the user last saved or opened a file; a run
// that chose none starts in the documents folder.
TEST_F(SaveAsTest, DialogsStartInTheFolderOfTheLastFileChosen)
{
    const QString first = Dialogs::startFolder();
    EXPECT_TRUE(QFileInfo(first).isDir());
    ASSERT_TRUE(QDir(dir.path()).mkdir("banks"));
    chosen = dir.filePath("banks/one.syx");
    EXPECT_TRUE(Dialogs::saveAs("Save Sysex", "Raw Sysex Data (*.syx)", "one", QByteArray("\xF0\xF7")));
    EXPECT_EQ(Dialogs::startFolder(), dir.filePath("banks"));
    chosen = dir.filePath("other.syx");
    EXPECT_EQ(Dialogs::openFile("Load", "Raw Sysex Data (*.syx)"), chosen);
    EXPECT_EQ(Dialogs::startFolder(), dir.path());
    // Cancelling keeps the folder; the next run starts without it.
    chosen.clear();
    Dialogs::openFile("Load", "Raw Sysex Data (*.syx)");
    EXPECT_EQ(Dialogs::startFolder(), dir.path());
    DialogSession nextRun;
    const DialogSession::Installed nextRunInstalled(nextRun);
    EXPECT_EQ(Dialogs::startFolder(), first);
}

// A save dialog starting in a folder that does not exist proposes that
// folder's name as the file name: the first dialog of a run starts in the
// documents folder only when there is one, else in the home folder.
TEST(Dialogs, TheFirstDialogStartsInAFolderThatExists)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString without = Dialogs::startFolder();
    ASSERT_TRUE(QDir(home.path()).mkdir(QFileInfo(documents).fileName()));
    const QString with = Dialogs::startFolder();
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(without, QDir::cleanPath(home.path()));
    EXPECT_EQ(with, documents);
}

// A step handed to later() waits for the event loop, and goes with the
// dialog session it was handed to: one a test or a run left waiting never
// runs in the next.
TEST(Dialogs, StepsLeftForLaterRunAfterTheEventAndGoWithTheirSession)
{
    QStringList ran;
    {
        DialogSession gone;
        const DialogSession::Installed goneInstalled(gone);
        Dialogs::later([&ran] { ran << "left by a session that went"; });
    }
    Dialogs::later([&ran] { ran << "first"; });
    Dialogs::later([&ran] { ran << "second"; });
    EXPECT_TRUE(ran.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, (QStringList{"first", "second"}));
}

// A box runs a loop of its own until it is answered, and the steps left for
// later come round in it: a box they open would stand over the one the user
// reads. They wait until it is answered, in their order, so boxes come one
// after another; with no box open they run as before.
TEST(Dialogs, StepsThatComeRoundWhileABoxIsOpenWaitUntilItIsAnswered)
{
    DialogSession session;
    const DialogSession::Installed installed(session);
    QStringList seen;
    int open = 0;
    const auto box = [&](const QString &text) {
        seen << QStringLiteral("open ") + text + (open > 0 ? QStringLiteral(" over another") : QString());
        ++open;
        // The box's own loop, as exec() runs it.
        QCoreApplication::sendPostedEvents();
        --open;
        seen << QStringLiteral("answered ") + text;
    };
    Dialogs::hooks().message = box;
    Dialogs::hooks().confirm = [&](const QString &text) {
        box(text);
        return true;
    };
    Dialogs::messageLater(QStringLiteral("first"));
    Dialogs::messageLater(QStringLiteral("second"));
    Dialogs::later([&] { seen << QStringLiteral("a step with no box"); });
    Dialogs::later([] { Dialogs::confirm(QStringLiteral("third")); });
    QCoreApplication::sendPostedEvents();
    for (int turn = 0; turn < 8 && Dialogs::stepsWaiting() > 0; ++turn)
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(),
              "open first | answered first | open second | answered second | a step with no box | "
              "open third | answered third");
    EXPECT_EQ(Dialogs::stepsWaiting(), 0);

    // A box of the user's own command holds what comes round meanwhile too.
    seen.clear();
    Dialogs::hooks().confirm = [&](const QString &text) {
        Dialogs::messageLater(QStringLiteral("told meanwhile"));
        box(text);
        return true;
    };
    Dialogs::confirm(QStringLiteral("asked"));
    for (int turn = 0; turn < 8 && Dialogs::stepsWaiting() > 0; ++turn)
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(),
              "open asked | answered asked | open told meanwhile | answered told meanwhile");
}
