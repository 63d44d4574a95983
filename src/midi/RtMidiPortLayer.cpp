// The only file that talks to RtMidi.
#include "midi/RtMidiPortLayer.h"

#include "base/Log.h"
#include "midi/JackConnectionWait.h"
#include "midi/JackOutputRoom.h"
#include "midi/JackServerWatch.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <RtMidi.h>
#include <jack/ringbuffer.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// Errors of the library come here instead of being thrown or printed; the
// layer reads the flag after each call it makes, and logs the library's text.
struct ErrorSink {
    bool failed = false;
    std::string text;

    void clear()
    {
        failed = false;
        text.clear();
    }
};

void recordError(RtMidiError::Type type, const std::string &text, void *userData)
{
    if (type == RtMidiError::DEBUG_WARNING)
        return;
    auto *sink = static_cast<ErrorSink *>(userData);
    sink->failed = true;
    sink->text = text;
}

QString textOf(const std::string &text)
{
    return QString::fromStdString(text).trimmed();
}

// The library's JACK output keeps what it is handed in a JACK ring of its
// own (JackOutputRoom.h), which the layer must see to know how much it
// holds. The ring is in the library's private data of the output, which is
// laid out here as the library this editor is built for lays it out:
// another version fails the build, each output's data is checked against
// the port the server lists for it as it opens (ringFound), and a test
// reads the ring's sizes off the installed library.
static_assert(std::string_view(RTMIDI_VERSION) == "5.0.0",
              "the JACK output's room reads RtMidi 5.0.0's data of a JACK output (LibraryJackData): "
              "check it against this version's before building with it");
struct LibraryJackData {
    void *client;
    const void *port;
    jack_ringbuffer_t *ring;
};
// The library's object behind an output, and its data: members the
// library keeps for its own classes, reached through classes derived from
// them.
struct OutputApi : RtMidiOut {
    static MidiApi *of(RtMidiOut &out) { return out.*(&OutputApi::rtapi_); }
};
struct ApiData : MidiApi {
    static const void *of(MidiApi &api) { return api.*(&ApiData::apiData_); }
};

// Closes the port of a JACK client of ours and then the client: only once
// the server's cycle has taken every news sent before (JackServerWatch.h),
// and never on a server that has gone, where closing crashes the library:
// such a client is left unclosed. What the library held for it went with
// the server.
template <typename Library> void letGoOf(std::unique_ptr<Library> &object, JackServerWatch::Server *server)
{
    if (!object || !server)
        return;
    if (server->ended()) {
        (void)object.release();
        return;
    }
    object->closePort();
    if constexpr (std::is_same_v<Library, RtMidiIn>)
        object->cancelCallback();
    server->settleNews();
    object.reset();
}

// A library object of the layer's while calls that may ask its JACK server
// are made on it (RtMidiPortLayer::asked): it reports its errors here, on
// whatever thread they run. When the server did not answer in time, the
// object stays here, the calls' thread's, and is let go there once they end.
template <typename Library> struct Asked {
    Asked() = default;
    Asked(const Asked &) = delete;
    Asked &operator=(const Asked &) = delete;
    ~Asked() { letGoOf(object, server); }

    ErrorSink errors;
    JackServerWatch::Server *server = nullptr;
    std::unique_ptr<Library> object;
};

class RtMidiPortLayer;

// What an input callback needs to find its way back to the GUI thread.
struct InputContext {
    RtMidiPortLayer *layer = nullptr;
    MidiInputRole role = MidiInputRole::In;
};

class RtMidiPortLayer : public MidiPortLayer
{
  public:
    RtMidiPortLayer(const QString &clientName, std::shared_ptr<JackServerWatch> watch);
    ~RtMidiPortLayer() override;

    QStringList inputNames() override;
    QStringList outputNames() override;

    bool openOutput(int index) override;
    void closeOutput() override;
    bool outputOpen() const override
    {
        return out_ && !outGone_ && !ended_ && (out_->isPortOpen() || outVirtual_);
    }
    bool checkOutput() override;
    bool systemEnded() override;
    bool endedSeen() const override { return ended_; }
    bool waitsForServer() const override { return waitsForServer_; }
    bool systemRunsAfresh() override;
    bool serverHangs() const override { return serverBased() && watch_->calls().held(); }

    bool openInput(MidiInputRole role, int index) override;
    void closeInput(MidiInputRole role) override;
    bool inputOpen(MidiInputRole role) const override;

    bool send(const QByteArray &message) override;
    bool takesNothingIn() const override { return room_.stalled(); }

    bool openVirtualOutput(const QString &name) override;
    bool openVirtualInput(MidiInputRole role, const QString &name) override;
    QString apiName() const override;
    bool systemFound() const override { return api_ != RtMidi::UNSPECIFIED; }

  private:
    friend RtMidiInputCallback(::rtMidiInputCallback)(MidiPortLayer &layer, MidiInputRole role);
    friend RtMidiOutputRing(::rtMidiOutputRing)(MidiPortLayer &layer);
    static void onInput(double, std::vector<unsigned char> *message, void *userData);
    static size_t slot(MidiInputRole role) { return role == MidiInputRole::In ? 0 : 1; }
    // The other programs' ports that send (what an input reads) or take
    // (what the output writes to), with their numbers in the system's list;
    // our own clients' ports are left out, so that the editor is never
    // offered a loop onto itself. JACK's are listed by the server's watch,
    // the other systems' by the library's objects.
    QStringList otherPorts(bool senders, std::vector<unsigned> &numbers);
    bool ownPort(const QString &name) const { return ownClient_.match(name).hasMatch(); }
    RtMidiIn *input(MidiInputRole role) const { return inputs_[slot(role)].get(); }
    bool choose(RtMidi::Api api, const std::string &name);
    // A JACK server is a program of its own that can end while the editor
    // runs; the other systems' services last as long as the machine.
    bool serverBased() const { return server_ != nullptr; }
    // The system this layer was made on has ended, whether a look has
    // taken it in yet or not. What counts as open changes only at a look
    // (systemEnded()): the watches take the editor off line as they see
    // the output go.
    bool over() const { return ended_ || (server_ && server_->ended()); }
    // A new object of the library under the client name, its errors coming
    // to errors; null, with errors saying why, when it could not be made
    // (or the server it would be a client of has ended). On JACK each
    // object is a client of the server, activated as it is made: one is
    // made only for a port that opens, and let go with it (letGo), so that
    // no client of ours sits in the server's cycle with no port. The other
    // systems' objects are made at the start and kept, as they list the
    // ports. Any thread: it touches nothing of the layer.
    template <typename Library>
    static std::unique_ptr<Library> made(RtMidi::Api api, const std::string &clientName,
                                         const JackServerWatch::Server *server, ErrorSink &errors);
    // Makes the calls of work on the library object (null: work may make
    // one), as Asked holds it. On a JACK server they may wait on the
    // server, so they run on the watch's calls' thread (JackServerWatch::
    // calls()), where the layer waits a bounded time: work must touch
    // nothing of the layer, which may be gone before a server that hangs
    // lets the calls end. True when they ended in time: the object (or
    // what they left of it) is back in place and errors_ says how they
    // went. False when the server did not answer: the object is no longer
    // the layer's (it is let go on that thread once the calls end) and
    // errors_ says so. On the other systems the calls are made at once.
    template <typename Library>
    bool asked(std::unique_ptr<Library> &object, std::function<void(Asked<Library> &)> work);
    template <typename Library> void letGo(std::unique_ptr<Library> &object);
    // Closes the port of an object of the layer's; on JACK the object's
    // client goes with it (letGo), on the other systems the object is kept.
    template <typename Library> void closed(std::unique_ptr<Library> &object);
    // The number the library's object lists the port of that name under
    // now: the one of our list when it still names it there; -1 when the
    // port is no longer listed.
    static int numberOf(RtMidi &midi, unsigned listed, const QString &name, ErrorSink &errors);
    // Opens the port our list gave that number and name, found again by
    // numberOf, through open(number now); errors says how it failed.
    static void openListed(RtMidi &midi, unsigned listed, const QString &name, ErrorSink &errors,
                           const std::function<void(unsigned)> &open);
    // Tells that the port of that name did not open for the role (0 the
    // output, then the inputs by slot + 1), and why.
    void tellNotOpened(size_t role, const char *what, const QString &name);

    ErrorSink errors_;
    RtMidi::Api api_ = RtMidi::UNSPECIFIED;
    std::string clientName_;
    // The watch of the JACK servers the layer's session runs on, and the
    // server this layer was made on; null on the other systems.
    std::shared_ptr<JackServerWatch> watch_;
    JackServerWatch::Server *server_ = nullptr;
    // No JACK server ran as the layer was made: it is on another system or
    // on none, and the watch looks for one (systemRunsAfresh()).
    bool waitsForServer_ = false;
    // The system this layer was made on was seen to have ended (see
    // systemEnded()). Read on the library's input thread too: an ended
    // layer delivers nothing, so its clients, left unclosed, never double
    // what a new layer receives.
    std::atomic<bool> ended_ = false;
    // Each of our inputs and outputs is a client of its own under our name;
    // JACK tells clients of one name apart by a number ("NAME-01").
    QRegularExpression ownClient_;
    // The last lists, by the numbers the port model's entries map to.
    std::vector<unsigned> inNumbers_;
    std::vector<unsigned> outNumbers_;
    QStringList inNames_;
    QStringList outNames_;
    std::unique_ptr<RtMidiOut> out_;
    // Room in the library's ring and the port of the JACK output (see
    // JackOutputRoom): true once the message may be handed over, false,
    // with errors_ saying why, when it is refused.
    bool roomFor(size_t size);
    JackOutputRoom room_;
    // The library's ring of the JACK output that opened as `port`
    // (client:port), found in its data; false, with errors_ saying why,
    // when the data is not laid out as this editor reads it. True off JACK.
    bool ringFound(const QString &port);
    jack_ringbuffer_t *ring_ = nullptr;
    std::array<std::unique_ptr<RtMidiIn>, 2> inputs_;
    std::array<InputContext, 2> contexts_;
    // The library reports only ports it connected as open; our own ports are
    // tracked here.
    bool outVirtual_ = false;
    std::array<bool, 2> inVirtual_{};
    // The destination the output was opened to, as the system listed it,
    // and whether a later look no longer found it there.
    QString outName_;
    bool outGone_ = false;
    // The port each role last failed to open, until one opens for it.
    std::array<QString, 3> notOpened_;
};

RtMidiPortLayer::RtMidiPortLayer(const QString &clientName, std::shared_ptr<JackServerWatch> watch)
    : clientName_(clientName.toStdString()), watch_(std::move(watch)),
      ownClient_(QStringLiteral("^%1(-\\d+)?:").arg(QRegularExpression::escape(clientName)))
{
    contexts_[0] = {this, MidiInputRole::In};
    contexts_[1] = {this, MidiInputRole::Kbd};

    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    // JACK first when its server runs (it then carries the other programs'
    // ports); otherwise the system's own MIDI services, and a server that
    // starts later is looked for as one that runs again after its end.
    for (RtMidi::Api api : apis)
        if (api == RtMidi::UNIX_JACK) {
            if (choose(api, clientName_))
                return;
            waitsForServer_ = watch_ != nullptr;
        }
    for (RtMidi::Api api : apis)
        if (api != RtMidi::UNIX_JACK && api != RtMidi::RTMIDI_DUMMY && choose(api, clientName_))
            return;
    qCWarning(lcMidi) << "no MIDI system was found: no ports can be listed or opened";
}

bool RtMidiPortLayer::choose(RtMidi::Api api, const std::string &name)
{
    if (api == RtMidi::UNIX_JACK) {
        // The library's JACK client made while no server runs prints its
        // complaint on the terminal before it can be told where errors go;
        // the watch finds the server without a word.
        if (!watch_ || !(server_ = watch_->running(name))) {
            qCInfo(lcMidi) << "JACK is not available: no JACK server runs";
            return false;
        }
        api_ = api;
        return true;
    }
    try {
        auto out = std::make_unique<RtMidiOut>(api, name);
        out->setErrorCallback(&recordError, &errors_);
        errors_.clear();
        out->getPortCount();
        if (errors_.failed) {
            qCInfo(lcMidi) << QString::fromStdString(RtMidi::getApiDisplayName(api))
                           << "is not available:" << textOf(errors_.text);
            return false;
        }
        std::array<std::unique_ptr<RtMidiIn>, 2> ins;
        for (auto &in : ins) {
            in = std::make_unique<RtMidiIn>(api, name);
            in->setErrorCallback(&recordError, &errors_);
            in->ignoreTypes(false, false, false);
        }
        out_ = std::move(out);
        inputs_ = std::move(ins);
        api_ = api;
        return true;
    } catch (const RtMidiError &e) {
        // ALSA without a sound device throws from the constructor.
        qCInfo(lcMidi) << QString::fromStdString(RtMidi::getApiDisplayName(api))
                       << "is not available:" << textOf(e.getMessage());
        return false;
    }
}

template <typename Library>
std::unique_ptr<Library> RtMidiPortLayer::made(RtMidi::Api api, const std::string &clientName,
                                               const JackServerWatch::Server *server, ErrorSink &errors)
{
    if (server && server->ended()) {
        errors.failed = true;
        errors.text = "the MIDI system has ended";
        return nullptr;
    }
    // The client takes the number of one that closed: every client of the
    // process has heard of that one's closing first (JackServerWatch.h).
    if (server)
        server->settleBeforeOpening();
    try {
        auto object = std::make_unique<Library>(api, clientName);
        object->setErrorCallback(&recordError, &errors);
        // SysEx, clock and active sensing all reach the filters, which
        // decide what to keep.
        if constexpr (std::is_same_v<Library, RtMidiIn>)
            object->ignoreTypes(false, false, false);
        return object;
    } catch (const RtMidiError &e) {
        errors.text = e.getMessage();
        errors.failed = true;
        return nullptr;
    }
}

template <typename Library>
bool RtMidiPortLayer::asked(std::unique_ptr<Library> &object, std::function<void(Asked<Library> &)> work)
{
    auto state = std::make_shared<Asked<Library>>();
    state->server = server_;
    state->object = std::move(object);
    if (state->object)
        state->object->setErrorCallback(&recordError, &state->errors);
    if (!serverBased())
        work(*state);
    else if (!watch_->calls().call(state, std::move(work))) {
        errors_.failed = true;
        errors_.text = "the JACK server does not answer";
        return false;
    }
    object = std::move(state->object);
    if (object)
        object->setErrorCallback(&recordError, &errors_);
    if (state->errors.failed)
        errors_ = state->errors;
    return true;
}

template <typename Library> void RtMidiPortLayer::letGo(std::unique_ptr<Library> &object)
{
    // Never a client of a server that has gone (see the destructor).
    if (!object || !serverBased() || over())
        return;
    // Its thread must have taken every news of our clients before the
    // library stops it (JackServerWatch.h): its port is closed first, so
    // the port's own news is in too.
    if (!asked<Library>(object, [](Asked<Library> &a) { letGoOf(a.object, a.server); }))
        qCWarning(lcMidi) << "the JACK server does not answer: a port of ours is closed once it does";
}

template <typename Library> void RtMidiPortLayer::closed(std::unique_ptr<Library> &object)
{
    if (!object)
        return;
    if (serverBased()) {
        letGo(object);
        return;
    }
    object->closePort();
    if constexpr (std::is_same_v<Library, RtMidiIn>)
        object->cancelCallback();
}

RtMidiPortLayer::~RtMidiPortLayer()
{
    // A client of a server that has gone crashes the library when it is
    // closed: a layer whose system has ended, seen now or before, lets its
    // clients go unclosed. What the library holds for them went with the
    // server.
    if (systemEnded()) {
        for (auto &in : inputs_)
            (void)in.release();
        (void)out_.release();
        return;
    }
    for (auto &in : inputs_)
        closed(in);
    closed(out_);
}

QStringList RtMidiPortLayer::otherPorts(bool senders, std::vector<unsigned> &numbers)
{
    QStringList names;
    numbers.clear();
    errors_.clear();
    const auto take = [&](unsigned number, const QString &name) {
        if (ownPort(name))
            return;
        names.append(name);
        numbers.push_back(number);
    };
    if (server_) {
        const QStringList listed = server_->ports(senders);
        for (qsizetype i = 0; i < listed.size(); ++i)
            take(unsigned(i), listed[i]);
        return names;
    }
    RtMidi *midi = senders ? static_cast<RtMidi *>(inputs_[0].get()) : out_.get();
    if (!midi)
        return names;
    const unsigned count = midi->getPortCount();
    for (unsigned i = 0; i < count && !errors_.failed; ++i) {
        const QString name = QString::fromStdString(midi->getPortName(i));
        if (!errors_.failed)
            take(i, name);
    }
    return names;
}

int RtMidiPortLayer::numberOf(RtMidi &midi, unsigned listed, const QString &name, ErrorSink &errors)
{
    const auto named = [&](unsigned number) {
        const QString at = QString::fromStdString(midi.getPortName(number));
        return !errors.failed && at == name;
    };
    if (named(listed))
        return int(listed);
    errors.clear();
    const unsigned count = midi.getPortCount();
    for (unsigned i = 0; i < count && !errors.failed; ++i)
        if (named(i))
            return int(i);
    return -1;
}

void RtMidiPortLayer::openListed(RtMidi &midi, unsigned listed, const QString &name, ErrorSink &errors,
                                 const std::function<void(unsigned)> &open)
{
    try {
        const int number = numberOf(midi, listed, name, errors);
        if (number < 0) {
            errors.failed = true;
            errors.text = "it is no longer listed";
        } else {
            errors.clear();
            open(unsigned(number));
        }
    } catch (const RtMidiError &e) {
        errors.text = e.getMessage();
        errors.failed = true;
    }
}

void RtMidiPortLayer::tellNotOpened(size_t role, const char *what, const QString &name)
{
    // The watch tries a saved port again at every look while it is listed:
    // the terminal tells once that it did not open, not at every try.
    const QString why = textOf(errors_.text);
    if (notOpened_[role] == name) {
        qCDebug(lcMidi) << what << name << "did not open again:" << why;
        return;
    }
    notOpened_[role] = name;
    qCWarning(lcMidi) << what << name << "did not open:" << why;
}

bool RtMidiPortLayer::systemEnded()
{
    if (!ended_ && server_ && server_->ended())
        ended_ = true;
    if (ended_)
        JackServerWatch::tellEnded(*server_);
    return ended_;
}

bool RtMidiPortLayer::systemRunsAfresh()
{
    if (!serverBased() && !waitsForServer_)
        return systemFound();
    return watch_->running(clientName_) != nullptr;
}

QStringList RtMidiPortLayer::inputNames()
{
    if (!systemFound() || systemEnded()) {
        inNumbers_.clear();
        inNames_.clear();
        return {};
    }
    inNames_ = otherPorts(true, inNumbers_);
    return inNames_;
}

QStringList RtMidiPortLayer::outputNames()
{
    if (!systemFound() || systemEnded()) {
        outNumbers_.clear();
        outNames_.clear();
        return {};
    }
    outNames_ = otherPorts(false, outNumbers_);
    return outNames_;
}

bool RtMidiPortLayer::openOutput(int index)
{
    closeOutput();
    if (!systemFound() || systemEnded() || index < 0 || size_t(index) >= outNumbers_.size())
        return false;
    const QString name = outNames_.value(index);
    errors_.clear();
    const JackConnectionWait connection(server_, ownClient_, QStringLiteral("out"));
    asked<RtMidiOut>(out_, [api = api_, client = clientName_, listed = outNumbers_[size_t(index)],
                            name](Asked<RtMidiOut> &a) {
        if (!a.object)
            a.object = made<RtMidiOut>(api, client, a.server, a.errors);
        if (a.object)
            openListed(*a.object, listed, name, a.errors,
                       [&a](unsigned number) { a.object->openPort(number, "out"); });
    });
    if (!out_ || errors_.failed || !out_->isPortOpen() || !connection.carried(name, errors_.text) ||
        !ringFound(connection.opened())) {
        tellNotOpened(0, "output port", name);
        letGo(out_);
        return false;
    }
    notOpened_[0].clear();
    outName_ = name;
    return true;
}

void RtMidiPortLayer::closeOutput()
{
    outVirtual_ = false;
    outGone_ = false;
    outName_.clear();
    // No output, no room: the next output's is found as it opens.
    room_ = JackOutputRoom();
    ring_ = nullptr;
    if (!out_ || systemEnded())
        return;
    closed(out_);
}

bool RtMidiPortLayer::checkOutput()
{
    if (!outputOpen() || systemEnded())
        return false;
    // Our own port is there for as long as we keep it.
    if (outVirtual_)
        return outputOpen();
    // A list of its own: the numbers the port model's entries map to stay
    // those of the enumeration it was filled from.
    std::vector<unsigned> numbers;
    const QStringList listed = otherPorts(false, numbers);
    // An enumeration that failed (a port went while it was listed) proves
    // nothing: the next look decides.
    if (!errors_.failed && !listed.contains(outName_)) {
        qCInfo(lcMidi) << "the output's destination" << outName_ << "is no longer listed";
        outGone_ = true;
    }
    return outputOpen();
}

bool RtMidiPortLayer::openInput(MidiInputRole role, int index)
{
    closeInput(role);
    if (!systemFound() || systemEnded() || index < 0 || size_t(index) >= inNumbers_.size())
        return false;
    auto &in = inputs_[slot(role)];
    const QString name = inNames_.value(index);
    errors_.clear();
    const char *portName = role == MidiInputRole::In ? "in" : "kbd";
    const JackConnectionWait connection(server_, ownClient_, QLatin1String(portName));
    // The context stays with the layer, which is kept while a call on it
    // may still run (MidiPortLayer::serverHangs()).
    asked<RtMidiIn>(in, [api = api_, client = clientName_, listed = inNumbers_[size_t(index)], name,
                         context = &contexts_[slot(role)], port = portName](Asked<RtMidiIn> &a) {
        if (!a.object)
            a.object = made<RtMidiIn>(api, client, a.server, a.errors);
        if (a.object)
            openListed(*a.object, listed, name, a.errors, [&](unsigned number) {
                a.object->setCallback(&RtMidiPortLayer::onInput, context);
                a.object->openPort(number, port);
            });
    });
    if (!in || errors_.failed || !in->isPortOpen() || !connection.carried(name, errors_.text)) {
        tellNotOpened(slot(role) + 1, role == MidiInputRole::In ? "input port" : "keyboard port", name);
        letGo(in);
        return false;
    }
    notOpened_[slot(role) + 1].clear();
    return true;
}

void RtMidiPortLayer::closeInput(MidiInputRole role)
{
    inVirtual_[slot(role)] = false;
    auto &in = inputs_[slot(role)];
    if (in && !systemEnded())
        closed(in);
    // Its thread has stopped with the port: what it handed over before is
    // still on its way to the GUI thread, and goes no further.
    inputClosed(role);
}

bool RtMidiPortLayer::inputOpen(MidiInputRole role) const
{
    RtMidiIn *in = input(role);
    return in && !ended_ && (in->isPortOpen() || inVirtual_[slot(role)]);
}

bool RtMidiPortLayer::openVirtualOutput(const QString &name)
{
    closeOutput();
    if (!systemFound() || systemEnded())
        return false;
    errors_.clear();
    const JackConnectionWait opening(server_, ownClient_, name);
    asked<RtMidiOut>(out_,
                     [api = api_, client = clientName_, port = name.toStdString()](Asked<RtMidiOut> &a) {
                         if (!a.object)
                             a.object = made<RtMidiOut>(api, client, a.server, a.errors);
                         if (a.object) {
                             try {
                                 a.object->openVirtualPort(port);
                             } catch (const RtMidiError &e) {
                                 a.errors.text = e.getMessage();
                                 a.errors.failed = true;
                             }
                         }
                     });
    outVirtual_ = out_ && !errors_.failed && ringFound(opening.opened());
    if (!outVirtual_) {
        qCWarning(lcMidi) << "own output port" << name << "did not open:" << textOf(errors_.text);
        letGo(out_);
    }
    return outVirtual_;
}

bool RtMidiPortLayer::openVirtualInput(MidiInputRole role, const QString &name)
{
    closeInput(role);
    if (!systemFound() || systemEnded())
        return false;
    auto &in = inputs_[slot(role)];
    errors_.clear();
    asked<RtMidiIn>(in, [api = api_, client = clientName_, context = &contexts_[slot(role)],
                         port = name.toStdString()](Asked<RtMidiIn> &a) {
        if (!a.object)
            a.object = made<RtMidiIn>(api, client, a.server, a.errors);
        if (a.object) {
            try {
                a.object->setCallback(&RtMidiPortLayer::onInput, context);
                a.object->openVirtualPort(port);
            } catch (const RtMidiError &e) {
                a.errors.text = e.getMessage();
                a.errors.failed = true;
            }
        }
    });
    inVirtual_[slot(role)] = in && !errors_.failed;
    if (!inVirtual_[slot(role)]) {
        qCWarning(lcMidi) << "own input port" << name << "did not open:" << textOf(errors_.text);
        letGo(in);
    }
    return inVirtual_[slot(role)];
}

QString RtMidiPortLayer::apiName() const
{
    if (!systemFound())
        return QString();
    return QString::fromStdString(RtMidi::getApiDisplayName(api_));
}

bool RtMidiPortLayer::ringFound(const QString &port)
{
    ring_ = nullptr;
    room_ = JackOutputRoom();
    if (!server_)
        return true;
    if (server_->ended()) {
        errors_.text = "the JACK server has ended";
        errors_.failed = true;
        return false;
    }
    const auto *data = static_cast<const LibraryJackData *>(ApiData::of(*OutputApi::of(*out_)));
    // The port the library keeps is the one the server lists under the name
    // that opened (a port's handle is the server's number of it, the same
    // for every client of the process): the data is laid out as read. The
    // output is new, so its ring is empty: a whole ring of JACK's, less the
    // byte that tells full from empty.
    if (!data || port.isEmpty() || data->port != server_->portHandle(port) || !data->ring ||
        data->ring->size < 2 || data->ring->size_mask != data->ring->size - 1 ||
        (data->ring->size & data->ring->size_mask) != 0 ||
        jack_ringbuffer_write_space(data->ring) != data->ring->size - 1) {
        errors_.text = "the installed MIDI library is not the version the editor was built for";
        errors_.failed = true;
        return false;
    }
    ring_ = data->ring;
    room_ = JackOutputRoom(jack_ringbuffer_write_space(ring_), server_->midiPortBytes());
    return true;
}

bool RtMidiPortLayer::roomFor(size_t size)
{
    if (!server_)
        return true;
    if (!ring_) {
        errors_.text = "the output's ring was not found";
        errors_.failed = true;
        return false;
    }
    if (!room_.carries(size)) {
        errors_.text = "it is larger than a JACK output carries";
        errors_.failed = true;
        return false;
    }
    // A server that hangs, or the library's client late, takes nothing out
    // of the ring for as long as that lasts: the wait for room is short, and
    // once it has failed the next message that finds no room is refused at
    // once, until the client has taken something out.
    constexpr int WaitMs = 2000;
    QElapsedTimer waited;
    for (;;) {
        if (server_->ended()) {
            errors_.text = "the JACK server has ended";
            errors_.failed = true;
            return false;
        }
        room_.see(jack_ringbuffer_read_space(ring_), server_->cycleFrame());
        if (room_.fits(size)) {
            room_.took(size);
            return true;
        }
        if (room_.stalled() || (waited.isValid() && waited.elapsed() >= WaitMs)) {
            room_.stall();
            errors_.text = "the JACK server takes nothing in";
            errors_.failed = true;
            return false;
        }
        if (!waited.isValid())
            waited.start();
        QThread::usleep(500);
    }
}

bool RtMidiPortLayer::send(const QByteArray &message)
{
    if (!outputOpen() || message.isEmpty())
        return false;
    errors_.clear();
    const bool stalled = room_.stalled();
    if (!roomFor(size_t(message.size()))) {
        // A server that takes nothing in is told once, not for each message.
        if (stalled)
            qCDebug(lcMidi) << "a message of" << message.size()
                            << "bytes was not sent:" << textOf(errors_.text);
        else
            qCWarning(lcMidi) << "a message of" << message.size()
                              << "bytes was not sent:" << textOf(errors_.text);
        return false;
    }
    try {
        out_->sendMessage(reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<size_t>(message.size()));
    } catch (const RtMidiError &e) {
        errors_.text = e.getMessage();
        errors_.failed = true;
    }
    if (errors_.failed)
        qCWarning(lcMidi) << "a message of" << message.size()
                          << "bytes was not sent:" << textOf(errors_.text);
    return !errors_.failed;
}

// The library's own thread: the bytes go to the GUI thread before anything
// else sees them.
// Reader of outside input: the MIDI system's buffers.
void RtMidiPortLayer::onInput(double, std::vector<unsigned char> *message, void *userData)
{
    const auto *context = static_cast<const InputContext *>(userData);
    if (!message || context->layer->over())
        return;
    context->layer->deliverQueued(context->role, message->data(), message->size());
}

} // namespace

std::unique_ptr<MidiPortLayer> makeRtMidiPortLayer(const QString &clientName,
                                                   std::shared_ptr<JackServerWatch> watch)
{
    return std::make_unique<RtMidiPortLayer>(clientName, std::move(watch));
}

std::unique_ptr<MidiPortLayer> makeRtMidiPortLayer(const QString &clientName)
{
    return makeRtMidiPortLayer(clientName, makeJackServerWatch());
}

std::shared_ptr<JackServerWatch> makeJackServerWatch()
{
    return std::make_shared<JackServerWatch>();
}

RtMidiOutputRing rtMidiOutputRing(MidiPortLayer &layer)
{
    auto *rt = dynamic_cast<RtMidiPortLayer *>(&layer);
    if (!rt || !rt->ring_)
        return {};
    return {jack_ringbuffer_write_space(rt->ring_) + jack_ringbuffer_read_space(rt->ring_),
            jack_ringbuffer_read_space(rt->ring_)};
}

RtMidiInputCallback rtMidiInputCallback(MidiPortLayer &layer, MidiInputRole role)
{
    auto *rt = dynamic_cast<RtMidiPortLayer *>(&layer);
    if (!rt)
        return {};
    return {&RtMidiPortLayer::onInput, &rt->contexts_[RtMidiPortLayer::slot(role)]};
}
