#pragma once

#include "app/CoreWiring.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Declarations.h"
#include "model/Global_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <optional>

// Every module reset, the global table built afresh, a loopback port
// recording what is sent and a value menu that answers with a chosen row (or
// nothing), counting the menus it offered and keeping the last one's rows.
class GlobalTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        auto layer = std::make_unique<LoopbackPortLayer>();
        loop = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        loop->openOutput(0);
        Global_Module::ConstructGlobal();
        // The wheel raises values upwards, as start-up sets it.
        Preferences::current().Pref_Control[0] = 1;
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                           std::optional<qint64>) -> std::optional<int> {
            ++menus;
            offered.clear();
            for (const auto &item : items)
                offered.append(item.text);
            return answer;
        };
    }

    void TearDown() override { CoreWiring::joinFloors(libraries); }

    // A global dump of the instrument carrying these values.
    static QByteArray dump(const QByteArray &values)
    {
        return QByteArray::fromHex("F010580F00") + values + QByteArray(1, char(0xF7));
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

    static VirMainCont &at(int position) { return *ProgramSession::current().MprV[size_t(position)]; }

    LoopbackPortLayer *loop = nullptr;
    std::optional<int> answer;
    QStringList offered;
    int menus = 0;
};
