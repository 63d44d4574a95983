#include "InstrumentOverJack.h"
#include "WireMark.h"

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "lists/drag_Class_Prg.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/WinSend.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Programs dragged from the program library list onto a user bank's row of
// the bank list, over the editor's real port layer, against the simulated
// instrument on a private JACK server.
class ProgramDropEndToEnd : public InstrumentOverJack
{
  protected:
    // Where the wiring finds the phantom store; none here.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        if (!startFresh())
            return;
        Dialogs::hooks().confirm = [this](const QString &t) {
            asked << t;
            return true;
        };
        Dialogs::hooks().message = [this](const QString &t) { told << t; };

        timers = std::make_unique<MIDITimerSet>();
        ASSERT_NO_FATAL_FAILURE(connectInstrument());

        // The library's category 6 holds four programs; the bank list shows
        // user bank 4.
        for (int i = 0; i < 4; ++i) {
            QByteArray image(VAV_Program::ImageSize, char(0x10 + i));
            VAV_Program p;
            p.SetData(image);
            p.SetNameA(QStringLiteral("Library Pad %1").arg(i));
            libraries.PLIB->AddItem(p.Data, 6);
        }
        library = std::make_unique<ListBox_ProgLib_Class>(libraries);
        library->resize(320, 300);
        library->fun_DisplayCat(6);
        library->show();
        ProgramSession::current().Cur_SBn[0] = 4;
        bank = std::make_unique<ListBox_Prog_Class>(libraries);
        bank->resize(320, 400);
        bank->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        WinSend::destroyInstance();
        bank.reset();
        library.reset();
        disconnectInstrument();
        timers.reset();
        CoreWiring::joinFloors(libraries);
    }

    // The library rows selected, dragged out as the list starts a drag, and
    // dropped on the bank list's row with Qt's drag events.
    void dragLibraryRowsOnto(const QList<int> &rows, int bankRow)
    {
        library->clearSelection();
        for (int r : rows)
            library->item(r)->setSelected(true);
        DragItem item;
        ASSERT_TRUE(library->DragRow(item, rows.front()));
        QMimeData data;
        data.setText(item.text);
        bank->scrollToItem(bank->item(bankRow));
        const QPoint at = bank->visualItemRect(bank->item(bankRow)).center();
        ASSERT_TRUE(bank->viewport()->rect().contains(at));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bank->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bank->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bank->viewport(), &drop);
        List_Module::dragEnded();
    }

    // The program dumps the instrument received, in order.
    QList<QByteArray> dumpsReceived() const
    {
        QList<QByteArray> dumps;
        for (const QByteArray &m : sim->sysexIn)
            if (m.size() == SysexMessage::ProgramDumpLength)
                dumps << m;
        return dumps;
    }
    QByteArray libraryImage(int entry) const { return libraries.PLIB->getItem(entry, 6); }

    std::unique_ptr<MIDITimerSet> timers;
    std::unique_ptr<ListBox_ProgLib_Class> library;
    std::unique_ptr<ListBox_Prog_Class> bank;
    QStringList asked, told;
};

// One program lands without a question: the instrument receives the store
// of that slot, and the editor's copy of the slot is the instrument's.
TEST_F(ProgramDropEndToEnd, ALibraryProgramDroppedOnABankRowIsStoredInThatSlotOfTheInstrument)
{
    const QByteArray image = libraryImage(2);
    ASSERT_EQ(image.size(), VAV_Program::ImageSize);
    ASSERT_NE(sim->programs[4][9], image);
    dragLibraryRowsOnto({2}, 9);

    VAV_Program stored;
    stored.SetData(image);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[4][9] == image; }, 5000));
    EXPECT_EQ(dumpsReceived(), QList<QByteArray>{ZZZZZ::Format_VAV_Program(stored, 4, 9)});
    EXPECT_EQ(ProgramSession::current().programBanks()[4][9]->Data, sim->programs[4][9]);
    EXPECT_EQ(ProgramSession::current().programBanks()[4][9]->trimName(), QStringLiteral("Library Pad 2"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(told.isEmpty());
    // The neighbours are untouched on both sides.
    EXPECT_NE(sim->programs[4][8], libraryImage(1));
    EXPECT_NE(sim->programs[4][10], libraryImage(3));
}

// Three programs dropped on row 126 go to the paced Send box, which names
// the slots; on OK slots 126 and 127 take the first two, in slot order, and
// the third is left out.
TEST_F(ProgramDropEndToEnd, SeveralProgramsAreStoredThroughTheSendBoxAndStopAtTheLastSlot)
{
    SysexWindows::install(phantoms);
    const QByteArray before = sim->programs[4][125];
    dragLibraryRowsOnto({0, 1, 3}, 126);
    ASSERT_TRUE(WinSend::exists());
    EXPECT_EQ(WinSend::instance().Label_A->text(), QStringLiteral("Replace Presets: "));
    EXPECT_TRUE(asked.isEmpty());
    QTest::mouseClick(WinSend::instance().PushOK, Qt::LeftButton);

    VAV_Program first, second;
    first.SetData(libraryImage(0));
    second.SetData(libraryImage(1));
    // The box closes itself once its queue has ended; by then nothing is
    // left to send, and all it sent has reached the instrument once a mark
    // sent after it has.
    ASSERT_TRUE(QTest::qWaitFor([] { return !WinSend::exists(); }, 5000));
    ASSERT_TRUE(editorOutputReached(*sim));
    EXPECT_EQ(dumpsReceived(), (QList<QByteArray>{ZZZZZ::Format_VAV_Program(first, 4, 126),
                                                  ZZZZZ::Format_VAV_Program(second, 4, 127)}));
    EXPECT_EQ(sim->programs[4][126], libraryImage(0));
    EXPECT_EQ(sim->programs[4][127], libraryImage(1));
    EXPECT_EQ(sim->programs[4][125], before);
    EXPECT_EQ(ProgramSession::current().programBanks()[4][127]->Data, sim->programs[4][127]);
}
