#include "midi/MidiPortLayer.h"

#include <QMetaObject>
#include <QObject>

MidiPortLayer::MidiPortLayer() : guard_(std::make_unique<QObject>()) {}

MidiPortLayer::~MidiPortLayer() = default;

// Reader of outside input: a MIDI input's buffer on the library's thread.
void MidiPortLayer::deliverQueued(MidiInputRole role, const unsigned char *bytes, size_t size)
{
    if (!bytes || size == 0)
        return;
    QByteArray copy(reinterpret_cast<const char *>(bytes), qsizetype(size));
    QMetaObject::invokeMethod(
        guard_.get(), [this, role, copy] { deliver(role, copy); }, Qt::QueuedConnection);
}
