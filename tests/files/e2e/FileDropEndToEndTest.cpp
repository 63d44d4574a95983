#include "WireMark.h"
#include "WiredOverJack.h"

#include "app/CoreWiring.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/PanelFaces.h"
#include "editor/ui/BankList_cont.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/PRBK_cont.h"
#include "editor/ui/TopFrame.h"
#include "files/File_Manager.h"
#include "files/FilesSession.h"
#include "library/Libraries.h"
#include "library/Pre_Load_Module.h"
#include "lists/ui/List_Box_Class.h"
#include "midi/MIDISettings.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "setup/ui/GlbWarning.h"
#include "transfer/ui/PstLoader.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/PopupMenu.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// Files dragged from the desktop onto the running editor's program area,
// with the editor's real port layer talking to the simulated instrument on a
// private JACK server.
class FileDropEndToEnd : public WiredOverJack
{
  protected:
    void SetUp() override
    {
        if (!startWired())
            return;
        makePanelFaces();
        EditorWiring::hostPanels(libraries);
        GlbWarning::GlbNoShow = true;
        Dialogs::hooks().message = [this](const QString &t) { told << t; };

        timers = std::make_unique<MIDITimerSet>();
        ASSERT_NO_FATAL_FAILURE(connectInstrument());

        EditX &window = EditX::instance();
        window.resize(1400, 800);
        window.show();
        EditViewModule::OrganizeEdit(2);
        QApplication::processEvents();
        area = window.findChild<EditACon *>();
        ASSERT_NE(area, nullptr);
    }

    void TearDown() override
    {
        GlbWarning::GlbNoShow = false;
        disconnectInstrument();
        timers.reset();
        Wiring::tearDown(libraries);
        CoreWiring::joinFloors(libraries);
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // The file dropped on the middle of the area with Qt's drag events; the
    // drop is taken up once the event has returned.
    void dropOnArea(const QString &path) { dropOn(area, path); }

    void dropOn(QWidget *target, const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
    }

    // A program image of one fill byte, named.
    static QByteArray named(const QString &name, char fill)
    {
        VAV_Program program;
        program.SetData(QByteArray(VAV_Program::ImageSize, fill));
        program.SetNameA(name);
        return program.Data;
    }

    QList<QByteArray> editDumpsReceived() const
    {
        QList<QByteArray> out;
        for (const QByteArray &m : sim->sysexIn)
            if (m.size() == SysexMessage::ProgramEditDumpLength)
                out << m;
        return out;
    }

    std::unique_ptr<MIDITimerSet> timers;
    EditACon *area = nullptr;
    QStringList told;
};

TEST_F(FileDropEndToEnd, AProgramFileDroppedOnTheEditorBecomesTheInstrumentsEditBuffer)
{
    QByteArray image(VAV_Program::ImageSize, char(0x21));
    VAV_Program program;
    program.SetData(image);
    program.SetNameA(QStringLiteral("Dropped Brass"));
    image = program.Data;
    ASSERT_NE(sim->editProgram[0], image);
    dropOnArea(write("brass.vaz8_prog", SysexMessage::programDump(2, 9, image)));

    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == image; }, 5000));
    EXPECT_EQ(editDumpsReceived().size(), 1);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, image);
    EXPECT_TRUE(told.isEmpty());
}

// A file of the wrong size, and one of the right size with no program in it,
// are refused with the message; the instrument hears nothing.
TEST_F(FileDropEndToEnd, AnythingElseDroppedOnTheEditorSaysSoAndChangesNothing)
{
    const QByteArray before = ProgramSession::current().programEdit(0)->Data;
    const qsizetype heard = sim->sysexIn.size();
    for (const QByteArray &bytes : {QByteArray(601, char(0xF0)), QByteArray(599, 'x')}) {
        told.clear();
        dropOnArea(write("odd.vaz8_prog", bytes));
        EXPECT_EQ(told, QStringList{"No VA-Z8 Data found in this file!"});
    }
    // The refusal was told as the drop was taken up; whatever the editor
    // sent meanwhile has reached the instrument once a mark sent after it has.
    ASSERT_TRUE(editorOutputReached(*sim));
    EXPECT_EQ(takenSince(*sim, heard), QList<QByteArray>());
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, before);
}

// The bank lists take all-user-data files: one opens the Bank Loader with
// its banks; a program file is refused there. (A block cut short loads its
// whole sections and names the others; the file tests cover that.)
TEST_F(FileDropEndToEnd, AnAllDataFileDroppedOnTheBankListsOpensTheBankLoader)
{
    EditX &window = EditX::instance();
    QTest::mouseClick(window.DSPL->BUTB, Qt::LeftButton);
    ASSERT_TRUE(PRBK_cont::exists());
    List_Box_Class *list = PRBK_cont::instance(libraries).BankHolder()->PgGrid(0);
    ASSERT_NE(list, nullptr);
    const QByteArray all = Pre_Load_Module::Collect_Synth_User_Banks();

    told.clear();
    dropOn(list->viewport(), write("refused.vaz8", SysexMessage::programDump(0, 1, QByteArray(512, 'a'))));
    EXPECT_EQ(told, QStringList{"No VA-Z8 Data found in this file!"});
    EXPECT_FALSE(PstLoader::exists());

    const QString path = write("all.vaz8", all);
    told.clear();
    dropOn(list->viewport(), path);
    EXPECT_TRUE(told.isEmpty());
    ASSERT_TRUE(PstLoader::exists());
    EXPECT_TRUE(PstLoader::instance(libraries).isVisible());
    EXPECT_EQ(FilesSession::current().LoadedSet.title, path);
}

// A SysEx file of two stored programs, chosen with Load Sysex File as the
// user would, is a part of a bank: the Bank Loader lists both at their
// places, and one auditioned from there becomes the instrument's edit
// buffer.
TEST_F(FileDropEndToEnd, ASysexFileOfTwoProgramDumpsLoadsIntoTheBankLoaderAndReachesTheInstrument)
{
    const QByteArray strings = named(QStringLiteral("File Strings"), char(0x23));
    const QByteArray organ = named(QStringLiteral("File Organ"), char(0x31));
    const QByteArray bytes =
        SysexMessage::programDump(2, 1, strings) + SysexMessage::programDump(2, 9, organ);
    ASSERT_EQ(bytes.size(), 1198);
    const QString path = write("two.syx", bytes);
    Dialogs::hooks().openFile = [path](const QString &, const QString &) { return path; };

    EditX::instance().runCommand(QStringLiteral("FileLoadSysexFile"), 0);
    EXPECT_TRUE(told.isEmpty()) << told.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(PstLoader::exists());
    PstLoader &loader = PstLoader::instance(libraries);
    ASSERT_TRUE(loader.isVisible());
    EXPECT_EQ(loader.NoP[2]->text(), QStringLiteral("2"));
    QTest::mouseClick(loader.PushL[2], Qt::LeftButton);
    auto rowText = [&loader](int row) {
        QStringList cells;
        for (int column = 0; column < loader.LDbank->columnCount(); ++column)
            if (const QTableWidgetItem *item = loader.LDbank->item(row, column))
                cells << item->text();
        return cells.join(QLatin1Char(' '));
    };
    EXPECT_TRUE(rowText(1).contains(QStringLiteral("File Strings"))) << rowText(1).toStdString();
    EXPECT_TRUE(rowText(9).contains(QStringLiteral("File Organ"))) << rowText(9).toStdString();

    const PopupMenu::Answering popups([](QMenu &menu, const QPoint &) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->text().startsWith(QStringLiteral("Audit")))
                return a;
        return nullptr;
    });
    const QRect cell = loader.LDbank->visualItemRect(loader.LDbank->item(9, 0));
    QTest::mouseClick(loader.LDbank->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseClick(loader.LDbank->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->editProgram[0] == organ; }, 5000));
    EXPECT_TRUE(told.isEmpty()) << told.join(QStringLiteral(" | ")).toStdString();
}

// A SysEx file chosen with Load Sysex File that holds an edit buffer and a
// stored program one byte too long is refused before anything is asked, and
// the instrument hears nothing of it; one whose stored program is whole asks
// with the slot named as the lists name it, and the Yes stores it there.
TEST_F(FileDropEndToEnd, ASysexFileThatWritesASlotNamesItAndOneNotOfTheInstrumentsFormReachesNothing)
{
    const QByteArray edit = SysexMessage::programEditDump(named(QStringLiteral("File Edit"), char(0x25)));
    const QByteArray stored = named(QStringLiteral("File Stored"), char(0x27));
    const QByteArray dump = SysexMessage::programDump(2, 4, stored);
    QByteArray tooLong = dump;
    tooLong.insert(tooLong.size() - 1, char(0x11));
    QStringList asked;
    Dialogs::hooks().confirm = [&asked](const QString &question) {
        asked << question;
        return true;
    };
    QString path;
    Dialogs::hooks().openFile = [&path](const QString &, const QString &) { return path; };
    const QByteArray slotBefore = sim->programs[2][4];
    ASSERT_NE(slotBefore, stored);

    const qsizetype heard = sim->sysexIn.size();
    path = write("refused.syx", edit + tooLong);
    told.clear();
    EditX::instance().runCommand(QStringLiteral("FileLoadSysexFile"), 0);
    EXPECT_EQ(told,
              QStringList{"The 2nd message of this file is a stored program of 600 bytes instead of 599. "
                          "Nothing was sent."});
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(editorOutputReached(*sim));
    EXPECT_EQ(takenSince(*sim, heard), QList<QByteArray>());
    EXPECT_EQ(sim->programs[2][4], slotBefore);

    path = write("written.syx", edit + dump);
    told.clear();
    EditX::instance().runCommand(QStringLiteral("FileLoadSysexFile"), 0);
    EXPECT_EQ(asked, QStringList{"Send Program Edit Buffer to VA-Z8? The file also overwrites the program "
                                 "stored in 3 RO-Za: G 1 P 5."});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[2][4] == stored; }, 5000));
    EXPECT_EQ(ProgramSession::current().programAt(2, 4)->Data, stored);
    EXPECT_TRUE(told.isEmpty()) << told.join(QStringLiteral(" | ")).toStdString();
}
