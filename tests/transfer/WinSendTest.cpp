#include "TransferFixture.h"
#include "common/TestOutput.h"

#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"
#include "base/ui/FitText.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "lists/drag_Class_Prg.h"
#include "lists/drag_Class_Stk.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "setup/Preferences_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/WinSend.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

struct WinSendTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        SysexSession::current().TimerSpoolPeriod = 5;
        for (int slot = 0; slot < 128; ++slot)
            putProgram(1, slot, namedImage("Old " + QByteArray::number(slot), 2, slot));
    }
    void TearDown() override
    {
        WinSend::destroyInstance();
        TransferTest::TearDown();
    }
    static QList<QByteArray> images(int count, int seed = 40)
    {
        QList<QByteArray> out;
        for (int k = 0; k < count; ++k)
            out << namedImage("New " + QByteArray::number(k), 4, seed + k);
        return out;
    }
    static WinSend *open(qint64 bank, const QVector<qint64> &places, const QList<QByteArray> &programs)
    {
        if (!WinSend::writePrograms(bank, places, programs, QStringLiteral("Write/Replace Programs: "),
                                    QStringLiteral("somewhere in the Bank?")))
            return nullptr;
        return &WinSend::instance();
    }
    static bool closed() { return !WinSend::exists(); }
};

// The window is the confirmation: nothing leaves before "&OK". Then every
// program goes out in order, one interval apart, each stored into the
// editor's bank as it leaves; the window closes itself after the last.
TEST_F(WinSendTest, OkSendsEveryProgramPacedAndTheBankFollows)
{
    const QList<QByteArray> programs = images(3);
    WinSend *window = open(1, {126, 127, 5}, programs);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Label_A->text(), QStringLiteral("Write/Replace Programs: "));
    EXPECT_EQ(window->Label_B->text(), QStringLiteral("somewhere in the Bank?"));
    EXPECT_TRUE(sysex().isEmpty());
    EXPECT_EQ(ProgramSession::current().programBanks()[1][126]->trimName(), QStringLiteral("Old 126"));

    QSignalSpy refreshed(&ModelEvents::instance(), &ModelEvents::programBankChanged);
    SysexSession::current().TimerSpoolPeriod = 200;
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    // The first message leaves at once and names its slot twice.
    ASSERT_EQ(sysex().size(), 1);
    EXPECT_EQ(window->Label_A->text(),
              QStringLiteral("To:  2 VE-8: G 16 P 7  Transmitting... 2 VE-8: G 16 P 7  New 0"));
    EXPECT_EQ(window->Label_B->text(), QStringLiteral("somewhere in the Bank?"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][126]->Data, programs.at(0));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][127]->trimName(), QStringLiteral("Old 127"));
    // While it sends, a press on the window does not close it.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 50));
    EXPECT_FALSE(closed());

    SysexSession::current().TimerSpoolPeriod = 5;
    ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
    ASSERT_EQ(sysex().size(), 3);
    const qint64 places[] = {126, 127, 5};
    for (int k = 0; k < 3; ++k) {
        VAV_Program expected;
        expected.Data = programs.at(k);
        EXPECT_EQ(sysex().at(k), ZZZZZ::Format_VAV_Program(expected, 1, places[k]));
        EXPECT_EQ(ProgramSession::current().programBanks()[1][places[k]]->Data, programs.at(k));
    }
    EXPECT_EQ(refreshed.count(), 3); // one per program stored, by its store
    for (const auto &call : refreshed)
        EXPECT_EQ(call.at(0).toInt(), 1);
}

// "&Cancel" before "&OK", or a press on the window's face, closes it with
// nothing sent or stored; during a send "&Cancel" stops it, and what went
// out stays stored so the editor's bank matches the instrument.
TEST_F(WinSendTest, CancelClosesBeforeASendAndStopsOneUnderWay)
{
    struct Case {
        const char *name;
        bool pressFace;
    } cases[] = {{"cancel button", false}, {"window face", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WinSend *window = open(1, {10, 11}, images(2));
        ASSERT_NE(window, nullptr);
        if (c.pressFace)
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 50));
        else
            QTest::mouseClick(window->PushCAN, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(closed, 1000));
        EXPECT_TRUE(sysex().isEmpty());
        EXPECT_EQ(ProgramSession::current().programBanks()[1][10]->trimName(), QStringLiteral("Old 10"));
    }

    SysexSession::current().TimerSpoolPeriod = 1000;
    WinSend *window = open(1, {10, 11, 12}, images(3));
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    QTest::mouseClick(window->PushCAN, Qt::LeftButton);
    EXPECT_FALSE(closed());
    EXPECT_EQ(window->Label_A->text(), QStringLiteral("Stopped: 1 of 3 programs were written."));
    // Nothing is left armed to send the other programs later.
    EXPECT_FALSE(window->queue()->running());
    EXPECT_TRUE(window->idle());
    QCoreApplication::processEvents();
    EXPECT_EQ(sysex().size(), 1);
    EXPECT_EQ(ProgramSession::current().programBanks()[1][10]->trimName(), QStringLiteral("New 0"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][11]->trimName(), QStringLiteral("Old 11"));
    QTest::mouseClick(window->PushCAN, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(closed, 1000));
}

// One message: sent on "&OK" and the window closes at once, also expanded.
// More messages watched expanded: the list shows each one and "DONE" ends;
// "&OK", during the run or after its last message, sends nothing again.
TEST_F(WinSendTest, TheExpandedViewListsTheRunAndDoneEndsIt)
{
    WinSend *window = open(1, {3}, images(1));
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->PushMORE, Qt::LeftButton);
    EXPECT_EQ(window->height(), WinSend::ExpandedHeight);
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(closed, 1000));
    EXPECT_EQ(sysex().size(), 1);

    window = open(1, {20, 21, 22}, images(3));
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->PushMORE, Qt::LeftButton);
    EXPECT_FALSE(window->ButDone->isVisible());
    SysexSession::current().TimerSpoolPeriod = 1000;
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    window->PushOK_Action();
    EXPECT_EQ(sysex().size(), 2);
    SysexSession::current().TimerSpoolPeriod = 5;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ButDone->isVisible(); }, 5000));
    EXPECT_FALSE(closed());
    EXPECT_FALSE(window->PushOK->isEnabled());
    window->PushOK_Action();
    EXPECT_EQ(sysex().size(), 4);
    ASSERT_EQ(window->LB->count(), 3);
    EXPECT_TRUE(window->LB->item(2)->text().endsWith(QStringLiteral("New 2")));
    EXPECT_TRUE(window->Label_B->text().isEmpty());
    QTest::mouseClick(window->PushMORE, Qt::LeftButton);
    EXPECT_EQ(window->height(), WinSend::CompactHeight);
    QTest::mouseClick(window->PushMORE, Qt::LeftButton);
    QTest::mouseClick(window->ButDone, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(closed, 1000));
    EXPECT_EQ(sysex().size(), 4);
}

// The shared interval as start-up leaves it: with no settings file (a first
// start), or one holding a value the slider cannot show, the window takes
// the slider's 150 and the quit writes that; a stored value within 1 to 1000
// moves the slider. A released slider stores its value.
TEST_F(WinSendTest, TheIntervalIsSharedAndKeptWithinTheSlider)
{
    struct Case {
        const char *stored; // line 30 of the settings file; nullptr: no file
        qint64 shown;
    } cases[] = {{nullptr, 150}, {"0", 150},     {"1001", 150}, {"-5", 150},
                 {"1", 1},       {"1000", 1000}, {"333", 333}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no settings file");
        QTemporaryDir folder;
        const PrefStore_Module::PreferencesRoot ownPreferences(folder.path());
        const QString ini = folder.filePath(QStringLiteral("vaz8pro.ini"));
        if (c.stored) {
            QStringList lines(49);
            lines[30] = QString::fromLatin1(c.stored);
            ASSERT_TRUE(AtomicFile::writeLines(ini, lines));
        }
        SysexSession::current().TimerSpoolPeriod = 0;
        ASSERT_TRUE(Preferences_Module::ReadWriteIni(QStringLiteral("R")));
        WinSend *window = open(1, {1}, images(1));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->TM->value(), c.shown);
        EXPECT_EQ(window->ButTM->text(), QString::number(c.shown) + QStringLiteral(" mS"));
        EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, c.shown);
        WinSend::destroyInstance();
        // What the quit keeps is what the window paced at.
        ASSERT_TRUE(Preferences_Module::ReadWriteIni(QStringLiteral("W")));
        QFile written(ini);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(written.readAll()).split(QLatin1Char('\n')).value(30),
                  QString::number(c.shown));
    }
    WinSend *window = open(1, {1}, images(1));
    ASSERT_NE(window, nullptr);
    window->TM->setValue(77);
    EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, 77);
    EXPECT_EQ(window->ButTM->text(), QStringLiteral("77 mS"));
}

// Only the user banks are kept in the instrument; an incomplete program is
// not sent. Either way the user is told and nothing is shown or written.
TEST_F(WinSendTest, WhatCannotBeWrittenIsRefusedWithItsReason)
{
    struct Case {
        qint64 bank;
        QList<QByteArray> programs;
        const char *told;
    } cases[] = {
        {7, images(1), "Programs can only be written into the user banks."},
        {-1, images(1), "Programs can only be written into the user banks."},
        {1, {QByteArray(100, 'x')}, "The program for 2 VE-8: G 1 P 1 is not complete; nothing was written."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.told);
        boxes.clear();
        EXPECT_EQ(open(c.bank, {0}, c.programs), nullptr);
        EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.told)});
        EXPECT_FALSE(WinSend::exists());
    }
    EXPECT_TRUE(sysex().isEmpty());
}

// The library's paste reaches the window through the wiring, with the copy
// buffer's programs for the places from the chosen one on, cut at 127.
TEST_F(WinSendTest, ThePasteOfTheCopyBufferOpensTheQueue)
{
    Library_Class &lib = *libraries.PLIB;
    QVector<std::shared_ptr<VAV_Program>> copies;
    for (const QByteArray &image : images(3)) {
        auto p = std::make_shared<VAV_Program>();
        p->Data = image;
        copies << p;
    }
    lib.copy_Add_Programs(copies, true);
    lib.copy_PasteToBank(1, 126);
    ASSERT_TRUE(WinSend::exists());
    WinSend &window = WinSend::instance();
    EXPECT_EQ(window.Label_A->text(), QStringLiteral("Write/Replace Programs: "));
    EXPECT_EQ(window.Label_B->text(),
              QStringLiteral("2 VE-8: G 16 P 7  . . . 2 VE-8: G 16 P 8 in the Bank?"));
    ASSERT_EQ(window.queue()->count(), 2);
    QTest::mouseClick(window.PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
    EXPECT_EQ(sysex().size(), 2);
    EXPECT_EQ(ProgramSession::current().programBanks()[1][127]->trimName(), QStringLiteral("New 1"));
}

// Rendered compact and expanded at 1x and 2x: the lines and buttons fit.
TEST_F(WinSendTest, RendersItsLinesButtonsAndList)
{
    WinSend *window = open(1, {126, 127}, images(2));
    ASSERT_NE(window, nullptr);
    window->TM->setValue(150);
    for (const bool more : {false, true}) {
        window->a_More(more);
        for (const qreal ratio : {1.0, 2.0}) {
            QImage image(window->size() * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::magenta);
            window->render(&image);
            image.save(testOutputPath(
                QStringLiteral("WinSend-%1-%2x.png").arg(more ? "more" : "compact").arg(int(ratio))));
            EXPECT_NE(image.pixelColor(int(5 * ratio), int(5 * ratio)), QColor(Qt::magenta));
        }
        for (QLabel *l : {window->Label_A, window->Label_B, window->intTM})
            EXPECT_TRUE(FitText::fits(l)) << qPrintable(l->text());
        for (QPushButton *b : {window->PushMORE, window->PushCAN, window->PushOK, window->ButTM})
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 8, b->width())
                << qPrintable(b->text());
    }
}

// A second queue waits while one is sending; a window left idle gives way.
TEST_F(WinSendTest, ASecondQueueWaitsForOneThatIsSending)
{
    SysexSession::current().TimerSpoolPeriod = 1000;
    WinSend *first = open(1, {1, 2}, images(2));
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(first->PushOK, Qt::LeftButton);
    boxes.clear();
    EXPECT_EQ(open(1, {3}, images(1)), nullptr);
    EXPECT_EQ(boxes, QStringList{"Please wait until the programs being written have been sent."});
    QTest::mouseClick(first->PushCAN, Qt::LeftButton);
    WinSend *second = open(1, {3}, images(1, 70));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->queue()->count(), 1);
}

// Several programs dropped on a bank list go through the Send box as a paste
// does: nothing leaves inside the drop, and on OK they leave one interval
// apart, each slot taking its program as its message goes out.
TEST_F(WinSendTest, SeveralProgramsDroppedOnABankListAreSentPacedThroughTheBox)
{
    for (int slot = 5; slot < 8; ++slot)
        putProgram(2, slot, namedImage("Dropped " + QByteArray::number(slot), 3, 60 + slot));
    drag_Class_Prg &drag = List_Module::DRAG_P();
    DragItem item;
    ASSERT_TRUE(drag.drag_row_PRG({5, 6, 7}, item, drag_Class_Prg::TagBank, 2, 5));
    drag.Source_B(1, 9);
    drag.drop_toBanks(item, 1, drag_Class_Prg::TagBrowser);
    EXPECT_TRUE(sysex().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_TRUE(WinSend::exists());
    WinSend &window = WinSend::instance();
    EXPECT_EQ(window.Label_A->text(), QStringLiteral("Replace Presets: "));
    EXPECT_TRUE(window.Label_B->text().startsWith(Declaration_Module::FormatBankProg(1, 9)));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][9]->trimName(), QStringLiteral("Old 9"));

    QTest::mouseClick(window.PushOK, Qt::LeftButton);
    EXPECT_EQ(sysex().size(), 1);
    EXPECT_EQ(ProgramSession::current().programBanks()[1][9]->trimName(), QStringLiteral("Dropped 5"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][10]->trimName(), QStringLiteral("Old 10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sysex().size() == 3; }, 5000));
    for (int k = 0; k < 3; ++k) {
        VAV_Program program;
        program.Data = ProgramSession::current().programBanks()[2][5 + k]->Data;
        EXPECT_EQ(sysex()[k], ZZZZZ::Format_VAV_Program(program, 1, 9 + k)) << k;
        EXPECT_EQ(ProgramSession::current().programBanks()[1][9 + k]->Data, program.Data) << k;
    }
}
