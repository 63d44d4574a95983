#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "common/WiredEditor.h"
#include "editor/ui/EditX.h"
#include "editor/ui/WindowMenus.h"
#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "model/FactoryData.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "transfer/ui/PstLoader.h"

#include <QLabel>
#include <QPushButton>

namespace
{

QByteArray programBankFile(int bank)
{
    QByteArray out;
    for (int s = 0; s < 128; ++s)
        out += SysexMessage::programDump(bank, s, QByteArray(VAV_Program::ImageSize, char(s & 0x7F)));
    return out;
}

QByteArray splitBankFile(int bank)
{
    QByteArray out;
    for (int s = 0; s < 128; ++s) {
        QByteArray record(STK_Program::ImageSize, char(0x21));
        record[STK_Program::TypeOffset] = char(2);
        out += SysexMessage::stackDump(bank, s, record);
    }
    return out;
}

// The running editor's menus, wired as main() wires them, with the file the
// user picks in every open dialog.
class BankLoaderMenusTest : public ::testing::Test, protected WiredEditor
{
  protected:
    void SetUp() override
    {
        startWiredEditor(dir.path());
        SysexHooks::hooks().sendSysex = [](const QByteArray &) {};
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { messages << t; };
        d.openFile = [this](const QString &title, const QString &) {
            titles << title;
            return path;
        };
    }
    void TearDown() override { Wiring::tearDown(libraries); }
    void pick(const QByteArray &content)
    {
        path = dir.filePath(QStringLiteral("picked.syx"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir dir;
    QString path;
    QStringList messages;
    QStringList titles;
};

} // namespace

// Every load of the main window's File menu shows its banks in the Bank
// Loader, the file's path as its title; no command waits for it any more.
// "Load Program Bank To" offers the file's bank for the bank chosen, ready
// to send: the file's bank is the source, the chosen bank the destination.
TEST_F(BankLoaderMenusTest, TheMainWindowsLoadsShowTheirBanksInTheBankLoader)
{
    struct Case {
        const char *command;
        qint64 index;
        QByteArray file;
        const char *dialog;
        int programBank; // the staged program bank shown, or -1
        int splitBank;   // the staged split bank shown, or -1
        int source;      // the source and destination chosen, or -1
        int destination;
    };
    const Case cases[] = {
        {"FileLoadAllVAZ8Data", -1, FactoryData::userPresets(), "Load VA-Z8 Programs", 5, -1, -1, -1},
        // The one bank of the file is the source; the user names where it goes.
        {"FileLoadSysexFile", -1, programBankFile(2), "Load Raw Sysex Data", 2, -1, 2, -1},
        // The messages say where their programs go, whichever bank was chosen.
        {"LoadProgramBankTo", 3, programBankFile(1), "Load VA-Z8 Program Bank", 1, -1, 1, 3},
        {"LoadProgramBankToCurrentBank", -1, programBankFile(4), "Load VA-Z8 Program Bank", 4, -1, 4, 2},
        {"FileLoadStackBank", -1, splitBankFile(0), "Load VA-Z8 SPLIT Bank", -1, 0, -1, -1},
    };
    EditX &w = EditX::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        VAV_Mode_Module::Change_Mode_SPLIT();
        ProgramSession::current().Cur_SBn.fill(2);
        pick(c.file);
        titles.clear();
        EXPECT_FALSE(w.commandsWaiting().contains(QString::fromLatin1(c.command)));
        w.runCommand(QString::fromLatin1(c.command), c.index);
        EXPECT_EQ(titles, QStringList{QString::fromLatin1(c.dialog)});
        ASSERT_TRUE(PstLoader::exists());
        PstLoader &loader = PstLoader::instance(libraries);
        EXPECT_TRUE(loader.StatC->text().endsWith(QStringLiteral("picked.syx")));
        if (c.programBank >= 0) {
            EXPECT_TRUE(loader.PushL[size_t(c.programBank)]->isVisibleTo(loader.Content));
            EXPECT_EQ(loader.NoP[size_t(c.programBank)]->text(), QStringLiteral("128"));
        }
        if (c.splitBank >= 0)
            EXPECT_TRUE(loader.PushSPLL[size_t(c.splitBank)]->isVisibleTo(loader.Content));
        EXPECT_EQ(loader.source_Bank, c.source);
        EXPECT_EQ(loader.destin_Bank, c.destination);
        EXPECT_EQ(loader.PushSend->isVisibleTo(loader.Content), c.destination >= 0);
        EXPECT_FALSE(loader.LoadToNote->isVisibleTo(loader.Content));
        PstLoader::destroyInstance();
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('|'));
}

// A program bank file that ends inside its last message holds part of a
// bank, which cannot be sent whole: no bank is offered to load it to, and
// the destination column says why.
TEST_F(BankLoaderMenusTest, APartOfABankSaysWhyThereIsNoBankToLoadItTo)
{
    QByteArray cut = programBankFile(1);
    cut.chop(100);
    pick(cut);
    EditX::instance().runCommand(QStringLiteral("LoadProgramBankTo"), 3);
    ASSERT_TRUE(PstLoader::exists());
    PstLoader &loader = PstLoader::instance(libraries);
    EXPECT_EQ(loader.NoP[1]->text(), QStringLiteral("127"));
    for (QPushButton *b : loader.PushA)
        EXPECT_FALSE(b->isVisibleTo(loader.Content));
    EXPECT_FALSE(loader.PushSend->isVisibleTo(loader.Content));
    EXPECT_EQ(loader.destin_Bank, -1);
    EXPECT_TRUE(loader.LoadToNote->isVisibleTo(loader.Content));
    EXPECT_EQ(
        loader.LoadToNote->text(),
        QStringLiteral("This file holds 127 of the 128 programs of bank 2 VE-8. Only a whole bank can be "
                       "sent, so there is no bank to load it to."));
    EXPECT_EQ(
        messages,
        QStringList{
            "The 128th message of this file, 2 VE-8: G 16 P 8, is cut short: 127 whole messages were read."});
}

// The bank managers' factory presets are staged, not loaded into the banks.
TEST_F(BankLoaderMenusTest, FactoryPresetsOpenInTheBankLoader)
{
    for (WindowMenuBar *bar : {&WindowMenus::MenuBank(), &WindowMenus::MenuStkBank()}) {
        const QString item = bar == &WindowMenus::MenuBank() ? QStringLiteral("File_LoadFactoryPresets")
                                                             : QStringLiteral("Load_Factory_Presets");
        EXPECT_FALSE(bar->commandsWaiting().contains(item));
        EXPECT_TRUE(bar->choose(item));
        ASSERT_TRUE(PstLoader::exists());
        PstLoader &loader = PstLoader::instance(libraries);
        EXPECT_EQ(loader.StatC->text(), QStringLiteral("Factory Presets - 1st Release"));
        EXPECT_TRUE(loader.OXE->OK_PROG_COMPLETE(0));
        EXPECT_TRUE(loader.PushAll->isVisibleTo(loader.Content));
        PstLoader::destroyInstance();
    }
}
