/*
 * Exercises the filter template window: the list in the current FilesSession, the grid that shows
 * it, and the store file that keeps it between runs. Opening the window loads the store; its menus
 * append, copy, paste, delete or clear templates, and sending puts one template's filter bytes
 * into the edit buffer and out to the MIDI loop. The store is written by PreSave_Lib or when the
 * keepers save, not when the window closes. The window is a single instance, so TearDown destroys
 * it and the next test opens a new one on its own temporary preferences folder.
 */
#include "midi/MidiFixture.h"

#include "app/StartUp.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "files/FilesSession.h"
#include "files/Seq_Module.h"
#include "model/CwkVirCont.h"
#include "model/Extra_FunctionsModule.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "tools/ui/FltGridCont.h"
#include "tools/ui/Flt_Lib_Win.h"
#include "widgets/ui/CwkBut.h"

#include "common/DamagedInput.h"
#include "common/TestOutput.h"
#include "library/Libraries.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>

namespace
{

// Builds a template image whose bytes all hold `fill`, apart from the name at 102 to 121 and byte
// 124. Different fills make templates easy to tell apart. Names must stay within 20 characters:
// leftJustified pads but does not cut, so a longer one would lengthen the image and shift the
// bytes after it.
QByteArray image(char fill, const char *name)
{
    QByteArray data(VAV_Program::ImageSize, fill);
    const QByteArray n = QByteArray(name).leftJustified(20, ' ');
    data.replace(102, 20, n);
    data[124] = 3;
    return data;
}

// Start marker, the images back to back, end marker; there is no count and no separator. The
// template files that the window loads and saves have the same form.
QByteArray store(const QList<QByteArray> &templates)
{
    QByteArray out("VA_Z8FltTmpl>");
    for (const QByteArray &t : templates)
        out += t;
    return out + "<VA_Z8FltTmpl";
}

// Sends a press without a release, which is enough because the grid selects on the press.
void press(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), button, button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class FilterTemplates : public EditorMidiTest
{
  protected:
    void SetUp() override
    {
        EditorMidiTest::SetUp();
        // This has to come before a test first opens the window, since opening it reads the store
        // from the preferences folder.
        ownPreferences.emplace(root.path());
        // Messages are gathered instead of shown, so no dialog halts a test and the text can be
        // compared.
        Dialogs::hooks().message = [this](const QString &text) { messages << text; };
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what it works on.
        Flt_Lib_Win::destroyInstance();
        EditorMidiTest::TearDown();
    }
    void writeStore(const QByteArray &bytes) const
    {
        QFile f(Flt_Lib_Win::storePath());
        // A failed ASSERT leaves this helper and not the test that called it, which would go on
        // without a store.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A store that is not there reads as empty bytes, so an empty result also stands for "not
    // written".
    QByteArray readStore() const
    {
        QFile f(Flt_Lib_Win::storePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The first call creates the window and so loads the store; tests that need no more than that
    // call it as a statement of its own.
    Flt_Lib_Win &window() { return Flt_Lib_Win::instance(); }

    // Declared before the preferences root that points into it, so the folder is removed after the
    // root has been given up.
    QTemporaryDir root;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    QStringList messages;
};

// The store holds the two markers and the templates' images between them;
// a store shorter than 100 bytes is not read. A store cut before its end
// marker gives the whole templates after its start marker.
TEST_F(FilterTemplates, TheStoreKeepsTheListBetweenRuns)
{
    // A null content stands for no file. The markers alone make 26 bytes, which is under the 100
    // needed. The block of 1000 bytes holds one whole template of 512, and the 488 bytes left over
    // are dropped.
    const struct {
        const char *name;
        QByteArray content;
        qint64 loaded;
    } cases[] = {
        {"no store", QByteArray(), 0},
        {"an empty store", store({}), 0},
        {"one template", store({image(7, "Warm")}), 1},
        {"a block of 1000 bytes", store({QByteArray(1000, 9)}), 1},
        {"no end marker", QByteArray("VA_Z8FltTmpl>") + image(7, "Warm"), 1},
    };
    // Each case is a run of its own; the rest of the test goes on in the last.
    std::optional<FilesSession> run;
    std::optional<FilesSession::Installed> installed;
    for (const auto &c : cases) {
        // The order matters: the window uses the session and the installation refers to it, so
        // both go before emplace destroys the old session.
        Flt_Lib_Win::destroyInstance();
        installed.reset();
        run.emplace();
        installed.emplace(*run);
        QFile::remove(Flt_Lib_Win::storePath());
        if (!c.content.isNull())
            writeStore(c.content);
        window();
        EXPECT_EQ(FilesSession::current().FLT_COL_count, c.loaded) << c.name;
        EXPECT_EQ(window().FltGrid->isHidden(), c.loaded == 0) << c.name;
        if (c.loaded)
            EXPECT_EQ(window().FltGrid->GetCaption(0, 0), QStringLiteral("1")) << c.name;
    }

    for (const int n : {0, 3}) {
        window().FltGrid->FltTemp_Reset();
        for (int i = 0; i < n; ++i)
            window().FltGrid->FltTemp_Add(image(char(i), "T"));
        ASSERT_TRUE(window().PreSave_Lib());
        // The two markers take 13 bytes each and a template 512: three templates make 26 + 1536 =
        // 1562 bytes, and an empty list still writes both markers.
        EXPECT_EQ(readStore().size(), 26 + 512 * n);
        EXPECT_TRUE(readStore().startsWith("VA_Z8FltTmpl>"));
        EXPECT_TRUE(readStore().endsWith("<VA_Z8FltTmpl"));
    }
}

// A bank item takes all 128 programs of its bank, the factory items the
// factory banks; the same item twice appends twice.
TEST_F(FilterTemplates, BankItemsAppendWholeBanks)
{
    window();
    // Items 2 and 5 stand for banks 0 and 3, the item less two, while items 6 and 9 have the
    // number of their bank.
    const struct {
        qint64 item;
        qint64 bank;
    } cases[] = {{2, 0}, {5, 3}, {6, 6}, {9, 9}};
    for (const auto &c : cases) {
        window().FltGrid->FltTemp_Reset();
        window().ButLoad_PopMenu(c.item);
        ASSERT_EQ(FilesSession::current().FLT_COL_count, 128) << c.item;
        for (const qint64 slot : {0, 98, 127})
            EXPECT_EQ(FilesSession::current().FLT_COL[size_t(slot)]->Data,
                      ProgramSession::current().programAt(c.bank, slot)->Data)
                << c.item << " slot " << slot;
        // The bytes are equal but the objects are not: the list holds copies, so changing a
        // template leaves the bank's program alone.
        EXPECT_NE(FilesSession::current().FLT_COL[0], ProgramSession::current().programAt(c.bank, 0));
        EXPECT_FALSE(window().FltGrid->isHidden());
        EXPECT_EQ(window().FltGrid->Rows, 128);
    }
    // Without a reset in between, the bank's 128 programs follow the 128 of the last case.
    window().ButLoad_PopMenu(9);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 256);
}

TEST_F(FilterTemplates, FromFileAppendsTheFilesTemplatesAndSaveWritesTheList)
{
    window();
    const QString file = root.filePath("two.vaz8_filter");
    {
        // The inner block closes the file, so its bytes are written out before the window loads
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(store({image(1, "One"), image(2, "Two")}));
    }
    QString answer = file;
    // The hook refers to `answer`, so the steps below choose another file by assigning to it. An
    // empty answer is a dialog that was cancelled, and adds nothing.
    Dialogs::hooks().openFile = [&answer](const QString &title, const QString &) {
        EXPECT_EQ(title, QStringLiteral("Load VA-Z8 Filter Templates"));
        return answer;
    };
    window().ButLoad_PopMenu(0);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 2);
    answer.clear();
    window().ButLoad_PopMenu(0);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 2);
    // A file that opens but cannot be read, or is larger than any file of the
    // editor's, is told as such and adds nothing; so is one without templates.
    const QString huge = root.filePath("huge.vaz8_filter");
    ASSERT_TRUE(makeTooLargeFile(huge));
    const QString empty = root.filePath("empty.vaz8_filter");
    // The temporary object creates the file and closes it again at once, leaving it with no bytes.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    const struct {
        QString path;
        QString told;
    } refused[] = {
        {"/proc/self/mem", "The file could not be read."},
        {huge, tooLargeFileText(ZUR_FileL_Module::LargestFltStore)},
        {empty, "No VA-Z8 Data found in this file!"},
        {file + "-missing", "The file could not be read."},
    };
    // Each path goes through the same menu item and must give exactly one message, with the two
    // templates loaded before still in the list.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.path.toStdString());
        messages.clear();
        answer = r.path;
        window().ButLoad_PopMenu(0);
        EXPECT_EQ(messages, QStringList{r.told});
        EXPECT_EQ(FilesSession::current().FLT_COL_count, 2);
    }
    messages.clear();

    const QString out = root.filePath("out.vaz8_filter");
    int dialogs = 0;
    Dialogs::hooks().saveFile = [&](const QString &title, const QString &, const QString &) {
        ++dialogs;
        EXPECT_EQ(title, QStringLiteral("Save VA-Z8 Filter Templates As"));
        return out;
    };
    window().ButSave_Changed();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), store({image(1, "One"), image(2, "Two")}));
    // A save that fails keeps the file there and says which file and why.
    const QString blocked = root.filePath("out.vaz8_filter/inside.vaz8_filter");
    Dialogs::hooks().saveFile = [&](const QString &, const QString &, const QString &) {
        ++dialogs;
        return blocked;
    };
    messages.clear();
    window().ButSave_Changed();
    EXPECT_EQ(messages, QStringList{"The file could not be saved. \"" + blocked +
                                    "\" could not be written: Not a directory."})
        << messages.join('|').toStdString();
    // With an empty list there is nothing to save and no dialog opens, so the count stays at the
    // two saves above.
    window().FltGrid->FltTemp_Reset();
    window().ButSave_Changed();
    EXPECT_EQ(dialogs, 2);
}

// SEND sets the FILTER group of the edit buffer from the template, shows it
// and sends it; every other byte of the edit buffer stays.
TEST_F(FilterTemplates, SendAppliesOnlyTheFilterGroup)
{
    window();
    const QByteArray templ = image(char(0x21), "Template");
    window().FltGrid->FltTemp_Add(templ);
    window().FltGrid->setVisible();
    const QByteArray before = ProgramSession::current().programEdit(0)->Data;
    // Cleared so that what is found below was sent by Send_Flt. Its first call has no row chosen
    // and must send nothing.
    loop->sent.clear();
    window().Send_Flt();
    EXPECT_TRUE(loop->sent.isEmpty()) << "no row chosen";
    window().FltGrid->ListIndex(0);
    window().Send_Flt();
    const QByteArray after = ProgramSession::current().programEdit(0)->Data;
    int filterBytes = 0;
    // Bytes outside the filter group must be as they were; a slot without a parameter counts as
    // outside.
    for (int n = 0; n <= 128; ++n) {
        const auto &p = ProgramSession::current().ParV[size_t(n)];
        const bool filter = p && p->Group == Flt_Lib_Win::FilterGroup;
        filterBytes += filter;
        if (!filter)
            EXPECT_EQ(after.at(n), before.at(n)) << n;
    }
    // Without this the loop would also pass if it found no filter parameter at all.
    EXPECT_GT(filterBytes, 0);
    EXPECT_NE(after, before);
    // The name stays the edit buffer's own, and the template in the list is not altered by being
    // sent.
    EXPECT_EQ(after.mid(102, 20), before.mid(102, 20));
    EXPECT_EQ(FilesSession::current().FLT_COL[0]->Data, templ);
    EXPECT_FALSE(loop->sent.isEmpty());
}

TEST_F(FilterTemplates, AutoSendAppliesAChosenRowAndHidesSend)
{
    window().FltGrid->FltTemp_Add(image(char(0x30), "A"));
    window().FltGrid->FltTemp_Add(image(char(0x10), "B"));
    window().FltGrid->setVisible();
    window().resize(414, 314);
    window().show();
    QApplication::processEvents();
    window().CheckAuto->click();
    EXPECT_TRUE(window().AutoSend);
    EXPECT_TRUE(window().ButSend->isHidden());
    loop->sent.clear();
    // Rows are 46 points high, so 10 points past the first row's end lies in row 1. With auto send
    // on, the press alone sends the template.
    press(window().FltGrid, QPoint(20, 46 + 10));
    EXPECT_EQ(window().FltGrid->Row, 1);
    EXPECT_FALSE(loop->sent.isEmpty());
    window().CheckAuto->click();
    EXPECT_FALSE(window().ButSend->isHidden());
    loop->sent.clear();
    // The same kind of press on row 0 with auto send off chooses the row but sends nothing.
    press(window().FltGrid, QPoint(20, 10));
    EXPECT_TRUE(loop->sent.isEmpty());
    window().hide();
}

TEST_F(FilterTemplates, EditMenuCopiesPastesDeletesAndClears)
{
    for (const char *name : {"A", "B", "C"})
        window().FltGrid->FltTemp_Add(image(name[0], name));
    window().FltGrid->setVisible();
    window().FltGrid->ListIndex(1);
    // Copy puts the highlighted template into the session's copy slot 5 and marks the slot as
    // filled. Paste then appends it at the end of the list, here at index 3, and not at the
    // highlight.
    window().ButEdit_PopMenu(0);
    ASSERT_TRUE(ProgramSession::current().Copy_OK_GRP[5]);
    EXPECT_EQ(ProgramSession::current().Copy_Group[5]->Data, image('B', "B"));
    window().ButEdit_PopMenu(1);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 4);
    EXPECT_EQ(FilesSession::current().FLT_COL[3]->Data, image('B', "B"));
    // Deleting the middle row moves the next one up under the highlight.
    window().ButEdit_PopMenu(3);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 3);
    EXPECT_EQ(FilesSession::current().FLT_COL[1]->Data, image('C', "C"));
    EXPECT_EQ(window().FltGrid->Row, 1);
    // With no row highlighted, delete must leave the list alone.
    window().FltGrid->ListIndex(-1);
    window().ButEdit_PopMenu(3);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 3);
    window().ButEdit_PopMenu(5);
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 0);
    EXPECT_TRUE(window().FltGrid->isHidden());
}

TEST_F(FilterTemplates, TheGridEndsOnAWholeRowAndSendFollowsIt)
{
    window().FltGrid->FltTemp_Add(image(1, "A"));
    window().FltGrid->setVisible();
    // The grid takes as many rows of 46 points as fit under its top: 276 is six rows at a height
    // of 314, where a seventh would need 322. SEND follows 14 points below the grid, at 290.
    const struct {
        int height;
        int grid;
        int sendTop;
    } cases[] = {{100, 46, 60}, {314, 276, 290}, {500, 460, 474}};
    for (const auto &c : cases) {
        window().resize(414, c.height);
        window().ResizeMe();
        EXPECT_EQ(window().FltGrid->height(), c.grid) << c.height;
        EXPECT_EQ(window().ButSend->y(), c.sendTop) << c.height;
    }
}

// The grid's own selection: presses, a contextual click and the arrow keys.
TEST_F(FilterTemplates, TheGridSelectsByPressAndArrowKeys)
{
    for (int i = 0; i < 10; ++i)
        window().FltGrid->FltTemp_Add(image(char(i), "T"));
    FltGridCont &grid = *window().FltGrid;
    grid.setVisible();
    // Room for five of the ten rows, so the list can scroll.
    grid.resize(321, 230);
    QSignalSpy chosen(&grid, &FltGridCont::ValueChanged);
    grid.SetMax();
    grid.SetPosition(1, false);
    grid.ListIndex(3);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&grid, &down);
    EXPECT_EQ(grid.Row, 4);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toLongLong(), 4);
    // The view now starts at row 2, which is why the presses at y 10 below land on row 2 and not
    // on row 0.
    EXPECT_EQ(grid.TopIndex, 2);

    chosen.clear();
    // A right press neither moves the selection nor reports a choice.
    press(&grid, QPoint(20, 10), Qt::RightButton);
    EXPECT_EQ(grid.Row, 4);
    EXPECT_EQ(chosen.count(), 0);
    // Pressing the row that is already chosen reports it again, so two presses give two signals.
    press(&grid, QPoint(20, 10));
    press(&grid, QPoint(20, 10));
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(grid.Row, 2);

    grid.ListIndex(0);
    chosen.clear();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Up on the first row stays there and reports nothing. From no selection, Down starts at row
    // 0.
    QApplication::sendEvent(&grid, &up);
    EXPECT_EQ(chosen.count(), 0);
    grid.ListIndex(-1);
    QApplication::sendEvent(&grid, &down);
    EXPECT_EQ(grid.Row, 0);

    // Below the last row there is no template to choose.
    window().FltGrid->FltTemp_Reset();
    window().FltGrid->FltTemp_Add(image(1, "A"));
    grid.setVisible();
    grid.SetPosition(0, false);
    grid.ListIndex(-1);
    chosen.clear();
    // The one row ends at 46, so 150 is on empty ground.
    press(&grid, QPoint(20, 150));
    EXPECT_EQ(grid.Row, -1);
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(FilterTemplates, TheCloseBoxOnlyHides)
{
    window().FltGrid->FltTemp_Add(image(1, "A"));
    window().show();
    // Closing keeps the instance and its list, and writes no store.
    window().close();
    EXPECT_TRUE(Flt_Lib_Win::exists());
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 1);
    EXPECT_TRUE(readStore().isEmpty());
    // The quit writes the store of a run that opened it: after Clear All, the
    // two markers alone.
    StartUp::listKeepers(stores);
    // The list is cleared after the keepers were listed, and the store still comes out empty: what
    // is written is the list as it stands when saveAll runs.
    window().ButEdit_PopMenu(5);
    ASSERT_TRUE(stores.keepers.saveAll());
    EXPECT_EQ(readStore(), store({}));
}

TEST_F(FilterTemplates, ARunWithoutTheWindowLeavesTheStoreAlone)
{
    // The window is not opened here, so the list in memory is empty while the store is not. Saving
    // that list would wipe the templates the store holds.
    writeStore(store({image(1, "Kept")}));
    StartUp::listKeepers(stores);
    ASSERT_TRUE(stores.keepers.saveAll());
    EXPECT_EQ(readStore(), store({image(1, "Kept")}));
}

TEST_F(FilterTemplates, RendersItsButtonsAndRows)
{
    window().FltGrid->FltTemp_Add(image(1, "Round Filter"));
    window().FltGrid->FltTemp_Add(image(2, "Sharp Filter"));
    window().FltGrid->setVisible();
    window().FltGrid->ListIndex(1);
    window().show();
    QApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage img(int(414 * ratio), int(314 * ratio), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::black);
        QPainter p(&img);
        window().render(&p);
        p.end();
        img.save(testOutputPath(QStringLiteral("filter-templates-%1x.png").arg(int(ratio))));
        // Looks for a pixel lighter than 180 inside a rectangle given in points. The image was
        // filled with black, so such a pixel was painted by the window.
        const auto lightIn = [&img, ratio](QRect r) {
            const QImage part = img.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    if (QColor(part.pixel(x, y)).lightness() > 180)
                        return true;
            return false;
        };
        // Each row's number and name, and the "Auto Send" label beside its box.
        EXPECT_TRUE(lightIn(QRect(6 + 4, 32 + 2, 150, 28)));
        EXPECT_TRUE(lightIn(QRect(6 + 4, 32 + 46 + 2, 150, 28)));
        EXPECT_TRUE(lightIn(QRect(352, 4, 55, 14)));
    }
    window().hide();
}
