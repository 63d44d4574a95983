#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/MesQ.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/PrefStore_Module.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BundleData.h"

// The in-process instrument, which can also hand the editor a buffer from a
// thread of its own, as the MIDI library's callback hands the system's port
// layer what arrives.
class LibraryThreadLoopback : public LoopbackPortLayer
{
  public:
    // Queued to the GUI thread from another thread: it arrives once the
    // event loop turns, as MIDI input does.
    void receiveOnLibraryThread(MidiInputRole role, const QByteArray &bytes)
    {
        std::thread library([&] {
            deliverQueued(role, reinterpret_cast<const unsigned char *>(bytes.constData()),
                          size_t(bytes.size()));
        });
        library.join();
    }
};

// The boxes of a started editor answered as a user who keeps what is held:
// the quit's question with Yes; every message, and every question whose
// default is No, kept in said in order, the question answered No.
inline void answerAsAUserWhoKeeps(QStringList &said)
{
    Dialogs::Hooks &h = Dialogs::hooks();
    h.message = [&said](const QString &text) { said << text; };
    h.confirm = [](const QString &text) { return text == "Are you sure you want to exit?"; };
    h.confirmDefaultNo = [&said](const QString &text) {
        said << text;
        return false;
    };
}

// A step in the user's hand, as a command or a window of the user's takes
// it, then the events it posted.
inline void byTheUser(Keepers &keepers, const std::function<void()> &step)
{
    {
        const Keepers::InHand hand(&keepers, Keepers::Hand::User);
        step();
    }
    QCoreApplication::processEvents();
}

// The editor started as main() starts it, under the application object
// main() makes (this suite's own main): the settings folder held, the
// files the test puts in it read, the main window up and what the start
// had to tell told. The boxes are answered by the test: the quit's question
// with Yes, a held file's question with No.
struct EditorRun : ::testing::Test {
    QTemporaryDir root;
    std::optional<BundleData::ResourcesFolder> resources;
    std::optional<PrefStore_Module::PreferencesRoot> preferences;
    StartUp::Stores stores;
    // The ports the instrument lists at the start.
    QStringList outputs{QStringLiteral("VA-Z8:sound")};
    QStringList inputs{QStringLiteral("VA-Z8:kbd/knob")};
    LibraryThreadLoopback *layer = nullptr;
    // What the editor told and asked, in order.
    QStringList said;
    // The start's boxes are the real ones, for the test to answer as the
    // user does.
    bool realBoxes = false;

    void SetUp() override
    {
        resources.emplace(root.filePath("Resources"));
        preferences.emplace(root.path());
    }
    void TearDown() override { Wiring::tearDown(stores.libraries); }

    // Where the settings files are kept.
    static QString settingsPath(const QString &name) { return PrefStore_Module::app_Pref_Path() + name; }

    // files are put in the settings folder first. beforeLoop runs once the
    // start has returned, before the event loop turns: a test that owns
    // one of the start's timers takes it there.
    void start(const std::map<QString, QByteArray> &files = {}, const std::function<void()> &beforeLoop = {})
    {
        MIDI_Port_Module::setLayerFactory([this] {
            auto made = std::make_unique<LibraryThreadLoopback>();
            made->outputs = outputs;
            made->inputs = inputs;
            layer = made.get();
            return made;
        });
        ASSERT_TRUE(StartUp::holdSettingsFolder(stores));
        for (const auto &[name, bytes] : files) {
            QFile file(settingsPath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        bool up = false;
        App::start(stores, [this, &up] {
            if (realBoxes)
                installDialogs();
            else
                answerAsAUserWhoKeeps(said);
            up = true;
        });
        if (beforeLoop)
            beforeLoop();
        ASSERT_TRUE(QTest::qWaitFor([&up] { return up && Dialogs::stepsWaiting() == 0; }, 20000));
    }

    Keeper *keeperOf(const QString &name)
    {
        for (Keeper *keeper : stores.keepers.all())
            if (keeper->path() == settingsPath(name))
                return keeper;
        return nullptr;
    }
};
