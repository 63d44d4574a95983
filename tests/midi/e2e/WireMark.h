#pragma once

#include "../sim/SimInstrument.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiPortLayer.h"

#include <QByteArray>
#include <QList>
#include <QTest>

// A SysEx message for no instrument (the non-commercial id): the simulated
// instrument keeps it among the messages it took and otherwise ignores it.
inline QByteArray wireMark()
{
    return QByteArray::fromHex("F07D564138F7");
}

// Whether everything the editor has sent so far has reached the simulated
// instrument: the mark goes out after it on the editor's output, and a port
// keeps the order of its messages, so once the instrument has taken the mark
// nothing sent before it is still on its way. False when the mark could not
// be sent or did not arrive within timeoutMs.
//
// A test that says "nothing more came" asks this once it has seen that
// nothing is left in the editor to send later (the send ended, its timer is
// off): the instrument has then heard all it ever will of it.
inline bool editorOutputReached(const SimInstrument &sim, int timeoutMs = 5000)
{
    MidiPortLayer *layer = MIDI_Port_Module::layer();
    const qsizetype from = sim.sysexIn.size();
    if (!layer || !layer->send(wireMark()))
        return false;
    return QTest::qWaitFor([&] { return sim.sysexIn.indexOf(wireMark(), from) >= 0; }, timeoutMs);
}

// The SysEx messages the instrument took from index from on, marks left out.
inline QList<QByteArray> takenSince(const SimInstrument &sim, qsizetype from)
{
    QList<QByteArray> out;
    for (qsizetype i = from; i < sim.sysexIn.size(); ++i)
        if (sim.sysexIn.at(i) != wireMark())
            out << sim.sysexIn.at(i);
    return out;
}
