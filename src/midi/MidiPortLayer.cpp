/*
 * Moves received MIDI bytes from the library's thread to the GUI thread, tagged with their role's
 * close count.
 */
#include "midi/MidiPortLayer.h"

#include <QMetaObject>
#include <QObject>

MidiPortLayer::MidiPortLayer() : guard_(std::make_unique<QObject>()) {}

// Defined here because the header only forward-declares QObject, which guard_ must see whole to
// delete.
MidiPortLayer::~MidiPortLayer() = default;

// Reader of outside input: a MIDI input's buffer on the library's thread.
void MidiPortLayer::deliverQueued(MidiInputRole role, const unsigned char *bytes, size_t size)
{
    if (!bytes || size == 0)
        return;
    QByteArray copy(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const quint64 port = closedPorts_[portSlot(role)].load();
    QMetaObject::invokeMethod(
        guard_.get(),
        [this, role, copy, port] {
            // Bytes queued at count 0 are dropped once a close makes it 1, even if the role has
            // reopened.
            if (port == closedPorts_[portSlot(role)].load() && !endedSeen())
                deliver(role, copy);
        },
        Qt::QueuedConnection);
}

void MidiPortLayer::inputClosed(MidiInputRole role)
{
    ++closedPorts_[portSlot(role)];
}
