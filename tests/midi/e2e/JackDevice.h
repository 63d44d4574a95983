#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;
#include <jack/ringbuffer.h>

// A MIDI device as the instrument shows itself on the computer: one client
// with its two ports, "NAME:kbd/knob" (what it plays and answers) and
// "NAME:sound" (what it listens to). Messages cross the JACK thread through
// ring buffers; received ones reach the receiver on the GUI thread.
class JackDevice
{
  public:
    explicit JackDevice(const QString &name);
    ~JackDevice();

    bool isOpen() const { return client_ != nullptr; }
    QString outputPortName() const; // the device's MIDI OUT, an input for the editor
    QString inputPortName() const;  // the device's MIDI IN, an output for the editor

    // One complete message out of the device.
    void send(const QByteArray &message);
    std::function<void(const QByteArray &)> receiver;

  private:
    static int process(unsigned frames, void *self);
    void drain();

    QString name_;
    jack_client_t *client_ = nullptr;
    jack_port_t *out_ = nullptr;
    jack_port_t *in_ = nullptr;
    jack_ringbuffer_t *toJack_ = nullptr;
    jack_ringbuffer_t *fromJack_ = nullptr;
    QTimer poll_;
};
