#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class Libraries;

// The editor's commands by name and by number, as drawn buttons, panel
// functions and menu items pass them on (ModuleNew's editorsListMenu and
// accessPRO hooks): switching the main views, receiving and sending the edit
// program, the write request, the MIDI set-up, snapshots. A command whose
// window is not built yet is logged and does nothing; the menu items that
// reach it stay disabled.
namespace ModPop
{

// Sets the two hooks, whose snapshots go to these libraries. Called once
// from Wiring::install().
void installCommands(Libraries &libraries);

// Carries out the named command (letter case does not count); false when
// it waits for its window or is not a command. A snapshot goes to the
// libraries' snapshot list.
bool EditorsListMenu(Libraries &libraries, const QString &name);
// Carries out the numbered command; false when it waits for its window or
// is not a command.
bool AccessPRO(Libraries &libraries, qint64 code);

// Whether the command can be carried out in this build.
bool canRun(const QString &name);
bool canRun(qint64 code);

// The commands that wait for their windows, for the wiring check.
QStringList waiting();

} // namespace ModPop
