#include "StderrCapture.h"
#include "common/ChildTest.h"
#include "midi/RtMidiPortLayer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

// On a machine with no MIDI system (no sound device, no JACK server) the
// real layer still comes up: no ports, nothing opens, sends fail quietly.
// It waits for a JACK server to start. Looking for one that is not there,
// as the layer is made again at a Reset and as the watch looks every
// moment, prints nothing of the JACK library's or RtMidi's on the terminal.
TEST(RtMidiLayer, StartsWithoutAnyMidiSystem)
{
    qunsetenv("JACK_DEFAULT_SERVER");
    qputenv("JACK_DEFAULT_SERVER", "vaz8-no-such-server");
    StderrCapture terminal;
    ASSERT_TRUE(terminal.isCapturing());
    for (int start = 0; start < 3; ++start) {
        auto layer = makeRtMidiPortLayer(QStringLiteral("VA-Z8 Test"));
        ASSERT_TRUE(layer);
        // Whatever the machine has, enumeration and opening out of range are safe.
        const QStringList outs = layer->outputNames();
        EXPECT_FALSE(layer->openOutput(static_cast<int>(outs.size())));
        EXPECT_FALSE(layer->outputOpen());
        EXPECT_FALSE(layer->send(QByteArray::fromHex("F07E7F0601F7")));
        EXPECT_FALSE(layer->openInput(MidiInputRole::In, static_cast<int>(layer->inputNames().size())));
        EXPECT_FALSE(layer->systemEnded());
        EXPECT_TRUE(layer->waitsForServer());
        for (int look = 0; look < 3; ++look)
            EXPECT_FALSE(layer->systemRunsAfresh());
    }
    terminal.stop();
    EXPECT_EQ(terminal.jackLibraryLines().join(QLatin1Char('\n')).toStdString(), "");
    qunsetenv("JACK_DEFAULT_SERVER");
}

namespace
{

// A layer whose input arrives on a thread of its own, as the MIDI library's
// callback hands it over.
class ThreadedLayer : public MidiPortLayer
{
  public:
    QStringList inputNames() override { return {}; }
    QStringList outputNames() override { return {}; }
    bool openOutput(int) override { return false; }
    void closeOutput() override {}
    bool outputOpen() const override { return false; }
    bool openInput(MidiInputRole, int) override { return false; }
    void closeInput(MidiInputRole) override {}
    bool inputOpen(MidiInputRole) const override { return false; }
    bool send(const QByteArray &) override { return false; }

    void arriveOnOwnThread(MidiInputRole role, const std::vector<unsigned char> &bytes)
    {
        std::thread library([&] { deliverQueued(role, bytes.data(), bytes.size()); });
        library.join();
    }
};

} // namespace

// What arrives on the library's thread reaches the receiver on the GUI
// thread, in order, once its event loop runs; nothing reaches it after the
// layer has gone.
TEST(RtMidiLayer, InputFromItsOwnThreadReachesTheGuiThreadWhileTheLayerLives)
{
    struct Arrived {
        MidiInputRole role;
        QByteArray bytes;
        bool onGuiThread;
    };
    std::vector<Arrived> arrived;
    auto layer = std::make_unique<ThreadedLayer>();
    layer->setReceiver([&](MidiInputRole role, const QByteArray &bytes) {
        arrived.push_back({role, bytes, QThread::currentThread() == QCoreApplication::instance()->thread()});
    });
    layer->arriveOnOwnThread(MidiInputRole::In, {0xF0, 0x10});
    layer->arriveOnOwnThread(MidiInputRole::Kbd, {0x90, 0x40, 0x7F});
    layer->arriveOnOwnThread(MidiInputRole::In, {});
    EXPECT_TRUE(arrived.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived[0].role, MidiInputRole::In);
    EXPECT_EQ(arrived[0].bytes, QByteArray::fromHex("F010"));
    EXPECT_EQ(arrived[1].role, MidiInputRole::Kbd);
    EXPECT_EQ(arrived[1].bytes, QByteArray::fromHex("90407F"));
    EXPECT_TRUE(arrived[0].onGuiThread && arrived[1].onGuiThread);

    layer->arriveOnOwnThread(MidiInputRole::In, {0xF7});
    layer.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived.size(), 2u);
}

namespace
{
// Categories as they are first registered, with the thread that did it.
QLoggingCategory::CategoryFilter earlierFilter = nullptr;
QStringList *registeredHere = nullptr;

void recordRegistration(QLoggingCategory *category)
{
    if (registeredHere && QThread::currentThread() == QCoreApplication::instance()->thread())
        *registeredHere << QString::fromLatin1(category->categoryName());
    if (earlierFilter)
        earlierFilter(category);
}
} // namespace

// Run alone in a process of its own by the test below: nothing has made a
// watch in it before.
TEST(JackServerWatchRun, DISABLED_MakesTheCategoryOfTheLibrarysLines)
{
    QStringList registered;
    earlierFilter = QLoggingCategory::installFilter(&recordRegistration);
    registeredHere = &registered;
    const auto watch = makeJackServerWatch();
    registeredHere = nullptr;
    QLoggingCategory::installFilter(earlierFilter);
    EXPECT_TRUE(registered.contains(QStringLiteral("vaz8.midi.server")))
        << registered.join(' ').toStdString();
}

// The JACK library's lines come on its threads, and a client's thread speaks
// as it hears its server end, which can be while the process ends: their
// category is made by the thread that makes the watch, so that none of the
// library's threads registers it while the categories are being destroyed
// (seen as "QMutex: destroying locked mutex" and a leak of a category's
// entry in a loaded run). Run in a fresh process: in this one another test
// may have made the category already.
TEST(JackServerWatch, MakesTheCategoryOfTheLibrarysLinesBeforeItsThreadsCanSpeak)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startChildTest(child, QStringLiteral("JackServerWatchRun.DISABLED_MakesTheCategoryOfTheLibrarysLines"));
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}
