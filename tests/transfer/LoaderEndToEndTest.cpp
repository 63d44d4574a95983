#include "WiredOverJack.h"

#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "editor/ui/EditX.h"
#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "setup/Preferences_Module.h"
#include "sysex/SysexSession.h"
#include "transfer/ui/M_GrpTRN.h"
#include "transfer/ui/PstLoader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{

// A program that differs from every pattern the instrument holds.
QByteArray fileProgram(int slot)
{
    QByteArray image(VAV_Program::ImageSize, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 13 + slot * 5 + 0x81) & 0xFF);
    image.replace(VAV_Program::NameOffset, 20,
                  QByteArray("FILE " + QByteArray::number(slot)).leftJustified(20));
    image[VAV_Program::CategoryOffset] = char(slot % 26);
    return image;
}

} // namespace

// The running editor, wired as main() wires it, over its real port layer,
// against the simulated instrument on a private JACK server.
class LoaderEndToEnd : public WiredOverJack
{
  protected:
    void SetUp() override
    {
        if (!startWired())
            return;
        recordDialogs();
        Dialogs::hooks().openFile = [this](const QString &, const QString &) { return openPath; };

        clock.start();
        // When each program group reaches the instrument's input.
        tap = [this](const QByteArray &b) {
            const int command = Declarations::QHEAD.size();
            if (b.size() > command && quint8(b.at(0)) == 0xF0 &&
                quint8(b.at(command)) == SysexMessage::ProgramGroup)
                groupArrivals << clock.elapsed();
        };
        window = &EditX::instance();
        ASSERT_NO_FATAL_FAILURE(connectInstrument());
    }

    // Stages a SysEx file of one program bank (addressed to bank 2) through
    // the main window's File menu and lists it in the Bank Loader.
    PstLoader &staged(const QByteArray &file)
    {
        openPath = dir.filePath(QStringLiteral("bank.syx"));
        QFile out(openPath);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(file), file.size());
        out.close();
        window->runCommand(QStringLiteral("FileLoadSysexFile"));
        EXPECT_TRUE(PstLoader::exists());
        PstLoader &loader = PstLoader::instance(libraries);
        loader.PushL[1]->click();
        return loader;
    }

    QElapsedTimer clock;
    QList<qint64> groupArrivals;
    QString openPath;
    EditX *window = nullptr;
};

// A SysEx file of one program bank opened from the main window's File menu
// is staged in the Bank Loader; that bank, sent to the user bank 5 VA-V,
// leaves the instrument's bank holding the file's programs.
TEST_F(LoaderEndToEnd, ASysexBankFileSentFromTheBankLoaderReachesTheInstrumentsUserBank)
{
    QByteArray file;
    for (int slot = 0; slot < 128; ++slot)
        file += SysexMessage::programDump(1, slot, fileProgram(slot));
    openPath = dir.filePath(QStringLiteral("bank.syx"));
    {
        QFile out(openPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(file), file.size());
    }
    ASSERT_TRUE(window->commandAvailable(QStringLiteral("FileLoadSysexFile")));
    window->runCommand(QStringLiteral("FileLoadSysexFile"));
    ASSERT_TRUE(PstLoader::exists());
    PstLoader &loader = PstLoader::instance(libraries);
    EXPECT_EQ(loader.StatC->text(), openPath);
    ASSERT_TRUE(loader.PushL[1]->isVisibleTo(loader.Content));
    EXPECT_EQ(loader.NoP[1]->text(), QStringLiteral("128"));

    loader.PushL[1]->click();
    loader.PushA[4]->click();
    ASSERT_NE(sim->programs[4][0], fileProgram(0));
    // Nothing changes before the transmission runs.
    const QByteArray editorsBefore = ProgramSession::current().programBanks()[4][0]->Data;

    SysexSession::current().TimerSpoolPeriod = 20;
    bool started = false;
    QTimer::singleShot(50, [&] {
        ASSERT_TRUE(M_GrpTRN::exists());
        M_GrpTRN &transmit = M_GrpTRN::instance();
        EXPECT_TRUE(transmit.SType->text().startsWith(QStringLiteral("VA-Z8 Program Group SysEx (16)")));
        EXPECT_EQ(ProgramSession::current().programBanks()[4][0]->Data, editorsBefore);
        started = true;
        transmit.StartCom->click();
    });
    // The transmission window is modal: the press returns once it closed.
    loader.PushSend->click();
    EXPECT_TRUE(started);
    EXPECT_EQ(questions, QStringList{QStringLiteral("This will replace Bank 5 VA-V. Are you sure?")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[4][127] == fileProgram(127); }, 10000));
    for (int slot = 0; slot < 128; ++slot) {
        EXPECT_EQ(sim->programs[4][slot], fileProgram(slot)) << slot;
        EXPECT_EQ(ProgramSession::current().programBanks()[4][slot]->Data, fileProgram(slot)) << slot;
    }
    // The bank the file named is untouched, on the instrument and in the editor.
    EXPECT_NE(sim->programs[1][0], fileProgram(0));
    EXPECT_NE(ProgramSession::current().programBanks()[1][0]->Data, fileProgram(0));
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
}

// A first start (an empty settings folder) paces a bank at the transmit
// window's initial interval: the instrument receives the 16 groups about
// 250 ms apart, not in one burst, and the quit keeps that interval.
TEST_F(LoaderEndToEnd, FromAFirstStartABankReachesTheInstrumentAtTheDefaultIntervalBetweenGroups)
{
    ASSERT_TRUE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("vaz8pro")).isEmpty());
    ASSERT_TRUE(Preferences_Module::ReadWriteIni(QStringLiteral("R")));
    QByteArray file;
    for (int slot = 0; slot < 128; ++slot)
        file += SysexMessage::programDump(1, slot, fileProgram(slot));
    PstLoader &loader = staged(file);
    loader.PushA[3]->click();

    int slider = 0;
    QTimer::singleShot(50, [&] {
        ASSERT_TRUE(M_GrpTRN::exists());
        M_GrpTRN &transmit = M_GrpTRN::instance();
        slider = transmit.TM->value();
        groupArrivals.clear();
        transmit.StartCom->click();
    });
    loader.PushSend->click();
    EXPECT_EQ(slider, 250);
    EXPECT_EQ(SysexSession::current().TimerSpoolPeriod, 250);
    ASSERT_TRUE(QTest::qWaitFor([&] { return groupArrivals.size() >= 16; }, 20000));
    ASSERT_EQ(groupArrivals.size(), 16);
    // Together the gaps are the interval's, not a burst's. A single gap is
    // not checked: the arrivals are noted on this process's own event loop,
    // which a loaded machine can hold up long enough to note two groups
    // close together although they were sent an interval apart.
    EXPECT_GE(groupArrivals[15] - groupArrivals[0], 15 * 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->programs[3][127] == fileProgram(127); }, 5000));
    EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));

    ASSERT_TRUE(Preferences_Module::ReadWriteIni(QStringLiteral("W")));
    QFile ini(dir.filePath(QStringLiteral("vaz8pro.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ini.readAll()).split(QLatin1Char('\n')).value(30), QStringLiteral("250"));
}
