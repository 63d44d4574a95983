// The Search window, the bank command menu and its result windows, and the
// program bank names listing.
#include "base/Dialogs.h"
#include "base/ui/FitText.h"
#include "base/ui/ShiftCommand.h"
#include "base/ui/SingleWindow.h"
#include "common/BankEdits.h"
#include "common/SentMessages.h"
#include "common/WindowPicture.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "midi/MidiFixture.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "search/BankListing.h"
#include "search/Finders.h"
#include "search/SearchSession.h"
#include "search/ui/BankPreview.h"
#include "search/ui/ModPopMenus.h"
#include "search/ui/ProgSearch.h"
#include "search/ui/ResultWindows.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "widgets/ui/LedCheck.h"
#include <QVector>
#include <optional>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace
{

class SearchWindows : public MidiTest
{
  protected:
    SearchWindows() : MidiTest(true) {}

    void SetUp() override
    {
        MidiTest::SetUp();
        for (int b = 0; b < 6; ++b)
            for (int s = 0; s < 128; ++s) {
                BankEdits::ProgramEdit p(b, s);
                p.Data[200] = char(b);
                p.Data[201] = char(s);
                p.SetNameA(QStringLiteral("P%1-%2").arg(b).arg(s));
            }
        Dialogs::hooks().message = [this](const QString &t) { told << t; };
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                           std::optional<qint64>) -> std::optional<int> {
            menus << items;
            if (menuAnswers.isEmpty())
                return std::nullopt;
            const int choice = menuAnswers.takeFirst();
            return choice < 0 ? std::optional<int>() : std::optional<int>(choice);
        };
        loop->sent.clear();
    }

    void TearDown() override
    {
        SingleWindows::destroyAll();
        MidiTest::TearDown();
    }

    static BankEdits::ProgramEdit prog(int bank, int slot) { return BankEdits::ProgramEdit(bank, slot); }

    QStringList told;
    QList<QVector<ModelHooks::MenuItem>> menus;
    QList<int> menuAnswers;
};

TEST_F(SearchWindows, OpensOnNameAndATypedWholeRowSelectsTheProgramOnTheInstrument)
{
    ProgSearch::showSearch();
    ProgSearch &w = ProgSearch::instance();
    EXPECT_EQ(w.windowTitle(), "Search");
    EXPECT_EQ(w.STAT->text(), "Search for Program:");
    EXPECT_EQ(w.SearchBy->count(), 5);
    EXPECT_EQ(w.SearchBy->currentText(), "Name");
    EXPECT_EQ(w.SearchBox_prg->count(), 768);
    EXPECT_FALSE(w.LocCheck->Value);
    checkWindowPicture(w, QStringLiteral("search-window"));

    // Without the name's trailing blanks nothing matches; with them, in any case, it does.
    w.SearchBox_prg->setEditText(QStringLiteral("P2-13"));
    EXPECT_TRUE(loop->sent.isEmpty());
    w.SearchBox_prg->setEditText(QStringLiteral("p2-13").leftJustified(20));
    EXPECT_EQ(w.STAT->text(), "3 RO-Za: G 2 P 6   P2-13");
    EXPECT_TRUE(FitText::fits(w.STAT));
    // A program change to place 13 went out, and the program is the current one.
    const QByteArray sent = wire();
    bool programChange = false;
    for (int i = 0; i + 1 < sent.size(); ++i)
        programChange |= (quint8(sent[i]) & 0xF0) == 0xC0 && sent[i + 1] == 13;
    EXPECT_TRUE(programChange);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 13);

    // The window going away selects nothing more.
    loop->sent.clear();
    ProgSearch::destroyInstance();
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(SearchWindows, ABankSearchAsksForTheBankAndAReopeningRemembersIt)
{
    ProgSearch::showSearch();
    ProgSearch &w = ProgSearch::instance();
    menuAnswers = {5}; // USER
    w.SearchBy->setCurrentIndex(3);
    EXPECT_TRUE(w.Categ->isVisible());
    EXPECT_EQ(w.Categ->text(), "USER");
    EXPECT_EQ(w.SearchBox_prg->count(), 128);
    EXPECT_EQ(w.SearchBox_prg->ENO.at(0), 5000);

    // The location LED rebuilds the list; for a bank search it asks again,
    // and a dismissed menu keeps the old list.
    const int before = int(menus.size());
    QTest::mouseClick(w.LocCheck, Qt::LeftButton);
    EXPECT_TRUE(SearchSession::current().SearchLocat);
    EXPECT_EQ(menus.size(), before + 1);
    EXPECT_EQ(w.SearchBox_prg->count(), 128);
    EXPECT_FALSE(w.SearchBox_prg->itemText(0).contains("G: "));

    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ProgSearch::exists());
    EXPECT_FALSE(SearchSession::current().SearchWin);
    menuAnswers = {1};
    ProgSearch::showSearch();
    EXPECT_EQ(ProgSearch::instance().SearchBy->currentText(), "Bank");
    EXPECT_EQ(ProgSearch::instance().Categ->text(), "VE-8");
    EXPECT_TRUE(ProgSearch::instance().SearchBox_prg->itemText(0).endsWith("      VE-8 G: 1 P: 1"));
}

TEST_F(SearchWindows, InAStackModeTheFirstStackBankIsSearched)
{
    ProgramSession::current().STACK_SD = 1;
    ProgramSession::current().STACK_LU = 0;
    ASSERT_TRUE(VAV_Mode_Module::is_STACK());
    ProgSearch::showSearch();
    ProgSearch &w = ProgSearch::instance();
    EXPECT_EQ(w.STAT->text(), "Search for Split:");
    EXPECT_EQ(w.SearchBy->count(), 3);
    EXPECT_EQ(w.SearchBox_prg->count(), 128);
    const QString name = ProgramSession::current().stackBanks(true)[0][7]->NameCL();
    w.SearchBox_prg->setCurrentIndex(7);
    emit w.SearchBox_prg->activated(7);
    EXPECT_EQ(w.STAT->text(), "G 1   P 8   " + name.trimmed());
}

// Shift held for a click asks for the dump that click requests to be offered
// as a file; Shift held for a capital letter typed into the Search box does
// not, though the letter selects a program whose dump then comes back.
TEST_F(SearchWindows, ACapitalTypedInTheBoxOffersNoDumpForSaving)
{
    ShiftCommand::watch();
    SysexHooks::hooks().shiftDown = [] { return ShiftCommand::held(); };
    SysexHooks::hooks().blockNextActivation = [] {};
    QStringList offered;
    SysexHooks::hooks().saveSysexAs = [&offered](const QByteArray &, const QString &name) {
        offered << name;
    };
    // The instrument answers every program request sent so far.
    const auto answer = [this] {
        int answered = 0;
        for (const QByteArray &m : loop->sent)
            if (m.size() == 7 && quint8(m.at(3)) == 0x05) {
                Rec_Midi_Module::MIDIExclRec(
                    SysexMessage::programDump(m.at(4), m.at(5), prog(m.at(4), m.at(5)).Data));
                ++answered;
            }
        loop->sent.clear();
        QCoreApplication::sendPostedEvents();
        return answered;
    };

    // The name's last letter, typed with Shift, completes it and selects it.
    prog(1, 7).SetNameA(QStringLiteral("WARM PAD PLUS STRING"));
    ProgSearch::showSearch();
    ProgSearch &w = ProgSearch::instance();
    // A click with Shift in the window first: the typing after it ends it.
    QTest::mouseClick(w.STAT, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    loop->sent.clear();
    QTest::keyClicks(w.SearchBox_prg, QStringLiteral("warm pad plus strin"));
    EXPECT_EQ(answer(), 0);
    QTest::keyClick(w.SearchBox_prg, 'G', Qt::ShiftModifier);
    ASSERT_EQ(answer(), 1) << "the typed name selects its program";
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 7);
    EXPECT_TRUE(offered.isEmpty()) << offered.join('|').toStdString();

    // Shift held for a click, then a request: its answer is offered, once.
    QTest::mouseClick(w.STAT, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    ZUR_MIDI_Module::Dump_Request(SysexMessage::programRequest(1, 1));
    ASSERT_EQ(answer(), 1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("P1-1 (599)")});
    // A click without Shift asks for no file.
    QTest::mouseClick(w.STAT, Qt::LeftButton, {}, QPoint(2, 2));
    ZUR_MIDI_Module::Dump_Request(SysexMessage::programRequest(1, 2));
    ASSERT_EQ(answer(), 1);
    EXPECT_EQ(offered.size(), 1);
}

// Each key typed within a name the box has completed keeps the match: the
// program is selected on the instrument once, and again only when the match
// moves to another program. A pick from the list selects once, though it
// also puts the row's text into the box.
TEST_F(SearchWindows, TheInstrumentHearsOfAMatchOnlyWhenItChanges)
{
    prog(1, 7).SetNameA(QStringLiteral("MY EDIT ONE"));
    prog(1, 9).SetNameA(QStringLiteral("MY EDIT TWO"));
    // The program changes and the program requests that went out, as slots.
    const auto selections = [this] {
        const QList<int> changes = programChangesIn(loop->sent);
        QList<int> requests;
        for (const QByteArray &m : loop->sent)
            if (m.size() == 7 && quint8(m.at(0)) == 0xF0 && quint8(m.at(3)) == 0x05)
                requests << m.at(5);
        EXPECT_EQ(changes, requests);
        loop->sent.clear();
        return changes;
    };
    ProgSearch::showSearch();
    ProgSearch &w = ProgSearch::instance();
    // The box completes what is typed only while it has the focus.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.SearchBox_prg->setFocus();
    loop->sent.clear();
    const struct {
        const char *typed;
        QList<int> selected;
    } steps[] = {
        {"my edit", {7}},
        {" ", {}},
        {"t", {9}},
        {"wo", {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        QTest::keyClicks(w.SearchBox_prg, QString::fromLatin1(step.typed));
        EXPECT_EQ(selections(), step.selected);
    }
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 9);

    const int one = int(w.SearchBox_prg->FindSelected(prog(1, 7).Name()));
    ASSERT_GE(one, 0);
    w.SearchBox_prg->setCurrentIndex(one);
    emit w.SearchBox_prg->activated(one);
    EXPECT_EQ(selections(), QList<int>{7});
}

TEST_F(SearchWindows, ControlKeysInTheBoxAndEscapeCloseTheWindow)
{
    ProgSearch::showSearch();
    // Typed keys reach the box itself, as the window system delivers them;
    // Return closes even while the box holds a completion of what was typed.
    QTest::keyClicks(ProgSearch::instance().SearchBox_prg, QStringLiteral("P2-1"));
    EXPECT_TRUE(ProgSearch::instance().SearchBox_prg->currentText().startsWith(QStringLiteral("P2-1")));
    QTest::keyClick(ProgSearch::instance().SearchBox_prg, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ProgSearch::exists());
    ProgSearch::showSearch();
    QTest::keyClick(ProgSearch::instance().SearchBox_prg->lineEdit(), Qt::Key_Tab);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ProgSearch::exists());
    ProgSearch::showSearch();
    QTest::keyClick(&ProgSearch::instance(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ProgSearch::exists());
}

TEST_F(SearchWindows, TheProgramMenuFindsDuplicatesAndStackAssignments)
{
    libraries.PLIB = std::make_shared<Library_Class>();
    prog(3, 4).Data = ProgramSession::current().programAt(1, 1)->Data;
    menuAnswers = {8}; // Find Duplicates (no Paste entry)
    ModPop::ProgBankMenu(libraries, prog(1, 1).NameCL(), 1, 1);
    const QVector<ModelHooks::MenuItem> items = menus.last();
    EXPECT_EQ(items.at(0).text, "Copy P1-1");
    EXPECT_EQ(items.at(1).text, "Rename P1-1");
    EXPECT_EQ(items.at(2).text, "-");
    EXPECT_EQ(items.at(6).text, "Initialize ");
    EXPECT_EQ(items.at(8).text, "Find Duplicates");
    EXPECT_EQ(items.at(9).text, "Assigned in Stacks ( - )");
    ASSERT_TRUE(FindDupl::exists());
    EXPECT_EQ(FindDupl::instance().windowTitle(), "Duplicates found for VE-8 G 1   P 2 (P1-1 ) ");
    EXPECT_EQ(FindDupl::instance().SFD, QStringList{"Bank DO-RE G 1   P 5 (P1-1 )"});
    {
        // The window draws its lines itself, 16 pixels apart.
        FindDupl &found = FindDupl::instance();
        QFont font = found.font();
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        QList<QRect> lines;
        for (int i = 0; i < found.SFD.size(); ++i)
            lines << QRect(10, 16 + 16 * i - metrics.ascent(), metrics.horizontalAdvance(found.SFD.at(i)),
                           metrics.height());
        checkWindowPicture(found, QStringLiteral("find-duplicates"), lines);
    }

    menuAnswers = {8};
    ModPop::ProgBankMenu(libraries, prog(0, 0).NameCL(), 0, 0);
    EXPECT_EQ(told.last(), "No duplicates of VA-Z8 G 1   P 1 (P0-0 )   program found in all banks.");

    menuAnswers = {9};
    ModPop::ProgBankMenu(libraries, prog(5, 100).NameCL(), 5, 100);
    EXPECT_EQ(told.last(), "No assignment found in Stack banks.");
    EXPECT_FALSE(FindStackAss::exists());

    // A double stack using the program on its lower layer.
    ProgramSession::current().STACK_SD = 0;
    {
        BankEdits::StackEdit s(false, 0, 2);
        s.Data[64] = 5;
        s.Data[65] = 100;
    }
    menuAnswers = {9};
    ModPop::ProgBankMenu(libraries, prog(5, 100).NameCL(), 5, 100);
    EXPECT_EQ(menus.last().last().text, "Assigned in Stacks (1)");
    ASSERT_TRUE(FindStackAss::exists());
    EXPECT_EQ(FindStackAss::instance().windowTitle(), "Assignments found for USER G 13   P 5 (P5-100 ) ");
    EXPECT_TRUE(FindStackAss::instance().ED->toPlainText().endsWith(" : LOWER" + BankListing::lineEnd()));
}

TEST_F(SearchWindows, CopyPasteAndInitialiseFromTheProgramMenu)
{
    libraries.PLIB = std::make_shared<Library_Class>();
    menuAnswers = {0};
    ModPop::ProgBankMenu(libraries, prog(2, 2).NameCL(), 2, 2);
    EXPECT_EQ(libraries.PLIB->COPY_COUNT, 1);
    menuAnswers = {-1};
    ModPop::ProgBankMenu(libraries, prog(2, 3).NameCL(), 2, 3);
    EXPECT_EQ(menus.last().at(1).text, "Paste P2-2");

    // Initialise refuses a factory bank with a message and writes a user bank.
    ModPop::ProgramListMenu(7, 8, 0);
    EXPECT_EQ(told.last(), "Programs can only be written into the user banks.");
    EXPECT_TRUE(loop->sent.isEmpty());
    ModPop::ProgramListMenu(7, 4, 4);
    EXPECT_NE(prog(4, 4).trimName(), "P4-4");
    EXPECT_TRUE(wire().contains(QByteArray::fromHex("f0105802")));
}

TEST_F(SearchWindows, TheCategoryMenuOffersTheFirst26Categories)
{
    libraries.PLIB = std::make_shared<Library_Class>();
    menuAnswers = {12};
    EXPECT_EQ(ModPop::SetCategory(), 12);
    EXPECT_EQ(menus.last().size(), 26);
    EXPECT_EQ(ModPop::SetCategory(), -1);
}

TEST_F(SearchWindows, TheBankNamesListingCopiesItsLastListing)
{
    BankPreview::showPreview();
    BankPreview &w = BankPreview::instance();
    EXPECT_EQ(w.windowTitle(), "Program Bank Names");
    EXPECT_EQ(w.CwkBut[5]->text(), "6 USER");
    w.scl->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    w.CwkBut[2]->click();
    EXPECT_EQ(w.Result, BankListing::PrintBank(2, true, false));
    w.EditField1->appendPlainText(QStringLiteral("typed"));
    w.scl->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w.Result);

    w.CheckB_cat->setChecked(true);
    w.CwkButU->click();
    EXPECT_EQ(w.Result, BankListing::allBanks(true, true));
    w.resize(700, 500);
    EXPECT_EQ(w.EditField1->height(), 500 - 71 - 20);
    for (QCheckBox *c : {w.CheckB_num, w.CheckB_cat})
        EXPECT_GE(c->width(), c->sizeHint().width()) << qPrintable(c->text());
    checkWindowPicture(w, QStringLiteral("program-bank-names"));
}

} // namespace
