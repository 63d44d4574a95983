// The Stack Manager as the running editor wires it: opened from the editor,
// its layout, its bank and library panels, the category boxes, the moves
// between bank and library, and the commands of its menu bar.
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/Wiring.h"
#include "banks/ui/S_BANK.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/PanelFaces.h"
#include "common/SentMessages.h"
#include "common/StackEntry.h"
#include "common/TestOutput.h"
#include "common/UnwritablePath.h"
#include "common/WiredEditor.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/ModPop.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/WindowMenus.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ModelHooks.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/PATCH_Class.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "transfer/ui/WinStackSend.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CatBox_Class.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/OLEDClass.h"
#include <QVector>

namespace
{

class StackManagerTest : public ::testing::Test, protected WiredEditor
{
  protected:
    void SetUp() override
    {
        startWiredEditor(prefs.path());
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->openOutput(0);
        port = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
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
        d.saveFile = [this](const QString &, const QString &, const QString &) { return savePath; };
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
            menuShown.clear();
            for (const auto &i : items)
                menuShown << i.text;
            return menuPick;
        };
        StackHooks::hooks().writePatch = [this](const QByteArray &e, qint64 bank, qint64 slot) {
            written << QStringLiteral("%1 %2 %3")
                           .arg(PATCH_Class(e).get_Patch_Name().trimmed())
                           .arg(bank)
                           .arg(slot);
        };
        S_BANK::ShowEditor() = [this] { ++editorShown; };
        VAV_Mode_Module::Change_Edit_SD(1, false);
    }
    void TearDown() override { Wiring::tearDown(libraries); }
    // The window as the editor's librarian command opens it.
    S_BANK &open()
    {
        EXPECT_TRUE(ModPop::AccessPRO(libraries, 501));
        EXPECT_TRUE(S_BANK::exists());
        return S_BANK::instance(libraries);
    }
    Library_StackClass &slib() { return *libraries.SLIB; }
    void fill(qint64 category, const QStringList &names) { fillStackCategory(slib(), category, names); }
    QStringList names(qint64 category) { return stackNames(slib(), category); }
    QList<int> commands() const
    {
        QList<int> out;
        for (const QByteArray &m : sent)
            out << (m.size() > 3 ? quint8(m.at(3)) : -1);
        return out;
    }

    QTemporaryDir prefs;
    LoopbackPortLayer *port = nullptr;
    QList<QByteArray> sent;
    QStringList told, asked, written, menuShown;
    int choice = Dialogs::Cancel;
    int menuPick = -1;
    int editorShown = 0;
    bool yes = true;
    QString savePath;
};

// The librarian command and the stack list's LIBRARIAN button open one
// window, laid out in columns; closing only hides it.
TEST_F(StackManagerTest, OpensFromTheEditorLaidOutInColumnsAndClosingHidesIt)
{
    EXPECT_FALSE(S_BANK::exists());
    S_BANK &w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VA-Z8 Stack Manager"));
    EXPECT_EQ(w.menuBar(), WindowMenus::MenuStkBank().bar());

    EXPECT_EQ(w.ArrowToLib()->x(), 480);
    EXPECT_EQ(w.ArrowToBank()->x(), 480);
    for (int i = 0; i < S_BANK::ShownBoxes; ++i) {
        EXPECT_EQ(w.CatBox(i)->x(), 530) << i;
        EXPECT_EQ(w.CatBox(i)->y(), 70 + 23 * i) << i;
        EXPECT_TRUE(w.CatBox(i)->isVisible()) << i;
    }
    for (int i = S_BANK::ShownBoxes; i < S_BANK::Boxes; ++i)
        EXPECT_FALSE(w.CatBox(i)->isVisible()) << i;
    EXPECT_EQ(w.But_AddCurrent()->x(), 540);
    EXPECT_EQ(w.LbList()->x(), 756);
    EXPECT_EQ(w.CurCLab()->x(), 756);
    EXPECT_EQ(w.content()->height(), S_BANK::DesignHeight);
    EXPECT_EQ(w.StkGrid()->height(), 610);
    EXPECT_FALSE(w.but_LibImport()->isVisible());
    EXPECT_EQ(w.PushBB(0), nullptr);

    // The stack list's button asks for the same window.
    QList<qint64> codes;
    ModuleNew::hooks().accessPRO = [this, &codes](qint64 code) {
        codes << code;
        ModPop::AccessPRO(libraries, code);
    };
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(S_BANK::exists());
    ModuleNew::hooks().accessPRO(501);
    EXPECT_EQ(&S_BANK::instance(libraries), &w);
    EXPECT_TRUE(w.isVisible());

    // The File menu's Quit hides it as the close box does.
    EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("FileQuit")));
    EXPECT_FALSE(w.isVisible());
}

// Only the two lists follow the window's height: the bank list fills it, the
// library list takes its rows' height, or the room below it with a scroll bar.
TEST_F(StackManagerTest, TheListsFollowTheWindowHeight)
{
    S_BANK &w = open();
    const int bar = w.height() - w.content()->height();
    const struct {
        int rows, height, bankList, libraryList;
        bool scrollBar;
    } cases[] = {{14, 700, 610, 14 * 40 + 24, false}, {15, 700, 610, 613, true}, {3, 200, 110, 113, true}};
    for (const auto &c : cases) {
        slib().ClearAll();
        QStringList names;
        for (int i = 0; i < c.rows; ++i)
            names << QStringLiteral("Entry %1").arg(i);
        fill(0, names);
        w.resize(w.width(), c.height + bar);
        QApplication::processEvents();
        ASSERT_EQ(w.content()->height(), c.height);
        w.ResizeMe();
        EXPECT_EQ(w.StkGrid()->height(), c.bankList) << c.rows << " " << c.height;
        EXPECT_EQ(w.LbList()->height(), c.libraryList) << c.rows << " " << c.height;
        EXPECT_EQ(w.LbList()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scrollBar) << c.rows;
    }
    // A change of width alone moves nothing.
    const QRect boxes = w.CatBox(0)->geometry();
    w.resize(900, w.height());
    QApplication::processEvents();
    EXPECT_EQ(w.CatBox(0)->geometry(), boxes);
    EXPECT_EQ(w.LbList()->x(), 756);
}

// The bank buttons follow the mode; a bank button selects that bank, keeps
// the stack number and names the bar's four bank items after it.
TEST_F(StackManagerTest, BankButtonsFollowTheModeAndNameTheBankItems)
{
    S_BANK &w = open();
    auto shown = [&w] {
        QStringList out;
        for (int i = 0; i < S_BANK::BankButtons; ++i)
            if (w.BUT_BN(i)->isVisibleTo(&w))
                out << w.BUT_BN(i)->Caption;
        return out;
    };
    EXPECT_EQ(shown(), QStringList({"SPLIT", "SPLIT+"}));
    VAV_Mode_Module::Change_Edit_SD(2, false);
    w.hide();
    w.ShowMe();
    EXPECT_EQ(shown(), QStringList({"DOUBLE", "DOUBLE+", "BINAURAL"}));
    VAV_Mode_Module::Change_Edit_SD(1, false);
    w.ShowMe();

    newStackModule::set_STK_P(37);
    sent.clear();
    w.BUT_BN_Changed(1);
    EXPECT_EQ(newStackModule::cur_STK_B(), 1);
    EXPECT_EQ(newStackModule::cur_STK_P(), 37);
    QMenuBar *bar = w.menuBar();
    EXPECT_EQ(bar->findChild<QAction *>(QStringLiteral("Bank_menuSaveBank"))->text(),
              QStringLiteral("Save Bank Split+"));
    EXPECT_EQ(bar->findChild<QAction *>(QStringLiteral("MIDI_menuReceiveBank"))->text(),
              QStringLiteral("Receive Bank Split+"));
    // A factory bank chosen elsewhere is named too.
    newStackModule::set_STK_B(2);
    EXPECT_EQ(bar->findChild<QAction *>(QStringLiteral("Bank_menuLoadBank"))->text(),
              QStringLiteral("Load to Bank Factory Split"));
    // The retitled items still run their commands.
    savePath = prefs.filePath(QStringLiteral("bank.syx"));
    EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuSaveBank")));
    EXPECT_TRUE(QFile::exists(savePath));
}

// Edit takes the current stack (not the highlighted row) into the editor;
// "Use Loaded Data" auditions rows without changing the current stack.
TEST_F(StackManagerTest, UseLoadedDataAuditionsRowsAndEditTakesTheCurrentStack)
{
    S_BANK &w = open();
    newStackModule::set_STK_P(4);
    w.AutoBLD()->SetValue(true);
    sent.clear();
    w.StkGrid()->selectRow(9);
    EXPECT_EQ(newStackModule::cur_STK_P(), 4);
    ASSERT_EQ(commands(), QList<int>({0x08}));
    sent.clear();
    w.PushEdB_Changed();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(editorShown, 1);
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data.mid(3, 20),
              newStackModule::stackAt(true, 0, 4)->Data.mid(3, 20));
    EXPECT_EQ(commands(), QList<int>({0x08}));
}

// A stored stack that goes to the instrument goes as the mode's kind, but the
// bank keeps its record as it is: sending changes nothing of the editor's
// banks, whether to the edit buffer or heard only.
TEST_F(StackManagerTest, SendingAStoredStackLeavesItsRecordInTheBank)
{
    BankEdits::changeStack(true, 0, 4, [](STK_Program &s) { s.Data[STK_Program::TypeOffset] = char(3); });
    const QByteArray stored = newStackModule::stackAt(true, 0, 4)->Data;
    S_BANK &w = open();
    newStackModule::set_STK_P(4);
    const struct {
        const char *how;
        std::function<void()> send;
    } cases[] = {
        {"to the edit buffer", [&w] { w.PushEdB_Changed(); }},
        {"heard only",
         [] {
             StackActs::Send_Edit_DATA(ProgramSession::current(), *newStackModule::stackAt(true, 0, 4),
                                       false);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        sent.clear();
        c.send();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(newStackModule::stackAt(true, 0, 4)->Data, stored);
    }
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->get_Type(), 2);
}

// Edit from the library sends the entry to the stack edit buffer and leaves
// for the editor; with nothing sent the window stays and says why.
TEST_F(StackManagerTest, EditFromTheLibrarySendsTheEntryOrStaysAndSaysWhy)
{
    fill(3, {"Lib A", "Lib B"});
    slib().Current_Cat = 3;
    S_BANK &w = open();
    w.DISPLAY_CATS();
    sent.clear();
    w.PushEdL_Changed();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(sent.isEmpty());

    w.LbList()->selectRow(1);
    MIDI_Port_Module::installLayer(std::make_unique<LoopbackPortLayer>());
    w.PushEdL_Changed();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(WindowMenus::MenuStkBank().choose(QStringLiteral("Library_menuEditStackFromLib")));
    EXPECT_EQ(told, QStringList({"Check connection.", "Check connection."}));
    EXPECT_TRUE(sent.isEmpty());

    auto layer = std::make_unique<LoopbackPortLayer>();
    layer->openOutput(0);
    MIDI_Port_Module::installLayer(std::move(layer));
    EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Library_menuEditStackFromLib")));
    EXPECT_TRUE(w.isVisible());
    w.PushEdL_Changed();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(commands(), QList<int>({0x08, 0x08}));
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->trimName().trimmed(), QStringLiteral("Lib B"));
}

// New Library empties the library only when its save went through or the
// user said not to save.
TEST_F(StackManagerTest, NewLibraryEmptiesOnlyAfterASuccessfulSaveOrNo)
{
    S_BANK &w = open();
    const struct {
        int answer;
        bool writable;
        bool emptied;
    } cases[] = {{Dialogs::Cancel, true, false},
                 {Dialogs::OK, false, false},
                 {Dialogs::OK, true, true},
                 {Dialogs::NO, true, true}};
    for (const auto &c : cases) {
        fill(4, {"Keep"});
        choice = c.answer;
        savePath = c.writable ? prefs.filePath(QStringLiteral("lib.vaz8_libstack")) : unwritablePath(prefs);
        asked.clear();
        EXPECT_EQ(w.fun_New_Library(), c.emptied) << c.answer << c.writable;
        EXPECT_EQ(asked, QStringList({"Would you like to save changes to the library?"}));
        EXPECT_EQ(slib().hasData(), !c.emptied) << c.answer << c.writable;
        slib().ClearAll();
    }
    // An empty library is emptied without a question, hidden categories too.
    slib().AddItem(splitStackEntry("Hidden", 28), 28);
    asked.clear();
    WindowMenus::MenuStkBank().choose(QStringLiteral("Library_menuNew"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(slib().getCatSize(28), 0);
    EXPECT_EQ(slib().Current_Cat, 0);
}

// Loading a library file replaces the working library, so it asks the save
// question first, as New does: Cancel or a save that failed loads nothing.
TEST_F(StackManagerTest, LoadingALibraryAsksToSaveTheWorkingOneFirst)
{
    S_BANK &w = open();
    const QString other = prefs.filePath(QStringLiteral("other.vaz8_libstack"));
    fill(7, {"Loaded"});
    savePath = other;
    ASSERT_TRUE(w.fun_File_SaveLibAs());
    slib().ClearAll();
    int opened = 0;
    Dialogs::hooks().openFile = [&](const QString &, const QString &) {
        ++opened;
        return other;
    };
    const struct {
        int answer;
        bool writable;
        bool loaded;
    } cases[] = {{Dialogs::Cancel, true, false},
                 {Dialogs::OK, false, false},
                 {Dialogs::OK, true, true},
                 {Dialogs::NO, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("answer %1, writable %2").arg(c.answer).arg(c.writable).toStdString());
        slib().ClearAll();
        fill(4, {"Working"});
        choice = c.answer;
        savePath =
            c.writable ? prefs.filePath(QStringLiteral("working.vaz8_libstack")) : unwritablePath(prefs);
        asked.clear();
        opened = 0;
        EXPECT_EQ(w.fun_File_LoadLibAs(), c.loaded);
        EXPECT_EQ(asked, QStringList({"Would you like to save changes to the library?"}));
        EXPECT_EQ(opened, c.loaded ? 1 : 0);
        EXPECT_EQ(names(4), c.loaded ? QStringList() : QStringList({"Working"}));
        EXPECT_EQ(names(7), c.loaded ? QStringList({"Loaded"}) : QStringList());
    }
    // An empty library is replaced without a question, from the menu too.
    slib().ClearAll();
    asked.clear();
    WindowMenus::MenuStkBank().choose(QStringLiteral("Library_menuLibLoad"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(names(7), QStringList({"Loaded"}));
}

// The boxes name and count the categories; a click shows one; the pop-up
// offers what can be done; drops add bank stacks or move library entries.
TEST_F(StackManagerTest, CategoryBoxesShowCountPasteClearAndTakeDrops)
{
    fill(1, {"K1", "K2"});
    S_BANK &w = open();
    EXPECT_EQ(w.CatBox(1)->getNumOfItems(), QStringLiteral("(2)"));
    EXPECT_EQ(w.CatBox(2)->getNumOfItems(), QStringLiteral("-"));
    EXPECT_EQ(w.CatBox(0)->GetCaption(), QStringLiteral("- Not Assigned -"));
    EXPECT_EQ(w.CurCLab()->text(), QStringLiteral("- Not Assigned -"));

    w.CatBox_MouseDown_Name(1);
    EXPECT_EQ(slib().Current_Cat, 1);
    EXPECT_EQ(w.CurCLab()->text(), w.CatBox(1)->GetCaption());
    EXPECT_EQ(w.LbList()->count(), 2);
    w.CatBox_MouseDown_NUM(5);
    EXPECT_EQ(slib().Current_Cat, 1);

    // The pop-up's two places: paste and clear, each only when it can act.
    const QString clear = QStringLiteral("Clear ") + w.CatBox(1)->GetCaption() + QStringLiteral(" Category");
    EXPECT_EQ(w.catMenuTexts(2), QStringList({"", "", ""}));
    EXPECT_EQ(w.catMenuTexts(1), QStringList({"", "", clear}));
    w.CatBox_PopUp_Name(2, 5, 5);
    EXPECT_TRUE(menuShown.isEmpty());
    w.LbList()->selectAll();
    w.LbList()->fun_Copy();
    EXPECT_EQ(w.catMenuTexts(1), QStringList({"", "Paste: K1 and K2", clear}));

    // Two pasted stacks leave the shown category; the clipboard keeps its own.
    menuPick = 0;
    w.CatBox_PopUp_Name(5, 5, 5);
    EXPECT_EQ(names(5), QStringList({"K1", "K2"}));
    EXPECT_EQ(slib().Current_Cat, 1);
    EXPECT_EQ(slib().sCOPY[0].get_Patch_Categ(), 1);
    EXPECT_EQ(w.CatBox(5)->getNumOfItems(), QStringLiteral("(2)"));
    menuPick = 1;
    w.CatBox_PopUp_Name(5, 5, 5);
    EXPECT_EQ(menuShown,
              QStringList({"Paste: K1 and K2", QStringLiteral("Clear ") + w.CatBox(5)->GetCaption() +
                                                   QStringLiteral(" Category")}));
    EXPECT_TRUE(names(5).isEmpty());

    // Library rows dropped on another box move there; on their own box, nothing.
    w.LbList()->clearSelection();
    w.LbList()->selectRow(0);
    w.CatBox_DropObject(1, QStringLiteral("Lib Panel"));
    EXPECT_EQ(names(1), QStringList({"K1", "K2"}));
    w.CatBox_DropObject(7, QStringLiteral("Lib Panel"));
    EXPECT_EQ(names(7), QStringList({"K1"}));
    EXPECT_EQ(slib().Current_Cat, 7);

    // Bank stacks dropped on a box go there and show it; other tags do nothing.
    w.StkGrid()->selectRow(3);
    DragItem drag;
    ASSERT_TRUE(w.StkGrid()->DragRow(drag, 3));
    w.CatBox_DropObject(3, drag.text);
    EXPECT_EQ(slib().getCatSize(3), 1);
    EXPECT_EQ(slib().Current_Cat, 3);
    w.CatBox_DropObject(4, QStringLiteral("drag bank prg"));
    EXPECT_EQ(slib().getCatSize(4), 0);
}

// The arrows: bank rows into the library (each under its own category), and
// the selected library entry offered for the current stack slot.
TEST_F(StackManagerTest, ArrowsCarryStacksBetweenBankAndLibrary)
{
    for (int r : {3, 4, 5}) {
        BankEdits::StackEdit stack(true, 0, r);
        stack.SetNameA(QStringLiteral("Bank %1").arg(r));
        stack.SetCat(10 + r);
    }
    S_BANK &w = open();
    w.StkGrid()->clearSelection();
    w.ArrowToLib_Action();
    EXPECT_FALSE(slib().hasData());
    {
        // Rows chosen as a drag across them chooses them: the current stack stays.
        ProgramSession::FillGuard quiet;
        for (int r : {3, 4, 5})
            w.StkGrid()->item(r)->setSelected(true);
    }
    w.ArrowToLib_Action();
    EXPECT_EQ(names(13), QStringList({"Bank 3"}));
    EXPECT_EQ(names(15), QStringList({"Bank 5"}));
    EXPECT_EQ(slib().Current_Cat, 0);
    w.StkGrid()->clearSelection();
    w.StkGrid()->item(4)->setSelected(true);
    w.ArrowToLib_Action();
    EXPECT_EQ(names(14), QStringList({"Bank 4", "Bank 4"}));
    EXPECT_EQ(slib().Current_Cat, 14);
    EXPECT_EQ(w.LbList()->count(), 2);

    newStackModule::set_STK_P(12);
    w.ArrowToBank_Action();
    EXPECT_TRUE(written.isEmpty());
    w.LbList()->selectRow(1);
    w.ArrowToBank_Action();
    EXPECT_EQ(written, QStringList({"Bank 4 0 12"}));
}

// Initialize of the Bank menu writes the current stack anew, without a
// question: with its two programs in a plus bank, alone elsewhere. A factory
// stack bank, which the instrument does not keep, is refused and keeps its
// stack.
TEST_F(StackManagerTest, InitializeWritesTheCurrentStackWithItsProgramsInAPlusBank)
{
    open();
    STK_Program fresh(0);
    newStackModule::set_STK_B(1);
    newStackModule::set_STK_P(5);
    sent.clear();
    EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuInitialize")));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].size(), 1349);
    EXPECT_EQ(quint8(sent[0].at(3)), 0x0C);
    EXPECT_EQ(newStackModule::stackAt(true, 1, 5)->Name(), fresh.Name());

    VAV_Mode_Module::Change_Edit_SD(2, false);
    newStackModule::set_STK_B(2);
    newStackModule::set_STK_P(9);
    sent.clear();
    EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuInitialize")));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].size(), 159);
    EXPECT_EQ(quint8(sent[0].at(3)), 0x07);
    EXPECT_TRUE(asked.isEmpty()) << qPrintable(asked.join('|'));

    const struct {
        qint64 mode, bank;
    } factory[] = {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {2, 5}};
    for (const auto &c : factory) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.bank));
        VAV_Mode_Module::Change_Edit_SD(c.mode, false);
        newStackModule::set_STK_B(c.bank);
        newStackModule::set_STK_P(9);
        const auto kept = newStackModule::stackAt(c.mode == 1, c.bank, 9);
        const QByteArray image = kept->Data;
        sent.clear();
        told.clear();
        EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuInitialize")));
        EXPECT_TRUE(sent.isEmpty());
        EXPECT_EQ(told, QStringList{QStringLiteral("Stacks can only be written into the user stack banks.")});
        EXPECT_EQ(newStackModule::stackAt(c.mode == 1, c.bank, 9), kept);
        EXPECT_EQ(kept->Data, image);
    }
}

// The bank list's own Initialize opens the paced stack send window; the instrument's current stack added to
// the library goes to its own category, a category past the list to the first, in the edit buffer too.
TEST_F(StackManagerTest, ListInitializeAsksAndAddingTheCurrentStackFilesItByCategory)
{
    S_BANK &w = open();
    {
        ProgramSession::FillGuard quiet;
        w.StkGrid()->clearSelection();
        w.StkGrid()->item(7)->setSelected(true);
        w.StkGrid()->item(8)->setSelected(true);
    }
    w.StkGrid()->EXE_InitializeInBank();
    ASSERT_TRUE(WinStackSend::exists());
    EXPECT_TRUE(WinStackSend::instance().isVisible());
    EXPECT_EQ(WinStackSend::instance().Label_A->text(), QStringLiteral("Write/Replace Stack Programs: "));
    WinStackSend::instance().PushCAN_Action();

    {
        BankEdits::StackEditBuffer named(0);
        named.SetNameA(QStringLiteral("From Synth"));
        named.SetCat(6);
    }
    const STK_Program *edit = ProgramSession::current().stackEdit(0);
    w.fun_Add_CurrentToLib();
    EXPECT_EQ(names(6), QStringList({"From Synth"}));
    EXPECT_EQ(slib().Current_Cat, 6);
    EXPECT_EQ(w.CurCLab()->text(), w.CatBox(6)->GetCaption());
    BankEdits::StackEditBuffer(0).setByte(STK_Program::CategoryOffset, 30);
    w.fun_Add_CurrentToLib();
    EXPECT_EQ(names(0), QStringList({"From Synth"}));
    EXPECT_EQ(edit->byteAt(STK_Program::CategoryOffset), 0);
}

// The bank list's rows are chosen by clicking, Shift and Ctrl as well: the
// choice of the first of them on the instrument keeps the rows chosen, so
// that the commands for several stacks can reach them.
TEST_F(StackManagerTest, ClickedRowsOfTheBankListStayChosenTogether)
{
    S_BANK &w = open();
    ListBox_StackProg_Class &grid = *w.StkGrid();
    auto click = [&grid](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        grid.scrollToItem(grid.item(row));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers,
                          grid.visualItemRect(grid.item(row)).center());
    };
    click(2);
    EXPECT_EQ(newStackModule::cur_STK_P(), 2);
    click(4, Qt::ShiftModifier);
    click(6, Qt::ControlModifier);
    EXPECT_EQ(grid.get_Selected(), (QVector<qint64>{2, 3, 4, 6}));
    EXPECT_EQ(newStackModule::cur_STK_P(), 2);
    ASSERT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuCopy")));
    EXPECT_EQ(slib().COPY_COUNT, 4);
    // A stack chosen elsewhere is shown as the one chosen row.
    MIDI_Module::Select_StackBankProgram_L(newStackModule::cur_STK_B(), 9, true);
    EXPECT_EQ(grid.get_Selected(), (QVector<qint64>{9}));
}

// Only a choice of one row selects its stack on the instrument. Rows added
// or taken away with Shift or Ctrl select nothing and ask for no dump (with
// Shift held that dump would be offered for saving), also when one row is
// left; a plain click on a row of the choice chooses that row alone.
TEST_F(StackManagerTest, AddingOrTakingAwayChosenRowsAsksTheInstrumentForNothing)
{
    S_BANK &w = open();
    ListBox_StackProg_Class &grid = *w.StkGrid();
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const struct {
        const char *what;
        int row;
        Qt::KeyboardModifiers modifiers;
        QVector<qint64> chosen;
        qint64 asked; // the stack selected and asked for, -1 for none
    } clicks[] = {
        {"a click", 2, none, {2}, 2},
        {"Shift-click below", 5, shift, {2, 3, 4, 5}, -1},
        {"Shift-click back to the first row", 2, shift, {2}, -1},
        {"Ctrl-click adds a row", 6, ctrl, {2, 6}, -1},
        {"Ctrl-click takes the first away", 2, ctrl, {6}, -1},
        {"Ctrl-click adds another", 9, ctrl, {6, 9}, -1},
        {"a click on a chosen row", 9, none, {9}, 9},
        {"Shift-click above", 7, shift, {7, 8, 9}, -1},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.what);
        sent.clear();
        port->sent.clear();
        grid.scrollToItem(grid.item(c.row));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, c.modifiers,
                          grid.visualItemRect(grid.item(c.row)).center());
        EXPECT_EQ(grid.get_Selected(), c.chosen);
        QList<QByteArray> requests;
        QList<int> programChanges;
        if (c.asked >= 0) {
            requests << SysexMessage::stackRequest(int(newStackModule::cur_STK_B()), int(c.asked));
            programChanges << int(c.asked);
            EXPECT_EQ(newStackModule::cur_STK_P(), c.asked);
        }
        EXPECT_EQ(sent, requests);
        EXPECT_EQ(programChangesIn(port->sent), programChanges);
        EXPECT_FALSE(SysexSession::current().SaveAsked) << "a dump would be offered for saving";
    }
}

// Paste writes every copied stack, in order, into consecutive slots from the
// selected row on, once the Send window's question is answered, one interval
// apart; a stack that would pass the last slot is left out. Cancel writes
// nothing; a factory bank is refused with the reason.
TEST_F(StackManagerTest, PasteWritesEveryCopiedStackIntoConsecutiveSlotsThroughTheSendWindow)
{
    for (int r : {3, 5, 7})
        BankEdits::changeStack(true, 0, r,
                               [&](STK_Program &s) { s.SetNameA(QStringLiteral("Copied %1").arg(r)); });
    S_BANK &w = open();
    for (int r : {3, 5, 7})
        slib().copy_Add_Stack(*newStackModule::stackAt(true, 0, r), r == 3);
    auto paste = [&w](qint64 row) {
        w.StkGrid()->setListindex(row);
        return WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuPaste"));
    };
    auto name = [](qint64 bank, qint64 slot) {
        return newStackModule::stackAt(true, bank, slot)->trimName();
    };

    const QString before = name(0, 10);
    ASSERT_TRUE(paste(10));
    ASSERT_TRUE(WinStackSend::exists());
    EXPECT_EQ(WinStackSend::instance().Label_A->text(), QStringLiteral("Write/Replace Stack Programs: "));
    WinStackSend::instance().PushCAN_Action();
    EXPECT_TRUE(QTest::qWaitFor([] { return !WinStackSend::exists(); }, 5000));
    EXPECT_EQ(name(0, 10), before);

    sent.clear();
    ASSERT_TRUE(paste(126));
    ASSERT_TRUE(WinStackSend::exists());
    EXPECT_EQ(WinStackSend::instance().Label_B->text(),
              Declaration_Module::FormatGroupProg(126) + QStringLiteral("  . . . ") +
                  Declaration_Module::FormatGroupProg(127) + QStringLiteral(" in the Bank?"));
    EXPECT_TRUE(sent.isEmpty());
    WinStackSend::instance().PushOK_Action();
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinStackSend::exists(); }, 5000));
    QList<int> stored;
    for (const QByteArray &m : sent)
        if (quint8(m.at(3)) == 0x07)
            stored << quint8(m.at(5));
    EXPECT_EQ(stored, (QList<int>{126, 127}));
    EXPECT_EQ(name(0, 126), QStringLiteral("Copied 3"));
    EXPECT_EQ(name(0, 127), QStringLiteral("Copied 5"));
    EXPECT_EQ(slib().COPY_COUNT, 3);

    told.clear();
    newStackModule::set_STK_B(2);
    EXPECT_TRUE(paste(0));
    EXPECT_FALSE(WinStackSend::exists());
    EXPECT_EQ(told, QStringList{"Stacks can only be written into the user stack banks."});
}

// The instrument is made to play its current stack again after a paste;
// when the paste reached that slot, the stack edit buffer and the stack
// panel show the pasted stack as the instrument plays it. A paste elsewhere
// leaves them as they were.
TEST_F(StackManagerTest, APasteOntoTheCurrentStackIsShownInTheStackPanel)
{
    makePanelFaces();
    EditorWiring::hostPanels(libraries);
    BankEdits::changeStack(true, 0, 3, [&](STK_Program &r) { r.SetNameA(QStringLiteral("Pasted Stack")); });
    S_BANK &w = open();
    slib().copy_Add_Stack(*newStackModule::stackAt(true, 0, 3), true);
    MIDI_Module::Select_StackBankProgram(0, 20, false, false);
    const QString before = newStackModule::stackAt(true, 0, 20)->Name().trimmed();
    ASSERT_NE(before, QStringLiteral("Pasted Stack"));
    const StackCont *panel = EditX::instance().findChild<StackCont *>();
    ASSERT_TRUE(panel);
    const STK_Program &edit = *ProgramSession::current().stackEdit(0);
    const struct {
        const char *what;
        qint64 row;
        const QString shown;
    } cases[] = {
        {"a paste elsewhere", 30, before},
        {"a paste onto the current stack", 20, QStringLiteral("Pasted Stack")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        w.StkGrid()->setListindex(c.row);
        ASSERT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuPaste")));
        ASSERT_TRUE(WinStackSend::exists());
        WinStackSend::instance().PushOK_Action();
        ASSERT_TRUE(QTest::qWaitFor([] { return !WinStackSend::exists(); }, 5000));
        EXPECT_EQ(newStackModule::stackAt(true, 0, c.row)->Name().trimmed(), QStringLiteral("Pasted Stack"));
        EXPECT_EQ(edit.Name().trimmed(), c.shown);
        EXPECT_EQ(panel->OLED()->CurSndT, c.shown);
    }
}

// Into a plus bank each pasted stack goes with its two layer programs: one
// plus-stack store message, and the programs land in the bank's program
// banks at the stack's slot.
TEST_F(StackManagerTest, PasteIntoAPlusBankCarriesEachStacksPrograms)
{
    BankEdits::changeProgram(0, 20, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Low Layer")); });
    BankEdits::changeProgram(0, 21, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Up Layer")); });
    {
        BankEdits::StackEdit edit(true, 0, 3);
        edit.SetNameA(QStringLiteral("Layered"));
        edit.Data[STK_Program::LowerBankOffset] = char(0);
        edit.Data[STK_Program::LowerProgramOffset] = char(20);
        edit.Data[STK_Program::UpperBankOffset] = char(0);
        edit.Data[STK_Program::UpperProgramOffset] = char(21);
    }
    const auto stack = newStackModule::stackAt(true, 0, 3);
    S_BANK &w = open();
    slib().copy_Add_Stack(*stack, true);
    newStackModule::set_STK_B(1);
    w.StkGrid()->setListindex(40);
    sent.clear();
    ASSERT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuPaste")));
    ASSERT_TRUE(WinStackSend::exists());
    EXPECT_EQ(WinStackSend::instance().Label_A->text(), QStringLiteral("Write/Replace Stack Program: "));
    WinStackSend::instance().PushOK_Action();
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinStackSend::exists(); }, 5000));
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(quint8(sent.first().at(3)), 0x0C);
    EXPECT_EQ(sent.first().size(), 1349);
    const auto pasted = newStackModule::stackAt(true, 1, 40);
    EXPECT_EQ(pasted->trimName(), QStringLiteral("Layered"));
    EXPECT_EQ(pasted->get_Bank_LOWER(), 12);
    EXPECT_EQ(pasted->get_Program_LOWER(), 40);
    EXPECT_EQ(ProgramSession::current().programBanks()[12][40]->trimName(), QStringLiteral("Low Layer"));
    EXPECT_EQ(ProgramSession::current().programBanks()[13][40]->trimName(), QStringLiteral("Up Layer"));
}

// "Load From Stack Bank Data": all 128 stacks, sorted or under category 0,
// and none after Cancel.
TEST_F(StackManagerTest, LoadFromTheBankAddsAllStacksByTheAnswer)
{
    open();
    const struct {
        int answer;
        qint64 inFirst;
    } cases[] = {{Dialogs::Cancel, 0}, {Dialogs::NO, 128}};
    for (const auto &c : cases) {
        choice = c.answer;
        WindowMenus::MenuStkBank().choose(QStringLiteral("Library_menuLoadBank"));
        EXPECT_EQ(slib().getCatSize(0), c.inFirst) << c.answer;
    }
    slib().ClearAll();
    choice = Dialogs::OK;
    WindowMenus::MenuStkBank().choose(QStringLiteral("Library_menuLoadBank"));
    qint64 total = 0;
    for (qint64 cat = 0; cat < 31; ++cat)
        total += slib().getCatSize(cat);
    EXPECT_EQ(total, 128);
}

// The window at 1x and 2x: every caption fits its control, the bank rows and
// the category boxes are drawn.
TEST_F(StackManagerTest, PictureAtBothRatiosShowsBankLibraryAndBoxes)
{
    fill(0, {"Wide Strings", "Brass Stack", "Pad Layer"});
    S_BANK &w = open();
    w.DISPLAY_CATS();
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage picture(w.size() * ratio, QImage::Format_ARGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
        w.render(&picture);
        ASSERT_TRUE(picture.save(testOutputPath(QStringLiteral("stack_manager_%1x.png").arg(int(ratio)))));
        // A bank row and a library row are not blank.
        for (QWidget *list : {static_cast<QWidget *>(w.StkGrid()), static_cast<QWidget *>(w.LbList())}) {
            const QPoint at = list->mapTo(&w, QPoint(4, 4));
            QSet<QRgb> colours;
            for (int dx = 0; dx < 200; ++dx)
                for (int dy = 0; dy < 36; ++dy)
                    colours.insert(picture.pixel(int((at.x() + dx) * ratio), int((at.y() + dy) * ratio)));
            EXPECT_GT(colours.size(), 4) << ratio;
        }
    }
    // Captions fit their controls.
    QFontMetrics label(w.CurCLab()->font());
    EXPECT_LE(label.horizontalAdvance(w.CurCLab()->text()), w.CurCLab()->width());
}

} // namespace
