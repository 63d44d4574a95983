/*
 * Renames programs and stacks wherever they are kept, first through Rename::apply and then through
 * the dialog that collects the name and category for it. A target's mode text selects the place,
 * and its numbers select the entry there. After each rename the tests read the entry back from its
 * owner and count the messages in sent, because only some places are also written to the
 * instrument. The dialog is one shared instance: a Set_ call has to fill it before its buttons or
 * keys are used, and it is gone once OK or Cancel has been handled.
 */
#include "common/BankEdits.h"
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "app/ui/LibraryWiring.h"
#include "common/WindowPicture.h"
#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "library/QSnapShots.h"
#include "library/Rename.h"
#include "library/ui/renwin.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/PopupMenus.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include <QVector>
#include <optional>

// The shared dialog is destroyed before the base tears down, so one left open by a test that
// stopped early cannot reach the next test or outlive the libraries it was given.
struct RenameTest : LibraryFixture {
    void TearDown() override
    {
        renwin::destroyInstance();
        LibraryFixture::TearDown();
    }
};

TEST_F(RenameTest, OkRenamesWhereTheModePointsAndWritesWhatTheInstrumentKeeps)
{
    lib().AddItem(programImage("Lib entry", 3), 3);
    auto snapSource = programImage("Snap", 1);
    VAV_Program snap;
    snap.Data = snapSource;
    QSnapShots::AddSnapShot(libraries, snap);
    libraries.SLIB->AddItem(PATCH_Class().get_PATCH(), 4);
    // Builds the stack from the library's bytes on each call, so a reader used after the rename
    // sees what was stored and not an earlier copy.
    auto stackEntry = [this] { return PATCH_Class(libraries.SLIB->getItem(0, 4)); };
    // Looks up the edit buffer of the current stack mode at the time of the call, the one the
    // STKED target is expected to change.
    auto editStack = [] { return ProgramSession::current().stackEdit(size_t(newStackModule::getSM())); };
    // A target is made of the mode, two numbers, the category and, where the entry lives in a
    // library, the libraries. The name and category are read through functions because they have
    // to be fetched after the rename; a pointer taken earlier could still show the old program.
    struct Case {
        Rename::Target target;
        std::function<QString()> name;
        std::function<qint64()> category;
        int sends;
    } cases[] = {
        {{"BN", 1, 5, 7},
         [] { return ProgramSession::current().programBanks()[1][5]->Name(); },
         [] { return ProgramSession::current().programBanks()[1][5]->Cat(); },
         1},
        // A factory bank keeps the new name in the editor's copy only.
        {{"BN", 8, 5, 7},
         [] { return ProgramSession::current().programBanks()[8][5]->Name(); },
         [] { return ProgramSession::current().programBanks()[8][5]->Cat(); },
         0},
        {{"ED", 0, 0, 9},
         [] { return ProgramSession::current().programEdit(0)->Name(); },
         [] { return ProgramSession::current().programEdit(0)->Cat(); },
         1},
        {{"SN", 0, 0, 5, &libraries},
         [this] { return QSnapShots::at(libraries, 0)->Name(); },
         [this] { return QSnapShots::at(libraries, 0)->Cat(); },
         0},
        // The library entry keeps its category.
        {{"LL", 3, 0, 3, &libraries},
         [this] { return lib().get_Name(3, 0); },
         [this] { return lib().get_Cat(3, 0); },
         0},
        // In double mode (not split) the double bank's stack is renamed.
        {{"BNSTK", 0, 4, 6},
         [] { return ProgramSession::current().stackBanks(false)[0][4]->Name(); },
         [] { return ProgramSession::current().stackBanks(false)[0][4]->Cat(); },
         1},
        // The stack edit buffer of the mode goes to the instrument's stack edit buffer.
        {{"STKED", 0, 0, 11}, [=] { return editStack()->Name(); }, [=] { return editStack()->Cat(); }, 1},
        // The stack library entry keeps its category.
        {{"PATCHLL", 0, 0, 4, &libraries},
         [=] { return stackEntry().get_Patch_Name(); },
         [=] { return stackEntry().get_Patch_Categ(); },
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.Typex.toStdString() + " " + std::to_string(c.target.BankX));
        sent.clear();
        // The name has 21 characters and the store keeps twenty, so the second exclamation mark is
        // lost in every mode.
        Rename::apply(c.target, "New name here, long!!");
        EXPECT_EQ(c.name(), "New name here, long!");
        // For the two library modes the target's category equals the one the entry was filed
        // under, so this check also holds when it is left alone.
        EXPECT_EQ(c.category(), c.target.categX);
        EXPECT_EQ(sent.size(), c.sends) << sent.join(' ').toStdString();
    }
}

// A name or a category given to a program of a bank the instrument does not
// keep (a factory bank, the plus stacks' layer banks) stays in the editor's
// copy, and the user is told so, by either command; a user bank's slot is
// written and nothing is said.
TEST_F(RenameTest, AChangeOutsideTheUserBanksIsKeptOnTheComputerAndSaidSo)
{
    // Row 9 of the pop-up stands for category 9, which the category command below is expected to
    // store.
    ModelHooks::hooks().popup = [](const QVector<ModelHooks::MenuItem> &, auto, auto) -> std::optional<int> {
        return 9;
    };
    // Pairs a command with the test of its effect and the notice it gives outside the user banks;
    // the notices differ in naming the name or the category.
    struct Command {
        const char *what;
        std::function<void(qint64 bank)> run;
        std::function<bool(const VAV_Program &)> took;
        QString kept;
    } commands[] = {
        {"rename",
         [](qint64 bank) {
             Rename::apply({"BN", bank, 5, 7}, QStringLiteral("Renamed"));
         },
         [](const VAV_Program &p) { return p.trimName() == QStringLiteral("Renamed"); },
         QStringLiteral("This is not a user bank of the VA-Z8. The new name is kept on the computer only.")},
        {"category", [](qint64 bank) { Declaration_Module::PopCatMenu(QStringLiteral("BN"), bank, 5); },
         [](const VAV_Program &p) { return p.Cat() == 9; },
         QStringLiteral(
             "This is not a user bank of the VA-Z8. The new category is kept on the computer only.")},
    };
    for (const Command &c : commands)
        for (const qint64 bank : {1, 6, 8, 12, 19}) {
            SCOPED_TRACE(std::string(c.what) + " in bank " + std::to_string(bank));
            sent.clear();
            told.clear();
            c.run(bank);
            // Fetched after the command has run, since writing a slot can put another program
            // object in it.
            const auto program = ProgramSession::current().programAt(bank, 5);
            ASSERT_TRUE(program);
            EXPECT_TRUE(c.took(*program));
            const bool user = ProgramSession::isUserProgramBank(bank);
            EXPECT_EQ(sent.size(), user ? 1 : 0);
            EXPECT_EQ(told, user ? QStringList{} : QStringList{c.kept});
        }
}

// The lower-case mode shows that modes are compared with regard to case: "bn" must not be taken
// for "BN".
TEST_F(RenameTest, AnUnknownModeChangesNothing)
{
    const QByteArray before = ProgramSession::current().programBanks()[0][0]->Data;
    Rename::apply({"XX", 0, 0, 3}, "Whatever");
    Rename::apply({"bn", 0, 0, 3}, "Whatever");
    EXPECT_EQ(ProgramSession::current().programBanks()[0][0]->Data, before);
    EXPECT_TRUE(sent.isEmpty());
}

// Follows one rename from the filled dialog to the stored slot. The name is shown without padding
// and fully selected, so typing replaces it, and category 4 appears by its name.
TEST_F(RenameTest, DialogShowsTheTrimmedNameSelectedAndOkAppliesIt)
{
    installLibrary(libraries);
    BankEdits::changeProgram(2, 9, [](VAV_Program &p) {
        p.SetNameA("Seven13");
        p.SetCat(4);
    });
    const auto program = ProgramSession::current().programAt(2, 9);
    renwin &dialog = renwin::instance();
    dialog.Set_Rename(*program, 2, 9, "BN");
    EXPECT_EQ(dialog.windowTitle(), "Rename ");
    EXPECT_EQ(dialog.size(), QSize(291, 101));
    EXPECT_EQ(dialog.EText->text(), "Seven13");
    EXPECT_EQ(dialog.EText->selectedText(), "Seven13");
    EXPECT_EQ(dialog.Categ->text(), "Strings");
    EXPECT_TRUE(dialog.Categ->isVisible());
    checkWindowPicture(dialog, QStringLiteral("renwin"));

    // The category pop-up answers through the model's hook.
    ModelHooks::hooks().popup = [](const QVector<ModelHooks::MenuItem> &, auto, auto) -> std::optional<int> {
        return 5;
    };
    // A left press on the category label opens the pop-up at once, without waiting for the
    // release. The answer 5 is kept in categX but not stored until the dialog is confirmed.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dialog.Categ, &press);
    EXPECT_EQ(dialog.categX, 5);
    EXPECT_EQ(dialog.Categ->text(), "Soft Lead");

    // Trimming applies to the name shown, not to the one entered: the leading space is stored, and
    // sixteen spaces fill the name up to twenty characters.
    dialog.EText->setText(" Pad");
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return is sent to the dialog itself and acts as OK. One press stores name and category
    // together, so a single message goes out.
    QApplication::sendEvent(&dialog, &ret);
    QApplication::processEvents();
    EXPECT_FALSE(renwin::exists());
    EXPECT_EQ(ProgramSession::current().programBanks()[2][9]->Name(), " Pad                ");
    EXPECT_EQ(ProgramSession::current().programBanks()[2][9]->Cat(), 5);
    EXPECT_EQ(sent.size(), 1);
}

// The field holds what the instrument's name bytes can: twenty printable
// ASCII characters. Other letters are not taken, typed or pasted, so the name
// seen before OK is the name stored; a name given to the store directly is
// kept to the same.
TEST_F(RenameTest, TheFieldTakesOnlyWhatTheNameBytesHold)
{
    installLibrary(libraries);
    auto program = ProgramSession::current().programBanks()[1][3];
    renwin &dialog = renwin::instance();
    dialog.Set_Rename(*program, 1, 3, "BN");
    dialog.EText->clear();
    // Typed key by key, as a keyboard with these letters sends them.
    for (const QChar c : QStringLiteral("Grüße Łódź, a name too long")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(dialog.EText, &key);
    }
    // Refused letters take up no room when typed: ü, ß, Ł, ó and ź vanish, and the text goes on
    // until twenty accepted characters are in.
    EXPECT_EQ(dialog.EText->text(), QStringLiteral("Gre d, a name too lo"));
    // A paste is cut to the field's twenty characters, then kept to the set.
    dialog.EText->clear();
    // Pasted text is cut before the letters are dropped. The first twenty characters end with the
    // space after "name"; without the Ü and the ï eighteen remain, and nothing from behind the cut
    // moves up.
    dialog.EText->insert(QStringLiteral("Pasted Ünïcode name of more than 20"));
    EXPECT_EQ(dialog.EText->text(), QStringLiteral("Pasted ncode name "));
    dialog.PushButton2->click();
    QApplication::processEvents();
    // The slot holds the program that was written, a copy of its own.
    EXPECT_EQ(ProgramSession::current().programBanks()[1][3]->Name(), QStringLiteral("Pasted ncode name   "));

    Rename::apply({"ED", 0, 0, 2}, QStringLiteral("Grüße Ł"));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Name(), QStringLiteral("Gre                 "));
    // Replacing a letter that does not fit by a question mark would keep the length but alter the
    // name, so none may appear in the program's bytes.
    EXPECT_FALSE(ProgramSession::current().programEdit(0)->Data.contains('?'));
}

// The entry's name has spaces on both sides and is shown without them. Its category cannot be
// changed from here, so both category labels are hidden.
TEST_F(RenameTest, CancelAndEscapeChangeNothing)
{
    lib().AddItem(programImage("  Entry ", 2), 2);
    renwin &dialog = renwin::instance();
    dialog.Set_RenameLib(libraries, 2, 0, "LL");
    EXPECT_EQ(dialog.EText->text(), "Entry");
    EXPECT_FALSE(dialog.Categ->isVisible());
    EXPECT_FALSE(dialog.Categ1->isVisible());
    dialog.EText->setText("Other");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape neither applies the text nor closes the dialog; the button has to be clicked to leave
    // it.
    QApplication::sendEvent(&dialog, &esc);
    EXPECT_TRUE(renwin::exists());
    dialog.PushButton1->click();
    QApplication::processEvents();
    EXPECT_FALSE(renwin::exists());
    EXPECT_EQ(lib().get_Name(2, 0).trimmed(), "Entry");
}

// The stack is changed inside the library, so nothing is sent to the instrument. Its category 6
// comes from where it was filed, and the rename has to leave that as it is.
TEST_F(RenameTest, AStackLibraryEntryIsRenamedInPlaceWithoutItsCategory)
{
    PATCH_Class entry;
    entry.set_Patch_Name("  Old Stack");
    libraries.SLIB->AddItem(entry.get_PATCH(), 6);
    renwin &dialog = renwin::instance();
    dialog.show();
    // The entry number comes first.
    dialog.Set_RenamePATCH_in_LIB(libraries, 0, 6, "PATCHLL");
    EXPECT_EQ(dialog.EText->text(), "Old Stack");
    EXPECT_EQ(dialog.EText->selectedText(), "Old Stack");
    EXPECT_FALSE(dialog.Categ->isVisible());
    EXPECT_FALSE(dialog.Categ1->isVisible());
    dialog.EText->setText("New Stack");
    dialog.PushButton2->click();
    QApplication::processEvents();
    EXPECT_FALSE(renwin::exists());
    const PATCH_Class renamed(libraries.SLIB->getItem(0, 6));
    // Nine characters and eleven spaces make up the twenty of a stack name.
    EXPECT_EQ(renamed.get_Patch_Name(), "New Stack" + QString(11, ' '));
    EXPECT_EQ(renamed.get_Patch_Categ(), 6);
    EXPECT_TRUE(sent.isEmpty());
}

// A phantom program exists twice, as a work program and as bytes in its bank, and a rename has to
// reach both. Two banks are loaded so that a write to the wrong one is noticed.
TEST_F(RenameTest, APhantomProgramIsRenamedInItsBankAndKeepsItsCategory)
{
    const auto phantoms = std::make_shared<PhantomClass>();
    PhantomClass &store = *phantoms;
    store.add_Bank(programImage("Other bank", 1).repeated(128), "First");
    QByteArray bank;
    // Every program gets its own name and a category that repeats every 26; program 30 therefore
    // has category 4, which the dialog has to pick up.
    for (int p = 0; p < 128; ++p)
        bank += programImage("  Phan " + QByteArray::number(p), p % 26);
    store.add_Bank(bank, "Second");
    // The bank number is set before Select_Bank, which works on the bank chosen at that moment;
    // the program is chosen afterwards.
    store.phan_BANK = 1;
    store.Select_Bank();
    store.phan_PROG = 30;
    // Watches from before the rename, so that exactly one change notice can be required for it.
    QSignalSpy changed(&ModelEvents::instance(), &ModelEvents::phantomChanged);

    renwin &dialog = renwin::instance();
    dialog.Set_RenamePhan(store, 30);
    EXPECT_EQ(dialog.Typex, "PHAN");
    EXPECT_EQ(dialog.ProgX, 30);
    EXPECT_EQ(dialog.categX, 4);
    EXPECT_EQ(dialog.EText->text(), "Phan 30");
    EXPECT_EQ(dialog.EText->selectedText(), "Phan 30");
    EXPECT_FALSE(dialog.Categ->isVisible());
    EXPECT_FALSE(dialog.Categ1->isVisible());
    dialog.EText->setText("A name longer than twenty");
    dialog.PushButton2->click();
    QApplication::processEvents();
    EXPECT_FALSE(renwin::exists());

    // The work program and the bank's data both hold the new name.
    EXPECT_EQ(store.PHAN_P[30]->Name(), "A name longer than t");
    // The whole image is compared, so a rename that touched a byte outside the name would fail
    // here.
    EXPECT_EQ(store.get_prgData(1, 30), programImage("A name longer than t", 4));
    EXPECT_EQ(changed.size(), 1);
    // The expected bank is the original with one program exchanged: number 30 starts at byte
    // 15360, that is 30 times 512. Comparing the complete export also covers the 127 other
    // programs.
    QByteArray expected = bank;
    expected.replace(30 * 512, 512, programImage("A name longer than t", 4));
    EXPECT_EQ(store.export_Str(1), expected);
    EXPECT_EQ(store.export_Str(0), programImage("Other bank", 1).repeated(128));
    EXPECT_TRUE(sent.isEmpty());

    // Without a selected program the dialog's OK changes no bank.
    store.phan_PROG = -1;
    // The target names program 31, yet the bank stays unchanged, because without a selected
    // program in the store that number is not enough.
    Rename::apply({"PHAN", 0, 31, 5, nullptr, &store}, "Lost");
    EXPECT_EQ(store.get_prgData(1, 31), bank.mid(31 * 512, 512));
}
