// The stack bank list beside the stack panel: its controls, the bank mode,
// sizing, showing the current stack, clicks, menus, drag-and-drop and rows.
#include "EditorFixture.h"
#include "common/BankEdits.h"

#include "common/TestOutput.h"
#include "model/StackActs.h"
#include "widgets/WidgetEvents.h"

#include "base/Dialogs.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/StackList_cont.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "lists/ListsSession.h"
#include "lists/drag_Class_Stk.h"
#include "lists/ui/List_Box_Class.h"
#include "midi/MIDI_Module.h"
#include "model/InitialProgram.h"
#include "model/ModelHooks.h"
#include "model/ModuleNew.h"
#include "model/Module_Plus.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/newStackModule.h"
#include "widgets/ui/CwkBut.h"

#include <QFile>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class StackListTest : public PanelTest
{
  protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        List_Module::DRAG_S().reset();
        // An empty stack clipboard.
        libraries.SLIB = std::make_shared<Library_StackClass>();
        sbl = voc->SBL();
    }

    void TearDown() override
    {
        List_Module::DRAG_S().reset();
        PanelTest::TearDown();
    }

    // The editor in a stack mode (1 split, 2 double), laid out, nothing sent so far.
    void stackMode(qint64 mode)
    {
        VAV_Mode_Module::Change_Edit_SD(mode, false);
        window->show();
        layOut(true, 0.75f, 1300, 700);
        loop->sent.clear();
    }

    void nameStack(bool split, qint64 bank, qint64 place, const QString &name)
    {
        BankEdits::changeStack(split, bank, place, [&](STK_Program &r) { r.SetNameA(name); });
    }

    // The list point at (x, y) of a row's cell.
    static QPoint cellPoint(List_Box_Class *l, int row, int x, int y)
    {
        l->scrollToItem(l->item(row));
        const QRect cell = l->visualItemRect(l->item(row));
        return l->viewport()->mapTo(l, cell.topLeft() + QPoint(x, y));
    }

    // A press and release on a row's cell, as the user clicks.
    static void clickCell(List_Box_Class *l, int row, int x, int y, Qt::MouseButton b = Qt::LeftButton)
    {
        l->scrollToItem(l->item(row));
        const QPoint at = l->visualItemRect(l->item(row)).topLeft() + QPoint(x, y);
        WidgetEvents::press(l->viewport(), at, b);
        WidgetEvents::release(l->viewport(), at, b);
    }

    int countSent(quint8 status) const
    {
        int n = 0;
        for (const QByteArray &m : loop->sent)
            if (!m.isEmpty() && quint8(m[0]) == status)
                ++n;
        return n;
    }

    // Messages sent that begin with these bytes.
    int countSent(const QByteArray &start) const
    {
        int n = 0;
        for (const QByteArray &m : loop->sent)
            if (m.startsWith(start))
                ++n;
        return n;
    }

    StackList_cont *sbl = nullptr;
};

TEST_F(StackListTest, ControlsStandWhereTheyAreBuiltAndOpen)
{
    StackList_cont fresh(libraries);
    EXPECT_EQ(fresh.size(), QSize(300, 485));
    EXPECT_TRUE(fresh.isHidden());
    EXPECT_FALSE(fresh.Expanded);
    struct Place {
        QWidget *w;
        QRect r;
    };
    const Place places[] = {
        {fresh.BUT_LB(), {228, 21, 70, 15}},
        {fresh.BUT_B(0), {2, 2, 70, 15}},
        {fresh.BUT_B(1), {2, 21, 70, 15}},
        {fresh.BUT_B(2), {75, 2, 70, 15}},
        {fresh.BUT_B(3), {75, 21, 70, 15}},
        {fresh.BUT_B(4), {148, 2, 70, 15}},
        {fresh.BUT_B(5), {148, 21, 70, 15}},
        {fresh.BUT_VIEW(), {228, 2, 70, 15}},
        // Opening gives the lists their top 60 and width 290, the strips 38 and 290.
        {fresh.ListSTK(0), {2, 60, 290, 376}},
        {fresh.ListSTK(1), {375, 60, 290, 82}},
        {fresh.ListSTK(5), {479, 60, 290, 82}},
        {fresh.CapL(0), {2, 38, 290, 16}},
        {fresh.CapL(1), {320, 38, 290, 16}},
        {fresh.CapL(5), {491, 38, 290, 16}},
    };
    for (const Place &p : places)
        EXPECT_EQ(boundsOf(p.w), p.r) << p.w->metaObject()->className();
    EXPECT_EQ(fresh.BUT_LB()->Caption, QStringLiteral("LIBRARIAN"));
    EXPECT_EQ(fresh.BUT_VIEW()->Caption, QStringLiteral("VIEW ALL"));
    for (int i = 0; i < StackList_cont::Banks; ++i) {
        EXPECT_EQ(fresh.BUT_B(i)->Caption, QString()) << i;
        EXPECT_EQ(fresh.BUT_B(i)->CommandFlag, 9999);
        EXPECT_EQ(fresh.BUT_B(i)->Style, 202);
        EXPECT_EQ(fresh.ListSTK(i)->count(), 128) << i;
        EXPECT_EQ(fresh.ListSTK(i)->DefaultRowHeight(), 46) << i;
        EXPECT_EQ(fresh.ListSTK(i)->ListIndex(), -1);
    }
    EXPECT_FALSE(fresh.TimerEX()->isActive());
    EXPECT_EQ(fresh.TimerEX()->interval(), 500);
    // The editor area holds the panel at 64, 203, 302 x 22 until a stack mode places it.
    VoicesCont area(libraries);
    EXPECT_EQ(boundsOf(area.SBL()), QRect(64, 203, 302, 22));
    EXPECT_TRUE(area.SBL()->isHidden());
}

TEST_F(StackListTest, ListsShowWholeRowsOfTheHeightTheyGet)
{
    const struct {
        int panel;
        int list;
    } cases[] = {{600, 507}, {524, 461}, {110, 47}, {109, 47}, {40, 47}};
    StackList_cont p(libraries);
    // The host shows the panel before it sets its height.
    p.show();
    for (const auto &c : cases) {
        p.resize(302, c.panel);
        for (int i = 0; i < StackList_cont::Banks; ++i)
            EXPECT_EQ(p.ListSTK(i)->height(), c.list) << "panel " << c.panel << " list " << i;
    }
}

TEST_F(StackListTest, BankModePutsTheUserBankButtonsInOneRow)
{
    stackMode(1);
    EXPECT_EQ(boundsOf(voc->SBL()).topLeft(), QPoint(0, 0));
    EXPECT_EQ(voc->SBL()->width(), 302);
    EXPECT_EQ(sbl->BUT_B(0)->Caption, QStringLiteral("SPLIT"));
    EXPECT_EQ(sbl->BUT_B(1)->Caption, QStringLiteral("SPLIT+"));
    EXPECT_EQ(sbl->BUT_B(0)->pos(), QPoint(2, 2));
    EXPECT_EQ(sbl->BUT_B(1)->pos(), QPoint(75, 2));
    EXPECT_EQ(sbl->BUT_LB()->pos(), QPoint(228, 2));
    for (int k = 2; k < 6; ++k)
        EXPECT_TRUE(sbl->BUT_B(k)->isHidden()) << k;
    EXPECT_TRUE(sbl->BUT_VIEW()->isHidden());
    EXPECT_EQ(sbl->BUT_VIEW()->x(), -300);

    stackMode(2);
    EXPECT_EQ(sbl->BUT_B(0)->Caption, QStringLiteral("DOUBLE"));
    EXPECT_EQ(sbl->BUT_B(1)->Caption, QStringLiteral("DOUBLE+"));
    EXPECT_EQ(sbl->BUT_B(2)->Caption, QStringLiteral("BINAURAL"));
    EXPECT_EQ(sbl->BUT_B(2)->pos(), QPoint(148, 2));
    EXPECT_FALSE(sbl->BUT_B(2)->isHidden());
    for (int k = 3; k < 6; ++k)
        EXPECT_TRUE(sbl->BUT_B(k)->isHidden()) << k;

    // Normal mode and a layer alone hide the panel.
    VAV_Mode_Module::Change_Edit_SD(0, false);
    voc->setBounds(0, 0, 1300, 700);
    EXPECT_TRUE(sbl->isHidden());
}

TEST_F(StackListTest, TheCurrentBanksListIsShownWithTheCurrentStackSelected)
{
    stackMode(1);
    int actions = 0;
    for (int i = 0; i < 6; ++i)
        QObject::connect(sbl->ListSTK(i), &List_Box_Class::ACTION, [&] { ++actions; });
    newStackModule::set_STK_P(17);
    newStackModule::set_STK_B(2);
    sbl->set_List();
    EXPECT_EQ(sbl->ListSTK(2)->x(), 2);
    EXPECT_TRUE(sbl->ListSTK(2)->isVisibleTo(sbl));
    EXPECT_EQ(sbl->CapL(2)->x(), 2);
    EXPECT_EQ(sbl->ListSTK(2)->ListIndex(), 17);
    const struct {
        int list;
        int left;
    } hidden[] = {{0, -400}, {1, -800}, {3, -1600}, {4, -1000}, {5, -1400}};
    for (const auto &h : hidden) {
        EXPECT_EQ(sbl->ListSTK(h.list)->x(), h.left) << h.list;
        EXPECT_TRUE(sbl->ListSTK(h.list)->isHidden()) << h.list;
        EXPECT_EQ(sbl->ListSTK(h.list)->ListIndex(), -1) << h.list;
    }
    EXPECT_EQ(sbl->CapL(4)->x(), -1000);
    EXPECT_EQ(sbl->CapL(5)->x(), -1400);
    // Showing the selection selects nothing on the instrument.
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(loop->sent.isEmpty());

    // From double mode with list 5 shown to split: list 5 leaves.
    stackMode(2);
    newStackModule::set_STK_B(5);
    sbl->set_List();
    EXPECT_EQ(sbl->ListSTK(5)->x(), 2);
    EXPECT_FALSE(sbl->ListSTK(5)->isHidden());
    stackMode(1);
    EXPECT_EQ(sbl->ListSTK(5)->x(), -1400);
    EXPECT_TRUE(sbl->ListSTK(5)->isHidden());
    EXPECT_EQ(sbl->ListSTK(2)->x(), 2);
    EXPECT_TRUE(sbl->CapL(4)->isHidden() == false || sbl->CapL(4)->x() == -1000);
}

TEST_F(StackListTest, RedrawingABankOutsideTheListsChangesNothing)
{
    stackMode(2);
    // The hub and the panel are asked for banks that name no list.
    for (const qint64 bank : {-7, -1, 6, 99, 255}) {
        sbl->UpdateStackList(bank);
        emit ModelEvents::instance().stackBankChanged(ModelEvents::Double, int(bank), -1);
    }
    // A hidden bank's list is redrawn all the same.
    sbl->UpdateStackList(3);
    EXPECT_EQ(sbl->ListSTK(3)->count(), 128);
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(StackListTest, AClickOnAnotherRowSelectsThatStackOnTheInstrumentOnce)
{
    stackMode(2);
    List_Box_Class *l = sbl->ListSTK(0);
    clickCell(l, 3, 20, 10);
    EXPECT_EQ(newStackModule::cur_STK_B(), 0);
    EXPECT_EQ(newStackModule::cur_STK_P(), 3);
    EXPECT_EQ(countSent(0xB0), 1); // bank select
    EXPECT_EQ(countSent(0xC0), 1); // program change
    EXPECT_EQ(countSent(QByteArray::fromHex("F0105809")), 1);
    // The same row again, and a double click's second click, send nothing.
    clickCell(l, 3, 20, 10);
    clickCell(l, 3, 20, 10);
    EXPECT_EQ(countSent(0xC0), 1);
    EXPECT_EQ(l->ListIndex(), 3);
}

TEST_F(StackListTest, TheLowerRightCornerOfARowOpensTheCategoryMenu)
{
    stackMode(2);
    List_Box_Class *l = sbl->ListSTK(0);
    ASSERT_EQ(l->width(), 290);
    QVector<QVector<ModelHooks::MenuItem>> menus;
    std::optional<int> answer;
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
        menus.append(items);
        return answer;
    };
    // Only the corner past x 220 and y 20 of the cell opens the menu.
    const struct {
        int x, y;
        bool menu;
    } cases[] = {{221, 21, true}, {220, 21, false}, {221, 20, false}, {260, 40, true}, {10, 40, false}};
    int row = 5;
    for (const auto &c : cases) {
        menus.clear();
        EXPECT_EQ(l->Press(cellPoint(l, row, c.x, c.y).x(), cellPoint(l, row, c.x, c.y).y(), false), c.menu)
            << c.x << "," << c.y;
        EXPECT_EQ(menus.size(), c.menu ? 1 : 0) << c.x << "," << c.y;
        ++row;
    }
    // The last menu's row (8) was selected first; the plain click on row 9 selects nothing yet.
    EXPECT_EQ(l->ListIndex(), 8);
    EXPECT_EQ(newStackModule::cur_STK_P(), 8);
    menus.clear();
    l->Press(cellPoint(l, 9, 250, 30).x(), cellPoint(l, 9, 250, 30).y(), false);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.front().size(), 26);
    EXPECT_EQ(newStackModule::cur_STK_P(), 9);

    // A chosen category is stored, written to the instrument and shown.
    loop->sent.clear();
    answer = 7;
    l->Press(cellPoint(l, 9, 250, 30).x(), cellPoint(l, 9, 250, 30).y(), false);
    EXPECT_EQ(newStackModule::stackAt(false, 0, 9)->Cat(), 7);
    EXPECT_EQ(countSent(QByteArray::fromHex("F010580C")) + countSent(QByteArray::fromHex("F0105807")), 1);
    // Closed without a choice: nothing.
    loop->sent.clear();
    answer.reset();
    l->Press(cellPoint(l, 9, 250, 30).x(), cellPoint(l, 9, 250, 30).y(), false);
    EXPECT_EQ(newStackModule::stackAt(false, 0, 9)->Cat(), 7);
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(StackListTest, AContextualClickOffersTheStackCommands)
{
    stackMode(1);
    nameStack(true, 0, 12, QStringLiteral("Warm Split"));
    List_Box_Class *l = sbl->ListSTK(0);
    QVector<QStringList> menus;
    std::optional<int> answer;
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
        QStringList texts;
        for (const auto &i : items)
            texts << i.text;
        menus.append(texts);
        return answer;
    };
    clickCell(l, 12, 30, 10, Qt::RightButton);
    // A row that was not selected is selected (and sent) first.
    EXPECT_EQ(newStackModule::cur_STK_P(), 12);
    EXPECT_EQ(countSent(0xC0), 1);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], (QStringList{"Copy Warm Split", "Rename Warm Split", "-", "Save Warm Split",
                                     "Load Stack Program", "-", "Initialize "}));
    // With an entry in the copy buffer the paste command is offered; on the
    // selected row the menu comes alone.
    nameStack(true, 1, 3, QStringLiteral("Other Stack"));
    libraries.SLIB->copy_Add_Stack(*newStackModule::stackAt(true, 1, 3), true);
    answer = 0;
    clickCell(l, 12, 30, 10, Qt::RightButton);
    EXPECT_EQ(countSent(0xC0), 1);
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[1].value(1), QStringLiteral("Paste Other Stack"));
    // Copy put this slot's stack alone into the clipboard.
    ASSERT_EQ(libraries.SLIB->COPY_COUNT, 1);
    EXPECT_EQ(libraries.SLIB->sCOPY.front().get_Patch_Name().trimmed(), QStringLiteral("Warm Split"));

    // Save and Load reach the stack files for that slot; a cancelled dialog changes nothing.
    QStringList asked;
    Dialogs::Hooks &files = Dialogs::hooks();
    files.saveFile = [&](const QString &, const QString &, const QString &suggested) {
        asked << suggested;
        return QString();
    };
    files.openFile = [&](const QString &title, const QString &) {
        asked << title;
        return QString();
    };
    answer = 4;
    clickCell(l, 12, 30, 10, Qt::RightButton);
    answer = 5;
    clickCell(l, 12, 30, 10, Qt::RightButton);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Warm Split"))) << asked[0].toStdString();
    EXPECT_EQ(newStackModule::stackAt(true, 0, 12)->NameCL().trimmed(), QStringLiteral("Warm Split"));

    // Initialize puts the mode's default stack into the slot and writes it.
    loop->sent.clear();
    answer = 7; // the last item
    clickCell(l, 12, 30, 10, Qt::RightButton);
    EXPECT_EQ(newStackModule::stackAt(true, 0, 12)->NameCL(), STK_Program(0).NameCL());
    EXPECT_EQ(countSent(QByteArray::fromHex("F0105807")) + countSent(QByteArray::fromHex("F010580C")), 1);

    // In a plus bank the slot's two layer programs become the initial
    // program as well, and those travel with the new stack.
    const qint64 p = Module_Plus::getPPB(true, 1);
    ASSERT_GE(p, 0);
    BankEdits::changeProgram(p, 5, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Old Lower")); });
    BankEdits::changeProgram(p + 1, 5, [&](VAV_Program &r) { r.SetNameA(QStringLiteral("Old Upper")); });
    loop->sent.clear();
    ModPop::ProgBankStackMenu(libraries, QStringLiteral("Plus Stack"), 1, 5);
    const QByteArray initial = InitialProgram::Basic_Program_VAV();
    EXPECT_EQ(ProgramSession::current().programAt(p, 5)->Data, initial);
    EXPECT_EQ(ProgramSession::current().programAt(p + 1, 5)->Data, initial);
    ASSERT_EQ(countSent(QByteArray::fromHex("F010580C")), 1);
    for (const QByteArray &m : loop->sent)
        if (m.startsWith(QByteArray::fromHex("F010580C")))
            EXPECT_EQ(m, SysexMessage::stackPlusDump(1, 5, int(p), STK_Program(0).Data, initial, initial));
}

// Paste and Load Stack Program of a row's menu make the instrument play its
// current stack again from its memory. When they stored into that slot the
// stack edit buffer and the stack panel take the stored stack, as the
// instrument now plays it; a write elsewhere, or one that never left for
// want of an output, leaves the edits being made where they are.
TEST_F(StackListTest, APasteOrAStackFileStoredIntoTheCurrentStackIsShownInThePanel)
{
    stackMode(1);
    nameStack(true, 1, 3, QStringLiteral("Pasted Stack"));
    libraries.SLIB->copy_Add_Stack(*newStackModule::stackAt(true, 1, 3), true);
    STK_Program fromFile(0);
    fromFile.SetNameA(QStringLiteral("Stack From File"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.vaz8_split"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SysexMessage::stackEditDump(fromFile.Data));
    }
    QStringList told;
    Dialogs::Hooks &d = Dialogs::hooks();
    d.openFile = [&](const QString &, const QString &) { return path; };
    d.confirm = [](const QString &) { return true; };
    d.message = [&](const QString &text) { told << text; };
    std::optional<int> command;
    ModelHooks::hooks().popup = [&](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
        // The item of that tag: 2 Paste, 6 Load Stack Program.
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).hasTag && items.at(i).tag == command)
                return std::optional<int>(i);
        return std::optional<int>();
    };
    const STK_Program &edit = *ProgramSession::current().stackEdit(0);
    const StackCont *panel = voc->StackC();
    ASSERT_TRUE(panel);
    const QString edited = QStringLiteral("Edits Being Made");
    const struct {
        const char *what;
        int command;
        qint64 slot;
        bool output;
        QString shown;
    } cases[] = {
        {"a paste elsewhere", 2, 30, true, edited},
        {"a paste onto the current stack", 2, 12, true, QStringLiteral("Pasted Stack")},
        {"a paste onto the current stack that never left", 2, 12, false, edited},
        {"a stack file elsewhere", 6, 40, true, edited},
        {"a stack file into the current stack", 6, 12, true, QStringLiteral("Stack From File")},
        {"a stack file into the current stack that never left", 6, 12, false, edited},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        nameStack(true, 0, 12, QStringLiteral("Stored Before"));
        MIDI_Module::Select_StackBankProgram(0, 12, false, false);
        BankEdits::StackEditBuffer(0).SetNameA(edited);
        ASSERT_EQ(panel->OLED()->CurSndT, edited);
        if (c.output)
            loop->openOutput(0);
        else
            loop->closeOutput();
        told.clear();
        command = c.command;
        ModPop::ProgBankStackMenu(libraries, QStringLiteral("Row"), 0, c.slot);
        EXPECT_EQ(told, c.output ? QStringList() : QStringList{QStringLiteral("Check connection.")});
        EXPECT_EQ(edit.Name().trimmed(), c.shown);
        EXPECT_EQ(panel->OLED()->CurSndT, c.shown);
    }
    loop->openOutput(0);
}

TEST_F(StackListTest, ABankButtonSelectsTheSameStackInItsBank)
{
    stackMode(2);
    MIDI_Module::Select_StackBankProgram(0, 17, false, false);
    sbl->BUT_B(2)->Clicked();
    EXPECT_EQ(newStackModule::cur_STK_B(), 2);
    EXPECT_EQ(newStackModule::cur_STK_P(), 17);
    EXPECT_EQ(sbl->ListSTK(2)->x(), 2);
    EXPECT_FALSE(sbl->ListSTK(2)->isHidden());
    EXPECT_EQ(sbl->ListSTK(2)->ListIndex(), 17);
    EXPECT_TRUE(sbl->ListSTK(0)->isHidden());
    EXPECT_EQ(countSent(0xC0), 1);

    // "LIBRARIAN" asks for the Stack Manager in either mode.
    QList<qint64> codes;
    ModuleNew::hooks().accessPRO = [&](qint64 code) { codes.append(code); };
    sbl->BUT_LB()->Clicked();
    stackMode(1);
    sbl->BUT_LB()->Clicked();
    EXPECT_EQ(codes, (QList<qint64>{501, 501}));
}

TEST_F(StackListTest, DraggingAStackOntoAnotherRowExchangesThem)
{
    stackMode(2);
    nameStack(false, 1, 5, QStringLiteral("Five"));
    nameStack(false, 1, 9, QStringLiteral("Nine"));
    MIDI_Module::Select_StackBankProgram(1, 5, false, false);
    List_Box_Class *l = sbl->ListSTK(1);
    ASSERT_EQ(l->ListIndex(), 5);
    DragItem item;
    ASSERT_TRUE(sbl->ListSTK_DragRow(l, item, 5));
    EXPECT_EQ(item.text, QStringLiteral("drag prx stk\r"));
    EXPECT_EQ(List_Module::DRAG_S().DRAG_COUNT, 1);
    const QPoint over = cellPoint(l, 9, 40, 20);
    EXPECT_FALSE(sbl->ListSTK_DragOver(l, over.x(), over.y(), item));
    // Past the last row there is no target; back over row 9 there is.
    sbl->ListSTK_DragOver(l, 5, l->height() + 50, item);
    EXPECT_EQ(List_Module::DRAG_S().exPr_B, -1);
    sbl->ListSTK_DragOver(l, over.x(), over.y(), item);
    EXPECT_EQ(List_Module::DRAG_S().exPr_B, 9);
    loop->sent.clear();
    sbl->ListSTK_DropObject(l, item);
    EXPECT_EQ(newStackModule::stackAt(false, 1, 9)->NameCL().trimmed(), QStringLiteral("Five"));
    EXPECT_EQ(newStackModule::stackAt(false, 1, 5)->NameCL().trimmed(), QStringLiteral("Nine"));
    // Both slots are written to the instrument, and row 9 is selected and current.
    EXPECT_EQ(countSent(QByteArray::fromHex("F0105807")) + countSent(QByteArray::fromHex("F010580C")), 2);
    EXPECT_EQ(l->ListIndex(), 9);
    EXPECT_EQ(newStackModule::cur_STK_P(), 9);
    EXPECT_EQ(List_Module::DRAG_S().DRAG_COUNT, 0);
    EXPECT_EQ(List_Module::DRAG_S().exPr_A, -1);

    // Released over the row it started from: nothing exchanged, nothing sent.
    loop->sent.clear();
    ASSERT_TRUE(sbl->ListSTK_DragRow(l, item, 9));
    const QPoint same = cellPoint(l, 9, 40, 20);
    sbl->ListSTK_DragOver(l, same.x(), same.y(), item);
    sbl->ListSTK_DropObject(l, item);
    EXPECT_EQ(newStackModule::stackAt(false, 1, 9)->NameCL().trimmed(), QStringLiteral("Five"));
    EXPECT_TRUE(loop->sent.isEmpty());

    // A negative row starts no drag.
    EXPECT_FALSE(sbl->ListSTK_DragRow(l, item, -1));
}

TEST_F(StackListTest, ADropOfSomethingElseWritesNoLeftOverStack)
{
    stackMode(2);
    nameStack(false, 0, 2, QStringLiteral("Held"));
    MIDI_Module::Select_StackBankProgram(0, 2, false, false);
    List_Box_Class *l = sbl->ListSTK(0);
    DragItem item;
    ASSERT_TRUE(sbl->ListSTK_DragRow(l, item, 2));
    const QPoint over = cellPoint(l, 4, 40, 20);
    sbl->ListSTK_DragOver(l, over.x(), over.y(), item);
    // The drag ended elsewhere; a program is dropped here later.
    loop->sent.clear();
    sbl->ListSTK_DropObject(l, DragItem{QStringLiteral("drag bank prg\r")});
    EXPECT_NE(newStackModule::stackAt(false, 0, 4)->NameCL().trimmed(), QStringLiteral("Held"));
    EXPECT_TRUE(loop->sent.isEmpty());
    EXPECT_EQ(List_Module::DRAG_S().DRAG_COUNT, 0);
    // A stack dragged from another stack list is written into the target slot.
    ASSERT_TRUE(sbl->ListSTK_DragRow(l, item, 2));
    sbl->ListSTK_DragOver(l, over.x(), over.y(), item);
    sbl->ListSTK_DropObject(l, DragItem{QStringLiteral("drag bank stk\r")});
    EXPECT_EQ(newStackModule::stackAt(false, 0, 4)->NameCL().trimmed(), QStringLiteral("Held"));
    EXPECT_EQ(List_Module::DRAG_S().DRAG_COUNT, 0);
}

TEST_F(StackListTest, KeysAreTakenAndTheExchangeFlagOnlyGoesOff)
{
    StackList_cont p(libraries);
    EXPECT_TRUE(p.Event_KeyDown(QStringLiteral("q")));
    EXPECT_TRUE(p.Event_KeyDown(QStringLiteral("#")));
    ListsSession::current().EXCH_Stack_ENA = true;
    p.TimerEX_Action();
    EXPECT_FALSE(ListsSession::current().EXCH_Stack_ENA);
}

TEST_F(StackListTest, RowsAndCaptionsAreDrawnFromTheBank)
{
    stackMode(2);
    nameStack(false, 0, 0, QStringLiteral("Grand Strings Split"));
    BankEdits::changeStack(false, 0, 0, [&](STK_Program &r) { r.SetCat(3); });
    MIDI_Module::Select_StackBankProgram(0, 1, false, false);
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage img(int(sbl->width() * ratio), int(sbl->height() * ratio),
                   QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::red);
        QPainter p(&img);
        sbl->render(&p);
        p.end();
        img.save(testOutputPath(QStringLiteral("stack-list-%1x.png").arg(int(ratio))));
        List_Box_Class *l = sbl->ListSTK(0);
        // The selected row (1) is filled with the selection blue, under its texts.
        const QRect row1 = l->visualItemRect(l->item(1)).translated(l->viewport()->mapTo(sbl, QPoint(0, 0)));
        EXPECT_EQ(img.pixelColor(int((row1.right() - 4) * ratio), int((row1.top() + 44) * ratio)),
                  QColor::fromRgb(0x0078D7));
        // The grey line across the top of every row.
        EXPECT_EQ(img.pixelColor(int((row1.left() + 2) * ratio), int(row1.top() * ratio)),
                  QColor::fromRgb(0x999999));
        // The panel's own background.
        EXPECT_EQ(img.pixelColor(int(298 * ratio), int(40 * ratio)), QColor::fromRgb(0x0A0A0A));
    }
    // Caption strips name the banks of the mode; in split mode 4 and 5 stay empty.
    auto strip = [&](int i) {
        QImage img(290, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        sbl->CapL_Paint(sbl->CapL(i), p);
        return img;
    };
    const QImage empty = [] {
        QImage img(290, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        return img;
    }();
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(strip(i), empty) << "double " << i;
    stackMode(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(strip(i), empty) << "split " << i;
    EXPECT_EQ(strip(4), empty);
    EXPECT_EQ(strip(5), empty);
}

TEST_F(StackListTest, TheAreaBelowTheLastRowIsBlack)
{
    stackMode(2);
    List_Box_Class *l = sbl->ListSTK(0);
    QImage cell(100, 30, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::white);
    {
        QPainter g(&cell);
        EXPECT_TRUE(sbl->ListSTK_CellBackgroundPaint(l, g, 128, 0));
    }
    EXPECT_EQ(cell.pixelColor(50, 15), QColor(Qt::black));
    QImage negative(100, 30, QImage::Format_ARGB32_Premultiplied);
    negative.fill(Qt::white);
    {
        QPainter g(&negative);
        EXPECT_TRUE(sbl->ListSTK_CellBackgroundPaint(l, g, -1, 0));
        // Only the selected row is painted again as text.
        EXPECT_TRUE(sbl->ListSTK_CellTextPaint(l, g, 4, 0, 0, 0));
    }
    EXPECT_EQ(negative.pixelColor(50, 15), QColor(Qt::white));
}
