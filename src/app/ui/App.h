#pragma once

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>

#include "app/StartUp.h"
#include "base/Keeper.h"

// The application object: one for the run, made before any window. Its
// open step runs the start-up sequence; it answers the close request with
// the quit question and contains every error that reaches the event loop.
class App : public QApplication
{
    Q_OBJECT
  public:
    App(int &argc, char **argv);

    static App *instance();

    qint64 DB_X = 0, DB_Y = 0, Ticks_ = 0;

    // Start-up into stores; the names of the steps that failed and were left
    // at defaults.
    static QStringList Event_Open(StartUp::Stores &stores);
    // The run's start as main() makes it: the wiring, start-up into stores,
    // the panels, the main window shown. What the start has to tell or ask
    // (no MIDI system, a store that did not read whole, steps left at their
    // defaults) waits for the main window's first frame, so that it opens
    // above the window rather than under it; then runs after it.
    static void start(StartUp::Stores &stores, std::function<void()> then = {});
    // True cancels the close.
    bool Event_CancelClose();
    // The application menu's "VoiceMenu": brings the main window up.
    bool VoiceMenu_Action();
    // True when this click completes a double click.
    bool is_DoubleClick(qint64 x, qint64 y);
    // The tick counter in 1/60 s, counted from the first one asked for.
    qint64 ticks();

    QString path_Preferences() const;

    // Every event is delivered in the hand it belongs to (Keepers::Hand):
    // the user's input and what it drives is the user's, everything else
    // the editor's. The hand is the run's list's, as the wiring hands it to
    // every floor (KeeperHooks::runList): none before the wiring and none
    // once it is undone, so a list that went is never reached.
    bool notify(QObject *receiver, QEvent *event) override;
    static Keepers::Hand handOf(QEvent::Type type);

  private:
    bool telling_ = false;
    QElapsedTimer tickClock_;
};

// The double-click rule on its own, for the list grid and for tests.
struct DoubleClick {
    qint64 DB_X = 0, DB_Y = 0, Ticks_ = 0;
    bool check(qint64 x, qint64 y, qint64 now);
};
