/*
 * Plays the MIDI ports in memory: opening stores an index, send() records the message, and the
 * reply from `answer` comes back through inject() before send() returns. Public fields steer each
 * outcome. Once systemEnded() has seen systemRuns false, ended_ stays set and the open checks
 * report closed, whatever the indexes hold.
 */
#include "midi/LoopbackPortLayer.h"

LoopbackPortLayer::LoopbackPortLayer()
    : inputs{QStringLiteral("Loopback:in")}, outputs{QStringLiteral("Loopback:out")}
{
}

bool LoopbackPortLayer::openOutput(int index)
{
    openOut = -1;
    if (failOpen || index < 0 || index >= outputs.size())
        return false;
    openOut = index;
    openOutName = outputs.at(index);
    return true;
}

bool LoopbackPortLayer::checkOutput()
{
    // Called for its effect: it must set ended_ before outputOpen() reads it below.
    systemEnded();
    if (openOut >= 0 && !outputs.contains(openOutName))
        openOut = -1;
    return outputOpen();
}

bool LoopbackPortLayer::systemEnded()
{
    if (!systemRuns)
        ended_ = true;
    return ended_;
}

bool LoopbackPortLayer::openInput(MidiInputRole role, int index)
{
    int &slot = role == MidiInputRole::In ? openIn : openKbd;
    // The old port is reported closed even when the new open then fails.
    if (slot >= 0)
        inputClosed(role);
    slot = -1;
    if (failOpen || index < 0 || index >= inputs.size())
        return false;
    slot = index;
    return true;
}

void LoopbackPortLayer::closeInput(MidiInputRole role)
{
    (role == MidiInputRole::In ? openIn : openKbd) = -1;
    inputClosed(role);
}

bool LoopbackPortLayer::inputOpen(MidiInputRole role) const
{
    return (role == MidiInputRole::In ? openIn : openKbd) >= 0 && !ended_;
}

bool LoopbackPortLayer::send(const QByteArray &message)
{
    if (openOut < 0 || ended_ || failSends || stalled || sendsLeft == 0)
        return false;
    // Taken, and lost: nobody listens behind a system that ended.
    if (!systemRuns)
        return true;
    // With 2, two sends pass and the third meets 0 above; -1 is never counted down.
    if (sendsLeft > 0)
        --sendsLeft;
    sent.append(message);
    if (answer) {
        const QByteArray reply = answer(message);
        if (!reply.isEmpty())
            inject(MidiInputRole::In, reply);
    }
    return true;
}

void LoopbackPortLayer::inject(MidiInputRole role, const QByteArray &bytes)
{
    if (inputOpen(role) && systemRuns)
        deliver(role, bytes);
}
