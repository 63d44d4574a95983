// The bank area of the running main window against the simulated instrument
// over a private JACK server: a program chosen in a bank list or in the
// category browser is selected on the instrument and loaded from it, and two
// slots exchanged by a drag change places on the instrument too.
#include "../sim/SimInstrument.h"
#include "InstrumentOverJack.h"
#include "common/BankEdits.h"

#include "app/CoreWiring.h"
#include "app/ui/Wiring.h"
#include "banks/ui/P_BANK.h"
#include "base/Dialogs.h"
#include "common/PanelFaces.h"
#include "common/TestOutput.h"
#include "editor/ui/BankList_cont.h"
#include "editor/ui/CatBankCont.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/MainWindowWiring.h"
#include "editor/ui/PRBK_cont.h"
#include "editor/ui/TopFrame.h"
#include "library/Libraries.h"
#include "lists/ui/List_Box_Class.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/Stack_Module.h"
#include "model/VAV_Program.h"
#include "phantom/ui/PhanSnd.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class BankBrowserEndToEnd : public InstrumentOverJack
{
  protected:
    void SetUp() override
    {
        if (!startFresh())
            return;
        Stack_Module::make_STACK();
        Wiring::install(stores);
        // After the wiring, which installs the real message boxes.
        Dialogs::hooks().message = [this](const QString &t) { told << t; };
        makePanelFaces();
        EditorWiring::hostPanels(libraries);
        window = &EditX::instance();
        tap = [this](const QByteArray &b) { wire.append(b); };
        ASSERT_NO_FATAL_FAILURE(connectInstrument());
        window->resize(1400, 900);
        window->show();
        // The editor's banks differ from the instrument's until it is asked.
        for (int b = 0; b < 6; ++b)
            for (int s = 0; s < 128; ++s)
                BankEdits::changeProgram(size_t(b), size_t(s), [&](VAV_Program &r) {
                    r.SetNameA(QStringLiteral("ed%1.%2").arg(b).arg(s));
                });
        // BANKS on the top bar shows the bank area.
        ASSERT_TRUE(window->DSPL->BUTB->isEnabled());
        QTest::mouseClick(window->DSPL->BUTB, Qt::LeftButton);
        ASSERT_TRUE(PRBK_cont::exists());
        panel = &PRBK_cont::instance(libraries);
        ASSERT_TRUE(panel->isVisible());
        QApplication::processEvents();
        wire.clear();
    }

    void TearDown() override
    {
        disconnectInstrument();
        Wiring::tearDown(libraries);
        EditX::destroyInstance();
        CoreWiring::joinFloors(libraries);
    }

    // What arrived at the instrument, joined.
    QByteArray received() const
    {
        QByteArray all;
        for (const QByteArray &b : wire)
            all += b;
        return all;
    }
    static QString nameOf(const QByteArray &image)
    {
        VAV_Program p;
        p.SetData(image);
        return p.trimName();
    }

    QList<QByteArray> wire;
    QStringList told;
    EditX *window = nullptr;
    PRBK_cont *panel = nullptr;
};

// A row of a bank list: bank select and program change reach the instrument,
// the program's dump comes back into the editor's bank, the edit buffer and
// the row, and the instrument plays that program.
TEST_F(BankBrowserEndToEnd, AChosenRowIsSelectedOnTheInstrumentAndLoadedFromIt)
{
    List_Box_Class *list = panel->BankHolder()->PgGrid(3);
    ASSERT_NE(ProgramSession::current().programAt(3, 21)->Data, sim->programs[3][21]);
    list->selectRow(21);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ProgramSession::current().programEdit(0)->Data == sim->programs[3][21]; }, 5000));
    const QByteArray in = received();
    EXPECT_TRUE(in.contains(QByteArray::fromHex("b02003c015"))) << in.toHex(' ').toStdString();
    EXPECT_EQ(sim->editProgram[0], sim->programs[3][21]);
    EXPECT_EQ(ProgramSession::current().programAt(3, 21)->Data, sim->programs[3][21]);
    EXPECT_EQ(list->ListIndex(), 21);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 3);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 21);
    // The main window as the user sees it: the bank area in place of the editor.
    EXPECT_TRUE(window->grab().save(testOutputPath(QStringLiteral("main_window_bank_view.png"))));
}

// The category browser lists a bank and chooses a row the same way.
TEST_F(BankBrowserEndToEnd, ARowOfTheCategoryBrowserIsSelectedOnTheInstrument)
{
    panel->BUT_CT()->Clicked();
    CatBankCont *browser = panel->CatBank();
    ASSERT_TRUE(browser->isVisible());
    browser->ButB(4)->Clicked();
    ASSERT_EQ(browser->ListCat()->count(), 128);
    browser->ListCat()->selectRow(100);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ProgramSession::current().programEdit(0)->Data == sim->programs[4][100]; }, 5000));
    EXPECT_TRUE(received().contains(QByteArray::fromHex("b02004c064")));
    EXPECT_EQ(sim->editProgram[0], sim->programs[4][100]);
}

// A row dragged onto a row of another bank: both slots change places in the
// editor and on the instrument.
TEST_F(BankBrowserEndToEnd, ADraggedRowExchangesTwoSlotsOnTheInstrument)
{
    BankList_cont *holder = panel->BankHolder();
    const QByteArray a = ProgramSession::current().programAt(0, 7)->Data;
    const QByteArray b = ProgramSession::current().programAt(5, 60)->Data;
    holder->PgGrid(0)->setListindex(7);
    DragItem item;
    ASSERT_TRUE(holder->PgGrid_DragRow(holder->PgGrid(0), item, 7));
    List_Box_Class *target = holder->PgGrid(5);
    target->scrollToItem(target->item(60));
    const QPoint at = target->visualItemRect(target->item(60)).center();
    QMimeData data;
    data.setText(item.text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[5][60] == a && sim->programs[0][7] == b; }, 5000));
    EXPECT_EQ(nameOf(sim->programs[5][60]), QStringLiteral("ed0.7"));
    EXPECT_EQ(ProgramSession::current().programAt(0, 7)->trimName(), QStringLiteral("ed5.60"));
    EXPECT_TRUE(told.isEmpty());
}

// The bank area's buttons reach the windows that exist: PHANTOM opens the
// phantom banks.
TEST_F(BankBrowserEndToEnd, PhantomOpensThePhantomBanks)
{
    ASSERT_TRUE(panel->BUT_PH()->isEnabled());
    QTest::mouseClick(panel->BUT_PH(), Qt::LeftButton);
    ASSERT_TRUE(PhanSnd::exists());
    EXPECT_TRUE(PhanSnd::made().isVisible());
}

// LIBRARIAN opens the Program Bank Manager outside the stack modes.
TEST_F(BankBrowserEndToEnd, LibrarianOpensTheProgramBankManager)
{
    ASSERT_TRUE(panel->BUT_LB()->isEnabled());
    QTest::mouseClick(panel->BUT_LB(), Qt::LeftButton);
    ASSERT_TRUE(P_BANK::exists());
    EXPECT_TRUE(P_BANK::instance(libraries).isVisible());
}
