#pragma once

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>

#include "app/StartUp.h"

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
    QStringList Event_Open(StartUp::Stores &stores);
    // True cancels the close.
    bool Event_CancelClose();
    // The application menu's "VoiceMenu": brings the main window up.
    bool VoiceMenu_Action();
    // True when this click completes a double click.
    bool is_DoubleClick(qint64 x, qint64 y);
    // The tick counter in 1/60 s, counted from the first one asked for.
    qint64 ticks();

    QString path_Preferences() const;
    QByteArray Preference_File_Load_Bin(const QString &name) const;
    void Preference_File_Save_Bin(const QString &name, const QByteArray &data) const;

    bool notify(QObject *receiver, QEvent *event) override;

  private:
    bool telling_ = false;
    QElapsedTimer tickClock_;
};

// The double-click rule on its own, for the list grid and for tests.
struct DoubleClick {
    qint64 DB_X = 0, DB_Y = 0, Ticks_ = 0;
    bool check(qint64 x, qint64 y, qint64 now);
};
