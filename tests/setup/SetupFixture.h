#pragma once

#include "app/Preferences_Module.h"
#include "keyboard/Key_Piano_Module.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Declarations.h"
#include "model/ModelHooks.h"
#include "setup/Global_Module.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <optional>

// The global table built afresh, a loopback port recording what is sent and
// a value menu that answers with a chosen row (or nothing).
class GlobalTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MIDI_Module::reset();
        MIDI_Port_Module::reset();
        Key_Piano_Module::reset();
        auto layer = std::make_unique<LoopbackPortLayer>();
        loop = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        loop->openOutput(0);
        Global_Module::reset();
        Global_Module::ConstructGlobal();
        Preferences_Module::Pref_Control[0] = 1;
        Declarations::GONOT = false;
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                           std::optional<qint64>) -> std::optional<int> {
            offered.clear();
            for (const auto &item : items)
                offered.append(item.text);
            return answer;
        };
    }

    void TearDown() override
    {
        ModelHooks::hooks().popup = nullptr;
        Global_Module::reset();
        MIDI_Port_Module::reset();
        MIDI_Module::reset();
        Key_Piano_Module::reset();
        Declarations::GONOT = false;
    }

    // The NRPNs sent since the start as (channel, number, value).
    struct Nrpn {
        int channel;
        int number;
        int value;
        bool operator==(const Nrpn &) const = default;
    };
    QList<Nrpn> sentNrpns() const
    {
        QList<Nrpn> out;
        const auto &m = loop->sent;
        for (qsizetype i = 0; i + 3 < m.size(); i += 4)
            out.append({quint8(m[i][0]) & 0x0F, quint8(m[i][2]) * 128 + quint8(m[i + 1][2]),
                        quint8(m[i + 2][2]) * 128 + quint8(m[i + 3][2])});
        return out;
    }

    static VirMainCont &at(int position) { return *Global_Module::MprV[size_t(position)]; }

    LoopbackPortLayer *loop = nullptr;
    std::optional<int> answer;
    QStringList offered;
};
