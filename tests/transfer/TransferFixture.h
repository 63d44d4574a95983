#pragma once

#include "common/BankEdits.h"

#include <gtest/gtest.h>

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include <QVector>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// A program image named name, of the given category, with a pattern that
// sets bit 7 in places. Every seed below 32,768 gives other bytes: the seed's
// high byte steps the pattern by byte position, so that seeds 256 apart
// (bank b and bank b + 2 of a whole-bank fixture) do not come out alike and a
// test that moves one bank into another can tell them apart.
inline QByteArray namedImage(const QByteArray &name, int category, int seed = 0)
{
    QByteArray image(VAV_Program::ImageSize, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 29 + seed * 11 + (seed >> 8) * i * 2) & 0xFF);
    image.replace(102, 20, name.leftJustified(20, ' ', true));
    image[124] = char(category);
    return image;
}

// The editor started, its output on an in-process port that records what
// the instrument would receive, and the user's answers scripted.
class TransferTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->outputs = {QStringLiteral("VA-Z8")};
        layer->openOutput(0);
        port = layer.get();
        MIDI_Port_Module::installLayer(std::move(layer));
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { boxes << t; };
        d.confirm = [this](const QString &t) {
            questions << t;
            return answerYes;
        };
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &, auto, auto) {
            return menuChoice;
        };
    }

    void TearDown() override
    {
        MidiSession::current().layer.reset();
        CoreWiring::joinFloors(libraries);
    }

    static void putProgram(int bank, int slot, const QByteArray &image)
    {
        BankEdits::setProgram(bank, slot, image);
    }

    // The SysEx messages that went out, in order.
    QList<QByteArray> sysex() const
    {
        QList<QByteArray> out;
        for (const QByteArray &m : port->sent)
            if (!m.isEmpty() && quint8(m.at(0)) == 0xF0)
                out << m;
        return out;
    }

    LoopbackPortLayer *port = nullptr;
    QStringList boxes;
    QStringList questions;
    bool answerYes = true;
    std::optional<int> menuChoice;
};
