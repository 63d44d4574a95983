#include "common/fuzz/FuzzHarness.h"

#include "app/ResetAll.h"
#include "app/StartUp.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "library/Patch_Man_Module.h"
#include "midi/MIDI_Module.h"
#include "model/BundleData.h"
#include "model/Declaration_Module.h"
#include "model/Global_Module.h"
#include "model/ModelHooks.h"
#include "model/STK_Program.h"
#include "model/newStackModule.h"
#include "model/newUpdateModule.h"
#include "stacks/StackHooks.h"
#include "sysex/STP_Class.h"
#include "sysex/SysexHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <vector>

namespace FuzzHarness
{

namespace
{

std::unique_ptr<QTemporaryDir> folder;
Choices answers;
Record recorded;
QString offered;
std::vector<MIDITimer> armed;

// The log would only slow the run down; a failure shows as a crash input.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void installDialogs()
{
    Dialogs::Hooks &d = Dialogs::hooks();
    d.message = [](const QString &text) { recorded.calls << QStringLiteral("message ") + text; };
    d.confirm = [](const QString &) { return answers.next(); };
    d.choose = [](const QString &, bool, bool, bool) {
        return answers.next() ? int(Dialogs::OK) : (answers.next() ? int(Dialogs::NO) : int(Dialogs::Cancel));
    };
    // No file is chosen: a load or save from a dialog is the stores' own test.
    d.saveFile = [](const QString &, const QString &, const QString &) { return QString(); };
    d.openFile = [](const QString &, const QString &) { return offered; };
}

void installSysex()
{
    // The start-up's own share: the receive path, the quit flag, the save
    // of a raw dump (through the file dialog above, so it writes nothing).
    StartUp::installSysexHooks();
    StartUp::installUndoHooks();
    auto &h = SysexHooks::hooks();
    h.sendSysex = [](const QByteArray &m) { recorded.sentSysex << m; };
    h.shiftDown = [] { return answers.next(); };
    h.printUnknown = [](const QByteArray &m) { recorded.unknownSysex << m; };
    h.showWriteProgram = [] { recorded.calls << QStringLiteral("showWriteProgram"); };
    h.showWriteStack = [] { recorded.calls << QStringLiteral("showWriteStack"); };
    h.mainDump = &Global_Module::Main_Dump;
    h.addProgramToLibrary = [](const QByteArray &image, qint64 category) {
        Patch_Man_Module::PLIB->AddItem(image, category);
    };
    h.copyProgram = [](int layer) {
        if (const auto &edit = Declaration_Module::EVL_EDIT[size_t(layer == 1 ? 1 : 0)])
            Patch_Man_Module::PLIB->copy_Add_OneProgram(*edit, true);
    };
    h.saveProgram = [](const QByteArray &, const QString &) {
        recorded.calls << QStringLiteral("saveProgram");
    };
    h.addStackToLibrary = [] {
        const auto &stack = Declaration_Module::STK_EDIT[size_t(newStackModule::getSM() == 0 ? 0 : 1)];
        if (stack)
            Patch_Man_Module::SLIB->AddStack(stack->Data, stack->Cat());
    };
    h.copyStack = [] {
        const auto &stack = Declaration_Module::STK_EDIT[size_t(newStackModule::getSM() == 0 ? 0 : 1)];
        if (stack)
            Patch_Man_Module::SLIB->copy_Add_Stack(*stack, true);
    };
    h.saveStack = [] { recorded.calls << QStringLiteral("saveStack"); };
    h.showSyx = [](const QByteArray &) { recorded.calls << QStringLiteral("showSyx"); };
    h.showGroupTransmit = [](const QString &, bool) {
        recorded.calls << QStringLiteral("showGroupTransmit");
    };
}

void installMidi()
{
    auto &m = MIDI_Module::hooks();
    m.triggerIn = [] {};
    m.triggerOut = [] {};
    m.triggerKbd = [] {};
    m.armTimer = [](MIDITimer t) { armed.push_back(t); };
    m.pianoOpen = [] { return answers.next(); };
    m.noteOn = [](int) {};
    m.noteOff = [](int) {};
    m.noteOnR = [](int) {};
    m.noteOffR = [](int) {};
    m.mainParameter = &Global_Module::MAIN_Parameter;
    m.armInterfaceSearch = [] {};
    m.showMIDISetup = [] { recorded.calls << QStringLiteral("showMIDISetup"); };
}

void installModel()
{
    ModelHooks::hooks().popup = [](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                   std::optional<qint64>) -> std::optional<int> {
        if (items.isEmpty() || !answers.next())
            return std::nullopt;
        return int(items.size() - 1);
    };
    ModelHooks::hooks().setRenameCategory = [](qint64, const QString &) {};
    auto &s = StackHooks::hooks();
    s.closeWriteStack = [] { recorded.calls << QStringLiteral("closeWriteStack"); };
    s.unblockActivation = [] {};
    s.writePatch = [](const QByteArray &, qint64, qint64) { recorded.calls << QStringLiteral("writePatch"); };
    s.loadSysexToBanks = [](const QString &, qint64) {
        recorded.calls << QStringLiteral("loadSysexToBanks");
    };
}

} // namespace

void initialise(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    QStandardPaths::setTestModeEnabled(true);
    folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        std::abort();
    PrefStore_Module::setPreferencesRoot(folder->path());
    // The factory data files the build made: the stored banks fall back on them.
    BundleData::setResourcesFolder(QStringLiteral(VAZ8_BUILD_RESOURCES));
    QDir().mkpath(productFolder());
}

void beginInput(quint8 choices)
{
    recorded = Record();
    armed.clear();
    offered.clear();
    answers = Choices(choices);
    resetAndStartUp();
    // The reset forgets where the MIDI settings file lies.
    PrefStore_Module::setPreferencesRoot(folder->path());
    Patch_Man_Module::PLIB = std::make_shared<Library_Class>();
    Patch_Man_Module::SLIB = std::make_shared<Library_StackClass>();
    newUpdateModule::UNDO_PARAM = std::make_unique<UndoClass>();
    newStackModule::STPC = std::make_shared<STP_Class>();
    installDialogs();
    installSysex();
    installMidi();
    installModel();
}

void runArmedTimers()
{
    // A timer's action may arm another; the chain is short in the editor, so
    // a long one is cut rather than looped on.
    for (int round = 0; round < 16 && !armed.empty(); ++round) {
        const std::vector<MIDITimer> now = std::move(armed);
        armed.clear();
        for (MIDITimer t : now)
            MIDI_Module::runTimer(t);
    }
}

void endInput()
{
    runArmedTimers();
    // Dialogs::later and queued calls: what the event loop runs after the event.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        runArmedTimers();
    }
    // The next beginInput resets the rest; the stores made here go now.
    Patch_Man_Module::PLIB.reset();
    Patch_Man_Module::SLIB.reset();
    newUpdateModule::UNDO_PARAM.reset();
    newStackModule::STPC.reset();
}

QString preferencesFolder()
{
    return PrefStore_Module::app_Pref_Path();
}

QString productFolder()
{
    return PrefStore_Module::PREFER_FOLDER();
}

void writeFile(const QString &name, const QByteArray &bytes, bool inProduct)
{
    QFile file((inProduct ? productFolder() : preferencesFolder()) + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

void offerFile(const QByteArray &bytes, const QString &name)
{
    writeFile(name, bytes, false);
    offered = preferencesFolder() + name;
}

Record &record()
{
    return recorded;
}

} // namespace FuzzHarness
