#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ModelState.h"

// Records what the program model sends and announces: each message sent and
// each ModelEvents signal becomes one line of `log` ("CC 176 119 2",
// "REQ 10 0 0", "SYX f0 10 58 ...", "EDIT 1", "PARAM 64 50", "MODE 1 0",
// "BANK 3 17", ...), and the hooks that ask (pop-up, rename, undo) are
// answered. The pop-up's answer is settable.
class ModelRecorder
{
  public:
    mutable QStringList log;
    // Index of the item the pop-up "chooses"; -1 dismisses it.
    int popupChoice = -1;
    QVector<ModelHooks::MenuItem> lastMenu;
    // Owns the signal connections; dropping it disconnects them.
    std::unique_ptr<QObject> listener;

    void install();
    // Moves what the MIDI output got since the last call into the log.
    void sync() const;
    void uninstall();
    void add(const QString &line) const;

    // Lines of the log that start with prefix.
    QStringList only(const QString &prefix) const;
    // The sent channel messages and SysEx / requests, in order.
    QStringList sent() const;
    void clear()
    {
        sync();
        log.clear();
    }
};

// Resets the model before and after each test and installs a recorder. A
// fixture that passes started = true begins from the model as start-up builds
// it (parameter table, edit buffers, filled banks) instead of before start-up.
class ModelTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    explicit ModelTest(bool started = false) : started_(started) {}

    ModelRecorder rec;

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        if (started_)
            ModelState::startUp();
        rec.install();
    }
    void TearDown() override
    {
        rec.uninstall();
        CoreWiring::joinFloors(libraries);
    }

  private:
    bool started_;
};
