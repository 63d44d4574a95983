/*
 * Gives control tests a CwkVirCont whose outside services are hooks that record calls or answer
 * from the fixture's fields. A test sets wheelStep, dragMode or menuAnswer, acts on the control,
 * then reads sent and menuRange. SetUp() clears the hooks before installing its own, and
 * TearDown() clears them again because the lambdas hold a pointer to the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include "base/Hook.h"
#include "model/CwkVirCont.h"

#include <vector>

struct SentChange {
    qint64 callType, index, param, nrpn, value;
    bool operator==(const SentChange &) const = default;
};

// Records what the control hands to the parameter-change path and, like the
// real path, writes the stored value back with setValue and send False.
class PanelControlTest : public ::testing::Test
{
  protected:
    std::vector<SentChange> sent;
    // Not owned. Null turns the write-back off; otherwise the control must stay alive for as long
    // as changes are sent.
    CwkVirCont *echoTo = nullptr;
    qint64 wheelStep = 1;
    qint64 dragMode = 1;
    qint64 menuAnswer = -1;
    std::pair<qint64, qint64> menuRange{-1, -1};

    void SetUp() override
    {
        // Nothing of the editor: every service a test needs is a recorder.
        AnyHook::clearAll("CwkVirCont::");
        auto &h = CwkVirCont::hooks();
        h.SendParamChange = [this](qint64 callType, qint64 index, qint64 param, qint64 nrpn, qint64 value,
                                   bool) {
            sent.push_back({callType, index, param, nrpn, value});
            // Only call type 1 is echoed. A write-back that sent again would come straight back
            // here and recurse.
            if (echoTo && callType == 1)
                echoTo->setValue(value, false);
        };
        h.Pref_Control = [this](int element) { return element == 0 ? wheelStep : dragMode; };
        h.Menu_Parameter = [this](qint64, qint64, qint64, qint64 min, qint64 max) {
            menuRange = {min, max};
            return menuAnswer;
        };
        h.SndValDes = [](qint64, qint64 v) { return QString::number(v); };
    }
    void TearDown() override { AnyHook::clearAll("CwkVirCont::"); }

    CwkVirCont make(qint64 kind, qint64 index, qint64 min, qint64 max, qint64 value, float zoom = 1.0f,
                    qint64 width = 54, qint64 height = 54)
    {
        CwkVirCont c;
        c.InitializeMeWithScale(index, 5, QStringLiteral("X"), 0, 0, width, height, min, max, kind, 0, index,
                                zoom);
        // False keeps sent empty, so a test counts only its own actions.
        c.setValue(value, false);
        return c;
    }

    CwkVirCont knob(qint64 min, qint64 max, qint64 value = 0, float zoom = 1.0f)
    {
        CwkVirCont c;
        c.InitializeMeWithScale(40, 5, QStringLiteral("CUTOFF"), 100, 20, 54, 54, min, max, CwkVirCont::Knob,
                                0, 40, zoom);
        c.setValue(value, false);
        return c;
    }
};
