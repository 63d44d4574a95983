/*
 * Drives the snapshot list through its window, its two menus and the command that copies the edit
 * buffer, with the MIDI port, the pop-ups and the main window replaced by recorders. A test adds
 * programs to the shared libraries object, calls the window's handlers directly, and compares the
 * table cells with the stored snapshots. A pop-up is answered with the index held in choice, so
 * choice has to be set before the handler runs. Two logs are kept apart: port->sent holds raw MIDI
 * messages, while sent comes from the base fixture, and clearing one leaves the other as it was.
 */
#include "common/BankEdits.h"
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "app/ui/LibraryWiring.h"
#include "common/DamagedInput.h"
#include "common/WindowPicture.h"
#include "editor/ui/EditViewModule.h"
#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "library/LibraryFormat.h"
#include "library/QSnapShots.h"
#include "library/ui/SNAP.h"
#include "library/ui/renwin.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include <QVector>
#include <optional>

namespace
{
VAV_Program named(const QByteArray &name, int category = 1)
{
    VAV_Program p;
    p.Data = programImage(name, category);
    return p;
}

// Reads a cell without bringing the window into being: made() is reached only once exists() has
// said yes. A missing window or item gives an empty text, so a wrong row shows up as a failed
// comparison and not as a crash.
QString cell(int row, int column)
{
    if (!SNAP::exists())
        return QString();
    const QTableWidgetItem *item = SNAP::made().SnGrid->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

struct SnapshotsTest : LibraryFixture {
    // Not owned: the layer belongs to MIDI_Port_Module once installed, and this pointer is good
    // only as long as that layer lives.
    LoopbackPortLayer *port = nullptr;
    // Index of the item each pop-up chooses; empty dismisses it.
    std::optional<int> choice;
    // One entry per pop-up, its item texts joined with '|', so last() is the menu opened most
    // recently.
    QStringList menus;
    int mainShown = 0;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->openOutput(0);
        // Has to be taken before the move below, which leaves layer empty.
        port = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        // choice is read when the pop-up is asked for, not when the hook is set, so a test can
        // change its answer between two clicks.
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, auto, auto) {
            QStringList texts;
            for (const auto &i : items)
                texts << i.text;
            menus << texts.join('|');
            return choice;
        };
        SNAP::showMainWindow() = [this] { ++mainShown; };
    }
    // The windows go before the base fixture is torn down, since SNAP was made with a reference to
    // its libraries. The main window hook captures this fixture and must not outlive it.
    void TearDown() override
    {
        SNAP::destroyInstance();
        renwin::destroyInstance();
        SNAP::showMainWindow() = nullptr;
        LibraryFixture::TearDown();
    }
    SNAP &snap() { return SNAP::instance(libraries); }
    // Counts control change 123 on whichever channel: masking with 0xF0 drops the channel, so B0
    // 7B 00 and BF 7B 00 both count. One round over the 16 MIDI channels gives 16. The total runs
    // from the last time port->sent was cleared.
    int allNotesOff() const
    {
        int n = 0;
        for (const QByteArray &m : port->sent)
            if (m.size() == 3 && (quint8(m.at(0)) & 0xF0) == 0xB0 && m.at(1) == 123)
                ++n;
        return n;
    }
    void select(int row) { snap().SnGrid->selectRow(row); }
};

TEST_F(SnapshotsTest, TheSnapshotCommandTakesACopyOfTheEditBufferOutsideTheStackModes)
{
    ProgramSession::current().changeEdit(0, programImage("Being Edited", 3));
    QSnapShots::TakeSnapShot(libraries);
    ASSERT_EQ(libraries.SnapPrgCount, 1);
    // Renaming the buffer after the snapshot shows that the snapshot has its own bytes; a shared
    // one would now read "Changed Later".
    BankEdits::ProgramEditBuffer(0).SetNameA("Changed Later");
    EXPECT_EQ(QSnapShots::at(libraries, 0)->Name().trimmed(), "Being Edited");

    // In modes 1 and 2 the command must add nothing, so the count is still 1 after both rounds.
    // The mode is held in STACK_SD and in parameter 2010, and the two are set together.
    for (qint64 mode : {1, 2}) {
        ProgramSession::current().STACK_SD = mode;
        ProgramSession::current().ParV[2010]->xValue = mode;
        QSnapShots::TakeSnapShot(libraries);
    }
    ProgramSession::current().STACK_SD = 0;
    ProgramSession::current().ParV[2010]->xValue = 0;
    EXPECT_EQ(libraries.SnapPrgCount, 1);
}

TEST_F(SnapshotsTest, TheListFollowsTheSnapshotsWhetherTheWindowWasOpenOrNot)
{
    QSnapShots::AddSnapShot(libraries, named("One", 0));
    QSnapShots::AddSnapShot(libraries, named("Two", 2));
    // The window is first made here, after both snapshots, so its rows must come from the stored
    // list and not from notices of additions.
    snap().show();
    ASSERT_EQ(snap().SnGrid->rowCount(), 2);
    // The first column counts from 1, so row 1 shows "2".
    EXPECT_EQ(cell(1, 0), "2");
    // Names fill 20 characters: three letters and 17 spaces.
    EXPECT_EQ(cell(1, 1), "Two" + QString(17, ' '));
    EXPECT_EQ(cell(1, 2), libraries.categoryLabel(2));

    // Closing only hides; a snapshot taken meanwhile has its row at once.
    snap().close();
    EXPECT_TRUE(SNAP::exists());
    EXPECT_FALSE(snap().isVisible());
    QSnapShots::AddSnapShot(libraries, named("Three"));
    EXPECT_EQ(snap().SnGrid->rowCount(), 3);
    EXPECT_EQ(cell(2, 1).trimmed(), "Three");
    EXPECT_EQ(snap().Stat->text(), "");
}

TEST_F(SnapshotsTest, ContextMenuNamesTheCurrentSnapshotAndTheCopyBuffer)
{
    for (const char *n : {"A", "B", "C"})
        QSnapShots::AddSnapShot(libraries, named(n));
    // No row is current yet, so there is nothing to offer. The click on row 2 makes it current,
    // and the menu then names it by its zero-based number, 002.
    EXPECT_TRUE(snap().SnGrid_ConstructContextualMenu().isEmpty());
    EXPECT_TRUE(snap().SnGrid_CellClick(2, 1, true));
    const QString c20 = "C" + QString(19, ' ');

    struct Case {
        QVector<int> copied;
        QString paste;
    } cases[] = {{{}, "Paste"}, {{0}, "Paste A"}, {{0, 1, 2}, "Paste A...C"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paste.toStdString());
        // Setting the count to zero is enough to empty the copy buffer; the programs added next
        // start again at the front. One entry is pasted by its name, three as first and last name.
        lib().COPY_COUNT = 0;
        for (int i : c.copied)
            lib().copy_Add_OneProgram(*QSnapShots::at(libraries, i), false);
        EXPECT_EQ(snap().SnGrid_ConstructContextualMenu(),
                  (QStringList{"Copy 002 " + c20, c.paste, "Rename 002 " + c20}));
    }

    // Copy takes the selected rows; Paste appends the buffer, in order.
    select(1);
    // The current row is set apart from the selected one to tell them apart: Copy must yield "B"
    // from selected row 1, while Rename further down must act on current row 2.
    snap().CurSnap = 2;
    snap().SnGrid_ContextualMenuAction(1);
    EXPECT_EQ(lib().Copy_RangeString(true), "B");
    // Three snapshots plus the one in the buffer make four, so the pasted "B" is in row 3.
    snap().SnGrid_ContextualMenuAction(2);
    EXPECT_EQ(libraries.SnapPrgCount, 4);
    EXPECT_EQ(cell(3, 1).trimmed(), "B");

    // Rename opens the dialog in mode "SN"; its OK refills the row.
    snap().SnGrid_ContextualMenuAction(3);
    ASSERT_TRUE(renwin::exists());
    EXPECT_EQ(renwin::instance().Typex, "SN");
    renwin::instance().EText->setText("Renamed");
    renwin::instance().PushButton2_Action();
    EXPECT_EQ(cell(2, 1).trimmed(), "Renamed");
}

TEST_F(SnapshotsTest, CellClicksSetTheCategoryOrAuditionAndEndWithAllNotesOff)
{
    QSnapShots::AddSnapShot(libraries, named("Audition", 4));
    snap().show();
    // A dismissed category pop-up changes nothing.
    choice.reset();
    // Column 2 is the category. Even a click that changes nothing ends with one round of 16
    // messages.
    EXPECT_FALSE(snap().SnGrid_CellClick(0, 2, false));
    EXPECT_EQ(QSnapShots::at(libraries, 0)->Cat(), 4);
    EXPECT_EQ(allNotesOff(), 16);
    choice = 0;
    snap().SnGrid_CellClick(0, 2, false);
    EXPECT_EQ(QSnapShots::at(libraries, 0)->Cat(), 0);
    EXPECT_EQ(cell(0, 2), libraries.categoryLabel(0));

    sent.clear();
    // Column 3 auditions the program. The status text carries the padded name, 8 letters and 12
    // spaces.
    snap().SnGrid_CellClick(0, 3, false);
    EXPECT_EQ(snap().Stat->text(), "Sent: Audition" + QString(12, ' '));
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(snap().TimerStat->isActive());
    EXPECT_EQ(snap().TimerStat->interval(), 1000);
    // Called directly instead of waiting the second that the timer is set to.
    snap().TimerStat_Action();
    EXPECT_EQ(snap().Stat->text(), "");
    // Three clicks at 16 messages each: port->sent was not cleared along with sent above.
    EXPECT_EQ(allNotesOff(), 48);

    // A snapshot that is no program image is inert.
    QSnapShots::AddSnapShot(libraries, VAV_Program());
    port->sent.clear();
    // With no image to play, the click sends nothing, not even the closing round, and the menu has
    // no name to put after "Copy".
    EXPECT_FALSE(snap().SnGrid_CellClick(1, 3, false));
    EXPECT_EQ(allNotesOff(), 0);
    EXPECT_EQ(snap().SnGrid_ConstructContextualMenu().first(), "Copy");
}

TEST_F(SnapshotsTest, EditSendAndRenamingInPlace)
{
    QSnapShots::AddSnapShot(libraries, named("First"));
    QSnapShots::AddSnapShot(libraries, named("Second"));
    snap().show();
    sent.clear();
    // No row is selected yet, so both buttons must do nothing.
    snap().PushSend_Action();
    snap().PushEdit_Action();
    EXPECT_TRUE(sent.isEmpty());

    select(1);
    snap().PushSend_Action();
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(snap().Stat->text().trimmed(), "Sent: Second");
    // Sending also puts the program into edit buffer 0, so the editor and the instrument hold the
    // same sound.
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Name().trimmed(), "Second");

    select(0);
    snap().PushEdit_Action();
    // One message from the send above and one from Edit, which differs from Send in hiding this
    // window and calling for the main one.
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Name().trimmed(), "First");
    EXPECT_FALSE(snap().isVisible());
    EXPECT_EQ(mainShown, 1);

    // 25 letters are typed: the snapshot keeps the first 20, up to T, while the cell goes on
    // showing the whole text.
    const QString typed = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    snap().SnGrid->item(0, 1)->setText(typed);
    EXPECT_EQ(QSnapShots::at(libraries, 0)->Name(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(cell(0, 1), typed);
}

TEST_F(SnapshotsTest, FileMenuSavesLoadsAndClears)
{
    // File menu items: Save, Load, separator, Clear.
    auto file = [this](int item) {
        choice = item;
        snap().PushFile_Action();
    };
    // Clearing an empty list is silent: told holds just the message of the save that follows.
    file(3);
    EXPECT_EQ(menus.last(), "Save Programs|Load Programs|-|Clear the list");
    file(0);
    EXPECT_EQ(told, QStringList{"Nothing to save."});

    QSnapShots::AddSnapShot(libraries, named("Kept One"));
    QSnapShots::AddSnapShot(libraries, named("Kept Two"));
    savePath = root.filePath("snaps.vaz8_lib");
    file(0);
    QFile saved(savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // A marker of 13 bytes at each end and 512 bytes per program: 26 + 1024 = 1050.
    EXPECT_EQ(bytes.size(), 26 + 2 * 512);
    EXPECT_TRUE(bytes.startsWith("VA_Z8   Libr>"));
    EXPECT_TRUE(bytes.endsWith("<VA_Z8   Libr"));

    // Loading appends in file order, after what is there.
    openPath = savePath;
    file(1);
    ASSERT_EQ(libraries.SnapPrgCount, 4);
    EXPECT_EQ(cell(3, 1).trimmed(), "Kept Two");

    // A cancel adds nothing and says nothing; a file that cannot be read, one
    // larger than any file of the editor's, an empty file, one without
    // markers, one cut short and one with no program add nothing and say why.
    ASSERT_TRUE(makeTooLargeFile(root.filePath("huge.vaz8_lib")));
    // Kept in a variable of its own because the table below holds a bare pointer into it.
    const QByteArray tooLarge = tooLargeFileText(LibraryFiles::Largest).toUtf8();
    const struct {
        const char *name; // from "/" a path of its own, not written
        QByteArray bytes;
        // Null where no message is expected.
        const char *told;
    } refused[] = {
        {nullptr, {}, nullptr},
        // Opens, and every read of it fails.
        {"/proc/self/mem", {}, "The file could not be read."},
        {"huge.vaz8_lib", {}, tooLarge.constData()},
        {"empty.vaz8_lib", {}, "The file \"empty.vaz8_lib\" is empty: nothing was loaded."},
        {"junk.vaz8_lib", QByteArray(600, 'j'),
         "The file \"junk.vaz8_lib\" could not be read: it holds no program library."},
        {"cut.vaz8_lib", bytes.left(13 + 512 + 300),
         "The file \"cut.vaz8_lib\" is cut short: nothing was loaded."},
        {"none.vaz8_lib", bytes.left(13) + bytes.right(13), "No VA-Z8 Programs Data found in this file!"},
    };
    // The cut file keeps the first marker, one whole program and 300 bytes of the second, 825 in
    // all; even its whole program is left out. The count has to stay at 4 after each round.
    for (const auto &r : refused) {
        told.clear();
        // Marks the files the loop must not write: the absolute path and the huge file made
        // beforehand.
        const bool own = r.name && (r.name[0] == '/' || qstrcmp(r.name, "huge.vaz8_lib") == 0);
        openPath = !r.name            ? QString()
                   : r.name[0] == '/' ? QString::fromLatin1(r.name)
                                      : root.filePath(QLatin1String(r.name));
        if (r.name && !own) {
            QFile f(openPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(r.bytes);
        }
        file(1);
        EXPECT_EQ(told, r.told ? QStringList{QLatin1String(r.told)} : QStringList())
            << (r.name ? r.name : "");
        EXPECT_EQ(libraries.SnapPrgCount, 4);
    }

    file(3);
    EXPECT_EQ(libraries.SnapPrgCount, 0);
    EXPECT_EQ(snap().SnGrid->rowCount(), 0);
    // Numbering starts at 1 again after a clear.
    QSnapShots::AddSnapShot(libraries, named("Fresh"));
    EXPECT_EQ(cell(0, 0), "1");
}

TEST_F(SnapshotsTest, ReachedFromTheMainWindowAndRenderedAt1xAnd2x)
{
    installLibrary(libraries);
    ASSERT_TRUE(EditViewModule::hooks().showSnap.installed());
    for (const char *n : {"Fat Brass", "Glass Pad", "Sub Bass 2", "Choir Aah"})
        QSnapShots::AddSnapShot(libraries, named(n, 3));
    EditViewModule::show_Snap();
    EXPECT_TRUE(snap().isVisible());
    select(1);
    EXPECT_EQ(snap().size(), QSize(387, 389));
    checkWindowPicture(snap(), QStringLiteral("snapshots"));
    // The hook set by installLibrary is taken out again so that it does not reach into later
    // tests.
    EditViewModule::hooks().showSnap = nullptr;
}
