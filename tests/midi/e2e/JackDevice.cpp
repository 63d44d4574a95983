/*
 * Plays a MIDI device as a JACK client whose process callback and GUI thread pass messages through
 * two ring buffers, one for each direction. A message travels as a record: a 4-byte size, then its
 * bytes. send() queues records that process() turns into JACK events, and process() queues
 * incoming events that drain() hands to the receiver. The rings need no lock as long as each has
 * one writing and one reading thread.
 */
#include "JackDevice.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <cstdint>

namespace
{
// 262144 bytes for each direction; a 3-byte message takes 7 with its size.
constexpr size_t RingSize = 1 << 18;
}

JackDevice::JackDevice(const QString &name) : name_(name)
{
    const QByteArray n = name.toUtf8();
    jack_status_t status;
    // The exact name is demanded because the port names are built from name_; a client that JACK
    // renamed would not match them.
    client_ = jack_client_open(n.constData(), jack_options_t(JackNoStartServer | JackUseExactName), &status);
    if (!client_)
        return;
    out_ = jack_port_register(client_, "kbd/knob", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    in_ = jack_port_register(client_, "sound", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    // The rings must exist before jack_activate(), from which on JACK may call process().
    toJack_ = jack_ringbuffer_create(RingSize);
    fromJack_ = jack_ringbuffer_create(RingSize);
    jack_set_process_callback(client_, &JackDevice::process, this);
    if (!out_ || !in_ || jack_activate(client_) != 0) {
        jack_client_close(client_);
        client_ = nullptr;
        return;
    }
    poll_.setInterval(1);
    QObject::connect(&poll_, &QTimer::timeout, [this] { drain(); });
    poll_.start();
}

JackDevice::~JackDevice()
{
    poll_.stop();
    if (client_) {
        jack_deactivate(client_);
        jack_client_close(client_);
    }
    if (toJack_)
        jack_ringbuffer_free(toJack_);
    if (fromJack_)
        jack_ringbuffer_free(fromJack_);
}

QString JackDevice::outputPortName() const
{
    return name_ + QStringLiteral(":kbd/knob");
}

QString JackDevice::inputPortName() const
{
    return name_ + QStringLiteral(":sound");
}

void JackDevice::send(const QByteArray &message)
{
    if (!client_ || message.isEmpty())
        return;
    const uint32_t size = uint32_t(message.size());
    // Size and bytes go in together or not at all: a message without room is dropped whole, so the
    // reader keeps its place between records.
    if (jack_ringbuffer_write_space(toJack_) < sizeof size + size)
        return;
    jack_ringbuffer_write(toJack_, reinterpret_cast<const char *>(&size), sizeof size);
    jack_ringbuffer_write(toJack_, message.constData(), size);
}

int JackDevice::process(unsigned frames, void *arg)
{
    auto *self = static_cast<JackDevice *>(arg);
    void *inBuf = jack_port_get_buffer(self->in_, frames);
    const uint32_t count = jack_midi_get_event_count(inBuf);
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t ev;
        if (jack_midi_event_get(&ev, inBuf, i) != 0)
            continue;
        const uint32_t size = uint32_t(ev.size);
        if (jack_ringbuffer_write_space(self->fromJack_) < sizeof size + size)
            break;
        jack_ringbuffer_write(self->fromJack_, reinterpret_cast<const char *>(&size), sizeof size);
        jack_ringbuffer_write(self->fromJack_, reinterpret_cast<const char *>(ev.buffer), size);
    }
    void *outBuf = jack_port_get_buffer(self->out_, frames);
    jack_midi_clear_buffer(outBuf);
    while (jack_ringbuffer_read_space(self->toJack_) >= sizeof(uint32_t)) {
        uint32_t size = 0;
        jack_ringbuffer_peek(self->toJack_, reinterpret_cast<char *>(&size), sizeof size);
        // The size may be there before its bytes, as send() writes them in two steps; the record
        // then stays queued for a later cycle.
        if (jack_ringbuffer_read_space(self->toJack_) < sizeof size + size)
            break;
        jack_midi_data_t *data = jack_midi_event_reserve(outBuf, 0, size);
        if (!data)
            break; // full this cycle: the rest goes in the next one
        jack_ringbuffer_read_advance(self->toJack_, sizeof size);
        jack_ringbuffer_read(self->toJack_, reinterpret_cast<char *>(data), size);
    }
    return 0;
}

void JackDevice::drain()
{
    while (jack_ringbuffer_read_space(fromJack_) >= sizeof(uint32_t)) {
        uint32_t size = 0;
        jack_ringbuffer_peek(fromJack_, reinterpret_cast<char *>(&size), sizeof size);
        if (jack_ringbuffer_read_space(fromJack_) < sizeof size + size)
            return;
        // Taken out before the receiver is looked at, so messages do not pile up while none is
        // set.
        jack_ringbuffer_read_advance(fromJack_, sizeof size);
        QByteArray bytes(qsizetype(size), '\0');
        jack_ringbuffer_read(fromJack_, bytes.data(), size);
        if (receiver)
            receiver(bytes);
    }
}
