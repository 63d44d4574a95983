/*
 * Carries out editor commands that arrive as a name or as a number. installCommands binds both
 * entry points to ModuleNew's hooks; EditorsListMenu handles names and passes the snapshot,
 * morpher and genetics ones on to AccessPRO, so each of these has one implementation. Both ask
 * canRun first and refuse a command whose view is not built. Their result tells whether the
 * command was accepted, not whether it changed anything.
 */
#include "editor/ui/ModPop.h"

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/SendRefusal.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/VoicesCont.h"
#include "files/File_Manager.h"
#include "keyboard/ui/VPiano.h"
#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "tools/ui/MousePad.h"

#include <QWidget>

namespace ModPop
{

namespace
{

using namespace ModuleNew::Access;

// The librarian command opens the bank manager of the mode: the Stack Manager
// while a whole stack is edited, else the Program Bank Manager.
bool librarianWired()
{
    const EditViewModule::Hooks &h = EditViewModule::hooks();
    // Only the manager for the present mode is asked about, so the answer can change when the mode
    // does.
    return VAV_Mode_Module::is_STACK() ? h.showStackManager.installed() : h.showProgramManager.installed();
}

bool is(const QString &name, const char *word)
{
    return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

const VAV_Program *editProgram()
{
    // Any layer other than 0 selects program 1. The result can be null, and callers test it before
    // use.
    return ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0);
}

} // namespace

// The commands that switch to a main view whose panel may still be the empty
// stand-in: they wait for that panel.
struct ViewCommand {
    // A code of 0 marks a command listed by name only; waiting() then reports no number for it.
    const char *name;
    qint64 code;
    qint64 view;
};
const ViewCommand viewCommands[] = {
    {"Banks", 0, EditViewModule::BankView},
    {"Morpher", Morpher, EditViewModule::MorpherView},
    {"Genetics", Genetics, EditViewModule::GeneratorView},
};

bool canRun(const QString &name)
{
    // This has to come before the word list, which also holds Morpher, Genetics and Banks: found
    // there first, they would count as runnable before their panels were built.
    for (const ViewCommand &v : viewCommands)
        if (is(name, v.name))
            return EditViewModule::viewBuilt(v.view);
    for (const char *word :
         {"Save All", "Load All", "Receive", "Send", "Snap", "Write", "Layer A", "Controls", "Global", "MIDI",
          "Morpher", "Genetics", "Banks", "Voice", "Piano", "Pad"})
        if (is(name, word))
            return true;
    return false;
}

bool canRun(qint64 code)
{
    // The Librarian depends on installed hooks and not on a main view, so it is settled before the
    // view table.
    if (code == Librarian)
        return librarianWired();
    for (const ViewCommand &v : viewCommands)
        if (code == v.code)
            return EditViewModule::viewBuilt(v.view);
    // The phantom banks hold programs: not offered while the whole stack is edited.
    if (code == PhantomBanks)
        return !VAV_Mode_Module::is_STACK();
    // AddSnapshot passes in a stack mode too; AccessPRO is where the stack is tested.
    return code == SnapShots || code == AddSnapshot;
}

bool EditorsListMenu(Libraries &libraries, const QString &name)
{
    if (!canRun(name)) {
        // An empty name is refused without a log line.
        if (!name.isEmpty() && !is(name, "Controls"))
            qCWarning(lcHooks, "the command \"%s\" waits for its window; nothing done", qPrintable(name));
        return false;
    }
    // A request or a program that cannot reach the instrument says so at
    // once: there is no answer to wait for.
    if ((is(name, "Receive") || is(name, "Send")) && !MIDI_Port_Module::OutputReady())
        Dialogs::message(SendRefusal::checkConnection());
    else if (is(name, "Save All"))
        File_Manager::App_Save_ALL_UserData();
    else if (is(name, "Load All"))
        File_Manager::App_Load_ALL_UserData();
    else if (is(name, "Receive"))
        ZUR_MIDI_Module::BUFFER_REQUEST();
    else if (is(name, "Send")) {
        // With no program to edit nothing is sent, yet the command still counts as carried out.
        if (const VAV_Program *program = editProgram())
            ZZZZZ::Send_Edit_Program(*program, true);
    } else if (is(name, "Snap"))
        AccessPRO(libraries, AddSnapshot);
    else if (is(name, "Write"))
        ZUR_MIDI_Module::req_DUMP_toWRITE();
    else if (is(name, "Layer A")) {
        // Showing alone could leave an already open window behind others, so it is raised as well.
        EditX::instance().show();
        EditX::instance().raise();
    } else if (is(name, "Global"))
        EditViewModule::OrganizeEdit(EditViewModule::GlobalView);
    else if (is(name, "MIDI"))
        MIDI_Module::Show_MIDI_Setup();
    else if (is(name, "Piano"))
        VPiano::showPiano();
    else if (is(name, "Pad"))
        MousePad::showPad();
    else if (is(name, "Morpher"))
        AccessPRO(libraries, Morpher);
    else if (is(name, "Genetics"))
        AccessPRO(libraries, Genetics);
    else if (is(name, "Banks"))
        EditViewModule::OrganizeEdit(EditViewModule::BankView);
    else if (is(name, "Voice")) {
        // The bank button toggles: "VOICE" only brings the editor back.
        const QWidget *voc = EditViewModule::host().VOC;
        // The editor view is requested only when VOC is missing or hidden. Asking for it while it
        // is visible could switch away from it, as the request toggles.
        if (!voc || !voc->isVisible())
            EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    }
    return true;
}

bool AccessPRO(Libraries &libraries, qint64 code)
{
    if (!canRun(code)) {
        // Only these four numbers are logged when refused; an unknown number returns false
        // silently.
        if (code == Genetics || code == Morpher || code == Librarian || code == PhantomBanks)
            qCWarning(lcHooks, "the command %lld waits for its window; nothing done", code);
        return false;
    }
    switch (code) {
    case Librarian:
        EditViewModule::show_Lib();
        break;
    case Genetics:
        EditViewModule::OrganizeEdit(EditViewModule::GeneratorView);
        break;
    case Morpher:
        EditViewModule::OrganizeEdit(EditViewModule::MorpherView);
        break;
    case SnapShots:
        EditViewModule::show_Snap();
        break;
    case PhantomBanks:
        EditViewModule::show_Phantom();
        break;
    case AddSnapshot:
        // Snapshots are of single programs: none in a stack mode.
        if (ProgramSession::current().STACK_SD == 0) {
            // The snapshot is taken of the layer being edited, and a null program adds none.
            if (const VAV_Program *program = editProgram())
                QSnapShots::AddSnapShot(libraries, *program);
        }
        break;
    default:
        break;
    }
    // Also reached when AddSnapshot did nothing, in a stack mode or without a program.
    return true;
}

void installCommands(Libraries &libraries)
{
    // Both hooks hold a reference to the libraries, which must outlive them. The hooks return
    // nothing, so a refusal shows only in the log.
    ModuleNew::hooks().editorsListMenu = [&libraries](const char *name) {
        EditorsListMenu(libraries, QString::fromLatin1(name));
    };
    ModuleNew::hooks().accessPRO = [&libraries](qint64 code) { AccessPRO(libraries, code); };
}

QStringList waiting()
{
    QStringList out;
    const EditViewModule::Hooks &h = EditViewModule::hooks();
    // Here either missing manager is reported, whatever the mode, while canRun asks only for the
    // one in use. With just the Stack Manager missing, the Librarian is listed here but still runs
    // outside stack mode.
    if (!h.showStackManager.installed() || !h.showProgramManager.installed())
        out << QStringLiteral("command %1").arg(Librarian);
    for (const ViewCommand &v : viewCommands) {
        if (EditViewModule::viewBuilt(v.view))
            continue;
        out << QStringLiteral("command \"%1\"").arg(QLatin1String(v.name));
        // An unbuilt Morpher view gives two entries, one by name and one by number; an unbuilt
        // Banks view gives only the name.
        if (v.code != 0)
            out << QStringLiteral("command %1").arg(v.code);
    }
    return out;
}

} // namespace ModPop
