#include "base/Miscellenous.h"

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/QuitState.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace Miscellenous
{

namespace
{
// The wiring installs these; each test's wiring starts from none.
QuitSteps steps;
Hook<QString()> theLostAtQuit{"Miscellenous::lostAtQuit"};

} // namespace

QuitSteps &quitSteps()
{
    return steps;
}

Hook<QString()> &lostAtQuit()
{
    return theLostAtQuit;
}

bool takeMidiDisabled()
{
    QuitState &state = QuitState::current();
    const bool skip = state.MIDI_DIS;
    state.MIDI_DIS = false;
    return skip;
}

namespace
{
// Every kept file is saved, whatever an earlier one did: each holds data the
// next run reads. The user is told which files could not be written.
void saveAll()
{
    QStringList failed, withoutCopy;
    if (Keepers *const kept = steps.keptFiles())
        kept->saveAll(&failed, &withoutCopy);
    else
        Dialogs::message(
            QStringLiteral("The editor's files could not be saved; the previous copies are kept."));
    try {
        steps.closePorts();
    } catch (...) {
        qCWarning(lcApp, "quit: closing the MIDI ports failed with an exception");
    }
    // Only a file that stands there is a previous copy that is kept.
    QStringList kept = failed;
    for (const QString &file : withoutCopy)
        kept.removeOne(file);
    QStringList told;
    if (!kept.isEmpty())
        told << QStringLiteral("These files could not be saved; the previous copies are kept:\n") +
                    kept.join(QLatin1Char('\n'));
    if (!withoutCopy.isEmpty())
        told << QStringLiteral("These files could not be saved, and there is no earlier copy of them:\n") +
                    withoutCopy.join(QLatin1Char('\n'));
    if (!told.isEmpty())
        Dialogs::message(told.join(QStringLiteral("\n\n")));
}
} // namespace

bool QuitApp()
{
    QuitState &state = QuitState::current();
    if (state.QUITED) {
        endRun();
        return false;
    }
    state.MIDI_DIS = true;
    QString question = QStringLiteral("Are you sure you want to exit?");
    if (const QString lost = theLostAtQuit(); !lost.isEmpty())
        question = lost + QStringLiteral("\n\n") + question;
    const bool yes = Dialogs::confirm(question);
    // The flag guards only the request that closing the question itself
    // causes; left standing after a No it would swallow whatever the user
    // asked for next, a bank write included.
    state.MIDI_DIS = false;
    state.activationSkip = true;
    if (!yes)
        return true;
    state.QUITED = true;
    saveAll();
    endRun();
    return false;
}

void endSession()
{
    QuitState &state = QuitState::current();
    if (!state.QUITED) {
        state.QUITED = true;
        saveAll();
    }
    endRun();
}

int runEventLoop()
{
    QuitState::current().eventLoopRuns = true;
    const int code = QCoreApplication::exec();
    QuitState::current().eventLoopRuns = false;
    return code;
}

void endRun()
{
    // Ends the loop whatever windows are open, shown or hidden, and whatever
    // their close boxes do: asked to close, a window that only hides would
    // keep the editor running with no window and its settings folder held.
    if (QuitState::current().eventLoopRuns)
        QCoreApplication::exit(0);
}

bool takeActivationSkip()
{
    QuitState &state = QuitState::current();
    const bool skip = state.activationSkip;
    state.activationSkip = false;
    return skip;
}

void blockNextActivation()
{
    QuitState::current().activationSkip = true;
}

} // namespace Miscellenous
