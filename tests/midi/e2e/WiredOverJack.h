#pragma once

#include "InstrumentOverJack.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "library/Libraries.h"

#include <QStringList>

// The editor wired as main() wires it, its preferences in the suite's own
// folder; the suite then sets its answers and windows and connects the
// instrument.
class WiredOverJack : public InstrumentOverJack
{
  protected:
    bool startWired()
    {
        if (!startFresh())
            return false;
        ownPreferences.emplace(dir.path());
        Wiring::install(stores);
        return true;
    }

    // Every message shown is kept in boxes, every yes-or-no question in
    // questions, answered yes.
    void recordDialogs()
    {
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { boxes << t; };
        d.confirm = [this](const QString &t) {
            questions << t;
            return true;
        };
    }

    void TearDown() override
    {
        disconnectInstrument();
        Wiring::tearDown(libraries);
    }

    QStringList boxes, questions;
};
