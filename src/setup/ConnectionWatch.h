#pragma once

#include "base/FloorContext.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The editor's link to the instrument as the editor sees it, and the timers
// that find it, watch it and bring it back: the search for the instrument's
// known port names after a start of the MIDI layer, the watch of the device
// lists while nobody answers, the look at the output every second and the
// restart of the MIDI layer. It runs from the wiring on, whether MIDI Setup
// is open or not; the window shows its state and hands it the user's
// choices, and a test drives it with no window at all.
//
// The MIDI session owns the run's watch; while a watch lives it is the
// setup floor's context for it (current()).
class ConnectionWatch : public QObject, public FloorContext<ConnectionWatch>
{
    Q_OBJECT
  public:
    enum class State {
        // Nothing asked or answered yet.
        Waiting,
        // Nobody answers: the status line blinks "Not Connected" and the
        // device lists are watched for the instrument coming back.
        NotConnected,
        // Ports were opened anew by their names; the check goes out at the
        // next look, once the system has joined the new connections (a
        // request sent before that is lost on the way).
        Reopened,
        // The instrument is on line.
        OnLine,
        // A device answered the identity request: its answer is shown.
        Answered,
        // No MIDI system could be reached: there are no lists to watch, but
        // a MIDI server that starts later is looked for, as one that runs
        // again after its end.
        NoMidiSystem,
    };

    // The periods, in milliseconds.
    static constexpr int SearchDelay = 1000;
    static constexpr int ListsPeriod = 1500;
    static constexpr int OutputPeriod = 1000;
    static constexpr int RestartDelay = 500;
    static constexpr int ResetPause = 3000;

    explicit ConnectionWatch(QObject *parent = nullptr);
    ~ConnectionWatch() override;

    // Makes the run's watch for the installed MIDI session, replacing one
    // made before, and lets the start of the MIDI layer arm its search.
    static void install();
    // Ends the installed MIDI session's watch (Wiring::tearDown()).
    static void uninstall();
    // The watch that lives now; install() must have run.
    static ConnectionWatch &current() { return installed("connection watch"); }

    State state() const { return state_; }
    // The status line: its text, whether it is an alarm (drawn red and
    // bold), and whether it is lit at this moment of its blinking.
    QString statusText() const;
    bool alarm() const
    {
        return state_ == State::NotConnected || state_ == State::Reopened || state_ == State::NoMidiSystem;
    }
    bool lit() const { return lit_; }
    // True from a restart of the MIDI layer until Reset may be used again.
    bool resetting() const { return resetPause_.isActive(); }

    // What the user asks for in MIDI Setup.
    // Lists the ports afresh and asks the instrument who it is; with no
    // MIDI system, says so instead.
    void showDevices();
    // Poll: the instrument may have gone and come back since its ports were
    // opened; they are opened anew by name before it is asked again.
    void pollAgain();
    // The port a row of the lists names is opened, and the instrument is
    // asked.
    void chooseInput(const QString &name);
    void chooseOutput(const QString &name);
    // Reset: closes the MIDI layer now and starts it again a moment later.
    void restart();

    // Arms the search for the instrument's known ports, a second from now.
    void searchSoon();
    // Nobody answers (yet): the line blinks and the device lists are watched.
    void goOffLine();

    // The timers' actions, also for tests that step through time.
    void search();
    void watchLists();
    void watchOutput();
    void startAgain();
    void endResetPause();

    QTimer &searchTimer() { return search_; }
    QTimer &listsTimer() { return lists_; }
    QTimer &outputTimer() { return output_; }
    QTimer &restartTimer() { return restart_; }
    QTimer &resetPauseTimer() { return resetPause_; }

  signals:
    // The state, the status line or the Reset pause changed.
    void changed();
    // The port lists are to be shown afresh.
    void portsChanged();
    // The MIDI layer started again after a Reset.
    void restarted();

  private:
    void onlineChanged(bool online);
    void deviceAnswered(const QString &text);
    void enter(State state);
    // Whether the timer of the device lists runs in this state.
    bool watchingLists() const;
    // After a new layer opened the instrument's ports (a Reset, a MIDI
    // server that came back).
    void askAfterReopening();

    State state_ = State::Waiting;
    bool lit_ = true;
    // The device's answer, shown while it is Answered.
    QString answer_;
    // Set when this watch opened the instrument's ports: its next answer is
    // followed by a request for its global data and edit buffer.
    bool askOnAnswer_ = false;
    QTimer search_;
    QTimer lists_;
    QTimer output_;
    QTimer restart_;
    QTimer resetPause_;
    // Last: the watch is found only once it is whole.
    Installed context_{*this};
};
