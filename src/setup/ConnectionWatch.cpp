#include "setup/ConnectionWatch.h"

#include "base/FloorContext.h"
#include "base/Keeper.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/ModelEvents.h"
#include "setup/MIDISetup_Module.h"

ConnectionWatch::ConnectionWatch(QObject *parent) : QObject(parent)
{
    search_.setInterval(SearchDelay);
    search_.setSingleShot(true);
    connect(&search_, &QTimer::timeout, this, &ConnectionWatch::search);
    lists_.setInterval(ListsPeriod);
    connect(&lists_, &QTimer::timeout, this, &ConnectionWatch::watchLists);
    restart_.setInterval(RestartDelay);
    restart_.setSingleShot(true);
    connect(&restart_, &QTimer::timeout, this, &ConnectionWatch::startAgain);
    resetPause_.setInterval(ResetPause);
    resetPause_.setSingleShot(true);
    connect(&resetPause_, &QTimer::timeout, this, &ConnectionWatch::endResetPause);

    // The system keeps the output open after the instrument behind it has
    // gone; only a fresh look at its ports shows it. Once a second is cheap
    // beside a send, and the editor goes off line at once, not at the next
    // request that goes unanswered.
    output_.setInterval(OutputPeriod);
    connect(&output_, &QTimer::timeout, this, &ConnectionWatch::watchOutput);
    output_.start();

    auto &events = ModelEvents::instance();
    connect(&events, &ModelEvents::onlineChanged, this, &ConnectionWatch::onlineChanged);
    connect(&events, &ModelEvents::deviceStatusChanged, this, &ConnectionWatch::deviceAnswered);
}

ConnectionWatch::~ConnectionWatch() = default;

void ConnectionWatch::install()
{
    MidiSession &midi = MidiSession::current();
    // The one before goes first: a watch is the context while it lives, and
    // contexts end in the reverse order of their making.
    midi.connection.reset();
    auto watch = std::make_unique<ConnectionWatch>();
    midi.hooks.armInterfaceSearch = [at = watch.get()] { at->searchSoon(); };
    midi.connection = std::move(watch);
}

void ConnectionWatch::uninstall()
{
    MidiSession &midi = MidiSession::current();
    midi.connection.reset();
    midi.hooks.armInterfaceSearch = nullptr;
}

QString ConnectionWatch::statusText() const
{
    switch (state_) {
    case State::NotConnected:
    case State::Reopened:
        return QStringLiteral("Not Connected");
    case State::OnLine:
        return QStringLiteral("RERADUZO:  VA-Z8 ON-LINE");
    case State::Answered:
        return answer_;
    case State::NoMidiSystem:
        return MIDI_Port_Module::noMidiSystemText();
    case State::Waiting:
        break;
    }
#ifdef Q_OS_MACOS
    return QStringLiteral("Important: Some MIDI Interfaces require device connections in the "
                          "Utilities/AudioMIDISetup");
#else
    return QStringLiteral("-");
#endif
}

bool ConnectionWatch::watchingLists() const
{
    // While nobody answers, the device lists are watched; with no MIDI
    // system there are no lists, only a server to look for, where one may
    // start.
    if (state_ == State::NoMidiSystem)
        return MIDI_Port_Module::ServerAwaited();
    return state_ == State::NotConnected || state_ == State::Reopened;
}

void ConnectionWatch::enter(State state)
{
    state_ = state;
    lit_ = true;
    if (watchingLists())
        lists_.start();
    else
        lists_.stop();
    emit changed();
}

void ConnectionWatch::showDevices()
{
    emit portsChanged();
    // Empty lists say why when no MIDI system could be reached.
    if (!MIDI_Port_Module::MidiSystemFound()) {
        enter(State::NoMidiSystem);
        return;
    }
    MIDI_Module::Poll();
}

void ConnectionWatch::pollAgain()
{
    // The user asks for a look; what the look finds and sets back (the
    // numbers the instrument's ports have now) is the editor's finding, no
    // choice of the user's, so a settings file held at start stays held.
    Keepers::inTheEditorsHand([this] {
        if (MIDISetup_Module::reconnect())
            askOnAnswer_ = true;
        showDevices();
    });
}

void ConnectionWatch::chooseInput(const QString &name)
{
    if (MIDISetup_Module::chooseInput(name))
        askOnAnswer_ = true;
    MIDI_Module::Poll();
}

void ConnectionWatch::chooseOutput(const QString &name)
{
    if (MIDISetup_Module::chooseOutput(name))
        askOnAnswer_ = true;
    MIDI_Module::Poll();
}

void ConnectionWatch::restart()
{
    resetPause_.start();
    MIDISetup_Module::closeLayer();
    restart_.start();
    emit changed();
}

void ConnectionWatch::searchSoon()
{
    search_.start();
}

void ConnectionWatch::goOffLine()
{
    // Ports just opened anew keep their check for the next look.
    enter(state_ == State::Reopened ? State::Reopened : State::NotConnected);
}

void ConnectionWatch::search()
{
    if (MIDISetup_Module::SearchForIF())
        askOnAnswer_ = true;
}

void ConnectionWatch::watchLists()
{
    if (!watchingLists()) {
        lists_.stop();
        return;
    }
    // Only a line that nobody answers blinks.
    if (state_ != State::NoMidiSystem) {
        lit_ = !lit_;
        emit changed();
    }
    if (state_ == State::Reopened) {
        state_ = State::NotConnected;
        MIDI_Module::Poll();
        return;
    }
    // A MIDI server that ended leaves the layer's clients answering with the
    // lists they knew, and a layer made while none ran (the start, a Reset)
    // is on another system or on none: only a new layer, once a server runs
    // again, lists what is there. The look is the same however the layer
    // came to have no server.
    if (MIDI_Port_Module::ServerAwaited()) {
        if (MIDI_Port_Module::RenewLayer()) {
            emit portsChanged();
            // A system is reached: no longer "no MIDI system".
            if (state_ == State::NoMidiSystem)
                enter(State::NotConnected);
            askAfterReopening();
            return;
        }
        if (MIDI_Port_Module::SystemEnded() || state_ == State::NoMidiSystem)
            return;
    }
    // The saved ports are looked for at every look until both are open:
    // a port that came is opened, with the other reopened if it is there.
    const bool changed = MIDISetup_Module::DeviceList_Changed();
    if (!changed && !MIDISetup_Module::savedPortCame())
        return;
    if (MIDISetup_Module::reconnect()) {
        askOnAnswer_ = true;
        state_ = State::Reopened;
        emit portsChanged();
    } else if (changed) {
        showDevices();
    }
}

void ConnectionWatch::watchOutput()
{
    // The lists lose the instrument's ports, and the watch of the device
    // lists, which runs while the editor is off line, sees them come back.
    if (MIDISetup_Module::outputWent())
        emit portsChanged();
    // A controller keyboard's port may come after the instrument answered,
    // once that watch has stopped: it is looked for here, on line or not.
    if (MIDISetup_Module::keyboardCame())
        emit portsChanged();
}

void ConnectionWatch::startAgain()
{
    MIDISetup_Module::startLayer();
    askAfterReopening();
    emit restarted();
}

void ConnectionWatch::askAfterReopening()
{
    // Ports opened anew: the instrument is asked who it is at the next look,
    // and once it answers, for its sound, as when its ports come back.
    if (!MIDI_Port_Module::OutputReady())
        return;
    askOnAnswer_ = true;
    enter(State::Reopened);
}

void ConnectionWatch::endResetPause()
{
    emit changed();
}

void ConnectionWatch::onlineChanged(bool online)
{
    if (!online) {
        goOffLine();
        return;
    }
    // Ports just chosen or found again: the panel is to show the sound the
    // instrument holds, not the one the editor started with.
    if (askOnAnswer_) {
        askOnAnswer_ = false;
        MIDISetup_Module::askForSound();
    }
    // The instrument's identity, once it answered, stays on the line: the
    // confirmed state does not write over its kind and version.
    enter(state_ == State::Answered ? State::Answered : State::OnLine);
}

void ConnectionWatch::deviceAnswered(const QString &text)
{
    answer_ = text;
    enter(State::Answered);
}
