#include <gtest/gtest.h>

#include <QStringList>

#include "app/Dialogs.h"

TEST(Dialogs, WithNothingInstalledEveryQuestionGetsTheSafeAnswer)
{
    Dialogs::reset();
    EXPECT_FALSE(Dialogs::confirm("Are you sure you want to exit?"));
    EXPECT_EQ(Dialogs::choose("Would you like to save changes to the library?", true, true, true),
              Dialogs::Cancel);
    EXPECT_TRUE(Dialogs::saveFile("Save", "*.syx", "x").isEmpty());
    Dialogs::message("Check connection.");
}

TEST(Dialogs, InstalledAnswersAreUsedAndStrayAnswersMeanCancel)
{
    QStringList asked;
    Dialogs::Hooks hooks;
    hooks.confirm = [&](const QString &text) {
        asked << text;
        return true;
    };
    int answer = 2;
    hooks.choose = [&](const QString &, bool, bool, bool) { return answer; };
    Dialogs::setHooks(hooks);
    EXPECT_TRUE(Dialogs::confirm("Are you sure you want to exit?"));
    EXPECT_EQ(asked, QStringList{"Are you sure you want to exit?"});
    EXPECT_EQ(Dialogs::choose("q", true, true, true), Dialogs::NO);
    answer = 7;
    EXPECT_EQ(Dialogs::choose("q", true, true, true), Dialogs::Cancel);
    Dialogs::reset();
}
