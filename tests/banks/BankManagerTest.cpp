#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/ui/Wiring.h"
#include "banks/ui/P_BANK.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/SentMessages.h"
#include "common/TestOutput.h"
#include "common/WiredEditor.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/WindowMenus.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/renwin.h"
#include "lists/NewLibrary_Module.h"
#include "lists/drag_Class_Prg.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "tools/ui/SndMutCont.h"
#include "transfer/ui/PstLoader.h"
#include "transfer/ui/WinSend.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CatBox_Class.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"
#include <QVector>
#include <optional>

namespace
{

QByteArray image(const QByteArray &name, int category, char fill = 'p')
{
    QByteArray bytes(VAV_Program::ImageSize, fill);
    bytes.replace(VAV_Program::NameOffset, VAV_Program::NameLength,
                  name.left(VAV_Program::NameLength).leftJustified(VAV_Program::NameLength, ' '));
    bytes[VAV_Program::CategoryOffset] = char(category);
    return bytes;
}

// The editor wired as it runs, the manager opened from the main window's
// File menu, and every question, dialog and message to the instrument
// answered or recorded by the test.
class BankManagerTest : public ::testing::Test, protected WiredEditor
{
  protected:
    void SetUp() override
    {
        startWiredEditor(root.path());
        SysexSession::current().TimerSpoolPeriod = 2;
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { told << t; };
        d.confirm = [this](const QString &t) {
            asked << t;
            return yes;
        };
        d.choose = [this](const QString &t, bool, bool, bool) {
            asked << t;
            return choice;
        };
        d.saveFile = [this](const QString &, const QString &, const QString &suggested) {
            suggestedNames << suggested;
            return savePath;
        };
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                           std::optional<qint64>) -> std::optional<int> {
            menus << QStringList();
            for (const auto &item : items)
                menus.last() << item.text;
            return pick;
        };
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        for (int bank = 0; bank < 6; ++bank)
            for (int slot = 0; slot < 128; ++slot)
                BankEdits::changeProgram(size_t(bank), size_t(slot), [&](VAV_Program &r) {
                    r.Data = image("B" + QByteArray::number(bank) + " S" + QByteArray::number(slot),
                                   (slot % 7) + 1);
                });
        EXPECT_TRUE(EditX::instance().runCommand(QStringLiteral("FileVAZ8BankManagerLibrarian")));
        ASSERT_TRUE(P_BANK::exists());
        w = &P_BANK::instance(libraries);
        sent.clear();
    }
    void TearDown() override { Wiring::tearDown(libraries); }
    Library_Class &lib() { return *libraries.PLIB; }
    void fillCategory(int category, int n)
    {
        for (int i = 0; i < n; ++i)
            lib().AddItem(image("L" + QByteArray::number(category) + "-" + QByteArray::number(i), category),
                          category);
    }
    bool menu(const char *item) { return WindowMenus::MenuBank().choose(QString::fromLatin1(item)); }

    QTemporaryDir root;
    P_BANK *w = nullptr;
    QStringList told, asked, suggestedNames;
    QList<QStringList> menus;
    std::optional<int> pick;
    QList<QByteArray> sent;
    int choice = Dialogs::Cancel;
    bool yes = true;
    QString savePath;
};

// The main window's File > Bank Manager/Librarian makes and shows the
// manager once; a close only hides it, and opening it again shows the same
// window with its state.
TEST_F(BankManagerTest, OpensFromTheEditorAndACloseOnlyHidesIt)
{
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VA-Z8 Program Bank Manager"));
    EXPECT_EQ(w->menuBar(), WindowMenus::MenuBank().bar());
    const QStringList waiting = Wiring::waitingForWindows();
    EXPECT_FALSE(waiting.contains(QStringLiteral("EditViewModule::showProgramManager")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("command 501")));

    lib().Current_Cat = 4;
    w->AutoBLD->SetValue(true);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(P_BANK::exists());
    EXPECT_TRUE(EditX::instance().runCommand(QStringLiteral("FileVAZ8BankManagerLibrarian")));
    EXPECT_EQ(&P_BANK::instance(libraries), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->AutoBLD->Value);

    // The File menu's Quit hides it as well; the editor goes on.
    EXPECT_TRUE(menu("File_Quit"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(EditX::exists());

    // A change of the edit mode cleans the editor up and hides the manager.
    w->ShowMe();
    EditViewModule::CleanEverything();
    EXPECT_FALSE(w->isVisible());
    VAV_Mode_Module::Change_Edit_SD(1, false);
    // In a stack mode the librarian is the Stack Manager's.
    P_BANK::destroyInstance();
    EXPECT_FALSE(EditX::instance().commandAvailable(QStringLiteral("FileVAZ8BankManagerLibrarian")) &&
                 EditX::instance().runCommand(QStringLiteral("FileVAZ8BankManagerLibrarian")) &&
                 P_BANK::exists());
    EXPECT_FALSE(P_BANK::exists());
}

// The column between the lists is laid out from the bank list when the
// window opens; only the lists' heights follow the window.
TEST_F(BankManagerTest, TheCategoryColumnIsPlacedAtOpenAndTheListsFollowTheHeight)
{
    EXPECT_EQ(w->but_ARROW_toLib->x(), 401);
    EXPECT_EQ(w->but_ARROW_toBank->x(), 401);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(w->CatBox[size_t(i)]->pos(), QPoint(451, 70 + 23 * i)) << i;
        EXPECT_TRUE(w->CatBox[size_t(i)]->isVisible()) << i;
    }
    for (int i = 26; i < 30; ++i)
        EXPECT_FALSE(w->CatBox[size_t(i)]->isVisible()) << i;
    EXPECT_EQ(w->but_Lib_AddCur->x(), 466);
    EXPECT_EQ(w->LibGrid->x(), 677);
    EXPECT_EQ(w->CurCLab->x(), 677);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form->height(), P_BANK::FormHeight);
    EXPECT_EQ(w->PrgGrid->height(), 670);

    const QPoint box5 = w->CatBox[5]->pos();
    w->resize(w->width() + 300, w->height() - P_BANK::FormHeight + 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form->height(), 200);
    EXPECT_EQ(w->PrgGrid->height(), 110);
    EXPECT_EQ(w->CatBox[5]->pos(), box5);

    // A category whose rows need more than the room gets the room.
    fillCategory(3, 40);
    lib().Current_Cat = 3;
    w->DISPLAY_CATS();
    EXPECT_EQ(w->LibGrid->height(), 200 - 70 - 20);
}

// The bank in view: its rows, the four retitled menu items and the help
// tags name it; a bank button sets the bank of the layer in use only.
TEST_F(BankManagerTest, ABankButtonShowsThatBankForTheLayerInUse)
{
    ProgramSession::current().Cur_SPr[0] = 9;
    w->ButB_Changed(2);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 9);
    QMenuBar *bar = w->menuBar();
    EXPECT_EQ(bar->findChild<QAction *>("Bank_LoadUserBank")->text(), QStringLiteral("Load to Bank 3 RO-Za"));
    EXPECT_EQ(bar->findChild<QAction *>("Bank_SaveUserBank")->text(), QStringLiteral("Save Bank 3 RO-Za"));
    EXPECT_EQ(bar->findChild<QAction *>("MIDI_ReceiveUserBank")->text(),
              QStringLiteral("Receive Bank 3 RO-Za"));
    EXPECT_EQ(bar->findChild<QAction *>("MIDI_TransmitUserBank")->text(),
              QStringLiteral("Transmit Bank 3 RO-Za"));
    EXPECT_EQ(w->but_Bank_SAVE->toolTip(), QStringLiteral("Save 3 RO-Za Bank"));
    EXPECT_EQ(w->but_BAnk_TRAN->toolTip(), QStringLiteral("Send 3 RO-Za Bank to VA-Z8"));
    EXPECT_EQ(w->but_Bank_LOAD->toolTip(), QStringLiteral("Load Bank"));
    EXPECT_TRUE(sent.isEmpty());

    // The upper layer of a split has a bank of its own.
    VAV_Mode_Module::Change_Edit_SD(1, false);
    VAV_Mode_Module::Change_Edit_LU(2, false);
    ASSERT_EQ(VAV_Mode_Module::CUR_LAYER(), 1);
    w->ButB_Changed(4);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[1], 4);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2);
    EXPECT_EQ(P_BANK::bank(), 4);
}

// Rows chosen in the bank list stay selected while the program chosen is
// selected on the instrument; a program chosen elsewhere moves the selection.
TEST_F(BankManagerTest, TheBankListKeepsTheUsersRowsAndFollowsAChoiceMadeElsewhere)
{
    for (int row : {3, 4, 5})
        w->PrgGrid->item(row)->setSelected(true);
    // The instrument follows the choice of one of those rows.
    ProgramSession::current().Cur_SPr[0] = 4;
    emit ModelEvents::instance().selectionChanged(ModelEvents::LayerA);
    EXPECT_EQ(w->PrgGrid->get_Selected(), (QVector<qint64>{3, 4, 5}));
    MIDI_Module::Select_VoiceBankProgram_L(0, 0, 77, false);
    EXPECT_EQ(w->PrgGrid->get_Selected(), (QVector<qint64>{77}));
}

// Only a choice of one row selects its program on the instrument. Rows added
// or taken away with Shift or Ctrl, by a click or an arrow key, select
// nothing and ask for no dump (with Shift held that dump would be offered
// for saving), also when one row is left; a plain click on a row of the
// choice chooses that row alone.
TEST_F(BankManagerTest, AddingOrTakingAwayChosenRowsAsksTheInstrumentForNothing)
{
    auto layer = std::make_unique<LoopbackPortLayer>();
    layer->openOutput(0);
    LoopbackPortLayer *port = layer.get();
    MIDI_Port_Module::installLayer(std::move(layer));
    ListBox_Prog_Class &grid = *w->PrgGrid;
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const int click = 0;
    const struct {
        const char *what;
        int key; // 0: a click on the row
        int row;
        Qt::KeyboardModifiers modifiers;
        QVector<qint64> chosen;
        qint64 asked; // the program selected and asked for, -1 for none
    } steps[] = {
        {"a click", click, 2, none, {2}, 2},
        {"Shift-click below", click, 5, shift, {2, 3, 4, 5}, -1},
        {"Shift-click above the first row", click, 0, shift, {0, 1, 2}, -1},
        {"Shift-click back to the first row", click, 2, shift, {2}, -1},
        {"Ctrl-click adds a row", click, 6, ctrl, {2, 6}, -1},
        {"Ctrl-click adds a row above", click, 0, ctrl, {0, 2, 6}, -1},
        {"Ctrl-click takes the first away", click, 0, ctrl, {2, 6}, -1},
        {"Ctrl-click takes another away", click, 2, ctrl, {6}, -1},
        {"Ctrl-click adds another", click, 9, ctrl, {6, 9}, -1},
        {"a click on a chosen row", click, 9, none, {9}, 9},
        {"Shift-click above", click, 7, shift, {7, 8, 9}, -1},
        {"a click elsewhere", click, 4, none, {4}, 4},
        {"Shift+Up", Qt::Key_Up, 3, shift, {3, 4}, -1},
        {"Shift+Down back", Qt::Key_Down, 4, shift, {4}, -1},
        {"Down", Qt::Key_Down, 5, none, {5}, 5},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        sent.clear();
        port->sent.clear();
        SysexSession::current().SaveAsked = false;
        if (s.key == click) {
            grid.scrollToItem(grid.item(s.row));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, s.modifiers,
                              grid.visualItemRect(grid.item(s.row)).center());
        } else {
            QTest::keyClick(&grid, Qt::Key(s.key), s.modifiers);
            EXPECT_EQ(grid.currentRow(), s.row);
        }
        EXPECT_EQ(grid.get_Selected(), s.chosen);
        QList<QByteArray> requests;
        QList<int> programChanges;
        if (s.asked >= 0) {
            requests << SysexMessage::programRequest(int(ListBox_Prog_Class::bank()), int(s.asked));
            programChanges << int(s.asked);
            EXPECT_EQ(ProgramSession::current().Cur_SPr[0], s.asked);
        }
        EXPECT_EQ(sent, requests);
        EXPECT_EQ(programChangesIn(port->sent), programChanges);
        EXPECT_FALSE(SysexSession::current().SaveAsked) << "a dump would be offered for saving";
    }
}

// The arrow to the library: one program goes to its own category, which is
// shown; several are sorted or put under category 0 as the user answers.
// The library takes copies, so the bank keeps its programs' categories.
TEST_F(BankManagerTest, TheArrowToTheLibraryFilesCopiesOfTheSelectedPrograms)
{
    ProgramSession::current().Cur_SBn[0] = 1;
    BankEdits::changeProgram(1, 3, [&](VAV_Program &r) { r.Data[VAV_Program::CategoryOffset] = 3; });
    BankEdits::changeProgram(1, 4, [&](VAV_Program &r) { r.Data[VAV_Program::CategoryOffset] = 7; });
    BankEdits::changeProgram(1, 9, [&](VAV_Program &r) { r.Data[VAV_Program::CategoryOffset] = char(40); });
    struct Case {
        const char *what;
        QList<int> rows;
        int choice;
        QList<int> counts; // of categories 0, 3, 7
        qint64 current;
    } cases[] = {
        {"one program", {3}, Dialogs::Cancel, {0, 1, 0}, 3},
        {"one program whose category is out of range", {9}, Dialogs::Cancel, {1, 0, 0}, 0},
        {"two, sorted", {3, 4}, Dialogs::OK, {0, 1, 1}, 12},
        {"two, not sorted", {3, 4}, Dialogs::NO, {2, 0, 0}, 12},
        {"two, cancelled", {3, 4}, Dialogs::Cancel, {0, 0, 0}, 12},
    };
    for (const Case &c : cases) {
        lib().ClearAll();
        lib().Current_Cat = 12;
        w->DISPLAY_CATS();
        choice = c.choice;
        w->PrgGrid->clearSelection();
        for (int r : c.rows)
            w->PrgGrid->item(r)->setSelected(true);
        w->but_ARROW_toLib_Action();
        EXPECT_EQ(lib().getCatSize(0), c.counts[0]) << c.what;
        EXPECT_EQ(lib().getCatSize(3), c.counts[1]) << c.what;
        EXPECT_EQ(lib().getCatSize(7), c.counts[2]) << c.what;
        EXPECT_EQ(lib().Current_Cat, c.current) << c.what;
        if (c.counts[0] == 2)
            EXPECT_EQ(lib().get_Cat(0, 1), 0) << c.what;
    }
    EXPECT_EQ(ProgramSession::current().programBanks()[1][3]->Data.at(VAV_Program::CategoryOffset), 3);
    EXPECT_EQ(ProgramSession::current().programBanks()[1][4]->Data.at(VAV_Program::CategoryOffset), 7);
    // Without a selected row the arrow does nothing.
    lib().ClearAll();
    w->PrgGrid->clearSelection();
    w->but_ARROW_toLib_Action();
    EXPECT_FALSE(lib().hasData());
}

// Add Current Program files a copy of the edit buffer under the current
// category; the edit buffer keeps its own category byte.
TEST_F(BankManagerTest, AddCurrentProgramLeavesTheEditBufferAsItWas)
{
    ProgramSession::current().changeEdit(0, image("Edit Buffer", 2));
    const VAV_Program *edit = ProgramSession::current().programEdit(0);
    lib().Current_Cat = 9;
    w->but_Lib_AddCur_Changed();
    w->but_Lib_AddCur_Changed();
    EXPECT_EQ(lib().getCatSize(9), 2);
    EXPECT_EQ(lib().get_Cat(9, 0), 9);
    EXPECT_EQ(edit->Data.at(VAV_Program::CategoryOffset), 2);
    EXPECT_EQ(lib().Current_Cat, 9);
    EXPECT_EQ(w->CatBox[9]->getNumOfItems(), QStringLiteral("(2)"));
    EXPECT_TRUE(sent.isEmpty());
}

// The arrow to the bank writes the selected library entries from the bank
// list's selected slot on, cut at the bank's end, through the Send window:
// nothing goes before its OK, then one store message per interval.
TEST_F(BankManagerTest, TheArrowToTheBankWritesThroughTheSendWindow)
{
    fillCategory(5, 4);
    lib().Current_Cat = 5;
    w->DISPLAY_CATS();
    ProgramSession::current().Cur_SBn[0] = 2;
    w->PrgGrid->setListindex(126);
    for (int r = 0; r < 4; ++r)
        w->LibGrid->item(r)->setSelected(true);
    w->but_ARROW_toBank_Action();
    ASSERT_TRUE(WinSend::exists());
    EXPECT_TRUE(WinSend::instance().isVisible());
    EXPECT_EQ(WinSend::instance().Label_A->text(), QStringLiteral("Write/Replace Programs: "));
    EXPECT_TRUE(sent.isEmpty());
    WinSend::instance().PushOK_Action();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() == 2 && !WinSend::exists(); }, 5000));
    EXPECT_EQ(quint8(sent.at(0).at(5)), 126);
    EXPECT_EQ(quint8(sent.at(1).at(5)), 127);
    EXPECT_EQ(ProgramSession::current().programBanks()[2][127]->trimName(), QStringLiteral("L5-1"));
}

// The Top Offspring go to the current category in list order; without them
// the user is told there is nothing to paste.
TEST_F(BankManagerTest, TopOffspringAreAddedOnlyWhenThereAreAny)
{
    EXPECT_TRUE(menu("Librarian_AddTopOffspring") == false);
    EXPECT_EQ(told, QStringList{QStringLiteral("Nothing to paste!")});
    for (int i = 0; i < 5; ++i) {
        auto kid = std::make_shared<VAV_Program>();
        kid->Data = image("Kid " + QByteArray::number(i), 1);
        ProgramSession::current().TopKids[size_t(i)] = kid;
    }
    ProgramSession::current().TopKidsCount = 5;
    lib().Current_Cat = 6;
    // Kept offspring count once the generator that lists them was shown.
    w->CopyFromTopToLib();
    EXPECT_EQ(lib().getCatSize(6), 0);
    SndMutCont::instance().OpenMe();
    w->CopyFromTopToLib();
    ASSERT_EQ(lib().getCatSize(6), 5);
    EXPECT_EQ(lib().get_Name(6, 4).trimmed(), QStringLiteral("Kid 4"));
    EXPECT_EQ(ProgramSession::current().TopKids[0]->Cat(), 1);
    EXPECT_EQ(told.size(), 2);
}

// The category box's menu offers what applies to that category, and each
// item does its work.
TEST_F(BankManagerTest, ACategoryBoxMenuOffersWhatAppliesAndDoesIt)
{
    struct Case {
        const char *what;
        std::function<void(Library_Class &)> setUp;
        qint64 box;
        QStringList items;
    } cases[] = {
        {"empty category, empty buffer", [](Library_Class &) {}, 4, {"Rename -Strings- Category"}},
        {"filled category, a buffer of two",
         [this](Library_Class &l) {
             fillCategory(4, 2);
             l.copy_Add_ProgramsFromLib({0, 1}, 4, true);
         },
         4,
         {"Paste: L4-0 and L4-1", "Clear Strings Category", "Rename -Strings- Category"}},
        {"a name other than the default",
         [](Library_Class &l) { l.Cat_Label[4] = "My Strings"; },
         4,
         {"Rename -My Strings- Category", "Reset Category Name to -Strings-"}},
        {"the default name in other letters",
         [](Library_Class &l) { l.Cat_Label[1] = "KEYS"; },
         1,
         {"Rename -KEYS- Category"}},
        // "- Not Assigned -" cannot be renamed, so it is not offered.
        {"box 0", [this](Library_Class &) { fillCategory(0, 1); }, 0, {"Clear - Not Assigned - Category"}},
    };
    for (const Case &c : cases) {
        lib().ClearAll();
        lib().COPY_COUNT = 0;
        lib().Cat_Label[1] = "Keys";
        lib().Cat_Label[4] = "Strings";
        c.setUp(lib());
        QStringList shown;
        for (const QString &t : w->catMenuTexts(c.box))
            if (!t.isEmpty())
                shown << t;
        EXPECT_EQ(shown, c.items) << c.what;
    }

    // Paste of one program makes the category current; of three, not.
    lib().ClearAll();
    fillCategory(2, 3);
    lib().copy_Add_ProgramsFromLib({0}, 2, true);
    lib().Current_Cat = 2;
    w->runCatMenu(5, 1);
    EXPECT_EQ(lib().getCatSize(5), 1);
    EXPECT_EQ(lib().Current_Cat, 5);
    EXPECT_EQ(w->LibGrid->count(), 1);
    lib().copy_Add_ProgramsFromLib({0, 1, 2}, 2, true);
    w->runCatMenu(8, 1);
    EXPECT_EQ(lib().getCatSize(8), 3);
    EXPECT_EQ(lib().Current_Cat, 5);
    // The buffer keeps its programs and their categories.
    EXPECT_EQ(lib().COPY[0]->Cat(), 2);
    // Clear empties that category only, without a question.
    w->runCatMenu(8, 2);
    EXPECT_EQ(lib().getCatSize(8), 0);
    EXPECT_EQ(lib().getCatSize(2), 3);
    EXPECT_TRUE(asked.isEmpty());
    // The menu shown is the box's, and its choice runs.
    pick = 0; // the first item shown: Paste
    w->CatBox_PopUp_Name(7, 5, 5);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(lib().getCatSize(7), 3);
}

// A category's new name: committed by every way of closing the field,
// ignored when shorter than two characters, cut at twenty, never for
// category 0; the list, label and boxes show it at once.
TEST_F(BankManagerTest, RenamingACategoryCommitsOnEveryCloseAndKeepsToTheRules)
{
    struct Case {
        qint64 category;
        QString typed, stored;
    } cases[] = {
        {3, "X", "Organs"},
        {3, "Fat Organs", "Fat Organs"},
        {3, "  ", "  "},
        {3, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case &c : cases) {
        lib().Cat_Label[3] = "Organs";
        w->runCatMenu(c.category, 6);
        ASSERT_TRUE(w->CatText->isVisible());
        EXPECT_EQ(w->CatText->text(), QStringLiteral("Organs"));
        EXPECT_EQ(w->CatText->geometry(), QRect(w->CatBox[3]->pos(), QSize(170, 20)));
        w->CatText->setText(c.typed);
        QTest::keyClick(w->CatText, Qt::Key_Return);
        EXPECT_FALSE(w->CatText->isVisible());
        EXPECT_EQ(lib().Cat_Label[3], c.stored) << qPrintable(c.typed);
    }
    // A click on another box commits too, and the current label follows.
    lib().Current_Cat = 3;
    w->runCatMenu(3, 6);
    w->CatText->setText("Church");
    w->CatBox_MouseDown_Name(9);
    EXPECT_EQ(lib().Cat_Label[3], QStringLiteral("Church"));
    EXPECT_EQ(lib().Current_Cat, 9);
    w->CatBox_MouseDown_Name(3);
    EXPECT_EQ(w->CurCLab->text(), QStringLiteral("Church"));
    EXPECT_EQ(w->CatBox[3]->GetCaption(), QStringLiteral("Church"));
    // Reset puts the default name back.
    w->runCatMenu(3, 7);
    EXPECT_EQ(lib().Cat_Label[3], QStringLiteral("Organs"));
}

// Drops on a category box: library rows move there (a single one takes the
// category with it), programs from the bank are added as copies.
TEST_F(BankManagerTest, DropsOnACategoryBoxMoveLibraryRowsAndAddBankPrograms)
{
    fillCategory(2, 3);
    lib().Current_Cat = 2;
    w->DISPLAY_CATS();
    w->LibGrid->item(0)->setSelected(true);
    w->LibGrid->item(2)->setSelected(true);
    DragItem item;
    ASSERT_TRUE(List_Module::DRAG_P().drag_row_LIBLIST({0, 2}, item, 2, 0));
    w->CatBox_DropObject(2, item.text); // its own category: nothing moves
    EXPECT_EQ(lib().getCatSize(2), 3);
    w->LibGrid->item(0)->setSelected(true);
    w->LibGrid->item(2)->setSelected(true);
    ASSERT_TRUE(List_Module::DRAG_P().drag_row_LIBLIST({0, 2}, item, 2, 0));
    w->CatBox_DropObject(6, item.text);
    EXPECT_EQ(lib().getCatSize(2), 1);
    EXPECT_EQ(lib().getCatSize(6), 2);
    EXPECT_EQ(lib().get_Cat(6, 1), 6);
    EXPECT_EQ(lib().Current_Cat, 2);

    ProgramSession::current().Cur_SBn[0] = 1;
    ASSERT_TRUE(List_Module::DRAG_P().drag_row_PRG({10}, item, drag_Class_Prg::TagBank, 1, 10));
    w->CatBox_DropObject(11, item.text);
    ASSERT_EQ(lib().getCatSize(11), 1);
    EXPECT_EQ(lib().get_Name(11, 0).trimmed(), QStringLiteral("B1 S10"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][10]->Cat(), 4);
    EXPECT_EQ(lib().Current_Cat, 2);
    EXPECT_EQ(List_Module::DRAG_P().DRAG_COUNT, 0);
}

// Paste is offered only when there is something to paste: with an empty
// copy buffer both Paste items are greyed, whatever is selected.
TEST_F(BankManagerTest, PasteItemsAreGreyedWhileTheCopyBufferIsEmpty)
{
    ProgramSession::current().Cur_SBn[0] = 3;
    fillCategory(4, 2);
    lib().Current_Cat = 4;
    w->DISPLAY_CATS();
    w->PrgGrid->setListindex(5);
    w->LibGrid->item(0)->setSelected(true);
    lib().COPY_COUNT = 0;
    auto enabled = [](const char *item) {
        WindowMenus::MenuBank().items().refreshEnabled();
        return WindowMenus::MenuBank().item(QString::fromLatin1(item))->isEnabled();
    };
    EXPECT_FALSE(enabled("Bank_Paste"));
    EXPECT_FALSE(enabled("Librarian_Paste"));
    EXPECT_TRUE(enabled("Bank_Copy"));

    menu("Librarian_Copy");
    ASSERT_EQ(lib().COPY_COUNT, 1);
    EXPECT_TRUE(enabled("Bank_Paste"));
    EXPECT_TRUE(enabled("Librarian_Paste"));
    // Into the bank a row to paste at is needed as well.
    w->PrgGrid->setListindex(-1);
    EXPECT_FALSE(enabled("Bank_Paste"));
    EXPECT_TRUE(enabled("Librarian_Paste"));
}

// Every Bank and Librarian command runs once through the window's own menu
// bar and does its work on the current bank, program and category.
TEST_F(BankManagerTest, EveryBankAndLibrarianCommandRunsThroughTheWindowsMenu)
{
    ProgramSession::current().Cur_SBn[0] = 3;
    fillCategory(4, 3);
    lib().Current_Cat = 4;
    w->DISPLAY_CATS();
    struct Case {
        const char *item;
        std::function<void()> before;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Bank_Copy", [this] { w->PrgGrid->setListindex(5); },
         [this] {
             ASSERT_EQ(lib().COPY_COUNT, 1);
             EXPECT_EQ(lib().COPY[0]->trimName(), QStringLiteral("B3 S5"));
         }},
        {"Bank_Paste", [this] { w->PrgGrid->setListindex(20); },
         [this] {
             ASSERT_TRUE(WinSend::exists());
             WinSend::instance().PushOK_Action();
             ASSERT_TRUE(QTest::qWaitFor([] { return !WinSend::exists(); }, 5000));
             EXPECT_EQ(ProgramSession::current().programBanks()[3][20]->trimName(), QStringLiteral("B3 S5"));
             EXPECT_EQ(sent.size(), 1);
         }},
        {"Bank_Initialize", [] { ProgramSession::current().Cur_SPr[0] = 11; },
         [this] {
             VAV_Program initial;
             initial.INITIALIZE();
             EXPECT_EQ(ProgramSession::current().programBanks()[3][11]->Data, initial.Data);
             ASSERT_EQ(sent.size(), 1);
             EXPECT_EQ(sent.at(0).size(), 599);
             EXPECT_EQ(quint8(sent.at(0).at(5)), 11);
         }},
        {"Bank_EditProgramFromBank", [] { ProgramSession::current().Cur_SPr[0] = 7; },
         [this] {
             EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), QStringLiteral("B3 S7"));
             ASSERT_EQ(sent.size(), 1);
             EXPECT_EQ(sent.at(0).size(), 597);
             EXPECT_TRUE(w->isVisible());
         }},
        {"Bank_Rename", [this] { w->PrgGrid->setListindex(ProgramSession::current().Cur_SPr[0] = 30); },
         [] {
             ASSERT_TRUE(renwin::exists());
             EXPECT_TRUE(renwin::instance().isVisible());
             renwin::destroyInstance();
         }},
        // A bank file goes to the Bank Loader; the bank itself keeps its programs.
        {"Bank_LoadUserBank",
         [this] {
             savePath = QString();
             Dialogs::hooks().openFile = [this](const QString &, const QString &) {
                 const QString path = root.filePath(QStringLiteral("bank.syx"));
                 QFile file(path);
                 if (file.open(QIODevice::WriteOnly))
                     file.write(File_Manager::Program_Bank_File(1));
                 return path;
             };
         },
         [this] {
             EXPECT_TRUE(PstLoader::exists() && PstLoader::instance(libraries).isVisible());
             EXPECT_EQ(ProgramSession::current().programBanks()[3][0]->trimName(), QStringLiteral("B3 S0"));
         }},
        {"Bank_SaveUserBank", [] {}, [this] { EXPECT_EQ(suggestedNames, QStringList{"DO-RE  Bank 4"}); }},
        // Answered No: the Transmit window does not open.
        {"MIDI_TransmitUserBank", [this] { yes = false; },
         [this] {
             EXPECT_EQ(asked, QStringList{"This will replace Bank 4 DO-RE. Are you sure?"});
             EXPECT_TRUE(sent.isEmpty());
             yes = true;
         }},
        {"Librarian_Copy", [this] { w->LibGrid->item(1)->setSelected(true); },
         [this] { EXPECT_EQ(lib().Copy_RangeString(true), QStringLiteral("L4-1")); }},
        {"Librarian_Paste", [] {}, [this] { EXPECT_EQ(lib().getCatSize(4), 4); }},
        {"Librarian_Cut", [this] { w->LibGrid->item(0)->setSelected(true); },
         [this] {
             EXPECT_EQ(lib().getCatSize(4), 3);
             EXPECT_EQ(lib().Copy_RangeString(true), QStringLiteral("L4-0"));
         }},
        {"Librarian_Delete", [this] { w->LibGrid->item(0)->setSelected(true); },
         [this] { EXPECT_EQ(lib().getCatSize(4), 2); }},
        {"Librarian_EditProgramFromLib", [this] { w->LibGrid->item(0)->setSelected(true); },
         [this] {
             EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), lib().get_Name(4, 0).trimmed());
             EXPECT_FALSE(w->isVisible());
             w->ShowMe();
         }},
        {"Librarian_Rename", [this] { w->LibGrid->item(0)->setSelected(true); },
         [] {
             EXPECT_TRUE(renwin::instance().isVisible());
             renwin::destroyInstance();
         }},
        {"Librarian_LoadFromUserBank", [this] { choice = Dialogs::NO; },
         [this] { EXPECT_EQ(lib().getCatSize(0), 128); }},
        {"Librarian_ClearCategory", [] {}, [this] { EXPECT_EQ(lib().getCatSize(4), 0); }},
        {"Librarian_Save", [] {}, [this] { EXPECT_EQ(suggestedNames.size(), 1); }},
        {"Librarian_New", [this] { choice = Dialogs::NO; },
         [this] {
             EXPECT_FALSE(lib().hasData());
             EXPECT_EQ(lib().Current_Cat, 0);
         }},
        {"ViewNameOnly", [] {},
         [this] {
             EXPECT_EQ(w->PrgGrid->DefaultRowHeight(), 20);
             EXPECT_EQ(w->LibGrid->DefaultRowHeight(), 20);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        asked.clear();
        sent.clear();
        suggestedNames.clear();
        w->LibGrid->clearSelection();
        c.before();
        WindowMenus::MenuBank().items().refreshEnabled();
        EXPECT_TRUE(WindowMenus::MenuBank().item(QString::fromLatin1(c.item))->isEnabled());
        WindowMenus::MenuBank().item(QString::fromLatin1(c.item))->trigger();
        c.check();
    }
}

// The manager as the user sees it, at 1x and 2x: the bank's rows, the
// category boxes with their names and counts, the buttons' captions.
TEST_F(BankManagerTest, TheWindowIsDrawnWithItsListsBoxesAndButtons)
{
    fillCategory(1, 5);
    lib().Current_Cat = 1;
    w->DISPLAY_CATS();
    w->PrgGrid->setListindex(2);
    for (qreal ratio : {1.0, 2.0}) {
        w->setAttribute(Qt::WA_DontShowOnScreen, false);
        QPixmap picture(w->size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
        w->render(&picture);
        const QImage shot = picture.toImage();
        ASSERT_TRUE(shot.save(testOutputPath(QStringLiteral("bank-manager-%1x.png").arg(int(ratio)))));
        const int bar = w->Form->y();
        auto painted = [&](const QRect &area) {
            const QRect px(QPoint(int(area.x() * ratio), int((area.y() + bar) * ratio)), area.size() * ratio);
            QSet<QRgb> colours;
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x)
                    colours.insert(shot.pixel(x, y));
            return colours.size();
        };
        // A bank row and a library row hold text; a category box its name.
        EXPECT_GT(painted(QRect(w->PrgGrid->x() + 4, w->PrgGrid->y() + 4, 200, 16)), 4) << ratio;
        EXPECT_GT(painted(QRect(w->LibGrid->x() + 4, w->LibGrid->y() + 4, 200, 16)), 4) << ratio;
        EXPECT_GT(painted(QRect(w->CatBox[1]->x() + 4, w->CatBox[1]->y() + 3, 100, 14)), 2) << ratio;
        EXPECT_GT(painted(QRect(w->but_Lib_AddCur->x() + 4, w->but_Lib_AddCur->y() + 3, 120, 12)), 2)
            << ratio;
    }
}

} // namespace
