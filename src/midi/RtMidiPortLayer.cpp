// The only file that talks to RtMidi.
#include "midi/RtMidiPortLayer.h"

#include "base/Log.h"

#include <QRegularExpression>

#include <RtMidi.h>
#include <jack/jack.h>

#include <array>
#include <atomic>
#include <memory>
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

class RtMidiPortLayer;

// What an input callback needs to find its way back to the GUI thread.
struct InputContext {
    RtMidiPortLayer *layer = nullptr;
    MidiInputRole role = MidiInputRole::In;
};

class RtMidiPortLayer : public MidiPortLayer
{
  public:
    explicit RtMidiPortLayer(const QString &clientName);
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
    bool systemRunsAfresh() override;

    bool openInput(MidiInputRole role, int index) override;
    void closeInput(MidiInputRole role) override;
    bool inputOpen(MidiInputRole role) const override;

    bool send(const QByteArray &message) override;

    bool openVirtualOutput(const QString &name) override;
    bool openVirtualInput(MidiInputRole role, const QString &name) override;
    QString apiName() const override;
    bool systemFound() const override { return out_ != nullptr; }

  private:
    friend RtMidiInputCallback(::rtMidiInputCallback)(MidiPortLayer &layer, MidiInputRole role);
    static void onInput(double, std::vector<unsigned char> *message, void *userData);
    // The other programs' ports of an enumeration, with the library's
    // numbers of them; our own clients' ports are left out, so that the
    // editor is never offered a loop onto itself.
    QStringList otherPorts(RtMidi &midi, std::vector<unsigned> &numbers);
    bool ownPort(const QString &name) const { return ownClient_.match(name).hasMatch(); }
    RtMidiIn *input(MidiInputRole role) const { return inputs_[role == MidiInputRole::In ? 0 : 1].get(); }
    bool choose(RtMidi::Api api, const std::string &name);
    // A JACK server is a program of its own that can end while the editor
    // runs; the other systems' services last as long as the machine.
    bool serverBased() const { return out_ && api_ == RtMidi::UNIX_JACK; }
    // A new client of the system the layer was made on, for one look at
    // what runs now; null when it reaches no running system.
    std::unique_ptr<RtMidiOut> freshClient();
    // A JACK server tells each of its clients when it ends. A client of our
    // own that only listens for that (no ports, never in the server's
    // cycle) lets a look at the server cost nothing: opening a client for
    // every look makes the server tell all its clients twice a look, which
    // a busy server answers slowly enough to stall. Null when it could not
    // be opened: the looks then open a client each.
    //
    // The watch is never closed, not even with the layer: closing a client
    // while the library's thread for it is taking the news of another
    // client (one of ours that just closed) can leave the library's lock
    // held for good, and every later open or close of the process waits on
    // it. What its thread sets outlives the layer with it.
    void watchServer();
    static void onServerEnd(jack_status_t, const char *, void *gone);

    ErrorSink errors_;
    RtMidi::Api api_ = RtMidi::UNSPECIFIED;
    std::string clientName_;
    // The system this layer was made on has ended (see systemEnded()). Read
    // on the library's input thread too: an ended layer delivers nothing, so
    // its clients, left unclosed, never double what a new layer receives.
    std::atomic<bool> ended_ = false;
    // The end was written to the log.
    bool endLogged_ = false;
    jack_client_t *watch_ = nullptr;
    // Set by the watch's thread when the server ends (see watchServer()).
    std::atomic<bool> *serverGone_ = nullptr;
    // Each of our inputs and outputs is a client of its own under our name;
    // JACK tells clients of one name apart by a number ("NAME-01").
    QRegularExpression ownClient_;
    std::vector<unsigned> inNumbers_;
    std::vector<unsigned> outNumbers_;
    std::unique_ptr<RtMidiOut> out_;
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
};

RtMidiPortLayer::RtMidiPortLayer(const QString &clientName)
    : ownClient_(QStringLiteral("^%1(-\\d+)?:").arg(QRegularExpression::escape(clientName)))
{
    contexts_[0] = {this, MidiInputRole::In};
    contexts_[1] = {this, MidiInputRole::Kbd};
    const std::string name = clientName.toStdString();

    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    // JACK first when its server runs (it then carries the other programs'
    // ports); otherwise the system's own MIDI services.
    for (RtMidi::Api api : apis)
        if (api == RtMidi::UNIX_JACK && choose(api, name))
            return;
    for (RtMidi::Api api : apis)
        if (api != RtMidi::UNIX_JACK && api != RtMidi::RTMIDI_DUMMY && choose(api, name))
            return;
    qCWarning(lcMidi) << "no MIDI system was found: no ports can be listed or opened";
}

bool RtMidiPortLayer::choose(RtMidi::Api api, const std::string &name)
{
    try {
        auto out = std::make_unique<RtMidiOut>(api, name);
        out->setErrorCallback(&recordError, &errors_);
        errors_.clear();
        // A JACK client without a server reports no error at creation, only
        // when it is asked for its ports.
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
            // SysEx, clock and active sensing all reach the filters, which
            // decide what to keep.
            in->ignoreTypes(false, false, false);
        }
        out_ = std::move(out);
        inputs_ = std::move(ins);
        api_ = api;
        clientName_ = name;
        if (serverBased())
            watchServer();
        return true;
    } catch (const RtMidiError &e) {
        // ALSA without a sound device throws from the constructor.
        qCInfo(lcMidi) << QString::fromStdString(RtMidi::getApiDisplayName(api))
                       << "is not available:" << textOf(e.getMessage());
        return false;
    }
}

RtMidiPortLayer::~RtMidiPortLayer()
{
    // A client of a server that has gone crashes the library when it is
    // closed: a layer whose system was seen to end lets its clients go
    // unclosed. What the library holds for them went with the server.
    if (ended_) {
        for (auto &in : inputs_)
            (void)in.release();
        (void)out_.release();
        return;
    }
    for (auto &in : inputs_)
        if (in) {
            in->cancelCallback();
            in->closePort();
        }
    if (out_)
        out_->closePort();
}

QStringList RtMidiPortLayer::otherPorts(RtMidi &midi, std::vector<unsigned> &numbers)
{
    QStringList names;
    numbers.clear();
    errors_.clear();
    const unsigned count = midi.getPortCount();
    for (unsigned i = 0; i < count && !errors_.failed; ++i) {
        const QString name = QString::fromStdString(midi.getPortName(i));
        if (errors_.failed || ownPort(name))
            continue;
        names.append(name);
        numbers.push_back(i);
    }
    return names;
}

std::unique_ptr<RtMidiOut> RtMidiPortLayer::freshClient()
{
    // A server under load can let a client's opening time out while it runs
    // on: the layer is taken to have ended, for good, only when every try of
    // a few fails.
    constexpr int tries = 3;
    for (int i = 0; i < tries; ++i) {
        errors_.clear();
        try {
            auto fresh = std::make_unique<RtMidiOut>(api_, clientName_);
            fresh->setErrorCallback(&recordError, &errors_);
            // As at the start: a client without a server tells only when asked.
            fresh->getPortCount();
            if (!errors_.failed)
                return fresh;
        } catch (const RtMidiError &e) {
            errors_.text = e.getMessage();
            errors_.failed = true;
        }
    }
    return nullptr;
}

void RtMidiPortLayer::watchServer()
{
    jack_status_t status{};
    // The server the library's clients reached: the default one, never
    // started by us.
    jack_client_t *watch = jack_client_open(clientName_.c_str(), JackNoStartServer, &status);
    if (!watch) {
        qCInfo(lcMidi) << "the MIDI server's end will be looked for by new clients: a watch"
                       << "did not open, status" << Qt::hex << int(status);
        return;
    }
    watch_ = watch;
    serverGone_ = new std::atomic<bool>(false);
    jack_on_info_shutdown(watch_, &RtMidiPortLayer::onServerEnd, serverGone_);
}

// The library's own thread.
void RtMidiPortLayer::onServerEnd(jack_status_t, const char *, void *gone)
{
    static_cast<std::atomic<bool> *>(gone)->store(true);
}

bool RtMidiPortLayer::systemEnded()
{
    if (!ended_ && serverBased() && (watch_ ? serverGone_->load() : !freshClient()))
        ended_ = true;
    if (ended_ && !endLogged_) {
        qCWarning(lcMidi) << "the MIDI system has ended" << (watch_ ? "" : qPrintable(textOf(errors_.text)));
        endLogged_ = true;
    }
    return ended_;
}

bool RtMidiPortLayer::systemRunsAfresh()
{
    if (!serverBased())
        return systemFound();
    return freshClient() != nullptr;
}

QStringList RtMidiPortLayer::inputNames()
{
    RtMidiIn *in = inputs_[0].get();
    if (!in || ended_) {
        inNumbers_.clear();
        return {};
    }
    return otherPorts(*in, inNumbers_);
}

QStringList RtMidiPortLayer::outputNames()
{
    if (!out_ || ended_) {
        outNumbers_.clear();
        return {};
    }
    return otherPorts(*out_, outNumbers_);
}

bool RtMidiPortLayer::openOutput(int index)
{
    closeOutput();
    if (!out_ || ended_ || index < 0 || size_t(index) >= outNumbers_.size())
        return false;
    errors_.clear();
    QString name;
    try {
        name = QString::fromStdString(out_->getPortName(outNumbers_[size_t(index)]));
        if (!errors_.failed)
            out_->openPort(outNumbers_[size_t(index)], "out");
    } catch (const RtMidiError &e) {
        errors_.text = e.getMessage();
        errors_.failed = true;
    }
    if (errors_.failed || !out_->isPortOpen()) {
        qCWarning(lcMidi) << "output port" << index << "did not open:" << textOf(errors_.text);
        return false;
    }
    outName_ = name;
    return true;
}

void RtMidiPortLayer::closeOutput()
{
    outVirtual_ = false;
    outGone_ = false;
    outName_.clear();
    if (out_ && !ended_)
        out_->closePort();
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
    const QStringList listed = otherPorts(*out_, numbers);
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
    RtMidiIn *in = input(role);
    if (!in || ended_ || index < 0 || size_t(index) >= inNumbers_.size())
        return false;
    errors_.clear();
    try {
        in->setCallback(&RtMidiPortLayer::onInput, &contexts_[role == MidiInputRole::In ? 0 : 1]);
        in->openPort(inNumbers_[size_t(index)], role == MidiInputRole::In ? "in" : "kbd");
    } catch (const RtMidiError &e) {
        errors_.text = e.getMessage();
        errors_.failed = true;
    }
    if (errors_.failed || !in->isPortOpen()) {
        qCWarning(lcMidi) << (role == MidiInputRole::In ? "input port" : "keyboard port") << index
                          << "did not open:" << textOf(errors_.text);
        return false;
    }
    return true;
}

void RtMidiPortLayer::closeInput(MidiInputRole role)
{
    inVirtual_[role == MidiInputRole::In ? 0 : 1] = false;
    if (RtMidiIn *in = input(role); in && !ended_) {
        in->closePort();
        in->cancelCallback();
    }
}

bool RtMidiPortLayer::inputOpen(MidiInputRole role) const
{
    RtMidiIn *in = input(role);
    return in && !ended_ && (in->isPortOpen() || inVirtual_[role == MidiInputRole::In ? 0 : 1]);
}

bool RtMidiPortLayer::openVirtualOutput(const QString &name)
{
    closeOutput();
    if (!out_ || ended_)
        return false;
    errors_.clear();
    try {
        out_->openVirtualPort(name.toStdString());
    } catch (const RtMidiError &e) {
        errors_.text = e.getMessage();
        errors_.failed = true;
    }
    if (errors_.failed)
        qCWarning(lcMidi) << "own output port" << name << "did not open:" << textOf(errors_.text);
    outVirtual_ = !errors_.failed;
    return outVirtual_;
}

bool RtMidiPortLayer::openVirtualInput(MidiInputRole role, const QString &name)
{
    closeInput(role);
    RtMidiIn *in = input(role);
    if (!in || ended_)
        return false;
    errors_.clear();
    try {
        in->setCallback(&RtMidiPortLayer::onInput, &contexts_[role == MidiInputRole::In ? 0 : 1]);
        in->openVirtualPort(name.toStdString());
    } catch (const RtMidiError &e) {
        errors_.text = e.getMessage();
        errors_.failed = true;
    }
    if (errors_.failed)
        qCWarning(lcMidi) << "own input port" << name << "did not open:" << textOf(errors_.text);
    inVirtual_[role == MidiInputRole::In ? 0 : 1] = !errors_.failed;
    return !errors_.failed;
}

QString RtMidiPortLayer::apiName() const
{
    if (!out_)
        return QString();
    return QString::fromStdString(RtMidi::getApiDisplayName(out_->getCurrentApi()));
}

bool RtMidiPortLayer::send(const QByteArray &message)
{
    if (!outputOpen() || message.isEmpty())
        return false;
    errors_.clear();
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
    if (!message || context->layer->ended_)
        return;
    context->layer->deliverQueued(context->role, message->data(), message->size());
}

} // namespace

std::unique_ptr<MidiPortLayer> makeRtMidiPortLayer(const QString &clientName)
{
    return std::make_unique<RtMidiPortLayer>(clientName);
}

RtMidiInputCallback rtMidiInputCallback(MidiPortLayer &layer, MidiInputRole role)
{
    auto *rt = dynamic_cast<RtMidiPortLayer *>(&layer);
    if (!rt)
        return {};
    return {&RtMidiPortLayer::onInput, &rt->contexts_[role == MidiInputRole::In ? 0 : 1]};
}
