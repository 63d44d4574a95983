/*
 * Exercises the program bank, stack bank and phantom menu bars, from their tables of rows to what
 * a chosen item does to the model and to files. The fixture starts a model, marks its places and
 * installs the bars, while the dialog hooks answer from its fields and record what was asked. A
 * test sets those fields first, chooses an item by its row name and then reads the result back
 * from the session, the phantom store or a saved file. The bars read shared model state, so the
 * current bank and any window a command needs must be in place before the item is chosen.
 */
#include "common/BankEdits.h"
#include "common/FreshProgramSession.h"
#include "common/UnwritablePath.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>

#include <optional>

#include "app/CoreWiring.h"
#include "app/ui/Wiring.h"
#include "banks/ui/P_BANK.h"
#include "base/Dialogs.h"
#include "common/TestOutput.h"
#include "editor/ManagerMenuTable.h"
#include "editor/MenuTable.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/WindowMenus.h"
#include "files/BankCommands.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/ui/renwin.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include "stacks/StackFiles.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"

namespace
{
using MenuTable::Bar;

// The three bars over a fresh model, with every question and save dialog
// answered by the test.
class WindowMenusTest : public ::testing::Test
{
  protected:
    // Where the phantom bar finds the store; a test opens one.
    std::shared_ptr<PhantomClass> phantoms;
    // The session of a model started again within a test.
    std::optional<FreshProgramSession> restarted;
    // One object serves the core wiring, the bars and the bank window, so they all work on the
    // same libraries.
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        markPlaces();
        // The hooks are global and capture this fixture, so each SetUp replaces the answers of the
        // test before. They read the fields when called, so a test can change an answer between
        // two commands.
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { messages.append(t); };
        d.confirm = [this](const QString &t) {
            questions.append(t);
            return answerYes;
        };
        // The three flags are ignored. Questions from here and from confirm land in the same list,
        // so its size counts both kinds.
        d.choose = [this](const QString &t, bool, bool, bool) {
            questions.append(t);
            return choice;
        };
        // An empty savePath stands for a save dialog the user cancelled. Title and suggested name
        // are recorded either way.
        d.saveFile = [this](const QString &title, const QString &, const QString &suggested) {
            saveTitles.append(title);
            suggestedNames.append(suggested);
            return savePath;
        };
        // The phantom store is still null here. Tests assign it later and expect the bar to use
        // it, so the bars must refer to this very pointer and not to a copy taken now.
        WindowMenus::install(libraries, phantoms);
    }
    void TearDown() override
    {
        P_BANK::destroyInstance();
        WindowMenus::dropBars();
        CoreWiring::joinFloors(libraries);
        // Released after the bars are dropped, since they were given this pointer to find the
        // store.
        phantoms.reset();
    }
    // The model started again within a test (the dialog answers stay),
    // its places marked.
    void startModel()
    {
        // The last one goes first, so that the guards end in order.
        restarted.reset();
        // The session must exist before startUp and markPlaces, which work on the current one. The
        // bars are not installed again: their handlers have to find the new session by themselves.
        restarted.emplace();
        ModelState::startUp();
        markPlaces();
    }
    // Every stored program and stack carries its bank and place, so a
    // cleared or copied place shows.
    static void markPlaces()
    {
        for (qint64 bank = 0; bank < 12; ++bank)
            for (qint64 place = 0; place < 128; ++place) {
                // Places without a program are skipped, so the loop may run over banks that are
                // not filled.
                if (ProgramSession::current().programAt(bank, place))
                    BankEdits::changeProgram(bank, place, [&](VAV_Program &program) {
                        // Bank 2, place 7 gets the bytes 3 and 7. Adding one keeps the bank's mark
                        // from being zero, and the pair tells any two marked programs apart.
                        program.Data[500] = char(bank + 1);
                        program.Data[501] = char(place);
                    });
                // Only the kind of stack chosen by true is marked, and the mark holds the place
                // alone: place 5 gets 6 in each bank, so equal places of two banks are not told
                // apart by it.
                if (newStackModule::stackAt(true, bank, place))
                    BankEdits::changeStack(true, bank, place,
                                           [&](STK_Program &stack) { stack.Data[140] = char(place + 1); });
            }
    }
    static QByteArray image(qint64 bank, qint64 place)
    {
        // A missing program gives an empty array, so a comparison with a real image fails instead
        // of reading through null.
        const auto program = ProgramSession::current().programAt(bank, place);
        return program ? program->Data : QByteArray();
    }
    static QByteArray fileBytes(const QString &path)
    {
        // A file that cannot be opened reads as empty, just like an empty file. A test that needs
        // the content must also check that there is some.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString savePath;
    // The default answers refuse: Cancel here, no below, and no path for a save. A test that wants
    // a command to go through has to say so.
    int choice = Dialogs::Cancel;
    bool answerYes = false;
    QStringList messages, questions, saveTitles, suggestedNames;
};
} // namespace

TEST_F(WindowMenusTest, EachBarHoldsItsMenusAndItemsInOrder)
{
    struct Case {
        Bar bar;
        int rows, menus, separators, groups;
        QStringList titles;
    };
    // The row count includes titles and separators: 68 rows of the program bank bar less 8 titles
    // and 14 separators leave 46 for items and submenu parents. A group is a single row here,
    // though it becomes several items in the built menu. The number of menus must match the number
    // of titles listed.
    const Case cases[] = {
        {Bar::Bank,
         68,
         8,
         14,
         0,
         {"&File", "&Bank", "&Librarian", "&MIDI", "Sound &Generators", "&Options", "&View", "&Help"}},
        {Bar::StkBank, 57, 6, 13, 0, {"File", "&Bank", "Librarian", "MIDI", "Options", "Help"}},
        {Bar::Phantom, 29, 3, 6, 3, {"&File", "&Edit", "MIDI"}},
    };
    for (const Case &c : cases) {
        const auto &rows = MenuTable::items(c.bar);
        int menus = 0, separators = 0, groups = 0;
        QSet<QString> names;
        for (const MenuTable::Item &row : rows) {
            // A comparison adds 1 when it holds and 0 when not, so one pass counts all three
            // kinds.
            menus += row.role == MenuTable::Role::Title;
            separators += row.role == MenuTable::Role::Separator;
            groups += row.group != MenuTable::Group::None;
            // Names are unique within a bar, whatever their case.
            EXPECT_FALSE(names.contains(QString::fromLatin1(row.name).toLower())) << row.name;
            names.insert(QString::fromLatin1(row.name).toLower());
        }
        EXPECT_EQ(rows.size(), c.rows) << int(c.bar);
        EXPECT_EQ(menus, c.menus) << int(c.bar);
        EXPECT_EQ(separators, c.separators) << int(c.bar);
        EXPECT_EQ(groups, c.groups) << int(c.bar);

        QMenuBar bar;
        // Declared after the bar it fills, so it is destroyed first, while that bar still exists.
        MenuEdit built(&bar, c.bar);
        QStringList titles;
        for (QAction *a : bar.actions())
            titles << a->text();
        EXPECT_EQ(titles, c.titles) << int(c.bar);
    }
}

TEST_F(WindowMenusTest, ItemsStandUnderTheirParentsWithPlatformShortcuts)
{
    WindowMenuBar &phantom = WindowMenus::Menu_Phantom();
    // The groups read "Bank " and the bank's name from the start.
    const char *const banks[] = {"VA-Z8", "VE-8", "RO-Za", "DO-RE", "VA-V", "USER"};
    for (const char *group : {"UserBankBank", "ExportBankSyx", "DumptoUserBank"})
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(phantom.item(QString::fromLatin1(group), i)->text(),
                      QStringLiteral("Bank ") + QLatin1String(banks[i]))
                << group << i;
    // Asked for by the name of its row, as a submenu; the group UserBankBank is checked above
    // through its members instead.
    const QList<QAction *> loadFrom = phantom.items().menu(QStringLiteral("FileLoadBankFrom"))->actions();
    ASSERT_EQ(loadFrom.size(), 11);
    EXPECT_EQ(loadFrom.at(0)->text(), QStringLiteral("From File..."));
    EXPECT_EQ(loadFrom.last()->text(), QString());
    EXPECT_EQ(phantom.item(QStringLiteral("FileExportBankasSysExFile"))->text(),
              QStringLiteral("Export Bank as SysEx File "));
    // "Cmd+W" closes the window; Write Program leaves the key to it.
    EXPECT_EQ(phantom.item(QStringLiteral("FileClose"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    EXPECT_TRUE(phantom.item(QStringLiteral("EditWriteProgram"))->shortcut().isEmpty());

    WindowMenuBar &bank = WindowMenus::MenuBank();
    // Qt takes Ctrl in a key sequence as the Command key on macOS, so one spelling serves each
    // platform.
    EXPECT_EQ(bank.item(QStringLiteral("Bank_Copy"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(bank.item(QStringLiteral("Librarian_Copy"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+Alt+C")));
    EXPECT_EQ(bank.item(QStringLiteral("Help_About"))->menuRole(), QAction::AboutRole);
    // With Qt's default role, macOS would move an item into the application menu because its text
    // reads like Quit. NoRole keeps this one in its own menu, where it hides a window and does not
    // end the program.
    EXPECT_EQ(bank.item(QStringLiteral("File_Quit"))->menuRole(), QAction::NoRole);
    // The row's name and its title differ: lookups go by the name FileMenu, while the user reads
    // Bank.
    EXPECT_EQ(bank.items().menu(QStringLiteral("FileMenu"))->title(), QStringLiteral("&Bank"));
    // The shared bar is made once.
    EXPECT_EQ(&WindowMenus::MenuBank(), &bank);
}

// One key, one command in each window: a key on two items of one bar reaches
// only one of them while the other's caption names it too.
TEST_F(WindowMenusTest, NoKeyStandsOnTwoItemsOfOneBar)
{
    for (const Bar bar : {Bar::Edit, Bar::Bank, Bar::StkBank, Bar::Phantom}) {
        QHash<QString, QString> owner;
        for (const MenuTable::Item &row : MenuTable::items(bar)) {
            const QString key = MenuTable::shortcutText(row);
            // Rows without a key are left out, or the second of them would count as a clash on the
            // empty text.
            if (key.isEmpty())
                continue;
            const QString name = QString::fromLatin1(row.name);
            EXPECT_FALSE(owner.contains(key))
                << int(bar) << ": " << key.toStdString() << " on " << owner.value(key).toStdString()
                << " and " << name.toStdString();
            owner.insert(key, name);
        }
    }
}

TEST_F(WindowMenusTest, ChosenItemsReachTheHandlerOfTheirRowsCommand)
{
    WindowMenuBar &stack = WindowMenus::MenuStkBank();
    // The row is spelt "MIDI_menuMidiSetup"; its command is the main
    // window's MIDI Setup.
    EXPECT_TRUE(stack.hasHandler(QStringLiteral("MIDI_menuMidiSetup")));
    // Neither handler can be given -2 here, so it means that none ran. A plain item passes -1 and
    // a group member its index from 0.
    int got = -2;
    // Set by command but triggered below by row name, so the test covers the step from the row to
    // its command. Setting it replaces the handler the bars were installed with.
    stack.setHandler(MenuTable::StackBankCommand::MIDI_menuMidiSetup, [&got](qint64 index) {
        got = int(index);
        return true;
    });
    stack.item(QStringLiteral("MIDI_menuMidiSetup"))->trigger();
    EXPECT_EQ(got, -1);
    // A group member passes its Index.
    WindowMenuBar &phantom = WindowMenus::Menu_Phantom();
    phantom.setHandler(MenuTable::PhantomCommand::DumptoUserBank, [&got](qint64 index) {
        got = int(index);
        return true;
    });
    phantom.item(QStringLiteral("DumptoUserBank"), 3)->trigger();
    EXPECT_EQ(got, 3);
    // Separators, submenu parents and inert items do nothing.
    EXPECT_FALSE(phantom.choose(QStringLiteral("sepMenu0")));
    EXPECT_FALSE(phantom.choose(QStringLiteral("MIDIDumptoUser")));
    EXPECT_FALSE(WindowMenus::MenuBank().choose(QStringLiteral("MIDIReceivePlus")));
}

TEST_F(WindowMenusTest, ItemsWaitingForTheirWindowAreListedAndDisabled)
{
    // Each entry is the bar's name, the word menu and the row's name, which is why the same
    // command can be listed for one bar and not for another.
    const QStringList waiting = WindowMenus::waiting();
    EXPECT_FALSE(waiting.contains(QStringLiteral("MenuBank menu Bank_LoadUserBank")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("MenuBank menu Bank_Copy")));
    EXPECT_TRUE(waiting.contains(QStringLiteral("MenuStkBank menu Library_menuCopy")));
    for (const char *wired : {"MenuBank menu Bank_NewBank", "MenuStkBank menu Library_menuLibSave",
                              "MenuStkBank menu Bank_menuLoadBank", "Menu_Phantom menu DumptoUserBank",
                              "Menu_Phantom menu EditPaste"})
        EXPECT_FALSE(waiting.contains(QLatin1String(wired))) << wired;
    // Items the bars carry without a command are not waiting for anything.
    EXPECT_FALSE(waiting.contains(QStringLiteral("MenuBank menu MIDIReceivePlus")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("Menu_Phantom menu UntitledMenu7")));
    // The enabled state is worked out when asked for, not when the model changes, so the test
    // refreshes after each change before it reads an item.
    WindowMenus::MenuBank().items().refreshEnabled();
    // The window's own commands are offered while the window is there.
    EXPECT_FALSE(WindowMenus::MenuBank().item(QStringLiteral("Bank_Copy"))->isEnabled());
    P_BANK::instance(libraries);
    WindowMenus::MenuBank().items().refreshEnabled();
    EXPECT_FALSE(WindowMenus::MenuBank().item(QStringLiteral("Bank_Copy"))->isEnabled()); // no row selected
    // Nothing has been copied: there is nothing to paste.
    EXPECT_FALSE(WindowMenus::MenuBank().item(QStringLiteral("Librarian_Paste"))->isEnabled());
    // Shows that the refresh saw the window: Copy stays disabled before and after, first for want
    // of a window and then of a selected row, so it alone could not tell.
    EXPECT_TRUE(WindowMenus::MenuBank().item(QStringLiteral("Bank_NewBank"))->isEnabled());
}

TEST_F(WindowMenusTest, QuitHidesOnlyTheWindowThatShowsTheBar)
{
    QMainWindow window;
    WindowMenuBar &bank = WindowMenus::MenuBank();
    // QMainWindow takes ownership of the bar set on it.
    window.setMenuBar(bank.bar());
    window.show();
    EXPECT_TRUE(bank.choose(QStringLiteral("File_Quit")));
    EXPECT_FALSE(window.isVisible());
    // The window owns the bar now; it must not be deleted twice.
    window.setMenuBar(new QMenuBar);
    // Setting another bar gives the old one up for deletion, so dropBars must cope with a bar the
    // window has disposed of. TearDown calls it once more, so a second call has to be harmless
    // too.
    WindowMenus::dropBars();
}

TEST_F(WindowMenusTest, NewProgramBankClearsOnlyAfterASuccessfulSave)
{
    P_BANK::instance(libraries);
    ProgramSession::current().Cur_SBn[0] = 2;
    // Taken from the first model but compared after each restart. This works because startModel
    // fills and marks the places the same way each time.
    const QByteArray before = image(2, 7);
    VAV_Program initial;
    initial.INITIALIZE();
    ASSERT_NE(before, initial.Data);
    struct Case {
        const char *what;
        int choice;
        bool pathGiven, pathWritable, cleared, fileWritten;
    };
    // OK saves first and clears only if the file was written, NO clears without saving, and Cancel
    // leaves the bank alone. The path settings matter for OK alone, since the other two answers
    // write no file.
    const Case cases[] = {
        {"Cancel", Dialogs::Cancel, true, true, false, false},
        {"OK, save dialog cancelled", Dialogs::OK, false, true, false, false},
        {"OK, save failed", Dialogs::OK, true, false, false, false},
        {"OK, saved", Dialogs::OK, true, true, true, true},
        {"NO", Dialogs::NO, true, true, true, false},
    };
    for (const Case &c : cases) {
        startModel();
        ProgramSession::current().Cur_SBn[0] = 2;
        choice = c.choice;
        // Each case has a file name of its own, so a file left by one case cannot pass for the
        // output of another.
        const QString path = dir.filePath(QStringLiteral("bank-%1.vaz8_bank").arg(c.what));
        savePath = !c.pathGiven     ? QString()
                   : c.pathWritable ? path
                                    : unwritablePath(dir); // below a plain file: the write fails
        saveTitles.clear();
        suggestedNames.clear();
        // The command counts as handled even when the user cancels or the save fails, so the
        // result says nothing about the clear. The images below do.
        EXPECT_TRUE(WindowMenus::MenuBank().choose(QStringLiteral("Bank_NewBank"))) << c.what;
        EXPECT_EQ(image(2, 7), c.cleared ? initial.Data : before) << c.what;
        EXPECT_EQ(image(2, 127), c.cleared ? initial.Data : image(2, 127)) << c.what;
        // Other banks are never touched.
        EXPECT_NE(image(1, 7), initial.Data) << c.what;
        EXPECT_EQ(QFile::exists(path), c.fileWritten) << c.what;
        if (c.choice == Dialogs::OK) {
            ASSERT_EQ(suggestedNames.size(), 1) << c.what;
            // The bank is counted from 0 in the model and from 1 for the user: bank 2 has the
            // third name, RO-Za, and the number 3.
            EXPECT_EQ(suggestedNames.at(0), QStringLiteral("RO-Za Bank 3")) << c.what;
        }
    }
    // The file holds the bank's 128 store messages as they were before the clear.
    startModel();
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("bank-OK, saved.vaz8_bank"))),
              File_Manager::Program_Bank_File(2));
    // The length of one message stands for all, so a bank file is 128 times the length of the
    // message for an initial program.
    EXPECT_EQ(File_Manager::Program_Bank_File(2).size(),
              128 * ZZZZZ::Format_VAV_Program(initial, 2, 0).size());
}

TEST_F(WindowMenusTest, SaveUserBankSuggestsTheBankNameWithTwoSpaces)
{
    P_BANK::instance(libraries);
    ProgramSession::current().Cur_SBn[0] = 0;
    savePath = dir.filePath(QStringLiteral("b.vaz8_bank"));
    EXPECT_TRUE(WindowMenus::MenuBank().choose(QStringLiteral("Bank_SaveUserBank")));
    EXPECT_EQ(suggestedNames, QStringList{QStringLiteral("VA-Z8  Bank 1")});
    EXPECT_EQ(saveTitles, QStringList{QStringLiteral("Save VA-Z8 Program Bank")});
    // A bank with a place that holds no whole program is not saved.
    BankEdits::setProgram(0, 40, QByteArray());
    EXPECT_TRUE(WindowMenus::MenuBank().choose(QStringLiteral("Bank_SaveUserBank")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Program Bank not complete!")});
}

TEST_F(WindowMenusTest, StackManagerSavesTheStackBankToAFileAndNewBankKeepsItWhenTheSaveFails)
{
    VAV_Mode_Module::Change_Edit_SD(1, false);
    newStackModule::set_STK_B(0);
    // Keeps the content of place 5 with its mark, to compare after the failed save.
    const QByteArray before = newStackModule::stackAt(true, 0, 5)->Data;
    savePath = dir.filePath(QStringLiteral("split.vaz8_splitbank"));
    EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuSaveBank")));
    const QByteArray file = fileBytes(savePath);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(file, File_Manager::Stack_Bank_File(true, 0));
    // Each stack takes 159 bytes, and the file opens with place 0. With 128 places that makes
    // 20352 bytes in all.
    EXPECT_EQ(file.left(159), ZZZZZ::Format_Stack_Bank(*newStackModule::stackAt(true, 0, 0), 0, 0));
    EXPECT_EQ(file.size(), 128 * 159);
    // The stack files' reader takes it back.
    const auto parsed = StackFiles::parseStackBankFile(file);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value->stacks.size(), 128);
    EXPECT_EQ(saveTitles.last(), QStringLiteral("Save VA-Z8 SPLIT Bank"));

    // New Bank with OK whose save fails keeps the bank.
    choice = Dialogs::OK;
    savePath = unwritablePath(dir); // below a plain file: the write fails
    // Unlike the program bank's New Bank, this command returns false when its save fails.
    EXPECT_FALSE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuNewBank")));
    EXPECT_EQ(newStackModule::stackAt(true, 0, 5)->Data, before);
    // With NO the 128 places get fresh split stacks, in this bank only.
    choice = Dialogs::NO;
    EXPECT_TRUE(WindowMenus::MenuStkBank().choose(QStringLiteral("Bank_menuNewBank")));
    const STK_Program fresh(0);
    EXPECT_EQ(newStackModule::stackAt(true, 0, 5)->Data, fresh.Data);
    EXPECT_EQ(newStackModule::stackAt(true, 0, 127)->Data, fresh.Data);
    // The same place in the next bank still has its mark, so it must differ from a fresh stack.
    EXPECT_NE(newStackModule::stackAt(true, 1, 5)->Data, fresh.Data);
}

TEST_F(WindowMenusTest, DumpToBankAsksBeforeTheEditorsBankChanges)
{
    QList<QByteArray> sent;
    // Collects the outgoing messages in place of a MIDI port, so the test can count them.
    SysexHooks::hooks().sendSysex = [&sent](const QByteArray &m) { sent << m; };
    phantoms = std::make_shared<PhantomClass>();
    QByteArray bank;
    // The store takes a bank as one run of bytes, 128 programs of 512 bytes in place order, 65536
    // in all. The size is checked for each place, because one short program would shift those
    // after it.
    for (int place = 0; place < 128; ++place) {
        QByteArray program = image(6, place);
        ASSERT_EQ(program.size(), 512);
        bank += program;
    }
    // Adding the bank shows it: its programs are the ones dumped.
    phantoms->add_Bank(bank, QStringLiteral("Factory copy"));
    const QByteArray before = image(5, 9);
    // The marks make the two differ: byte 500 is 6 in bank 5 and 7 in bank 6. If they were equal,
    // the checks after the dump would prove nothing.
    ASSERT_NE(before, image(6, 9));

    answerYes = false;
    // Index 5 is the sixth bank, hence Bank 6 USER in the question.
    EXPECT_TRUE(WindowMenus::Menu_Phantom().choose(QStringLiteral("DumptoUserBank"), 5));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.at(0), QStringLiteral("This will replace Bank 6 USER. Are you sure?"));
    EXPECT_EQ(image(5, 9), before);
    // After a no, not a single group may be waiting to be sent.
    EXPECT_EQ(SysexSession::current().SysexC->Count, 0);

    answerYes = true;
    EXPECT_TRUE(WindowMenus::Menu_Phantom().choose(QStringLiteral("DumptoUserBank"), 5));
    EXPECT_EQ(questions.size(), 2) << "asked once";
    // The bank went to the transmission without a second question; the
    // editor's bank changes as its groups go out.
    ASSERT_EQ(SysexSession::current().SysexC->Count, 16);
    EXPECT_EQ(image(5, 9), before);
    // The test sends the groups itself, one message for each. The editor's bank is written during
    // these calls, so it may be compared with the source only after the loop.
    for (int g = 0; g < 16; ++g)
        ZZZZZ::Send_Write_Group(g);
    EXPECT_EQ(sent.size(), 16);
    EXPECT_EQ(image(5, 9), image(6, 9));
    EXPECT_EQ(image(5, 127), image(6, 127));

    // No bank shown yet: nothing is asked or changed.
    phantoms = std::make_shared<PhantomClass>();
    // The question count stays at 2, so the missing bank is noticed before the user is asked.
    WindowMenus::Menu_Phantom().choose(QStringLiteral("DumptoUserBank"), 4);
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(WindowMenusTest, LoadBanksFromAddsACopyOfAnEditorBank)
{
    phantoms = std::make_shared<PhantomClass>();
    EXPECT_TRUE(WindowMenus::Menu_Phantom().choose(QStringLiteral("UserBankBank"), 3));
    // This is the index of the last bank and not a count: 0 means that one bank is held. The name
    // is read only after this check.
    ASSERT_EQ(phantoms->uCount, 0);
    EXPECT_EQ(phantoms->BANK_NAME[0], QStringLiteral("VA-Z8 Bank DO-RE"));
    // Programs lie one after another at 512 bytes each, so place 4 starts at byte 2048.
    EXPECT_EQ(phantoms->export_Str(0).mid(512 * 4, 512), image(3, 4));
    // A bank with a place that holds no whole program adds nothing.
    BankEdits::setProgram(2, 0, QByteArray());
    WindowMenus::Menu_Phantom().choose(QStringLiteral("UserBankBank"), 2);
    EXPECT_EQ(phantoms->uCount, 0);
}

TEST_F(WindowMenusTest, OnlyProgramAndStackSetsShowOrHideTheStackBankFiles)
{
    auto visibility = [](MenuTable::Set set) {
        QStringList out;
        // The visible field is optional: unset means that the set does not touch the item, which
        // differs from hiding it. Unset items are left out, so an empty list means no change.
        for (const MenuTable::ItemState &s : MenuTable::modeSet(set))
            if (s.visible && s.name.startsWith(QLatin1String("File")) &&
                s.name.endsWith(QLatin1String("StackBank")))
                out << s.name + (*s.visible ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        return out;
    };
    using S = MenuTable::Set;
    EXPECT_EQ(visibility(S::Program), (QStringList{QStringLiteral("FileLoadStackBank hidden"),
                                                   QStringLiteral("FileSaveStackBank hidden")}));
    EXPECT_EQ(visibility(S::Split), (QStringList{QStringLiteral("FileLoadStackBank shown"),
                                                 QStringLiteral("FileSaveStackBank shown")}));
    EXPECT_EQ(visibility(S::Double), visibility(S::Split));
    // A layer keeps what the set before it left.
    EXPECT_TRUE(visibility(S::Lower).isEmpty());
    EXPECT_TRUE(visibility(S::Upper).isEmpty());
}

TEST_F(WindowMenusTest, ThePhantomChangeNameCommandOpensTheRenameDialogOnTheSelectedProgram)
{
    phantoms = std::make_shared<PhantomClass>();
    // A bank is 128 programs, here one image repeated. The content does not matter, as the test
    // looks at the chosen place and not at the name.
    phantoms->add_Bank(image(2, 0).repeated(128), QStringLiteral("Copy"));
    phantoms->phan_BANK = 0;
    phantoms->Select_Bank();
    phantoms->phan_PROG = 12;
    phantoms->EXE_ChangeName();
    ASSERT_TRUE(renwin::exists());
    EXPECT_EQ(renwin::instance().Typex, QStringLiteral("PHAN"));
    EXPECT_EQ(renwin::instance().ProgX, 12);
    // The dialog is a shared instance that TearDown does not remove, so the test does it, or it
    // would still exist for the next one.
    renwin::destroyInstance();
}
