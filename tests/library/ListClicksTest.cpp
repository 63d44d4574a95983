// Right clicks on the four lists of the bank managers: the menu acts on the
// row it names, so a click outside the chosen rows chooses the clicked row
// before the menu opens; a disabled list opens nothing and chooses nothing.
#include "LibraryFixture.h"
#include "common/BankEdits.h"

#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include <QVector>
#include <optional>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>

namespace
{

// Builds the bytes of a stack library entry. Its category is 0, the same one SetUp files it under
// and the library lists display.
QByteArray stackEntry(const QString &name)
{
    QByteArray stack(STK_Program::ImageSize, '\x05');
    stack[STK_Program::TypeOffset] = char(2);
    PATCH_Class p;
    p.set_STACK(stack, 1);
    p.set_Patch_Name(name);
    p.set_Patch_Categ(0);
    return p.get_PATCH();
}

// Fills the two banks and the two libraries behind the four lists with names that end in their row
// number, so a menu text shows which row it was opened for.
struct ListClicksTest : LibraryFixture {
    QStringList menuShown;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        // The menu is recorded and closed without a command.
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                           std::optional<qint64>) -> std::optional<int> {
            // Texts are added to what is already there, so a test clears the list before each
            // click; only then is the front text the first item of the latest menu.
            for (const auto &i : items)
                menuShown << i.text;
            return std::nullopt;
        };
        // The current bank must be the one filled below, or the program list would show other
        // names than "Bank Two".
        ProgramSession::current().Cur_SBn[0] = 2;
        for (int s = 0; s < 128; ++s)
            BankEdits::changeProgram(
                2, size_t(s), [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Bank Two %1").arg(s)); });
        // Stack mode and stack bank 1 are chosen to match the bank that the loop below fills with
        // the "Plus" names.
        stackMode(1);
        newStackModule::set_STK_B(1);
        for (int s = 0; s < 128; ++s)
            BankEdits::changeStack(true, 1, s,
                                   [&](STK_Program &r) { r.SetNameA(QStringLiteral("Plus %1").arg(s)); });
        for (int e = 0; e < 4; ++e) {
            lib().AddItem(programImage(QStringLiteral("Lib Prog %1").arg(e).toLatin1(), 0), 0);
            libraries.SLIB->AddItem(stackEntry(QStringLiteral("Lib Stack %1").arg(e)), 0);
        }
    }
    void TearDown() override
    {
        // The mode is held by the session and not by this object, so it is set back to 0 before
        // the base fixture is taken down.
        stackMode(0);
        LibraryFixture::TearDown();
    }
    // The mode is stored both in STACK_SD and in parameter 2010, and the two have to be set
    // together to agree.
    static void stackMode(qint64 m)
    {
        ProgramSession::current().STACK_SD = m;
        ProgramSession::current().ParV[2010]->xValue = m;
        ProgramSession::current().ParV[2012]->xValue = 0;
    }
};

// The row must exist, since its rectangle gives the click position. That rectangle is in viewport
// coordinates, so the press goes to the viewport and not to the list itself. sendEvent delivers it
// before returning, so the caller can check the menu and the choice at once.
void rightClick(ChosenRowsList &list, qint64 row)
{
    const QPoint at = list.visualItemRect(list.item(int(row))).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
}

// The list is made by a function because the table is built before any test has a Libraries object
// to hand over.
struct ListCase {
    const char *list;
    std::function<std::unique_ptr<ChosenRowsList>(Libraries &)> make;
    // The name of row 2, as the menu shows it.
    QString rowTwo;
};

// Library lists show one category at a time, so category 0, where SetUp put the entries, is
// displayed before the list is handed out.
template <class List> std::unique_ptr<ChosenRowsList> libraryList(Libraries &libraries)
{
    auto list = std::make_unique<List>(libraries);
    list->fun_DisplayCat(0);
    return list;
}

const ListCase Lists[] = {
    {"program bank", [](Libraries &libraries) { return std::make_unique<ListBox_Prog_Class>(libraries); },
     "Bank Two 2"},
    {"stack bank", [](Libraries &libraries) { return std::make_unique<ListBox_StackProg_Class>(libraries); },
     "Plus 2"},
    {"program library", libraryList<ListBox_ProgLib_Class>, "Lib Prog 2"},
    {"stack library", libraryList<ListBox_StackLib_Class>, "Lib Stack 2"},
};

} // namespace

TEST_F(ListClicksTest, TheMenuNamesTheClickedRowChosenBeforeItOpens)
{
    for (const ListCase &c : Lists) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<ChosenRowsList> list = c.make(libraries);
        list->resize(600, 400);
        // Row 0 is chosen first so that the click has a choice to replace: the result must be row
        // 2 alone, not rows 0 and 2.
        list->selectRow(0);
        menuShown.clear();
        rightClick(*list, 2);
        EXPECT_EQ(list->get_Selected(), QVector<qint64>({2}));
        ASSERT_FALSE(menuShown.isEmpty());
        EXPECT_TRUE(menuShown.front().contains(c.rowTwo)) << menuShown.front().toStdString();

        // A click inside a choice of several keeps them all.
        list->item(3)->setSelected(true);
        menuShown.clear();
        rightClick(*list, 3);
        // Row 3 was added to the choice before this click, so clicking it must not reduce the
        // choice to that single row.
        EXPECT_EQ(list->get_Selected(), QVector<qint64>({2, 3}));
        EXPECT_FALSE(menuShown.isEmpty());
    }
}

TEST_F(ListClicksTest, ADisabledListOpensNoMenuAndChoosesNothing)
{
    for (const ListCase &c : Lists) {
        SCOPED_TRACE(c.list);
        std::unique_ptr<ChosenRowsList> list = c.make(libraries);
        list->resize(600, 400);
        list->selectRow(0);
        // Qt disables child widgets along with their parent, so the viewport that receives the
        // press is disabled too.
        list->setEnabled(false);
        menuShown.clear();
        rightClick(*list, 2);
        EXPECT_TRUE(menuShown.isEmpty());
        // The earlier choice of row 0 must survive, which shows that the click was ignored and did
        // not merely fail to open a menu.
        EXPECT_EQ(list->get_Selected(), QVector<qint64>({0}));
    }
}
