#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "base/FloorContext.h"
#include "base/Hook.h"

class QObject;

// The one way logic asks the user something or tells them something. The
// wiring place installs the real message boxes and file dialogs into the
// run's dialog session; tests install answers of their own. With nothing
// installed every question is answered in the safe way: No, Cancel, no file.
namespace Dialogs
{

// Answers of the three-button dialog, as its callers read them.
enum Choice { Cancel = 0, OK = 1, NO = 2 };

struct Hooks {
    // A plain message with one button.
    Hook<void(const QString &text)> message{"Dialogs::message"};
    // A Yes/No question with the question icon; true for Yes.
    Hook<bool(const QString &text)> confirm{"Dialogs::confirm", false};
    // The same question with No as the default answer, for a Yes that gives
    // up what cannot be had back: Return alone must not agree to it.
    Hook<bool(const QString &text)> confirmDefaultNo{"Dialogs::confirmDefaultNo", false};
    // The three-button dialog with any of its buttons hidden; returns a Choice.
    Hook<int(const QString &text, bool showCancel, bool showOK, bool showNO)> choose{"Dialogs::choose",
                                                                                     Cancel};
    // File dialogs: the chosen path, or empty when the user cancels. The
    // save dialog suggests a file name; both start in startFolder().
    Hook<QString(const QString &title, const QString &filter, const QString &suggested)> saveFile{
        "Dialogs::saveFile"};
    Hook<QString(const QString &title, const QString &filter)> openFile{"Dialogs::openFile"};
};

// The installed dialog session's hooks: a fresh session has none set.
Hooks &hooks();

void message(const QString &text);
bool confirm(const QString &text);
bool confirmDefaultNo(const QString &text);
int choose(const QString &text, bool showCancel, bool showOK, bool showNO);
// A chosen save path without an extension of the filter's types gets the
// first type's extension; the folder of a chosen file is where the next
// dialog starts.
QString saveFile(const QString &title, const QString &filter, const QString &suggested);
QString openFile(const QString &title, const QString &filter);

// The one way a file the user names is saved: the save dialog with the name
// made fit for a file name, then the atomic writer. A failed write keeps the
// previous file and is told as saveFailed tells it. True only when the file
// was written; false when cancelled or failed. collect runs only once a path
// was chosen.
bool saveAs(const QString &title, const QString &filter, const QString &name, const QByteArray &data);
bool saveAs(const QString &title, const QString &filter, const QString &name,
            const std::function<QByteArray()> &collect);
// The one way a failed save of a file the user named is told: logged, and
// "The file could not be saved." with the file and why (the system's
// reason, where there is one).
void saveFailed(const QString &path, const QString &why);

// name with "/", "\", "|", ".", ",", ":" and ";" replaced by spaces, trimmed.
QString fileNameOf(const QString &name);
// path, with the first extension of filter ("Name (*.ext);;Other (*.x)")
// appended when it ends in none of the filter's extensions.
QString withExtension(const QString &path, const QString &filter);
// The folder of the last file chosen in a file dialog of this run, or the
// user's documents folder, or the home folder when there is none: always a
// folder that exists.
QString startFolder();

// Runs step once the event being handled (a MIDI message, a timer's action)
// has returned, so that no modal box opens inside MIDI input handling or a
// timer callback. Steps run in the order they were handed in; one that comes
// round while a box or file dialog is open waits until it is answered, so
// that a second box never opens over the first. Those not yet run when the
// dialog session goes are dropped with it.
void later(std::function<void()> step);
// message(text), once the current event has returned.
void messageLater(const QString &text);
// From holdLater() on, steps handed to later() wait; releaseLater() hands
// them on in their order. The start holds what it has to tell or ask until
// the main window is up, so that no box opens before (and under) it.
void holdLater();
void releaseLater();
// How many steps handed to later() have not run yet, held ones included:
// none once everything the editor deferred has been told or asked.
int stepsWaiting();

} // namespace Dialogs

// What the dialogs keep for a run: the answers installed, the folder of the
// last file chosen (where the next file dialog starts) and the steps handed
// to Dialogs::later() not yet run. Start-up builds one for the run and
// installs it; a test installs a fresh one, and steps it queued and did not
// run go with it.
class DialogSession : public FloorContext<DialogSession>
{
  public:
    DialogSession();
    ~DialogSession();
    DialogSession(const DialogSession &) = delete;
    DialogSession &operator=(const DialogSession &) = delete;

    // The dialogs' context: the session start-up installed for the run (a
    // test installs its own). Dialogs' functions work on it.
    static DialogSession &current() { return installed("dialog session"); }

    Dialogs::Hooks hooks;
    // Empty until a file dialog of this run returns a file.
    QString lastFolder;
    // Holds the steps handed to later(); made on first use.
    std::unique_ptr<QObject> pending;
    // Between holdLater() and releaseLater(): the steps handed in meanwhile.
    bool holding = false;
    std::vector<std::function<void()>> held;
    // Steps queued on `pending` that have not run yet, those waiting for a
    // box included.
    int queued = 0;
    // Boxes and file dialogs open now, one inside another's loop.
    int boxesOpen = 0;
    // Steps that came round while a box was open: they run once the last
    // box is answered, in their order, so boxes come one after another
    // instead of one over another.
    std::vector<std::function<void()>> afterBoxes;
};
