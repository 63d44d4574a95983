#include "base/Miscellenous.h"

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/QuitState.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <utility>

namespace Miscellenous
{

namespace
{
// The wiring installs these; each test's wiring starts from none.
QuitSteps steps;
Hook<QString()> theLostAtQuit{"Miscellenous::lostAtQuit"};

// A step that throws counts as failed; the steps after it still run. A step
// with nothing installed behind it saved nothing: its hook logs that, and the
// file counts among those not saved.
bool run(const Hook<bool()> &step, const char *file)
{
    try {
        if (step())
            return true;
        qCWarning(lcApp, "quit: %s could not be saved; the previous copy is kept", file);
    } catch (...) {
        qCWarning(lcApp, "quit: saving %s failed with an exception; the previous copy is kept", file);
    }
    return false;
}

// The bank files that could not be written; a step that throws vouches for none.
QStringList runBanks(const Hook<QStringList()> &step)
{
    try {
        const QStringList failed = step();
        for (const QString &file : failed)
            qCWarning(lcApp, "quit: %s could not be saved; the previous copy is kept", qPrintable(file));
        return failed;
    } catch (...) {
        qCWarning(lcApp,
                  "quit: saving the bank files failed with an exception; the previous copies are kept");
        return step.unsetAnswer();
    }
}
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
// Every save is attempted, whatever an earlier one did: each writes data the
// next run reads. The user is told which files could not be written.
void saveAll()
{
    QStringList failed;
    if (!run(steps.killMidi, "cwkdsivaz8.ini"))
        failed << QStringLiteral("cwkdsivaz8.ini");
    // Each bank file reports its own result: the message must not call a
    // file kept that was written.
    failed << runBanks(steps.saveBanks);
    const std::pair<const Hook<bool()> *, const char *> order[] = {
        {&steps.saveControlPrefs, "vaz8rf.ini"},
        {&steps.saveIni, "vaz8pro.ini"},
        {&steps.saveLibrary, "vaz8lib.ini"},
        {&steps.saveStackLibrary, "vaz8_Stklib.ini"},
        {&steps.savePhantoms, "za8phantombanks.dat"},
        {&steps.saveFilterTemplates, "vaz8fltlib.ini"},
        {&steps.saveGeneratorSettings, "soundGenK7.prfn"},
        {&steps.saveMorpherSettings, "soundMorphK7.prfn"},
    };
    for (const auto &[step, file] : order) {
        if (!run(*step, file))
            failed << QString::fromLatin1(file);
    }
    if (!failed.isEmpty())
        Dialogs::message(QStringLiteral("These files could not be saved; the previous copies are kept:\n") +
                         failed.join(QLatin1Char('\n')));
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
