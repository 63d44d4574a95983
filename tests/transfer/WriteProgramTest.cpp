#include "TransferFixture.h"
#include "common/BankEdits.h"
#include "common/SentMessages.h"
#include "common/TestOutput.h"

#include "files/File_Manager.h"
#include "midi/MIDI_Module.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ProgramWrite.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/writePRG.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace
{

// The first program change (Cn pp) among the channel messages that went out.
int programChangeOf(const QList<QByteArray> &sent)
{
    return programChangesIn(sent).value(0, -1);
}

} // namespace

struct WriteProgramTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        for (int slot = 0; slot < 128; ++slot)
            putProgram(2, slot, namedImage("Old " + QByteArray::number(slot), 1, slot));
        // As if the user had chosen bank 2, slot 17 and edited it since.
        ProgramSession::current().takeSlotIntoEdit(0, 2, 17,
                                                   ProgramSession::current().programBanks()[2][17]->Data);
        ProgramSession::current().changeEdit(0, namedImage("Edited Sound", 7, 3));
    }
    void TearDown() override
    {
        writePRG::destroyInstance();
        TransferTest::TearDown();
    }
    // The editor's copy of one bank of the instrument's programs.
    static QList<QByteArray> bankCopy(int bank)
    {
        QList<QByteArray> copy;
        for (const auto &program : ProgramSession::current().programBanks()[bank])
            copy << (program ? program->Data : QByteArray("none"));
        return copy;
    }
    writePRG &openDialog()
    {
        writePRG::showWrite(phantoms.get());
        return writePRG::made();
    }
};

// The store message for the slot goes out first, then the selection of that
// slot; the editor's bank and the edit buffer hold the renamed program.
TEST_F(WriteProgramTest, AWriteStoresTheRenamedEditProgramIntoTheSlotAndSelectsIt)
{
    struct Case {
        QString typed;
        QByteArray stored;
    } cases[] = {
        {QStringLiteral("Brass Lead"), "Brass Lead          "},
        {QStringLiteral("A name much longer than twenty"), "A name much longer t"},
        {QString(), QByteArray(20, ' ')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        port->sent.clear();
        ProgramSession::current().changeEdit(0, namedImage("Edited Sound", 7, 3));
        ProgramWrite write(0, c.typed, 12, 2, 17);
        QList<Transfer::Result> results;
        QObject::connect(&write, &Transfer::finished,
                         [&](Transfer::Result r, const QString &) { results << r; });
        write.start();
        ASSERT_EQ(results, QList<Transfer::Result>{Transfer::Result::Done});

        VAV_Program expected;
        expected.Data = namedImage("Edited Sound", 7, 3);
        expected.Data.replace(102, 20, c.stored);
        expected.Data[124] = char(12);
        ASSERT_FALSE(sysex().isEmpty());
        EXPECT_EQ(sysex().first(), ZZZZZ::Format_VAV_Program(expected, 2, 17));
        EXPECT_EQ(programChangeOf(port->sent), 17);
        EXPECT_EQ(ProgramSession::current().programBanks()[2][17]->Data, expected.Data);
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, expected.Data);
        // The bank holds its own copy, not the edit buffer itself.
        EXPECT_NE(ProgramSession::current().programBanks()[2][17], ProgramSession::current().programEdit(0));
        EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2);
        EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 17);
    }
}

// A write that cannot go out says why and changes nothing: not the edit
// program (its name, its image), not the slot, not the selection.
TEST_F(WriteProgramTest, AWriteThatCannotGoOutSaysWhyAndChangesNothing)
{
    struct Case {
        QByteArray image;
        qint64 bank;
        qint64 slot;
        const char *reason;
    } cases[] = {
        {namedImage("Edited Sound", 7, 3), 6, 17, "Programs can only be written into the user banks."},
        {namedImage("Edited Sound", 7, 3), -1, 17, "Please select a destination bank."},
        {namedImage("Edited Sound", 7, 3), 2, -1, "Please select a destination program."},
        {namedImage("Edited Sound", 7, 3), 2, 128, "Please select a destination program."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        port->sent.clear();
        ProgramSession::current().changeEdit(0, c.image);
        const QByteArray before = ProgramSession::current().programBanks()[2][17]->Data;
        ProgramWrite write(0, QStringLiteral("New"), 3, c.bank, c.slot);
        QString reason;
        Transfer::Result result = Transfer::Result::Done;
        QObject::connect(&write, &Transfer::finished, [&](Transfer::Result r, const QString &why) {
            result = r;
            reason = why;
        });
        write.start();
        EXPECT_EQ(result, Transfer::Result::Failed);
        EXPECT_EQ(reason, QString::fromLatin1(c.reason));
        EXPECT_TRUE(port->sent.isEmpty());
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, c.image);
        EXPECT_EQ(ProgramSession::current().programBanks()[2][17]->Data, before);
    }
    // The edit buffer always holds a whole program; a part of one is refused all the same.
    EXPECT_EQ(ProgramWrite::refusal(QByteArray(300, '\x11'), 2, 17),
              QStringLiteral("The program could not be written: its data is not complete."));
}

// The write request's reply opens the dialog on the instrument's edit
// buffer: its name, its category, the layer's bank and slot; OK writes and
// closes.
TEST_F(WriteProgramTest, TheRepliedWriteRequestOpensTheDialogAndOkWritesTheChosenSlot)
{
    // The instrument answers in the turn of the request.
    port->openInput(MidiInputRole::In, 0);
    port->answer = [](const QByteArray &request) {
        return request == SysexMessage::programEditRequest()
                   ? SysexMessage::programEditDump(namedImage("Played Sound", 7, 3))
                   : QByteArray();
    };
    ZUR_MIDI_Module::req_DUMP_toWRITE();
    ASSERT_FALSE(ZUR_MIDI_Module::waitingForDump());
    ASSERT_TRUE(QTest::qWaitFor([] { return writePRG::exists() && writePRG::made().isVisible(); }, 2000));
    EXPECT_TRUE(boxes.isEmpty());
    writePRG &dialog = writePRG::made();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Write Program to VA-Z8"));
    EXPECT_EQ(dialog.WriteProg->sper->text(), QStringLiteral("Played Sound"));
    EXPECT_EQ(dialog.WriteProg->categX, 7);
    EXPECT_EQ(dialog.WriteProg->Categ->text(), ModelHooks::categoryLabel(7));
    EXPECT_EQ(dialog.WriteProg->Combo_BNK->rowCount(), 6);
    EXPECT_EQ(dialog.WriteProg->Combo_BNK->item(5, 1)->text(), QStringLiteral("BANK USER"));
    EXPECT_EQ(dialog.WriteProg->selectedBank(), 2);
    EXPECT_EQ(dialog.WriteProg->selectedSlot(), 17);
    EXPECT_EQ(dialog.WriteProg->Combo_PRG->item(17, 0)->text(), QStringLiteral("G 3   P 2"));
    EXPECT_EQ(dialog.WriteProg->Combo_PRG->item(17, 1)->text(), QStringLiteral("Old 17              "));

    // Another bank lists its programs and keeps the layer's slot number.
    dialog.WriteProg->Combo_PRG->selectRow(40);
    dialog.WriteProg->Combo_BNK->selectRow(4);
    EXPECT_EQ(dialog.WriteProg->selectedSlot(), 17);
    dialog.WriteProg->Combo_PRG->selectRow(99);
    dialog.WriteProg->sper->setText(QStringLiteral("Pad Four"));
    menuChoice = 9; // the category menu
    QTest::mouseClick(dialog.WriteProg->Categ, Qt::LeftButton);
    EXPECT_EQ(dialog.WriteProg->categX, 9);
    EXPECT_EQ(dialog.WriteProg->Categ->text(), ModelHooks::categoryLabel(9));

    port->sent.clear();
    QTest::mouseClick(dialog.oks, Qt::LeftButton);
    ASSERT_FALSE(sysex().isEmpty());
    EXPECT_EQ(quint8(sysex().first().at(3)), 0x02);
    EXPECT_EQ(ProgramSession::current().programBanks()[4][99]->trimName(), QStringLiteral("Pad Four"));
    EXPECT_EQ(ProgramSession::current().programBanks()[4][99]->Cat(), 9);
    EXPECT_EQ(sysex().first(),
              ZZZZZ::Format_VAV_Program(*ProgramSession::current().programBanks()[4][99], 4, 99));
    EXPECT_EQ(programChangeOf(port->sent), 99);
    EXPECT_FALSE(writePRG::exists()); // closed, made anew next time
}

// The request went and nobody answered. Where a fresh look finds that
// something still reaches the instrument, the dialog opens all the same,
// after the box, on the editor's own edit buffer (a sound can still go
// into a phantom bank). Where nothing can (the MIDI system ended before the
// request or while it waited, or the instrument's output went), the user
// is told once, no dialog opens, and a write of the edit program stores
// nothing in the editor's bank.
TEST_F(WriteProgramTest, AfterATimeOutTheDialogOpensOnlyWhereSomethingReachesTheInstrument)
{
    const struct {
        const char *what;
        bool beforeRequest;
        std::function<void(LoopbackPortLayer &)> lose;
    } cases[] = {
        {"the instrument kept silent", false, nullptr},
        {"the system ended before the request", true, [](LoopbackPortLayer &l) { l.systemRuns = false; }},
        {"the system ended while it waited", false, [](LoopbackPortLayer &l) { l.systemRuns = false; }},
        {"the instrument's output went", false, [](LoopbackPortLayer &l) { l.outputs.clear(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writePRG::destroyInstance();
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->outputs = {QStringLiteral("VA-Z8")};
        layer->openOutput(0);
        port = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        boxes.clear();
        const QList<QByteArray> before = bankCopy(2);
        if (c.lose && c.beforeRequest)
            c.lose(*port);
        ZUR_MIDI_Module::req_DUMP_toWRITE();
        ASSERT_TRUE(ZUR_MIDI_Module::waitingForDump());
        if (c.lose && !c.beforeRequest)
            c.lose(*port);
        ZUR_MIDI_Module::TimerED_Action();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !boxes.isEmpty() && Dialogs::stepsWaiting() == 0; }, 2000));
        QApplication::processEvents();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        if (!c.lose) {
            ASSERT_TRUE(
                QTest::qWaitFor([] { return writePRG::exists() && writePRG::made().isVisible(); }, 2000));
            EXPECT_EQ(writePRG::made().WriteProg->sper->text(), QStringLiteral("Edited Sound"));
            continue;
        }
        EXPECT_FALSE(writePRG::exists() && writePRG::made().isVisible());
        port->sent.clear();
        boxes.clear();
        EXPECT_FALSE(ModelSend::Send_Write_Program(*ProgramSession::current().programEdit(0), 2, 5));
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_TRUE(port->sent.isEmpty());
        EXPECT_EQ(bankCopy(2), before);
    }
}

// A factory bank as the layer's bank chooses nothing; OK then says what is
// missing and the dialog stays.
TEST_F(WriteProgramTest, WithoutADestinationOkSaysSoAndTheDialogStays)
{
    ProgramSession::current().takeSlotIntoEdit(0, 8, 17, ProgramSession::current().programEdit(0)->Data);
    writePRG &dialog = openDialog();
    EXPECT_EQ(dialog.WriteProg->selectedBank(), -1);
    QTest::mouseClick(dialog.oks, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please select a destination bank.")});
    EXPECT_TRUE(sysex().isEmpty());
    EXPECT_TRUE(writePRG::exists() && dialog.isVisible());
    QTest::mouseClick(dialog.scl, Qt::LeftButton);
    EXPECT_FALSE(writePRG::exists());
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), QStringLiteral("Edited Sound"));
}

// Before a slot was chosen or received in this run, the layer's bank and
// slot are only the start's first slot, which may hold another program: the
// dialog proposes none, a bank picked lists its slots with none chosen, a
// return to the dialog keeps what was picked, and Return writes only once
// both are chosen.
TEST_F(WriteProgramTest, BeforeASlotIsKnownTheDialogProposesNoneAndReturnWaitsForAChoice)
{
    ProgramSession &session = ProgramSession::current();
    session.takeUnplacedEdit(0, session.programEdit(0)->Data);
    session.Cur_SBn[0] = 0;
    session.Cur_SPr[0] = 0;
    const QByteArray firstSlot = session.programBanks()[0][0]->Data;
    writePRG &dialog = openDialog();
    EXPECT_EQ(dialog.WriteProg->selectedBank(), -1);
    EXPECT_EQ(dialog.WriteProg->selectedSlot(), -1);
    QTest::keyClick(&dialog, Qt::Key_Return);

    dialog.WriteProg->Combo_BNK->selectRow(3);
    EXPECT_EQ(dialog.WriteProg->Combo_PRG->rowCount(), 128);
    EXPECT_EQ(dialog.WriteProg->selectedSlot(), -1);
    dialog.Event_Activate();
    EXPECT_EQ(dialog.WriteProg->selectedBank(), 3);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Please select a destination bank."),
                                  QStringLiteral("Please select a destination program.")}));
    EXPECT_TRUE(sysex().isEmpty());
    EXPECT_EQ(session.programBanks()[0][0]->Data, firstSlot);
    ASSERT_TRUE(writePRG::exists() && dialog.isVisible());

    dialog.WriteProg->Combo_PRG->selectRow(40);
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(sysex().size(), 1);
    EXPECT_EQ(sysex().first(), ZZZZZ::Format_VAV_Program(*session.programBanks()[3][40], 3, 40));
    EXPECT_EQ(session.programBanks()[3][40]->trimName(), QStringLiteral("Edited Sound"));
    EXPECT_EQ(session.programBanks()[0][0]->Data, firstSlot);
    EXPECT_FALSE(writePRG::exists());
    // Written, the slot is known: the next write proposes it.
    writePRG &again = openDialog();
    EXPECT_EQ(again.WriteProg->selectedBank(), 3);
    EXPECT_EQ(again.WriteProg->selectedSlot(), 40);
}

// Escape closes the dialog as Cancel does: nothing written, nothing renamed.
TEST_F(WriteProgramTest, EscapeClosesTheDialogAsCancelDoes)
{
    writePRG &dialog = openDialog();
    dialog.WriteProg->sper->setText(QStringLiteral("Not Taken"));
    QTest::keyClick(dialog.WriteProg->sper, Qt::Key_Escape);
    EXPECT_FALSE(writePRG::exists());
    EXPECT_TRUE(port->sent.isEmpty());
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), QStringLiteral("Edited Sound"));
    EXPECT_EQ(ProgramSession::current().programBanks()[2][17]->trimName(), QStringLiteral("Old 17"));
}

// What the edit buffer holds is settled when it is received, taken from a
// slot or written; an edit unsettles it. Only a slot's program, a slot
// chosen or a write name the slot it came from, for what Write proposes and
// for the program display alike; the edit mode set anew loads the slot the
// layer shows but names none.
TEST_F(WriteProgramTest, TheEditBufferSettlesWhenReceivedChosenOrWritten)
{
    const QByteArray other = namedImage("From Outside", 4, 9);
    const struct {
        const char *name;
        std::function<void()> event;
        bool fromSlot;
    } cases[] = {
        {"an edit-buffer dump received",
         [&] { Rec_Midi_Module::MIDIExclRec(SysexMessage::programEditDump(other)); }, false},
        {"a slot's program received",
         [&] { Rec_Midi_Module::MIDIExclRec(SysexMessage::programDump(1, 6, other)); }, true},
        {"a program change received", [] { Program_Module::apply_Received_Program(2, 30); }, true},
        {"a slot chosen", [] { MIDI_Module::Select_VoiceBankProgram(0, 2, 9, true, true); }, true},
        {"a write", [] { ProgramWrite(0, QStringLiteral("Written"), 3, 1, 4).start(); }, true},
        {"the edit mode set", [] { VAV_Mode_Module::Change_Edit_SD(0, true); }, false},
    };
    ProgramSession &session = ProgramSession::current();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        session.takeUnplacedEdit(0, session.programEdit(0)->Data);
        const auto edit = [&session] {
            BankEdits::ProgramEditBuffer(0).setByte(20, session.programEdit(0)->byteAt(20) + 1);
        };
        edit();
        ASSERT_TRUE(session.editChanged(0));
        c.event();
        EXPECT_FALSE(session.editChanged(0));
        EXPECT_EQ(session.editOrigin(0).has_value(), c.fromSlot);
        EXPECT_EQ(Program_Module::NameLCD(0).position.isEmpty(), !c.fromSlot);
        edit();
        EXPECT_TRUE(session.editChanged(0));
    }
}

// Where the edit buffer came from follows the sound: a sound from a file or
// a library names no slot (the program display names none and Write
// proposes none), the edit buffer sent again or answered by the instrument
// keeps its slot, and a bank slot taken to edit names that slot.
TEST_F(WriteProgramTest, TheEditBufferNamesTheSlotItsSoundCameFrom)
{
    using Slot = ProgramSession::Slot;
    ProgramSession &session = ProgramSession::current();
    VAV_Program library;
    library.Data = namedImage("From Library", 2, 5);
    const struct {
        const char *name;
        std::function<void()> event;
        std::optional<Slot> from;
    } cases[] = {
        {"an edit-buffer dump received",
         [&] { Rec_Midi_Module::MIDIExclRec(SysexMessage::programEditDump(library.Data)); }, Slot{2, 17}},
        {"the edit buffer sent again", [&] { ZZZZZ::Send_Edit_Program(*session.programEdit(0), true); },
         Slot{2, 17}},
        {"a program file opened", [&] { EXPECT_TRUE(File_Manager::Load_Program_Single_File(library.Data)); },
         std::nullopt},
        {"a library program sent", [&] { ZZZZZ::Send_Edit_Program(library, true); }, std::nullopt},
        {"a bank slot taken to edit", [] { ZZZZZ::Send_Slot_To_Edit(2, 30); }, Slot{2, 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.takeSlotIntoEdit(0, 2, 17, session.programBanks()[2][17]->Data));
        c.event();
        EXPECT_EQ(session.editOrigin(0), c.from);
        EXPECT_EQ(Program_Module::NameLCD(0).position,
                  c.from ? Declaration_Module::FormatBankProg(c.from->bank, c.from->place) : QString());
        writePRG &dialog = openDialog();
        EXPECT_EQ(dialog.WriteProg->selectedBank(), c.from ? c.from->bank : -1);
        EXPECT_EQ(dialog.WriteProg->selectedSlot(), c.from ? c.from->place : -1);
        writePRG::destroyInstance();
    }
}

// The slot list shows whole rows only, at any height the dialog takes; the
// width stays 500.
TEST_F(WriteProgramTest, TheSlotListFollowsTheDialogsHeightInWholeRows)
{
    writePRG &dialog = openDialog();
    struct Case {
        int height;
        int listHeight;
    } cases[] = {{554, 354}, {290, 90}, {700, 508}};
    for (const Case &c : cases) {
        dialog.resize(640, c.height);
        dialog.ResizeMe();
        EXPECT_EQ(dialog.width(), 500);
        EXPECT_EQ(dialog.WriteProg->Combo_PRG->y(), 150);
        EXPECT_EQ(dialog.WriteProg->Combo_PRG->height(), c.listHeight) << c.height;
    }
}

// Rendered at 1x and 2x: the captions fit their boxes and the selected slot's
// row shows the program's name.
TEST_F(WriteProgramTest, RendersItsCaptionsAndTheListedBank)
{
    writePRG &dialog = openDialog();
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image(dialog.size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        dialog.render(&image);
        image.save(testOutputPath(QStringLiteral("writePRG-%1x.png").arg(int(ratio))));
        // Background of the dialog itself.
        EXPECT_EQ(image.pixelColor(int(490 * ratio), int(540 * ratio)).rgb(),
                  QColor::fromRgb(0x0A0A0A).rgb());
        // The selected row (slot 17) is drawn highlighted somewhere in the slot list.
        QTableWidget *slotList = dialog.WriteProg->Combo_PRG;
        const QRect row = slotList->visualItemRect(slotList->item(17, 1));
        ASSERT_TRUE(row.isValid());
        const QPoint inDialog = slotList->viewport()->mapTo(&dialog, row.topLeft() + QPoint(2, 2));
        const QColor rowColour = image.pixelColor(int(inDialog.x() * ratio), int(inDialog.y() * ratio));
        EXPECT_GT(rowColour.red(), 150) << "the selected slot is not highlighted";
    }
    for (QLabel *label : dialog.WriteProg->findChildren<QLabel *>()) {
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(needed, label->width()) << qPrintable(label->text());
    }
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width());
}
