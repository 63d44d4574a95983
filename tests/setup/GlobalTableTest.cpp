/*
 * Checks how a global setting travels between the table, its text, the instrument and the editor's
 * MIDI channel. The fixture rebuilds the table for each test and puts a loopback port and a stub
 * menu in place, so a test sets `answer`, acts, then reads `offered` and `sentNrpns()`. Dumps and
 * received parameters must update MAIN_PAR and the captions without sending anything back, while
 * wheel, menu and setup window changes go out as NRPNs. Both directions move MIDI_CH, which counts
 * from 0, whereas setting 2 counts channels from 1 and keeps 0 for all channels.
 */
#include "SetupFixture.h"

#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"

#include <QSignalSpy>

// The text follows from the raw value without limiting it first: position 0 shows the value minus
// 12, so 52 reads "40" although its menu ends at 24.
TEST_F(GlobalTest, ValueTexts)
{
    struct Case {
        qint64 position;
        qint64 value;
        const char *text;
    };
    // An empty text stands for a value without a name or a position without a setting. Position 14
    // puts the number in front of the scale name, so 65 still gives "66. " with nothing behind it.
    const Case cases[] = {
        {0, 0, "-12"},
        {0, 12, "0"},
        {0, 24, "12"},
        {0, 52, "40"},
        {1, 2, "ON"},
        {2, 0, "All Channels"},
        {2, 16, "Channel 16"},
        {2, 17, ""},
        {2, -1, ""},
        {5, 7, "Curve 8"},
        {5, 8, ""},
        {6, 0, "Curve 1"},
        {7, 0, ""},
        {10, 4, "MIDI USB Clock"},
        {14, 0, "1. Equal Temperam."},
        {14, 32, "33. Chinese Lu Scale"},
        {14, 64, "65. Young-T WellTmp"},
        {14, 65, "66. "},
        {18, 0, "Normal (Release)"},
        {24, 0, "OFF"},
        {26, 1, "On"},
        {27, 3, "Receive & Transmit"},
        {29, 6, "USB + 3 MIDI Chain"},
        {29, 7, ""},
        {33, 1, "On"},
        {34, 0, ""},
        {100, 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Global_Module::MainValDes(c.position, c.value), QString::fromLatin1(c.text))
            << c.position << " / " << c.value;
    EXPECT_EQ(Global_Module::MasterScale(0), QStringLiteral("Equal Temperam."));
    EXPECT_EQ(Global_Module::MasterScale(40), QStringLiteral("Emp Tibetan"));
    EXPECT_TRUE(Global_Module::MasterScale(-1).isEmpty());
    EXPECT_TRUE(Global_Module::MasterScale(65).isEmpty());
}

TEST_F(GlobalTest, TableHoldsTwentySevenSettingsAtTheirPlaces)
{
    const QVector<qint64> listed = Global_Module::listedPositions();
    EXPECT_EQ(listed.size(), 27);
    // A set drops duplicates, so 27 entries at the end prove that no two settings share an NRPN.
    // The range 1280 to 1309 has 30 numbers; without the three excluded below, each remaining one
    // is used exactly once.
    QSet<qint64> nrpns;
    for (qint64 p : listed) {
        const VirMainCont &e = at(int(p));
        EXPECT_EQ(e.xIndex, p);
        EXPECT_EQ(e.Group, 77);
        EXPECT_EQ(e.xValue, 0);
        EXPECT_TRUE(e.Visible);
        EXPECT_EQ(e.Height, 22);
        EXPECT_EQ(e.Width, p == 14 ? 150 : 110);
        EXPECT_GE(e.NRPN, 1280);
        EXPECT_LE(e.NRPN, 1309);
        nrpns.insert(e.NRPN);
        EXPECT_EQ(e.DontChange, p == 24 || p == 25 || p == 26 || p == 28 || p == 29) << p;
    }
    EXPECT_EQ(nrpns.size(), 27);
    EXPECT_FALSE(nrpns.contains(1292) || nrpns.contains(1307) || nrpns.contains(1308));
    // Unlisted positions still hold an element, because `at()` dereferences it, but that element
    // stays hidden with group and NRPN 0.
    for (int unset : {7, 13, 34, 100}) {
        EXPECT_EQ(at(unset).Group, 0);
        EXPECT_EQ(at(unset).NRPN, 0);
        EXPECT_FALSE(at(unset).Visible);
    }
    // Position and NRPN are not a fixed distance apart: 8 maps to 1287 (1279 more), 33 to 1309
    // (1276 more). The number has to come from the table, not from arithmetic.
    EXPECT_EQ(at(8).NRPN, 1287);
    EXPECT_EQ(at(33).NRPN, 1309);
}

// A refused element keeps its defaults, so it looks like an unlisted position: group 0 instead of
// the 77 passed in, and hidden.
TEST_F(GlobalTest, ElementRefusesAnEmptyBox)
{
    VirMainCont e;
    e.InitializeMe(3, 77, QStringLiteral("x"), 0, 0, 0, 22, 0, 5, 0, 1283);
    EXPECT_FALSE(e.Visible);
    EXPECT_EQ(e.Group, 0);
}

// The menu offers a setting's values from its lowest to its highest that have
// a text, so nothing beyond the range can be chosen and sent.
TEST_F(GlobalTest, ValueMenuOffersTheRangeOnly)
{
    struct Case {
        int position;
        int items;
        const char *first;
        const char *last;
    };
    const Case cases[] = {
        {10, 5, "Internal", "MIDI USB Clock"},
        {2, 17, "All Channels", "Channel 16"},
        {0, 25, "-12", "12"},
        {14, 65, "1. Equal Temperam.", "65. Young-T WellTmp"},
        {29, 7, "Off", "USB + 3 MIDI Chain"},
    };
    for (const Case &c : cases) {
        // Without an answer the stub acts like a menu closed without a choice, which comes back as
        // -1. The rows are recorded all the same.
        answer.reset();
        EXPECT_EQ(Global_Module::Main_Menu_Parameter(c.position, 0, 0), -1);
        // Ends the test on a wrong count, since `front()` and `back()` need a list that is not
        // empty.
        ASSERT_EQ(offered.size(), c.items) << c.position;
        EXPECT_EQ(offered.front(), QString::fromLatin1(c.first));
        EXPECT_EQ(offered.back(), QString::fromLatin1(c.last));
    }
    // The values here start at 0, so row 40 is also value 40; its text counts from 1 and reads 41.
    answer = 40;
    EXPECT_EQ(Global_Module::Main_Menu_Parameter(14, 0, 0), 40);
    EXPECT_EQ(offered.at(40), QStringLiteral("41. Emp Tibetan"));
}

TEST_F(GlobalTest, ValueMenuWithoutPopupChoosesNothing)
{
    ModelHooks::hooks().popup = nullptr;
    EXPECT_EQ(Global_Module::Main_Menu_Parameter(2, 0, 0), -1);
}

TEST_F(GlobalTest, DumpStoresTheValuesButNotTheClosingF7)
{
    // 99 does not occur among the dumped values, so a position that still holds it was not
    // written.
    ProgramSession::current().MAIN_PAR.fill(99);
    QByteArray values(34, '\0');
    for (int i = 0; i < 34; ++i)
        values[i] = char(i % 3);
    values[2] = 5;
    const QByteArray message = dump(values);
    // Five header bytes, 34 values and the closing F7 make 40. Taken as a value, the F7 would land
    // on position 34, which must keep its 99.
    ASSERT_EQ(message.size(), 40);
    QSignalSpy spy(&ModelEvents::instance(), &ModelEvents::globalsChanged);
    Global_Module::Main_Dump(message);
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(ProgramSession::current().MAIN_PAR[size_t(i)], quint8(values[i])) << i;
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[34], 99);
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[100], 99);
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 4);
    EXPECT_EQ(at(2).xCaption, QStringLiteral("Channel 5"));
    EXPECT_EQ(at(1).xCaption, QStringLiteral("Key/Levers Off"));
    // One signal covers the whole dump, and nothing is echoed to the instrument.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(GlobalTest, DumpChannelFollows)
{
    struct Case {
        int global;
        qint64 editor;
    };
    // Channels 1 to 16 become 0 to 15. Zero (all channels) and values above 16 fall back to 0, and
    // the 9 set beforehand shows that the channel really was rewritten.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{5, 4}, Case{16, 15}, Case{17, 0}, Case{127, 0}}) {
        ProgramSession::current().MIDI_CH = 9;
        QByteArray values(34, '\0');
        values[2] = char(c.global);
        Global_Module::Main_Dump(dump(values));
        EXPECT_EQ(ProgramSession::current().MIDI_CH, c.editor) << c.global;
    }
}

TEST_F(GlobalTest, LongDumpStopsAtTheLastPosition)
{
    QByteArray values(300, '\x11');
    values[100] = 0x22;
    values[101] = 0x33;
    Global_Module::Main_Dump(dump(values));
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[99], 0x11);
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[100], 0x22);
}

TEST_F(GlobalTest, ShortDumpStoresNothingYetFollowsTheHeldChannel)
{
    ProgramSession::current().MAIN_PAR[2] = 3;
    ProgramSession::current().MIDI_CH = 9;
    // Neither message carries a value: the first has F7 where the fifth header byte belongs, the
    // second breaks off after two bytes. The channel is still taken from the stored setting, so 3
    // gives 2.
    Global_Module::Main_Dump(QByteArray::fromHex("F010580FF7"));
    Global_Module::Main_Dump(QByteArray::fromHex("F010"));
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[0], 0);
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[2], 3);
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 2);
}

TEST_F(GlobalTest, ChannelChosenInTheSetupWindowGoesOutOnTheOldChannel)
{
    struct Case {
        qint64 chosen;
        qint64 editor;
    };
    for (const Case c : {Case{5, 4}, Case{0, 0}, Case{16, 15}}) {
        loop->sent.clear();
        ProgramSession::current().MIDI_CH = 7;
        // Choosing a channel here sends it and moves MIDI_CH but leaves the stored setting alone,
        // so the 9 must survive.
        ProgramSession::current().MAIN_PAR[2] = 9;
        Global_Module::SetMidiChan(c.chosen);
        EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{7, 1282, int(c.chosen)}}));
        EXPECT_EQ(ProgramSession::current().MIDI_CH, c.editor);
        EXPECT_EQ(ProgramSession::current().MAIN_PAR[2], 9);
    }
    // The last case left MIDI_CH at 15, hence status BF. Controller 63 carries the high part and
    // 62 the low part of the NRPN: 10 * 128 + 2 = 1282.
    loop->sent.clear();
    Global_Module::SetMidiChan(5);
    EXPECT_EQ(loop->sent.front(), QByteArray::fromHex("BF630A"));
    EXPECT_EQ(loop->sent.at(1), QByteArray::fromHex("BF6202"));
}

TEST_F(GlobalTest, WheelStepsWithinTheRange)
{
    VirMainCont &arpClock = at(10);
    arpClock.setValue(4, false);
    arpClock.MouseWheel(1);
    EXPECT_TRUE(loop->sent.isEmpty()) << "at Max nothing is sent";
    arpClock.MouseWheel(-1);
    EXPECT_EQ(arpClock.xValue, 3);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{0, 1289, 3}}));
    // A negative preference reverses the wheel, so the same upward step now lowers 3 to 2. A step
    // of 0 sends nothing.
    Preferences::current().Pref_Control[0] = -1;
    arpClock.MouseWheel(1);
    EXPECT_EQ(arpClock.xValue, 2);
    arpClock.MouseWheel(0);
    EXPECT_EQ(sentNrpns().size(), 2);
    EXPECT_EQ(arpClock.xCaption, QStringLiteral("Clock Input"));
}

TEST_F(GlobalTest, ClickOpensTheMenuOnlyFromTheTopBand)
{
    VirMainCont &curve = at(5);
    // Height 18 is already too low for a press and 17 is the last that counts. Without an accepted
    // press, the release must not open the menu.
    EXPECT_FALSE(curve.MouseDown(10, 18));
    curve.MouseUp(10, 5);
    EXPECT_TRUE(offered.isEmpty());

    answer = 6;
    ASSERT_TRUE(curve.MouseDown(10, 17));
    // Released above the box and outside it: still the element's press.
    curve.MouseUp(-40, -3);
    EXPECT_EQ(offered.size(), 8);
    EXPECT_EQ(curve.xValue, 6);
    EXPECT_EQ(curve.xCaption, QStringLiteral("Curve 7"));
    EXPECT_FALSE(curve.DownOn);
    // The same value again is sent again.
    curve.MouseDown(1, 1);
    curve.MouseUp(1, 1);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{0, 1285, 6}, {0, 1285, 6}}));

    // A dismissed menu leaves the value alone and sends nothing, unlike choosing the same value
    // again.
    answer.reset();
    curve.MouseDown(1, 1);
    curve.MouseUp(1, 1);
    EXPECT_EQ(curve.xValue, 6);
    EXPECT_EQ(sentNrpns().size(), 2);
}

// The NRPN has to leave before MIDI_CH changes, otherwise the instrument would get it on a channel
// it is not yet using. So 16 goes out on 3, and the following 0 on 15.
TEST_F(GlobalTest, ChannelSettingMovesTheEditorsChannelAfterItsNrpn)
{
    VirMainCont &channel = at(2);
    ProgramSession::current().MIDI_CH = 3;
    answer = 16;
    channel.MouseDown(5, 5);
    channel.MouseUp(5, 5);
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 15);
    answer = 0;
    channel.MouseDown(5, 5);
    channel.MouseUp(5, 5);
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 0);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{3, 1282, 16}, {15, 1282, 0}}));
}

TEST_F(GlobalTest, NothingIsSentWhileFillingOrForProtectedSettings)
{
    {
        // The guard works by scope: while it lives, a change that asks to be sent updates the
        // value but stays silent.
        const ProgramSession::FillGuard quiet;
        at(0).setValue(20, true);
        EXPECT_EQ(at(0).xValue, 20);
    }
    // Position 29 is marked DontChange, so its caption follows the value, yet neither `setValue`
    // nor a direct `SendGlobalChange` reaches the port.
    VirMainCont &output = at(29);
    output.setValue(3, true);
    output.SendGlobalChange(1, 29, output.NRPN, 5, true);
    EXPECT_EQ(output.xCaption, QStringLiteral("USB + 2 MIDI Chain"));
    EXPECT_TRUE(loop->sent.isEmpty());
}

TEST_F(GlobalTest, ValuesBeyondTheRangeAreNamedButHeldAtTheLimit)
{
    // The caption is made from the requested value and the held value is limited afterwards: 9 has
    // no curve name, so the caption is empty while the value stops at 7.
    at(5).setValue(9, false);
    EXPECT_EQ(at(5).xValue, 7);
    EXPECT_TRUE(at(5).xCaption.isEmpty());
    at(0).setValue(52, false);
    EXPECT_EQ(at(0).xValue, 24);
    EXPECT_EQ(at(0).xCaption, QStringLiteral("40"));
    // What goes to the instrument stays in range.
    at(0).SendGlobalChange(1, 0, 1280, 52, true);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{0, 1280, 24}}));
}

TEST_F(GlobalTest, ReceivedGlobalParameterIsStoredAndShown)
{
    QSignalSpy spy(&ModelEvents::instance(), &ModelEvents::globalChanged);
    ProgramSession::current().MIDI_CH = 9;
    Global_Module::MAIN_Parameter(1282, 5);
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[2], 5);
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 4);
    EXPECT_EQ(at(2).xCaption, QStringLiteral("Channel 5"));
    Global_Module::MAIN_Parameter(1282, 0);
    EXPECT_EQ(ProgramSession::current().MIDI_CH, 0);

    Global_Module::MAIN_Parameter(1309, 1);
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[33], 1);
    EXPECT_EQ(at(33).xCaption, QStringLiteral("On"));
    Global_Module::MAIN_Parameter(1287, 1);
    EXPECT_EQ(ProgramSession::current().MAIN_PAR[8], 1);
    // Four accepted parameters give four signals, the repeated 1282 included. The signal carries
    // the table position, 8, rather than the NRPN 1287.
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(3).at(0).toInt(), 8);

    const auto before = ProgramSession::current().MAIN_PAR;
    // Numbers outside the table, including the gaps within its range, must change no stored value
    // and raise no signal.
    for (qint64 unknown : {1279, 1292, 1307, 1308, 0})
        Global_Module::MAIN_Parameter(unknown, 1);
    EXPECT_EQ(ProgramSession::current().MAIN_PAR, before);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_TRUE(loop->sent.isEmpty());
}
