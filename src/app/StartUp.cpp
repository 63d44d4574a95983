#include "app/StartUp.h"

#include "keyboard/KeyboardSession.h"
#include "model/Group_Voice_Module.h"
#include "model/ProgramSession.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <exception>
#include <functional>

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "base/WholeFile.h"
#include "files/FilesSession.h"
#include "files/Seq_Module.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Libraries.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BundleData.h"
#include "model/CwkVirCont.h"
#include "model/Cwk_STK_Cont.h"
#include "model/Declarations.h"
#include "model/Group_Voice_Module.h"
#include "model/InitialProgram.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModuleNew.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newUpdateModule.h"
#include "phantom/PhantomClass.h"
#include "setup/Preferences.h"
#include "setup/Preferences_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolEngines.h"

namespace StartUp
{

namespace
{
void step(QStringList &failed, const char *name, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        qCWarning(lcApp, "start-up step \"%s\" failed (%s); it keeps its defaults", name, e.what());
        failed << QLatin1String(name);
    } catch (...) {
        qCWarning(lcApp, "start-up step \"%s\" failed; it keeps its defaults", name);
        failed << QLatin1String(name);
    }
}

// Every file the editor keeps in the settings folders and writes by itself.
QStringList storePaths()
{
    const QString settings = PrefStore_Module::app_Pref_Path();
    const QString stores = PrefStore_Module::PREFER_FOLDER();
    QStringList paths;
    for (const QString &name : {Preferences_Module::INI_File_Name(), Preferences_Module::PREF_File_Name(),
                                Preferences_Module::MIDI_File_Name()})
        paths << settings + name;
    paths << ZUR_FileL_Module::Flt_StorePath() << PhantomClass::Path_PhantomData();
    for (const char *name :
         {Default_Load_Save_Module::ProgramBanksFile, Default_Load_Save_Module::SplitBanksFile,
          Default_Load_Save_Module::DoubleBanksFile, Library_Class::AutosaveFile,
          Library_StackClass::AutosaveFile})
        paths << stores + QString::fromLatin1(name);
    for (const QString &name :
         {GeneratParClass::fileName(GeneratParClass::Generator),
          GeneratParClass::fileName(GeneratParClass::Morpher), Preferences_Module::PAD_File_Name()})
        paths << PrefStore_Module::path_Preferences() + name;
    return paths;
}

// The machine a lock was made on, as the lock's fourth line names it; empty
// for a lock that names none.
// Reader of outside input: the settings folder's lock, as another editor left it.
QByteArray lockMachine(const QString &path)
{
    const WholeFile::Read lock = WholeFile::read(path, LargestLock);
    const QList<QByteArray> lines = lock.bytes.value_or(QByteArray()).split('\n');
    return lines.size() > 3 ? lines.at(3).trimmed() : QByteArray();
}

// Why the lock at path is not handed to the lock at all: a path that is
// not a file (a named pipe would keep the start waiting for good, a folder
// is no lock anyone made) or a file larger than any lock. Empty for a lock
// that may be taken or made.
QString lockRefused(const QString &path)
{
    const WholeFile::Look look = WholeFile::look(path);
    const QString lockName = QStringLiteral("its lock file \"") + QDir::toNativeSeparators(path) +
                             QStringLiteral("\" was not read: ");
    // A lock the user linked elsewhere is made and taken where its links
    // lead, as a file written through a link is: the links themselves stay.
    // A link to nothing is a lock not made yet, where its folder is one.
    const bool madeThrough = look.kind == WholeFile::Kind::LinkToNothing &&
                             QFileInfo(QFileInfo(WholeFile::endOfLinks(path)).absolutePath()).isDir();
    if (const QString why = WholeFile::notAFile(path, look); !why.isEmpty() && !madeThrough)
        return lockName + why + QStringLiteral(", and is left as it is");
    if (look.kind == WholeFile::Kind::File && look.size > LargestLock)
        return lockName + QStringLiteral("it is ") + WholeFile::sizeText(look.size, LargestLock) +
               QStringLiteral(", larger than any lock, and is left as it is");
    return QString();
}
// What the user hears of a stores' folder that is something else (a named
// pipe, a file, a link to a device or to nothing): no store can be read
// from it or saved in it. Empty for a folder, or for none there (the first
// run makes it).
QString storesFolderRefused()
{
    QString folder = PrefStore_Module::PREFER_FOLDER();
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString why = WholeFile::notA(folder, WholeFile::look(folder), WholeFile::Kind::Folder);
    if (why.isEmpty())
        return QString();
    qCWarning(lcApp) << "the stores' folder" << folder << "is no folder:" << why;
    return QStringLiteral("The folder of the editor's stores \"%1\" cannot hold them: %2. The libraries, the "
                          "stored banks, the phantom banks and the tools' settings start as on a first run "
                          "and cannot be saved. It is left as it is.")
        .arg(QDir::toNativeSeparators(folder), why);
}
} // namespace

QString lockFilePath()
{
    const QString settings = PrefStore_Module::app_Pref_Path();
    return settings.isEmpty() ? QString() : settings + QStringLiteral("vaz8editor.lock");
}

bool holdSettingsFolder(Stores &stores, const std::function<bool()> &raiseRunning)
{
    // The lock lies in the folder that holds the settings files and, below
    // it, the folder of the stores: every file the editor writes.
    const QString folder = PrefStore_Module::app_Pref_Path();
    const QString path = lockFilePath();
    const auto runUnlocked = [&folder](const QString &why) {
        qCWarning(lcApp) << "the settings folder could not be locked:" << folder << why;
        Dialogs::messageLater(
            QStringLiteral("The settings folder \"%1\" could not be locked (%2). The editor "
                           "runs on, but a second VA-Z8 Editor started on this folder now "
                           "would not be stopped, and the two would write over each "
                           "other's saves.")
                .arg(QDir::toNativeSeparators(folder), why));
        return true;
    };
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return runUnlocked(QStringLiteral("the folder cannot be made"));
    if (const QString refused = lockRefused(path); !refused.isEmpty())
        return runUnlocked(refused);
    // Qt's lock takes a stale lock over by removing it and making its own:
    // given a link, it would put a plain file in the link's place.
    auto lock = std::make_unique<QLockFile>(WholeFile::endOfLinks(path));
    // The lock is held for the whole run, so its age says nothing: only a
    // process that is gone leaves a lock that may be taken over.
    lock->setStaleLockTime(0);
    bool taken = lock->tryLock(0);
    qint64 pid = 0;
    QString host, application;
    if (!taken && lock->error() == QLockFile::LockFailedError &&
        !lock->getLockInfo(&pid, &host, &application)) {
        // A lock that names no process: cut short as it was made (a power
        // cut) or damaged. It is taken over unless a live process still
        // holds the file: one that is making it right now.
        lock->removeStaleLockFile();
        taken = lock->tryLock(0);
    }
    if (taken) {
        stores.folderLock = std::move(lock);
        // Only now that the folder is this run's: a save another editor
        // has under way leaves the same temporary file.
        if (const int removed = AtomicFile::removeCutSaves(storePaths()))
            qCInfo(lcApp) << "removed" << removed << "temporary files that cut saves left";
        return true;
    }
    switch (lock->error()) {
    case QLockFile::LockFailedError:
        break;
    case QLockFile::PermissionError:
        return runUnlocked(QStringLiteral("it cannot be written"));
    default:
        // Not every folder that takes no file is refused as one without
        // permission (an immutable folder, one of a system that takes none):
        // only where this process may write can a full disk be the cause.
        return runUnlocked(QFileInfo(folder).isWritable() ? QStringLiteral("the disk may be full")
                                                          : QStringLiteral("it cannot be written"));
    }
    const QString lockName = QDir::toNativeSeparators(path);
    if (!lock->getLockInfo(&pid, &host, &application)) {
        qCWarning(lcApp) << "the settings folder's lock cannot be read or taken over:" << path;
        Dialogs::message(QStringLiteral("The settings folder's lock \"%1\" cannot be read and cannot be "
                                        "taken over. If no VA-Z8 Editor is running, remove it and start "
                                        "the editor again; this one closes and changes nothing.")
                             .arg(lockName));
        return false;
    }
    qCWarning(lcApp) << "the settings folder" << folder << "is held by process" << pid << "on" << host;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        Dialogs::message(QStringLiteral("The VA-Z8 Editor is running on the computer \"%1\" (process %2) "
                                        "with these settings (lock file \"%3\"). Only one editor at a "
                                        "time can keep its banks, libraries and settings; this one closes "
                                        "and changes nothing.")
                             .arg(host)
                             .arg(pid)
                             .arg(lockName));
        return false;
    }
    // This computer's name with another machine's identity: another computer
    // of the same name has the folder, or the folder came here from one (a
    // system installed anew, a copy). Its process cannot be asked or looked
    // for here, and taking the folder could put two editors on it.
    if (const QByteArray machine = lockMachine(path);
        !machine.isEmpty() && machine != QSysInfo::machineUniqueId()) {
        qCWarning(lcApp) << "the lock names this host's name but the machine" << machine;
        Dialogs::message(
            QStringLiteral("The settings folder's lock \"%1\" was made by process %2 on a computer "
                           "named \"%3\" like this one, but not on this computer: another "
                           "computer of that name may be using these settings, or they were "
                           "copied here from it. If no VA-Z8 Editor is running with these "
                           "settings on another computer, remove the lock file and start the "
                           "editor again; this one closes and changes nothing.")
                .arg(lockName)
                .arg(pid)
                .arg(host));
        return false;
    }
    // The running editor comes to the front instead; this start is done.
    if (raiseRunning && raiseRunning())
        return false;
    Dialogs::message(QStringLiteral("The VA-Z8 Editor is already running (process %1) but does not answer. "
                                    "Only one editor at a time can keep its banks, libraries and settings; "
                                    "this one closes and changes nothing. If the running one has hung, end "
                                    "process %1; its lock file is \"%2\".")
                         .arg(pid)
                         .arg(lockName));
    return false;
}

void StartMeUp()
{
    Preferences::current().MIDIVolume = 100;
    KeyboardSession::current().octave = 36;
    Preferences_Module::ReadWrite_PREF(true);
    ProgramSession::current().LIVEEDIT = true;
}

QStringList Event_Open(Stores &stores)
{
    QStringList failed;
    if (const QString refused = storesFolderRefused(); !refused.isEmpty())
        Dialogs::messageLater(refused);
    step(failed, "settings", [] { Preferences_Module::ReadWriteIni(QStringLiteral("R")); });
    step(failed, "section geometry", [] {
        Group_Voice_Module::set_Group_LTWH();
        Group_Voice_Module::set_STK_Group_HOR();
    });
    step(failed, "parameter table", [] { Zov_2_Module::Load_P12_Parameters(); });
    step(failed, "receive queues", [] {
        MidiSession::current().input.PRMC = ColClass();
        MidiSession::current().input.CC_MESS = ColClass();
    });
    Preferences::current().Pref_Control[0] = 1;
    ProgramSession::current().MACX = true;
    MidiSession::current().Receive_TYPE = -1;
    step(failed, "control settings", [] { StartMeUp(); });
    step(failed, "edit buffers", [] {
        InitialProgram::setSource(&x_Basic_Program_VAV::Basic_Program_VAV);
        ProgramSession::current().createEditBuffers();
        ProgramSession::current().takeStackIntoEdit(0, x_Default_Split::Default_Split());
        ProgramSession::current().takeStackIntoEdit(1, x_Default_Double::Default_Double());
    });
    step(failed, "program library", [&libraries = stores.libraries] {
        libraries.PLIB = std::make_shared<Library_Class>();
        libraries.PLIB->PreLoad_Lib();
    });
    step(failed, "stack library", [&libraries = stores.libraries] {
        libraries.SLIB = std::make_shared<Library_StackClass>();
        libraries.SLIB->PreLoad_Lib();
    });
    step(failed, "undo record", [] { ProgramSession::current().UNDO_PARAM = std::make_unique<UndoClass>(); });
    step(failed, "stored banks", [&held = stores.held] { Default_Load_Save_Module::Load_VAZ8_data(held); });
    step(failed, "phantom banks", [&stores] { stores.phantoms = PhantomClass::Open_Store(); });
    step(failed, "MIDI ports", [] { MIDI_Port_Module::Initialize_MIDI(); });
    listKeepers(stores);
    saveStoresSoon(stores);
    return failed;
}

void saveStoresSoon(Stores &stores)
{
    // A start again in the same run: what the last one heard goes first.
    stores.changesHeard = std::make_unique<QObject>();
    QObject *context = stores.changesHeard.get();
    ModelEvents &events = ModelEvents::instance();
    QObject::connect(&events, &ModelEvents::libraryChanged, context,
                     [&libraries = stores.libraries](int which) {
                         if (which == ModelEvents::ProgramLibrary && libraries.PLIB)
                             libraries.PLIB->autosave().changed();
                         else if (which == ModelEvents::StackLibrary && libraries.SLIB)
                             libraries.SLIB->autosave().changed();
                     });
    // The stores of the program session say what they changed.
    QObject::connect(&events, &ModelEvents::programBankChanged, context,
                     [&held = stores.held] { held[0].changed(); });
    QObject::connect(&events, &ModelEvents::stackBankChanged, context, [&held = stores.held](int kind) {
        if (kind == ModelEvents::Split)
            held[1].changed();
        else if (kind == ModelEvents::Double)
            held[2].changed();
    });
    QObject::connect(&events, &ModelEvents::phantomChanged, context, [&stores] {
        if (stores.phantoms)
            stores.phantoms->keeper().changed();
    });
    QObject::connect(&events, &ModelEvents::filterTemplatesChanged, context,
                     [] { FilesSession::current().FLT_StoreHeld.changed(); });
    // The settings stores, the tools' settings and the pad have no such
    // event: their keepers are watched.
    stores.keptSoon.startLooking();
}

void listKeepers(Stores &stores)
{
    Keepers &list = stores.keepers;
    list.add(Preferences::current().iniFile);
    list.add(Preferences::current().prefFile);
    list.add(MidiSession::current().settingsFile);
    for (Keeper &banks : stores.held)
        list.add(banks);
    if (stores.libraries.PLIB)
        list.add(stores.libraries.PLIB->autosave());
    if (stores.libraries.SLIB)
        list.add(stores.libraries.SLIB->autosave());
    if (stores.phantoms)
        list.add(stores.phantoms->keeper());
    list.add(FilesSession::current().FLT_StoreHeld);
    list.add(ToolEngines::generator().keeper());
    list.add(ToolEngines::morpher().keeper());
}

void installHooks(Stores &stores)
{
    installSysexHooks();
    installUndoHooks();
    installQuitSteps(stores);
    installPhantomHooks(stores);
}

void installUndoHooks()
{
    ModelHooks::hooks().undoResetTotal = [] {
        if (ProgramSession::current().UNDO_PARAM)
            ProgramSession::current().UNDO_PARAM->ResetTotal();
    };
    ModelHooks::hooks().undoAddData = [](const QString &label) {
        if (ProgramSession::current().UNDO_PARAM)
            ProgramSession::current().UNDO_PARAM->Add_Data(label);
    };
}

void installSysexHooks()
{
    auto &h = SysexHooks::hooks();
    // Messages and questions of the SysEx layer go through Dialogs directly.
    h.saveSysexAs = [](const QByteArray &data, const QString &name) {
        Dialogs::saveAs(QStringLiteral("Save Sysex"), QStringLiteral("Raw Sysex Data (*.syx)"), name, data);
    };
    h.blockNextActivation = [] { Miscellenous::blockNextActivation(); };
}

void installQuitSteps(Stores &stores)
{
    Miscellenous::QuitSteps &steps = Miscellenous::quitSteps();
    steps.keptFiles = [&keepers = stores.keepers] { return &keepers; };
    steps.closePorts = [] { MIDI_Port_Module::ClosePorts(); };
}

void installPhantomHooks(Stores &stores)
{
    // The requested edit buffer arrived: stored once the MIDI message has
    // been handled, since storing may ask the user.
    SysexHooks::hooks().addProgramToPhantom = [&stores](const QString &name, qint64 category) {
        Dialogs::later([&stores, name, category] {
            if (stores.phantoms)
                stores.phantoms->EXE_AddCurrentProg(name, category, true);
        });
    };
}

} // namespace StartUp
