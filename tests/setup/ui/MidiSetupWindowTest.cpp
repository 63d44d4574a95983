#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "common/NoMidiSystem.h"
#include "common/TestOutput.h"
#include "library/Libraries.h"
#include "lists/ui/MidiListClass.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/Global_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "setup/ConnectionWatch.h"
#include "setup/MIDISetup_Module.h"
#include "setup/ui/MIDI_IO.h"
#include "setup/ui/SetupWiring.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/MChannelClass.h"
#include "widgets/ui/MSButton.h"
#include "widgets/ui/PopupMenu.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

namespace
{

const QByteArray IdentityRequest = QByteArray::fromHex("F07E7F0601F7");
const QByteArray IdentityReply = QByteArray::fromHex("F07E7F06021058010000010CF7");

// Ports as a machine with the instrument and a controller keyboard lists them.
class MidiSetupTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        MIDISettings::setFilePathForTests(dir.filePath(QStringLiteral("cwkdsivaz8.ini")));
        Global_Module::ConstructGlobal();
        MIDI_Port_Module::setLayerFactory([this] {
            auto layer = std::make_unique<LoopbackPortLayer>();
            layer->inputs = inputs;
            layer->outputs = outputs;
            loop = layer.get();
            return layer;
        });
        installSetup();
        MIDI_Port_Module::Initialize_MIDI();
    }

    void TearDown() override
    {
        MIDI_IO::destroyInstance();
        CoreWiring::joinFloors(libraries);
        MIDISettings::setFilePathForTests(QString());
    }

    int identityRequests() const { return int(loop->sent.count(IdentityRequest)); }
    static ConnectionWatch &watch() { return ConnectionWatch::current(); }

    QTemporaryDir dir;
    QStringList inputs{QStringLiteral("USB Keys:in"), QStringLiteral("VA-Z8:kbd/knob"),
                       QStringLiteral("Other:in")};
    QStringList outputs{QStringLiteral("Synth B:out"), QStringLiteral("VA-Z8:sound")};
    LoopbackPortLayer *loop = nullptr;
};

} // namespace

// The link is watched without the window: it is made when first asked for.
TEST_F(MidiSetupTest, TheWindowIsMadeHiddenWhenFirstAskedFor)
{
    EXPECT_FALSE(MIDI_IO::exists());
    EXPECT_TRUE(watch().searchTimer().isActive());
    MIDI_IO &w = MIDI_IO::instance();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.view(), 0);
    EXPECT_EQ(w.Win_MIDI_IO, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MIDI Setup"));
    EXPECT_EQ(w.size(), QSize(614, 396));
}

TEST_F(MidiSetupTest, ChannelSelectorOpensAtTheEditorsChannel)
{
    MIDI_IO::destroyInstance();
    ProgramSession::current().MIDI_CH = 6;
    EXPECT_EQ(MIDI_IO::instance().MChannel->Cap, QStringLiteral("Channel 7"));
}

TEST_F(MidiSetupTest, ViewsSwitchPositionsAndKeepSelections)
{
    MIDI_IO &w = MIDI_IO::instance();
    MidiSession::current().ports.MIDI_IN_NUMBER = 1;
    MidiSession::current().ports.MIDI_OUT_NUMBER = 1;
    MidiSession::current().ports.MIDI_KBD_NUMBER = 0;
    w.DisplayDevices();
    EXPECT_FALSE(w.CB_IN->isHidden());
    EXPECT_TRUE(w.CB_KB->isHidden());
    w.MSButton2_Changed();
    EXPECT_EQ(w.view(), 1);
    EXPECT_TRUE(w.CB_IN->isHidden());
    EXPECT_FALSE(w.CB_KB->isHidden());
    EXPECT_EQ(w.CB_KB->pos(), QPoint(20, 70));
    EXPECT_EQ(w.ChKbd->pos(), QPoint(350, 90));
    EXPECT_EQ(w.MIDIClock1->pos(), QPoint(350, 128));
    w.MSButton1_Changed();
    w.MSButton1_Changed();
    EXPECT_EQ(w.view(), 0);
    EXPECT_EQ(w.CB_OUT->pos(), QPoint(302, 70));
    EXPECT_EQ(w.CB_IN->selectedRow(), 1);
    EXPECT_EQ(w.CB_OUT->selectedRow(), 1);
    EXPECT_EQ(w.CB_KB->selectedRow(), 0);
    EXPECT_TRUE(w.ChKbd->mValue);
    // The hidden options hold values outside the window's area.
    EXPECT_FALSE(QRect(QPoint(0, 0), w.size()).intersects(w.RealCheck->geometry()));
    EXPECT_FALSE(QRect(QPoint(0, 0), w.size()).intersects(w.CheckMS->geometry()));
}

TEST_F(MidiSetupTest, DisplayDevicesListsThePortsAndStartsACheck)
{
    MIDI_IO &w = MIDI_IO::instance();
    struct Case {
        qint64 in, out;
        qint64 rowIn, rowOut;
    };
    // A number beyond the listed ports selects no row and leaves the role
    // without a port, rather than claiming port 0 that nothing opened.
    for (const Case c : {Case{1, 0, 1, 0}, Case{-1, 1, -1, 1}, Case{3, 2, -1, -1}, Case{7, -1, -1, -1}}) {
        MidiSession::current().ports.MIDI_IN_NUMBER = c.in;
        MidiSession::current().ports.MIDI_OUT_NUMBER = c.out;
        const int before = identityRequests();
        w.DisplayDevices();
        EXPECT_EQ(w.CB_IN->count(), 3);
        EXPECT_EQ(w.CB_KB->count(), 3);
        EXPECT_EQ(w.CB_OUT->count(), 2);
        EXPECT_EQ(w.CB_IN->selectedRow(), c.rowIn) << c.in;
        EXPECT_EQ(w.CB_OUT->selectedRow(), c.rowOut) << c.out;
        EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, c.rowIn);
        EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, c.rowOut);
        EXPECT_EQ(w.StatC->text(), QStringLiteral("Not Connected"));
        EXPECT_TRUE(watch().listsTimer().isActive());
        if (loop->outputOpen()) {
            EXPECT_EQ(identityRequests(), before + 1);
        }
    }
    EXPECT_EQ(w.CB_IN->PortName.at(1), QStringLiteral("VA-Z8:kbd/knob"));
}

TEST_F(MidiSetupTest, EmptyPortListsLeaveEveryRoleWithoutAPort)
{
    loop->inputs.clear();
    loop->outputs.clear();
    MidiSession::current().ports.MIDI_IN_NUMBER = 0;
    MidiSession::current().ports.MIDI_OUT_NUMBER = 0;
    MidiSession::current().ports.MIDI_KBD_NUMBER = 0;
    MIDI_IO &w = MIDI_IO::instance();
    w.DisplayDevices();
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_FALSE(w.ChKbd->mValue);
}

TEST_F(MidiSetupTest, ChoosingTheInstrumentsPortsOpensThemAndChecks)
{
    MIDI_IO &w = MIDI_IO::instance();
    w.DisplayDevices();
    w.CB_OUT->selectRow(1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 1);
    EXPECT_EQ(loop->openOut, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, QStringLiteral("VA-Z8:sound"));
    const int before = identityRequests();
    w.CB_IN->selectRow(1);
    EXPECT_EQ(loop->openIn, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, QStringLiteral("VA-Z8:kbd/knob"));
    EXPECT_EQ(identityRequests(), before + 1);

    w.ChKbd->SetValue(true);
    w.CB_KB->selectRow(0);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_STRING, QStringLiteral("USB Keys:in"));

    // A port that does not open is not recorded: no port is open for the
    // role, but the name saved for the next start stays the one that worked.
    loop->failOpen = true;
    w.CB_KB->selectRow(2);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_NUMBER, -1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_STRING, QStringLiteral("USB Keys:in"));
    w.CB_IN->selectRow(2);
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_STRING, QStringLiteral("VA-Z8:kbd/knob"));
    w.CB_OUT->selectRow(0);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, QStringLiteral("VA-Z8:sound"));

    // What the settings file keeps finds the working ports again at the next start.
    MIDI_Port_Module::KillMIDI();
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_EQ(MidiSession::current().ports.MIDI_IN_NUMBER, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 1);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_NUMBER, 0);
}

// An instrument that was switched off and on again, or unplugged and plugged
// back in, has new ports; the old connections reach nothing. Poll, a change in
// the device lists and choosing its row again each open it anew by its name.
TEST_F(MidiSetupTest, AnInstrumentThatCameBackIsOpenedAgain)
{
    MIDI_IO &w = MIDI_IO::instance();
    w.show();
    w.DisplayDevices();
    w.CB_OUT->selectRow(1);
    w.CB_IN->selectRow(1);
    ASSERT_EQ(loop->openOut, 1);

    // Gone, and back behind a device that appeared meanwhile.
    loop->outputs = {QStringLiteral("Synth B:out"), QStringLiteral("New:out"), QStringLiteral("VA-Z8:sound")};
    loop->inputs = {QStringLiteral("USB Keys:in"), QStringLiteral("New:in"), QStringLiteral("VA-Z8:kbd/knob"),
                    QStringLiteral("Other:in")};
    const int before = identityRequests();
    w.Gtt->click();
    EXPECT_EQ(loop->openOut, 2);
    EXPECT_EQ(loop->openIn, 2);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 2);
    EXPECT_EQ(w.CB_OUT->selectedRow(), 2);
    EXPECT_EQ(identityRequests(), before + 1);

    // The lists' watch while nobody answers: the device went and came back.
    loop->outputs = {QStringLiteral("VA-Z8:sound")};
    watch().goOffLine();
    watch().watchLists();
    EXPECT_EQ(loop->openOut, 0);
    EXPECT_EQ(w.CB_OUT->PortName, loop->outputs);
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_NUMBER, 0);

    // Choosing the row that is already selected opens its port again.
    loop->closeOutput();
    const QRect row = w.CB_OUT->visualItemRect(w.CB_OUT->item(0));
    QTest::mouseClick(w.CB_OUT->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(loop->openOut, 0);
    EXPECT_EQ(w.CB_OUT->selectedRow(), 0);
}

// A list shows the ports as they were listed when the window showed them;
// a port that comes or goes before the user chooses a row moves the others.
// The row chosen opens the port whose name it shows, in each list and
// however it is chosen; a row whose port has gone opens nothing. The
// keyboard's port is told apart from the instrument's input wherever the
// ports moved.
TEST_F(MidiSetupTest, ARowChosenOpensThePortWhoseNameItShows)
{
    MIDI_IO &w = MIDI_IO::instance();
    const auto openIn = [](const QStringList &names, int open) {
        return open < 0 ? QString() : names.value(open);
    };
    const struct {
        const char *list;
        MidiListClass *rows;
        QString shown;
        std::function<void(int row)> choose;
        std::function<QString()> opened;
    } lists[] = {
        {"the instrument's input", w.CB_IN, QStringLiteral("Other:in"),
         [&w](int row) { w.CB_IN->selectRow(row); }, [&] { return openIn(loop->inputs, loop->openIn); }},
        {"the instrument's output", w.CB_OUT, QStringLiteral("VA-Z8:sound"),
         [&w](int row) { w.CB_OUT->selectRow(row); }, [&] { return openIn(loop->outputs, loop->openOut); }},
        {"the keyboard's input", w.CB_KB, QStringLiteral("Other:in"),
         [&w](int row) {
             w.ChKbd->SetValue(true);
             w.CB_KB->selectRow(row);
         },
         [&] { return openIn(loop->inputs, loop->openKbd); }},
        {"the keyboard's input, its LED switched on", w.CB_KB, QStringLiteral("Other:in"),
         [&w](int row) {
             w.ChKbd->SetValue(false);
             w.CB_KB->selectRow(row);
             w.ChKbd->SetValue(true);
             w.ChKbd_Clicked();
         },
         [&] { return openIn(loop->inputs, loop->openKbd); }},
    };
    const struct {
        const char *since;
        std::function<void(const QString &shown)> change;
        bool stillThere;
    } changes[] = {
        {"a port came before it",
         [this](const QString &) {
             loop->inputs.prepend(QStringLiteral("New:in"));
             loop->outputs.prepend(QStringLiteral("New:out"));
         },
         true},
        {"a port before it went",
         [this](const QString &) {
             loop->inputs.removeFirst();
             loop->outputs.removeFirst();
         },
         true},
        {"its port went",
         [this](const QString &shown) {
             loop->inputs.removeAll(shown);
             loop->outputs.removeAll(shown);
         },
         false},
    };
    for (const auto &list : lists)
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string(list.list) + ", " + change.since);
            // The instrument's input open, the window showing the lists.
            MidiSession::current().ports = MidiPorts();
            MIDI_Port_Module::Initialize_MIDI();
            ASSERT_TRUE(MIDISetup_Module::chooseInput(QStringLiteral("VA-Z8:kbd/knob")));
            w.DisplayDevices();
            const int row = int(list.rows->PortName.indexOf(list.shown));
            ASSERT_GE(row, 0);
            change.change(list.shown);
            list.choose(row);
            EXPECT_EQ(list.opened().toStdString(), change.stillThere ? list.shown.toStdString() : "");
        }
}

// The keyboard's port chosen as the instrument's input: the keyboard goes,
// its LED off and its port no longer read as a keyboard, so the port's
// messages come in once.
TEST_F(MidiSetupTest, TheKeyboardsPortTakenAsTheInstrumentsInputIsNoLongerReadAsAKeyboard)
{
    MIDI_IO &w = MIDI_IO::instance();
    ASSERT_TRUE(MIDISetup_Module::chooseInput(QStringLiteral("VA-Z8:kbd/knob")));
    w.DisplayDevices();
    const int other = int(w.CB_KB->PortName.indexOf(QStringLiteral("Other:in")));
    ASSERT_GE(other, 0);
    w.ChKbd->SetValue(true);
    w.CB_KB->selectRow(other);
    ASSERT_EQ(loop->inputs.value(loop->openKbd).toStdString(), "Other:in");
    w.CB_IN->selectRow(int(w.CB_IN->PortName.indexOf(QStringLiteral("Other:in"))));
    EXPECT_EQ(loop->inputs.value(loop->openIn).toStdString(), "Other:in");
    EXPECT_LT(loop->openKbd, 0) << "the port is read as a keyboard too";
    EXPECT_TRUE(MidiSession::current().ports.MIDI_KBD_STRING.isEmpty());
    EXPECT_FALSE(w.ChKbd->mValue);
}

// Once ports chosen in the window bring an answer, the editor asks for the
// instrument's globals and edit buffer, as at start-up; later checks do not.
TEST_F(MidiSetupTest, AnAnswerAfterChoosingPortsAsksForTheInstrumentsSound)
{
    MIDI_IO &w = MIDI_IO::instance();
    w.DisplayDevices();
    w.CB_OUT->selectRow(1);
    loop->sent.clear();
    const QByteArray reply = QByteArray::fromHex("F07E7F06021058010000010CF7");
    ZUR_MIDI_Module::DeviceInq(reply);
    EXPECT_EQ(loop->sent,
              (QList<QByteArray>{QByteArray::fromHex("F010580EF7"), QByteArray::fromHex("F0105806F7")}));

    loop->sent.clear();
    MIDI_Module::Poll();
    ZUR_MIDI_Module::DeviceInq(reply);
    EXPECT_EQ(loop->sent, QList<QByteArray>{IdentityRequest});
}

TEST_F(MidiSetupTest, ChosenPortsAreWhatTheSettingsFileKeeps)
{
    MIDI_IO &w = MIDI_IO::instance();
    w.DisplayDevices();
    w.CB_IN->selectRow(1);
    w.CB_OUT->selectRow(1);
    MIDI_Port_Module::KillMIDI();
    QFile f(dir.filePath(QStringLiteral("cwkdsivaz8.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("VA-Z8:kbd/knob")));
    EXPECT_TRUE(text.contains(QStringLiteral("VA-Z8:sound")));
}

TEST_F(MidiSetupTest, KeyboardPortNeverSharesTheInstrumentsInput)
{
    MIDI_IO &w = MIDI_IO::instance();
    MidiSession::current().ports.MIDI_KBD_NUMBER = -1;
    w.DisplayDevices();
    // No keyboard port yet: the LED is on with no row, ready for a choice.
    EXPECT_TRUE(w.ChKbd->mValue);
    EXPECT_EQ(w.CB_KB->selectedRow(), -1);
    w.CB_IN->selectRow(1);
    w.CB_KB->selectRow(1);
    EXPECT_EQ(loop->openKbd, -1);
    w.CB_KB->selectRow(0);
    EXPECT_EQ(loop->openKbd, 0);
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_STRING, QStringLiteral("USB Keys:in"));
    const int before = identityRequests();

    // The LED off closes the keyboard port and forgets its name.
    w.ChKbd->SetValue(false);
    w.ChKbd_Clicked();
    EXPECT_EQ(loop->openKbd, -1);
    EXPECT_TRUE(MidiSession::current().ports.MIDI_KBD_STRING.isEmpty());
    EXPECT_EQ(MidiSession::current().ports.MIDI_KBD_NUMBER, 0);
    EXPECT_EQ(identityRequests(), before);

    // On again while both lists show the same row: straight back off.
    w.CB_KB->selectRow(1);
    w.ChKbd->SetValue(true);
    w.ChKbd_Clicked();
    EXPECT_FALSE(w.ChKbd->mValue);

    // The instrument's input moved onto the keyboard's row switches the LED off.
    w.CB_KB->selectRow(2);
    w.ChKbd->SetValue(true);
    w.ChKbd_Clicked();
    EXPECT_EQ(loop->openKbd, 2);
    w.CB_IN->selectRow(2);
    EXPECT_FALSE(w.ChKbd->mValue);
    EXPECT_EQ(loop->openIn, 2);
}

TEST_F(MidiSetupTest, OptionsAndChannel)
{
    MIDI_IO &w = MIDI_IO::instance();
    w.MIDIClock1->SetValue(true);
    w.MIDIClock1_Clicked();
    EXPECT_TRUE(MidiSession::current().ports.ClockOn);
    w.RealCheck->setChecked(true);
    EXPECT_TRUE(MidiSession::current().ports.RealTmCnt);
    w.SysChk->setChecked(true);
    EXPECT_TRUE(MidiSession::current().ports.VsysexOn);
    MidiSession::current().CCMapActive = true;
    w.ActivateMe();
    EXPECT_TRUE(w.CheckMS->isChecked());
    w.CheckMS->setChecked(false);
    EXPECT_FALSE(MidiSession::current().CCMapActive);

    // The channel picked in the selector goes to the instrument.
    loop->openOutput(1);
    loop->sent.clear();
    ProgramSession::current().MIDI_CH = 2;
    const PopupMenu::Answering popups([](QMenu &menu, const QPoint &) { return menu.actions().at(5); });
    w.MChannel->PopChan();
    EXPECT_EQ(w.MChannel->Cap, QStringLiteral("Channel 5"));
    EXPECT_EQ(loop->sent.front(), QByteArray::fromHex("B2630A"));
    EXPECT_EQ(loop->sent.at(3), QByteArray::fromHex("B22605"));
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 4);
}

// The window shows the link's state as it is when it opens, and follows it
// and the instrument's channel while it is open.
TEST_F(MidiSetupTest, OpenWindowShowsOnLineAndFollowsTheGlobalChannel)
{
    ZUR_MIDI_Module::Set_OnOffLine(true);
    MIDI_IO &w = MIDI_IO::instance();
    w.show();
    EXPECT_EQ(w.StatC->text(), QStringLiteral("RERADUZO:  VA-Z8 ON-LINE"));
    EXPECT_EQ(w.Win_MIDI_IO, 1);
    MIDI_Module::Poll();
    EXPECT_EQ(w.StatC->text(), QStringLiteral("Not Connected"));
    // The identity reply: the version first, then the confirmed state.
    ZUR_MIDI_Module::DeviceInq(QByteArray::fromHex("F07E7F06021058010000010CF7"));
    EXPECT_EQ(w.StatC->text(), QStringLiteral(" VA-Z8 :  OS version: 1.12"));
    // The confirmed state keeps the instrument's kind and version on the line.
    ZUR_MIDI_Module::TimerCjeckOnLine_Action();
    EXPECT_EQ(w.StatC->text(), QStringLiteral(" VA-Z8 :  OS version: 1.12"));
    EXPECT_FALSE(w.StatC->font().bold());
    EXPECT_TRUE(w.StatC->isVisible());
    EXPECT_FALSE(watch().listsTimer().isActive());
    // On line without an identity answer (a dump came back): the state itself.
    MIDI_Module::Poll();
    ZUR_MIDI_Module::Set_OnOffLine(true);
    EXPECT_EQ(w.StatC->text(), QStringLiteral("RERADUZO:  VA-Z8 ON-LINE"));
    // No answer any more: the line goes back to waiting for one.
    ZUR_MIDI_Module::Set_OnOffLine(false);
    EXPECT_EQ(w.StatC->text(), QStringLiteral("Not Connected"));

    QByteArray dump = QByteArray::fromHex("F010580F00") + QByteArray(34, '\0') + QByteArray(1, char(0xF7));
    dump[7] = 0;
    Global_Module::Main_Dump(dump);
    EXPECT_EQ(w.MChannel->Cap, QStringLiteral("All Channels"));
    Global_Module::MAIN_Parameter(1282, 5);
    EXPECT_EQ(w.MChannel->Cap, QStringLiteral("Channel 5"));
    Global_Module::MAIN_Parameter(1280, 3);
    EXPECT_EQ(w.MChannel->Cap, QStringLiteral("Channel 5"));

    w.Welcl_Action();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Win_MIDI_IO, 0);
    Global_Module::MAIN_Parameter(1282, 9);
    EXPECT_EQ(w.MChannel->Cap, QStringLiteral("Channel 5"));
}

TEST_F(MidiSetupTest, StatusLineBlinksUntilAnswered)
{
    MIDI_IO &w = MIDI_IO::instance();
    loop->openOutput(1);
    w.show();
    watch().goOffLine();
    EXPECT_TRUE(w.StatC->font().bold());
    watch().watchLists();
    EXPECT_FALSE(w.StatC->isVisible());
    watch().watchLists();
    EXPECT_TRUE(w.StatC->isVisible());
    // A device plugged in meanwhile refreshes the lists and asks again.
    loop->inputs.append(QStringLiteral("New:in"));
    const int before = identityRequests();
    watch().watchLists();
    EXPECT_EQ(w.CB_IN->count(), 4);
    EXPECT_EQ(identityRequests(), before + 1);

    watch().watchLists();
    ASSERT_FALSE(w.StatC->isVisible());
    ZUR_MIDI_Module::DeviceInq(QByteArray::fromHex("F07E7F0602417F000000F7"));
    EXPECT_EQ(w.StatC->text(), QStringLiteral("Connected - Device Unknown"));
    EXPECT_TRUE(w.StatC->isVisible());
    EXPECT_FALSE(w.StatC->font().bold());
    EXPECT_FALSE(watch().listsTimer().isActive());
}

TEST_F(MidiSetupTest, ResetClosesAndRestartsTheMidiLayer)
{
    MIDI_IO &w = MIDI_IO::instance();
    w.DisplayDevices();
    w.CB_IN->selectRow(1);
    w.CB_OUT->selectRow(1);
    w.butRST->click();
    EXPECT_FALSE(w.butRST->isEnabled());
    EXPECT_EQ(MIDI_Port_Module::layer(), nullptr);
    watch().startAgain();
    ASSERT_NE(MIDI_Port_Module::layer(), nullptr);
    EXPECT_EQ(loop->openIn, 1);
    EXPECT_EQ(loop->openOut, 1);
    EXPECT_FALSE(w.butRST->isEnabled());
    watch().resetPauseTimer().stop();
    watch().endResetPause();
    EXPECT_TRUE(w.butRST->isEnabled());
}

// An instrument switched on after the editor: "Reset" restarts the MIDI
// layer and the open window's lists show the ports found now.
TEST_F(MidiSetupTest, ResetShowsThePortsThatAppearedSince)
{
    inputs = {QStringLiteral("USB Keys:in")};
    outputs = {QStringLiteral("Synth B:out")};
    MIDI_Port_Module::Initialize_MIDI();
    MIDI_IO &w = MIDI_IO::instance();
    w.show();
    w.DisplayDevices();
    ASSERT_EQ(w.CB_OUT->count(), 1);
    inputs << QStringLiteral("VA-Z8:kbd/knob");
    outputs << QStringLiteral("VA-Z8:sound");
    w.butRST_Action();
    watch().startAgain();
    EXPECT_EQ(w.CB_OUT->PortName, outputs);
    EXPECT_EQ(w.CB_IN->PortName, inputs);
    // The search that follows the restart opens the instrument's ports.
    watch().search();
    EXPECT_EQ(MidiSession::current().ports.MIDI_OUT_STRING, QStringLiteral("VA-Z8:sound"));
}

// Without a MIDI system the lists can only be empty: the start of the MIDI
// layer says so once, and the window's status line says it too.
TEST_F(MidiSetupTest, NoMidiSystemIsSaidNotShownAsEmptyLists)
{
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<NoMidiSystem>(); });
    QStringList messages;
    Dialogs::Hooks &d = Dialogs::hooks();
    d.message = [&messages](const QString &text) { messages << text; };
    MIDI_Port_Module::Initialize_MIDI();
    EXPECT_TRUE(messages.isEmpty()) << "not inside the start itself";
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Couldn't create a MIDI Client...")});
    MIDI_IO &w = MIDI_IO::instance();
    w.show();
    w.DisplayDevices();
    EXPECT_EQ(w.CB_OUT->count(), 0);
    EXPECT_EQ(w.StatC->text(), QStringLiteral("Couldn't create a MIDI Client..."));
    EXPECT_FALSE(watch().listsTimer().isActive());
}

TEST_F(MidiSetupTest, ShownThroughTheMidiLayer)
{
    MIDI_Module::Show_MIDI_Setup();
    EXPECT_TRUE(MIDI_IO::instance().isVisible());
    MIDI_IO::instance().close();
    EXPECT_TRUE(MIDI_IO::exists()) << "the close box only hides it";
    EXPECT_FALSE(MIDI_IO::instance().isVisible());
}

TEST_F(MidiSetupTest, Picture)
{
    MIDI_IO &w = MIDI_IO::instance();
    MidiSession::current().ports.MIDI_IN_NUMBER = 1;
    MidiSession::current().ports.MIDI_OUT_NUMBER = 1;
    w.DisplayDevices();
    w.show();
    for (int view : {0, 1}) {
        w.SetViews(view);
        for (qreal dpr : {1.0, 2.0}) {
            QPixmap pm(w.size() * dpr);
            pm.setDevicePixelRatio(dpr);
            w.render(&pm);
            const QString name = QStringLiteral("midi_setup_view%1_%2x.png").arg(view).arg(int(dpr));
            EXPECT_TRUE(pm.save(testOutputPath(name)));
        }
    }
    // Every text fits its label.
    for (QLabel *l : w.findChildren<QLabel *>()) {
        if (l->isHidden() || l->text().isEmpty())
            continue;
        const QRect need =
            l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 1000), int(l->alignment()), l->text());
        EXPECT_LE(need.width(), l->width()) << l->text().toStdString();
        EXPECT_LE(need.height(), l->height()) << l->text().toStdString();
    }
}
