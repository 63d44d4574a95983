#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ModelState.h"

// Installs recorders on every send hook and window hook of the program
// model; each call becomes one line of `log` ("CC 176 119 2", "REQ 10 0 0",
// "SYX f0 10 58 ...", "LCD 0 name|category|position", ...). Section
// visibility and the pop-up answer are settable.
class ModelRecorder
{
public:
    mutable QStringList log;
    // Sections (layer * 100 + section) reported visible.
    QList<int> visibleSections;
    bool bankAreaVisible = false;
    bool stackListVisible = false;
    // Index of the item the pop-up "chooses"; -1 dismisses it.
    int popupChoice = -1;
    QVector<ModelHooks::MenuItem> lastMenu;
    qint64 displayType = 2;

    void install();
    // Moves what the MIDI output got since the last call into the log.
    void sync() const;
    static void uninstall();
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

// Resets the model before and after each test and installs a recorder.
class ModelTest : public ::testing::Test
{
protected:
    ModelRecorder rec;

    void SetUp() override
    {
        ModelState::reset();
        rec.install();
    }
    void TearDown() override
    {
        ModelState::reset();
        ModelRecorder::uninstall();
    }
};
