#include "MidiFixture.h"

#include "common/EventLog.h"
#include "model/Zov_2_Module.h"

#include "midi/SysexPacer.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/Zov_2_Module.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <optional>

#include <functional>

TEST_F(MidiTest, NrpnGoesOutAsFourControlChangesInOrder)
{
    struct Case {
        qint64 channel, parameter, value;
        const char *bytes;
    } cases[] = {
        {0, 1088, 5, "B06308 B06240 B00600 B02605"},
        {0, 7, 16383, "B06300 B06207 B0067F B0267F"},
        {3, 600, 1, "B36304 B36258 B30600 B32601"},
        // Out of range: never a status byte inside the data.
        {0, 5, 20000, "B06300 B06205 B0067F B0267F"},
        {0, 5, -3, "B06300 B06205 B00600 B02600"},
        {0, -1, 5, ""},
    };
    for (const Case &c : cases) {
        loop->sent.clear();
        MIDI_Module::set_MIDI_cH(c.channel);
        MIDI_Module::Send_NRPN(c.parameter, c.value);
        EXPECT_EQ(wire(), hex(c.bytes)) << c.parameter << " " << c.value;
        if (c.parameter >= 0) {
            EXPECT_EQ(loop->sent.size(), 4);
        }
    }
}

TEST_F(MidiTest, BankAndProgramUseControllerThirtyTwoThenProgramChange)
{
    MIDI_Module::set_MIDI_cH(1);
    MIDI_Module::Send_BankProg_Change(3, 10);
    ASSERT_EQ(loop->sent.size(), 2);
    EXPECT_EQ(loop->sent[0], hex("B12003"));
    EXPECT_EQ(loop->sent[1], hex("C10A"));
    EXPECT_EQ(lampOut, 2);
}

// Every channel message of the editor is built by MIDI_Module's typed
// senders, also when the model sends: the channel lands in the status byte's
// low four bits and values out of range are clamped, never cut to their low
// bits (which would address another parameter, bank or program).
TEST_F(MidiTest, ChannelMessagesMaskTheChannelAndClampTheirValues)
{
    struct Case {
        const char *what;
        qint64 channel; // the program session's MIDI_CH as stored, unchecked
        std::function<void()> send;
        const char *bytes;
    } cases[] = {
        {"nrpn number past 14 bits", 0, [] { MIDI_Module::Send_NRPN(20000, 1); },
         "B0637F B0627F B00600 B02601"},
        {"model nrpn, value past 14 bits", 2, [] { ModelSend::Send_NRPN(1088, 20000); },
         "B26308 B26240 B2067F B2267F"},
        {"model nrpn, negative value", 0, [] { ModelSend::Send_NRPN(5, -3); }, "B06300 B06205 B00600 B02600"},
        {"model nrpn, negative number", 0, [] { ModelSend::Send_NRPN(-1, 5); }, ""},
        {"nrpn, channel past 15", 19, [] { MIDI_Module::Send_NRPN(1, 2); }, "B36300 B36201 B30600 B32602"},
        {"bank and program past 7 bits", 0, [] { MIDI_Module::Send_BankProg_Change(200, 130); },
         "B0207F C07F"},
        {"model bank and program", 1, [] { ModelSend::Send_BankProg_Change(3, 10); }, "B12003 C10A"},
        {"model bank and program, negative", 0, [] { ModelSend::Send_BankProg_Change(-1, -5); },
         "B02000 C000"},
        {"bank and program, channel past 15", 17, [] { MIDI_Module::Send_BankProg_Change(1, 2); },
         "B12001 C102"},
        {"controller past 7 bits", 4, [] { ModelSend::Send_Controller(102, 300); }, "B4667F"},
        {"volume on a channel past 15", 0, [] { MIDI_Module::Send_Volume(18, 300, true); }, "B2077F"},
    };
    for (const Case &c : cases) {
        loop->sent.clear();
        ProgramSession::current().MIDI_CH = c.channel;
        c.send();
        EXPECT_EQ(wire(), hex(c.bytes)) << c.what;
    }
}

TEST_F(MidiTest, ChannelAboveFifteenFallsBackToZero)
{
    MIDI_Module::set_MIDI_cH(15);
    EXPECT_EQ(MIDI_Module::midiChannel(), 15);
    MIDI_Module::set_MIDI_cH(16);
    EXPECT_EQ(MIDI_Module::midiChannel(), 0);
}

TEST_F(MidiTest, DataBytesAreKeptToSevenBits)
{
    MIDI_Module::Send_CC(0xB0, 7, 200);
    MIDI_Module::Send_PR(0xC0, 130);
    EXPECT_EQ(wire(), hex("B00748 C002"));
}

TEST_F(MidiTest, SysexLeavesWholeOrNotAtAll)
{
    QByteArray dump = hex("F0105803") + QByteArray(592, '\x11') + hex("F7");
    EXPECT_TRUE(MIDI_Module::Send_sysex(dump));
    ASSERT_EQ(loop->sent.size(), 1);
    EXPECT_EQ(loop->sent[0], dump);
    EXPECT_EQ(lampOut, 1);

    const char *refused[] = {"", "F0", "1058F7", "F0105880F7", "F01058"};
    for (const char *m : refused)
        EXPECT_FALSE(MIDI_Module::Send_sysex(hex(m))) << m;
    EXPECT_EQ(loop->sent.size(), 1);
}

TEST_F(MidiTest, NothingLeavesWithoutAnOutputPort)
{
    loop->closeOutput();
    const QByteArray m = hex("F0105806F7");
    EXPECT_FALSE(MIDI_Module::Send_R_Sysex(m));
    MIDI_Module::Send_NRPN(20, 1);
    MIDI_Module::Send_BankProg_Change(0, 0);
    EXPECT_TRUE(loop->sent.isEmpty());
    EXPECT_EQ(lampOut, 0);
}

TEST_F(MidiTest, PortFailureIsReportedToTheCaller)
{
    loop->failSends = true;
    EXPECT_FALSE(MIDI_Module::Send_sysex(hex("F07E7F0601F7")));
    EXPECT_EQ(lampOut, 0);
}

TEST_F(MidiTest, VolumeShowsOnlyOnTheEditorsChannelAndSendsOnlyWhenAsked)
{
    // The master volume knobs of both layer panels, which show the value.
    Zov_2_Module::Load_P12_Parameters();
    EventLog shown;
    MIDI_Module::set_MIDI_cH(2);
    MIDI_Module::Send_Volume(2, 90, false);
    MIDI_Module::Send_Volume(5, 80, false);
    EXPECT_TRUE(loop->sent.isEmpty());
    MIDI_Module::Send_Volume(2, 70, true);
    EXPECT_EQ(wire(), hex("B20746"));
    EXPECT_EQ(shown.lines, (QStringList{"PARAM 2000 90", "PARAM 2512 90", "PARAM 2000 70", "PARAM 2512 70"}));
}

TEST_F(MidiTest, UpdateStreamIsSentInSlicesWithoutBlocking)
{
    QByteArray stream = hex("F0105870 01 F7") + QByteArray(300, '\x05') + hex("F0105870 02 F7") +
                        hex("F0105870") + QByteArray(200, '\x01') + hex("F7") + hex("F0105870") +
                        QByteArray(300, '\x02') + hex("F7");
    // Bytes outside messages (the filler above) never reach the wire.
    const auto messages = SysexMessage::completeMessages(stream);
    ASSERT_EQ(messages.size(), 4);
    // Up to 256 bytes a message goes whole; a longer one in slices of 128.
    QList<QByteArray> expected;
    for (const QByteArray &m : messages)
        expected += SysexPacer::slicesOf(m);
    ASSERT_EQ(expected.size(), 3 + 3);
    EXPECT_EQ(expected.at(3).size(), 128);
    EXPECT_EQ(expected.at(5).size(), 305 - 256);

    bool finished = false, ok = false;
    MIDI_Module::Send_sysex_os(stream, [&](bool result) {
        finished = true;
        ok = result;
    });
    // The first slice leaves at once; the call returns before the rest.
    EXPECT_EQ(loop->sent.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    EXPECT_TRUE(ok);
    EXPECT_EQ(loop->sent, expected);
}

// The update window shows how far the update is and can stop it; what was
// not sent yet stays unsent.
TEST_F(MidiTest, UpdateReportsEachMessageAndStopsWhenCancelled)
{
    const QByteArray stream = hex("F00101F7 F00202F7 F00303F7 F00404F7");
    bool finished = false, ok = true;
    SysexPacer *pacer = MIDI_Module::Send_sysex_os(stream, [&](bool r) {
        finished = true;
        ok = r;
    });
    ASSERT_NE(pacer, nullptr);
    const QPointer<SysexPacer> alive(pacer);
    QList<int> reports;
    QList<Transfer::Result> results;
    std::optional<bool> runningAtEnd;
    QObject::connect(pacer, &Transfer::progress, [&](int done, int total) {
        EXPECT_EQ(total, 16); // bytes
        reports.append(done);
        if (done == 8)
            pacer->cancel();
    });
    QObject::connect(pacer, &Transfer::finished, [&](Transfer::Result r) {
        results.append(r);
        runningAtEnd = pacer->running();
    });
    EXPECT_EQ(pacer->done(), 4);
    // The update is over once its pacer, the only sender of its slices, has
    // stopped and gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished && alive.isNull(); }, 5000));
    EXPECT_EQ(runningAtEnd, std::optional<bool>(false));
    EXPECT_EQ(loop->sent, (QList<QByteArray>{hex("F00101F7"), hex("F00202F7")}));
    EXPECT_EQ(reports, QList<int>{8});
    EXPECT_EQ(results, QList<Transfer::Result>{Transfer::Result::Cancelled});
    EXPECT_FALSE(ok);
}

// The system takes the slices of a port whose program or server has gone:
// the update looks at its output afresh before the first slice and before
// it says it is done, and ends Failed when the output went, before it
// started or while its slices went out.
TEST_F(MidiTest, UpdateStopsWhenItsOutputGoesBeforeOrDuringTheSlices)
{
    const QByteArray stream = hex("F0105870") + QByteArray(900, '\x03') + hex("F7") + hex("F00102F7");
    const struct {
        const char *what;
        std::function<void(LoopbackPortLayer &)> lose;
    } losses[] = {
        {"its port went", [](LoopbackPortLayer &l) { l.outputs.clear(); }},
        {"the MIDI system ended", [](LoopbackPortLayer &l) { l.systemRuns = false; }},
    };
    // How many of the 9 slices went before the output did.
    for (const auto &loss : losses)
        for (const int after : {0, 1, 4}) {
            SCOPED_TRACE(std::string(loss.what) + " after " + std::to_string(after) + " slices");
            auto layer = std::make_unique<LoopbackPortLayer>();
            loop = layer.get();
            MIDI_Port_Module::installLayer(std::move(layer));
            loop->openOutput(0);
            if (after == 0)
                loss.lose(*loop);
            std::optional<bool> result;
            SysexPacer *pacer = MIDI_Module::Send_sysex_os(stream, [&](bool r) { result = r; });
            int gone = 1;
            if (after == 1)
                loss.lose(*loop);
            else if (after > 1)
                QObject::connect(pacer, &Transfer::progress, [&] {
                    if (++gone == after)
                        loss.lose(*loop);
                });
            ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
            EXPECT_FALSE(*result);
            if (after == 0)
                EXPECT_TRUE(loop->sent.isEmpty());
        }
}

TEST_F(MidiTest, UpdateStopsAtTheFirstFailedMessage)
{
    bool finished = false, ok = true;
    loop->failSends = true;
    MIDI_Module::Send_sysex_os(hex("F00102F7 F00304F7"), [&](bool r) {
        finished = true;
        ok = r;
    });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ok);
}
