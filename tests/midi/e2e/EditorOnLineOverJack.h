#pragma once

#include "EditorOverJack.h"
#include "WatchClock.h"

#include "base/Dialogs.h"
#include "editor/ui/TopFrame.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "setup/ConnectionWatch.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <QLabel>
#include <QStringList>

#include <optional>

// The editor on line with the simulated instrument, MIDI Setup closed; every
// message shown is kept. The test owns the clock of the editor's link to the
// instrument (WatchClock).
class EditorOnLineOverJack : public EditorOverJack
{
  protected:
    void SetUp() override
    {
        EditorOverJack::SetUp();
        if (HasFatalFailure())
            return;
        clock.emplace(ConnectionWatch::current());
        Dialogs::hooks().message = [this](const QString &t) { boxes << t; };
        MIDI_Module::Poll();
        ASSERT_TRUE(QTest::qWaitFor([this] { return topBar() == QLatin1String("ON-LINE"); }, 5000));
        // On line for a while: the search the start of the MIDI layer armed
        // came round with the instrument answering (it then looks for
        // nothing), and the check the poll armed has ended.
        clock->runSearch();
        ASSERT_TRUE(clock->runOnLineCheck());
    }

    void TearDown() override
    {
        // Before the watch goes with the wiring.
        clock.reset();
        EditorOverJack::TearDown();
    }

    QString topBar() const { return window->DSPL->is_on_line->text(); }

    // The editor's copy of the instrument's banks and its edit buffers: what
    // the bank files are written from.
    static QList<QByteArray> editorCopy()
    {
        QList<QByteArray> copy;
        const ProgramSession &session = ProgramSession::current();
        for (const auto &bank : session.programBanks())
            for (const auto &program : bank)
                copy << (program ? program->Data : QByteArray("none"));
        for (const bool split : {true, false})
            for (const auto &bank : session.stackBanks(split))
                for (const auto &stack : bank)
                    copy << (stack ? stack->Data : QByteArray("none"));
        for (const auto *edit : {session.programEdit(0), session.programEdit(1)})
            copy << (edit ? edit->Data : QByteArray("none"));
        return copy;
    }

    QStringList boxes;
    std::optional<WatchClock> clock;
};
