#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

class QObject;

// The two inputs the editor listens on: the instrument and an optional
// controller keyboard whose playing is passed on to the instrument.
enum class MidiInputRole { In, Kbd };

// One bridge to whatever carries MIDI: the real system (RtMidi) or the
// in-process loopback the tests use. It knows nothing of the instrument; it
// lists ports, opens one output and two inputs by number, sends complete
// messages and hands every received buffer to the receiver on the GUI thread.
// A port that is not open costs the MIDI system nothing: on a server, no
// client of the layer is in its cycle without a port.
class MidiPortLayer
{
  public:
    using Receiver = std::function<void(MidiInputRole, const QByteArray &)>;

    MidiPortLayer();
    virtual ~MidiPortLayer();

    // Fresh enumeration on every call; a number is only valid for the
    // enumeration it came from.
    virtual QStringList inputNames() = 0;
    virtual QStringList outputNames() = 0;

    virtual bool openOutput(int index) = 0;
    virtual void closeOutput() = 0;
    virtual bool outputOpen() const = 0;
    // Looks afresh at the system's ports. The output counts as open only
    // while the destination it was opened to is listed under the name it
    // was opened under: the system keeps a port open and takes its messages
    // after the program behind it has gone. A destination that went is not
    // reached again by the old connection when it comes back, so the output
    // stays shut until it is opened anew. Answers whether it is still open.
    // It enumerates the ports: a watch calls it now and then, a send never.
    virtual bool checkOutput() { return outputOpen(); }

    // Whether the MIDI system this layer was made on has ended (a MIDI
    // server that stopped), as the server told the layer's watch of it;
    // asking opens no client. The layer's own clients go on answering
    // from what they knew and take messages that reach nothing, also once a
    // server runs again: only a new layer reaches that one. Once ended, the
    // layer stays ended: nothing counts as open, nothing is sent, and its
    // clients are never closed (the library cannot close a client whose
    // server has gone). A system that is no server of its own never ends.
    virtual bool systemEnded() { return false; }
    // The answer of the last look, without looking again.
    virtual bool endedSeen() const { return false; }
    // Whether the layer was made while no MIDI server of the kind it takes
    // first ran (no JACK server at the start or at a Reset): it is on the
    // system's own MIDI services, or on none. A server that starts later is
    // reached only by a new layer, as one that ran again after it ended.
    virtual bool waitsForServer() const { return false; }
    // Looks afresh whether a new layer would reach a running MIDI system of
    // the kind this layer was made on, or, for a layer that waits for a
    // server, a server. For a server, the look that finds one running keeps
    // the client it made as the watch of that server, for the new layer; a
    // look that finds none leaves nothing open and prints nothing.
    virtual bool systemRunsAfresh() { return systemFound(); }
    // Whether a call that asks the MIDI server (opening or closing a port,
    // for one) has waited past its bound and not returned yet: the server
    // hangs. Such a call is left to run on to its end on a thread of its
    // own; the port it was for no longer counts as open, and every later
    // call that would ask the server is refused at once until it ends. The
    // layer is kept, unfreed, while it holds one (its ports' callbacks may
    // still reach it). A system that is no server of its own never hangs.
    virtual bool serverHangs() const { return false; }

    virtual bool openInput(MidiInputRole role, int index) = 0;
    virtual void closeInput(MidiInputRole role) = 0;
    virtual bool inputOpen(MidiInputRole role) const = 0;

    // Ports of our own that other programs connect to, where the system
    // offers them (JACK, ALSA, CoreMIDI); false elsewhere.
    virtual bool openVirtualOutput(const QString &name)
    {
        (void)name;
        return false;
    }
    virtual bool openVirtualInput(MidiInputRole role, const QString &name)
    {
        (void)role;
        (void)name;
        return false;
    }

    // The MIDI system in use ("JACK", "ALSA", ...; empty with none).
    virtual QString apiName() const { return QString(); }
    // False when no MIDI system could be reached: no ports can ever be listed.
    virtual bool systemFound() const { return true; }

    // One complete message (a channel message or a whole SysEx); false when
    // nothing could be handed over.
    virtual bool send(const QByteArray &message) = 0;
    // Whether the last refusal came from a MIDI system that takes nothing
    // in (a server that hangs) while the output stays open: no fault of the
    // connection's, and gone once the system takes messages again.
    virtual bool takesNothingIn() const { return false; }

    // Never called from a foreign thread: layers that receive on their own
    // thread queue the bytes to the GUI thread first.
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

  protected:
    void deliver(MidiInputRole role, const QByteArray &bytes)
    {
        if (receiver_)
            receiver_(role, bytes);
    }
    // For a layer that receives on a thread of its own (the MIDI library's
    // callback): copies the bytes and leaves at once; deliver() hands them
    // on when the GUI thread's event loop runs. Nothing queued arrives after
    // the layer has gone. An empty buffer is no message.
    //
    // What is handed on is decided by where the bytes came from, not by
    // when they arrive: bytes of a port that has closed since they came
    // (inputClosed()), or of a layer whose system was seen to have ended
    // since (endedSeen()), are dropped. They belong to a link the editor no
    // longer has: an answer of the instrument among them would bring the
    // editor on line over a port it does not read, or after its server went.
    void deliverQueued(MidiInputRole role, const unsigned char *bytes, size_t size);
    // A layer that receives through deliverQueued() calls this once the
    // role's port has closed (no more of its bytes can come): what it
    // received before is not handed on, whatever port the role opens next.
    void inputClosed(MidiInputRole role);

  private:
    static size_t portSlot(MidiInputRole role) { return role == MidiInputRole::In ? 0 : 1; }

    Receiver receiver_;
    // Each role's ports, counted as they close: bytes carry the count of
    // the port they came from. The library's thread reads it.
    std::array<std::atomic<quint64>, 2> closedPorts_{};
    // Lives on the thread that made the layer, the GUI thread; queued
    // deliveries die with it.
    std::unique_ptr<QObject> guard_;
};
