#pragma once

#include "base/FloorContext.h"
#include "base/Keeper.h"

#include <QString>
#include <QStringList>

#include <array>

// The preferences the editor reads while it runs: the control settings,
// colour slots and main window geometry of "vaz8rf.ini", and the lines of
// "vaz8pro.ini" as they were read at start. A fresh object is the state
// before either file is read. Start-up makes the run's one and installs it;
// a test installs a fresh one of its own.
class Preferences : public FloorContext<Preferences>
{
  public:
    // Editor-control preferences: 0 the wheel step (1 or -1), 1 the knob
    // drag mode, 2 the transport choice; 3..20 are only kept.
    std::array<qint64, 21> Pref_Control{};
    // Six colour slots kept as text.
    std::array<QString, 21> PrefColor{};
    qint64 ED_TYPE = 0, ED_V_SCALE = 0, ED_H_SCALE = 0;
    // Note-on velocity of the on-screen and computer keyboards, kept in
    // "vaz8pro.ini".
    qint64 MIDIVolume = 100;
    // The main window's last geometry, written back at quit.
    qint64 ED_WIN_L = 0, ED_WIN_T = 0, ED_WIN_W = 0, ED_WIN_H = 0;
    // The lines of "vaz8pro.ini" as read at start; lines 0, 1 and 48 are
    // written back as they came.
    QStringList ssA;
    // "vaz8pro.ini" and "vaz8rf.ini" as this run knows them.
    Keeper iniFile, prefFile;

    // The setup floor's context, installed by start-up (main() for the run,
    // a test for itself): the preferences that the settings files are read
    // into and that the editor's controls and main window read.
    static Preferences &current() { return installed("set of preferences"); }
};
