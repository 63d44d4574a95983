/*
 * Runs the model's pop-up functions through the installed widget menus, with a chooser that stands
 * in for the user. Each call builds a QMenu, the chooser notes its entries in shown and picks one
 * by its text, and the function returns that entry's index.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "model/BankNames.h"
#include "model/PopupMenus.h"
#include "model/Program_Module.h"
#include "widgets/ui/ModelPopups.h"
#include "widgets/ui/PopupMenu.h"

namespace
{

class ModelPopupsTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelPopups::install();
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
    // Answers the next menu with the action of that text (none: dismiss).
    QStringList shown;
    // The text is captured by value, so the answer holds for later menus until it is replaced.
    // Without a match the null action dismisses the menu.
    void answer(const QString &text)
    {
        popups.chooser = [this, text](QMenu &menu, const QPoint &) -> QAction * {
            shown.clear();
            QAction *pick = nullptr;
            for (QAction *a : menu.actions()) {
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isSeparator() && a->text() == text)
                    pick = a;
            }
            return pick;
        };
    }
    PopupMenu::Answering popups;
};

TEST_F(ModelPopupsTest, MenusShowTheirItemsAndReturnTheChoice)
{
    answer("Paste");
    // The empty entry is left out of the menu but still counts, so Paste returns 3 although it is
    // the third entry shown.
    EXPECT_EQ(Program_Module::PopMenu({"Copy", "", "-", "Paste"}, 5, 5), 3);
    EXPECT_EQ(shown, (QStringList{"Copy", "-", "Paste"}));

    answer("RO-Za");
    EXPECT_EQ(Declaration_Module::PopBankMenu(), 2);
    answer("Pads");
    EXPECT_EQ(Declaration_Module::PopCatMenu("WR", 0, 0), 2);
    EXPECT_EQ(shown.size(), 26);
    answer("");
    EXPECT_EQ(Declaration_Module::PopGroupMenu(), -1);
}

} // namespace
