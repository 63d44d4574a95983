#pragma once

#include "midi/MidiPortLayer.h"

#include <QList>

#include <functional>

// In-process ports for tests: everything sent is recorded, and a test injects
// what the instrument or a keyboard would send. Injected bytes are delivered
// at once on the calling thread, and only to an input that is open.
class LoopbackPortLayer : public MidiPortLayer
{
  public:
    LoopbackPortLayer();

    QStringList inputNames() override { return inputs; }
    QStringList outputNames() override { return outputs; }

    bool openOutput(int index) override;
    void closeOutput() override { openOut = -1; }
    bool outputOpen() const override { return openOut >= 0 && !ended_; }
    bool checkOutput() override;
    bool systemEnded() override;
    bool endedSeen() const override { return ended_; }
    bool waitsForServer() const override { return waitingForServer; }
    bool systemRunsAfresh() override { return waitingForServer ? serverRuns : systemFound() && systemRuns; }

    bool openInput(MidiInputRole role, int index) override;
    void closeInput(MidiInputRole role) override;
    bool inputOpen(MidiInputRole role) const override;

    bool send(const QByteArray &message) override;
    bool takesNothingIn() const override { return stalled; }

    void inject(MidiInputRole role, const QByteArray &bytes);

    // The instrument behind the ports: what it answers to a message sent
    // (empty for nothing) reaches the open MIDI IN before send() returns,
    // in the turn of the request, so no time-out the editor runs on its
    // own clock can come first however slowly the machine runs.
    std::function<QByteArray(const QByteArray &sent)> answer;

    // Port names the next enumeration reports.
    QStringList inputs;
    QStringList outputs;
    // Every message handed to the open output, in order.
    QList<QByteArray> sent;
    // When true, sends fail as a broken port would.
    bool failSends = false;
    // When true, the system behind the ports takes nothing in, as a MIDI
    // server that hangs: sends are refused while the output stays open.
    bool stalled = false;
    // From 0 up: that many more sends go through, and the ones after fail
    // (a port that breaks half way through a command); -1 never.
    int sendsLeft = -1;
    // Which port numbers are open (-1 none).
    int openOut = -1;
    // The name the output was opened under: taken out of `outputs`, the
    // destination has gone for the next checkOutput().
    QString openOutName;
    int openIn = -1;
    int openKbd = -1;
    // Whether an open attempt should fail, per direction.
    bool failOpen = false;
    // Whether the system behind the ports runs. Set false, it has ended as a
    // MIDI server ends: the lists and the open ports stay as they were and
    // sends still succeed, their bytes going nowhere, until a fresh look
    // (checkOutput, systemEnded) sees it; from then on this layer stays
    // ended, also when the test sets it true again (the system started
    // anew, which only a new layer reaches).
    bool systemRuns = true;

    // Made while no MIDI server ran (waitsForServer()), and whether one runs
    // now, as the next systemRunsAfresh() finds it.
    bool waitingForServer = false;
    bool serverRuns = false;

  private:
    bool ended_ = false;
};
