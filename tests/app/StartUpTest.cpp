#include "common/BankEdits.h"
#include "common/DamagedInput.h"
#include "common/FileBytes.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/MesQ.h"
#include "app/ui/Wiring.h"
#include "banks/ui/P_BANK.h"
#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "base/QuitState.h"
#include "common/FreshLibraries.h"
#include "common/LogCapture.h"
#include "common/NextRun.h"
#include "common/NoMidiSystem.h"
#include "editor/ui/EditX.h"
#include "editor/ui/IntroCon.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/BankNames.h"
#include "model/BundleData.h"
#include "model/InitialProgram.h"
#include "model/Key_Piano_Module.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newUpdateModule.h"
#include "phantom/PhantomClass.h"
#include "setup/Preferences.h"
#include "setup/Preferences_Module.h"
#include "transfer/ui/writePRG.h"

#include "StoresOnOwnFolders.h"

namespace
{
// The start-up's share of the wiring, the settings files in the folder's
// root.
struct StartUpTest : StoresOnOwnFolders {
    void SetUp() override
    {
        StoresOnOwnFolders::SetUp();
        MIDI_Port_Module::setLayerFactory([] { return std::make_unique<LoopbackPortLayer>(); });
    }
    QString preferencesFolder() const override { return root.path(); }
};
} // namespace

TEST_F(StartUpTest, BuildsTheGlobalsAndASecondStartReadsWhatTheFirstQuitWrote)
{
    EXPECT_TRUE(StartUp::Event_Open(stores).isEmpty());
    ASSERT_TRUE(ProgramSession::current().programEdit(0) && ProgramSession::current().programEdit(1));
    EXPECT_EQ(ProgramSession::current().programEdit(1)->LAYER, 1);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, x_Basic_Program_VAV::Basic_Program_VAV());
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->get_Type(), 2);
    EXPECT_EQ(ProgramSession::current().stackEdit(1)->get_Type(), 3);
    EXPECT_TRUE(ProgramSession::current().UNDO_PARAM != nullptr);
    EXPECT_EQ(Preferences::current().Pref_Control[0], 1);
    EXPECT_EQ(Preferences::current().MIDIVolume, 100);
    ASSERT_TRUE(ProgramSession::current().programBanks()[6][127]);
    EXPECT_EQ(ProgramSession::current().programBanks()[6][127]->Data.size(), 512);
    // The phantom store is opened for the run: with no file, the one bank
    // of initial programs.
    ASSERT_TRUE(stores.phantoms);
    EXPECT_EQ(stores.phantoms->uCount, 0);

    // Change what the files keep, quit with Yes, start again.
    Preferences::current().MIDIVolume = 77;
    Preferences::current().Pref_Control[1] = 2;
    BankEdits::changeProgram(0, 5, [&](VAV_Program &r) { r.Data[102] = 'Z'; });
    QByteArray entry = ProgramSession::current().programBanks()[0][5]->Data;
    libraries.PLIB->AddItem(entry, 4);
    libraries.PLIB->Cat_Label[4] = "Choirs";
    libraries.SLIB->AddItem(QByteArray(), 9);
    libraries.SLIB->Set_Name(9, 0, "Stacked Choir");
    stores.phantoms->EXE_AddInitializedBank();
    Dialogs::Hooks &yes = Dialogs::hooks();
    yes.confirm = [](const QString &) { return true; };
    EXPECT_FALSE(Miscellenous::QuitApp());
    EXPECT_FALSE(storeFileBytes("vaz8lib.ini").isEmpty());

    renewLibraries(libraries);
    // The second run's programs and preferences, empty until its start reads
    // them.
    NextRun secondRun;
    const std::shared_ptr<PhantomClass> firstRun = stores.phantoms;
    EXPECT_TRUE(StartUp::Event_Open(stores).isEmpty());
    EXPECT_EQ(Preferences::current().Pref_Control[1], 2);
    // The saved velocity does not survive a start.
    EXPECT_EQ(Preferences::current().MIDIVolume, 100);
    EXPECT_EQ(ProgramSession::current().programBanks()[0][5]->Data[102], 'Z');
    // The program library and its category names come back too.
    ASSERT_EQ(libraries.PLIB->getCatSize(4), 1);
    EXPECT_EQ(libraries.PLIB->getItem(0, 4).at(102), 'Z');
    EXPECT_EQ(libraries.PLIB->Cat_Label[4], "Choirs");
    // And the stack library.
    ASSERT_EQ(libraries.SLIB->getCatSize(9), 1);
    EXPECT_EQ(libraries.SLIB->get_Name(9, 0).trimmed(), "Stacked Choir");
    // And the phantom banks, into a store of the new run.
    ASSERT_TRUE(stores.phantoms);
    EXPECT_NE(stores.phantoms, firstRun);
    EXPECT_EQ(stores.phantoms->uCount, 1);
}

TEST_F(StartUpTest, AnUnreadableSettingsFileLeavesDefaultsAndTheLaterStepsRun)
{
    // "vaz8rf.ini" standing as a folder cannot be read; the rest still comes up.
    ASSERT_TRUE(QDir().mkpath(root.filePath("vaz8rf.ini")));
    StartUp::Event_Open(stores);
    EXPECT_EQ(Preferences::current().Pref_Control[0], 1);
    EXPECT_TRUE(ProgramSession::current().programEdit(0) != nullptr);
    EXPECT_TRUE(ProgramSession::current().UNDO_PARAM != nullptr);
}

namespace
{
// Notes each message box as it is shown: its text, the window it belongs
// to and whether the main window was on the screen by then; and answers it.
class BoxWatch : public QObject
{
  public:
    struct Box {
        QString text;
        QWidget *owner;
        bool mainWindowUp;
    };
    QList<Box> boxes;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show) {
            const QWindow *main = EditX::exists() ? EditX::made().windowHandle() : nullptr;
            boxes.append({box->text(), box->parentWidget(), main && main->isExposed()});
            QMetaObject::invokeMethod(box, &QMessageBox::reject, Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

// Without a MIDI system the start says so. Opened before the main window
// is on the screen, the box went under it, and the window waited for a box
// nobody could see.
TEST(EditorStart, ItsMessagesOpenOnceTheMainWindowIsUpAndBelongToIt)
{
    QTemporaryDir root;
    const BundleData::ResourcesFolder resources(root.filePath("Resources"));
    const PrefStore_Module::PreferencesRoot preferences(root.path());
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<NoMidiSystem>(); });
    BoxWatch watch;
    qApp->installEventFilter(&watch);
    StartUp::Stores stores;
    bool after = false;
    std::optional<LogCapture> log(std::in_place);
    App::start(stores, [&after] { after = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return after && !watch.boxes.isEmpty(); }, 20000));
    qApp->removeEventFilter(&watch);
    // Nothing the start asks waits for wiring made after it is asked.
    const QStringList unset = log->of("vaz8.hooks");
    EXPECT_TRUE(unset.isEmpty()) << unset.join(QStringLiteral("; ")).toStdString();
    log.reset();
    EXPECT_EQ(watch.boxes.first().text, QStringLiteral("Couldn't create a MIDI Client..."));
    for (const BoxWatch::Box &box : watch.boxes) {
        SCOPED_TRACE(box.text.toStdString());
        EXPECT_TRUE(box.mainWindowUp);
        EXPECT_EQ(box.owner, &EditX::made());
    }
    Wiring::tearDown(stores.libraries);
}

namespace
{
// Folders this process cannot write into, as the system allows it: by their
// mode for a user, and for root, whom modes do not stop, by the immutable
// flag. Writable again when it goes.
class UnwritableFolders
{
  public:
    explicit UnwritableFolders(const QStringList &folders)
    {
        for (const QString &folder : folders) {
            if (!set(folder, true))
                return;
            made_ << folder;
        }
        all_ = true;
    }
    ~UnwritableFolders()
    {
        for (auto it = made_.crbegin(); it != made_.crend(); ++it)
            set(*it, false);
    }
    UnwritableFolders(const UnwritableFolders &) = delete;
    UnwritableFolders &operator=(const UnwritableFolders &) = delete;
    bool made() const { return all_; }

  private:
    static bool set(const QString &folder, bool unwritable)
    {
        if (geteuid() != 0)
            return QFile::setPermissions(folder,
                                         unwritable ? QFile::ReadOwner | QFile::ExeOwner
                                                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = unwritable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QStringList made_;
    bool all_ = false;
};
} // namespace

// A settings folder the editor cannot write into keeps no start out, but the
// user hears, once the main window is up, that it cannot be written, not
// that the disk may be full.
TEST(EditorStart, ASettingsFolderThatCannotBeWrittenIsToldSoOnce)
{
    QTemporaryDir root;
    const BundleData::ResourcesFolder resources(root.filePath("Resources"));
    const QString settings = root.filePath("settings");
    const PrefStore_Module::PreferencesRoot preferences(settings);
    ASSERT_TRUE(QDir().mkpath(PrefStore_Module::PREFER_FOLDER()));
    const UnwritableFolders unwritable({PrefStore_Module::PREFER_FOLDER(), settings});
    if (!unwritable.made())
        GTEST_SKIP() << "this system lets this process make no folder unwritable";
    ASSERT_FALSE(QFile(settings + "/written").open(QIODevice::WriteOnly));
    MIDI_Port_Module::setLayerFactory([] { return std::make_unique<LoopbackPortLayer>(); });
    BoxWatch watch;
    qApp->installEventFilter(&watch);
    // As main() starts the editor.
    StartUp::Stores stores;
    installDialogs();
    Dialogs::holdLater();
    EXPECT_TRUE(StartUp::holdSettingsFolder(stores, [] { return false; }));
    EXPECT_FALSE(stores.folderLock);
    bool after = false;
    App::start(stores, [&after] { after = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return after && !watch.boxes.isEmpty(); }, 20000));
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    QStringList locks, all;
    for (const BoxWatch::Box &box : watch.boxes) {
        all << box.text;
        if (box.text.contains(QStringLiteral("could not be locked")))
            locks << box.text;
    }
    ASSERT_EQ(locks.size(), 1) << all.join('\n').toStdString();
    EXPECT_TRUE(locks[0].contains(QStringLiteral("could not be locked (it cannot be written)")))
        << locks[0].toStdString();
    EXPECT_FALSE(locks[0].contains(QStringLiteral("disk"))) << locks[0].toStdString();
    EXPECT_TRUE(locks[0].contains(QDir::toNativeSeparators(PrefStore_Module::app_Pref_Path())));
    Wiring::tearDown(stores.libraries);
}

// Tried as a new user would: right after a start the edit buffer came from
// no slot the user chose (setting the edit mode loads the slot the layer
// shows), so Write Program (Ctrl+W) proposes none and Return writes nothing
// into the instrument. Once a slot is chosen, browsing another bank in the
// Program Bank Manager does not move what Write proposes.
TEST(EditorStart, WriteProposesOnlyTheSlotTheSoundCameFrom)
{
    QTemporaryDir root;
    const BundleData::ResourcesFolder resources(root.filePath("Resources"));
    const PrefStore_Module::PreferencesRoot preferences(root.path());
    LoopbackPortLayer *loop = nullptr;
    MIDI_Port_Module::setLayerFactory([&loop] {
        auto layer = std::make_unique<LoopbackPortLayer>();
        loop = layer.get();
        return layer;
    });
    StartUp::Stores stores;
    bool after = false;
    App::start(stores, [&after] { after = true; });
    // The start is over once its splash has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return after && !EditX::made().IntroPanel->AboutOn; }, 20000));
    QStringList boxes;
    Dialogs::hooks().message = [&boxes](const QString &text) { boxes << text; };
    ASSERT_TRUE(loop);
    // The instrument answers the request for its edit buffer as it comes.
    loop->answer = [](const QByteArray &request) {
        return request == SysexMessage::programEditRequest()
                   ? SysexMessage::programEditDump(ProgramSession::current().programEdit(0)->Data)
                   : QByteArray();
    };
    // A new user's first start: the instrument's ports are chosen.
    if (!loop->outputOpen())
        loop->openOutput(0);
    if (!loop->inputOpen(MidiInputRole::In))
        loop->openInput(MidiInputRole::In, 0);
    ASSERT_TRUE(MIDI_Port_Module::OutputReady());
    EditX &window = EditX::made();

    const auto writesSent = [&loop] {
        int writes = 0;
        for (const QByteArray &m : loop->sent)
            writes += m.size() > 3 && quint8(m.at(0)) == 0xF0 && quint8(m.at(3)) == SysexMessage::ProgramDump;
        return writes;
    };
    // Write Program: the request goes out and the answer opens the window.
    const auto openWrite = [&]() -> writePRG * {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return nullptr;
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
        if (!QTest::qWaitFor([&] { return loop->sent.contains(SysexMessage::programEditRequest()); }, 5000))
            return nullptr;
        if (!QTest::qWaitFor([] { return writePRG::exists() && writePRG::made().isVisible(); }, 5000))
            return nullptr;
        return &writePRG::made();
    };

    loop->sent.clear();
    writePRG *dialog = openWrite();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->WriteProg->selectedBank(), -1);
    EXPECT_EQ(dialog->WriteProg->selectedSlot(), -1);
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(writesSent(), 0);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please select a destination bank.")});
    writePRG::destroyInstance();

    MIDI_Module::Select_VoiceBankProgram(0, 2, 40, true, true);
    P_BANK::instance(stores.libraries).ButB_Changed(4);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 4);
    loop->sent.clear();
    dialog = openWrite();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->WriteProg->selectedBank(), 2);
    EXPECT_EQ(dialog->WriteProg->selectedSlot(), 40);
    writePRG::destroyInstance();
    P_BANK::destroyInstance();
    Wiring::tearDown(stores.libraries);
}

namespace
{
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(it.filePath(), file.readAll());
    }
    return files;
}
} // namespace

TEST_F(StartUpTest, ASecondEditorOnTheSettingsFolderIsToldAndEndsAndTheFirstOnesSaveStands)
{
    QStringList told;
    Dialogs::hooks().message = [&told](const QString &text) { told << text; };
    ASSERT_TRUE(StartUp::holdSettingsFolder(stores));
    EXPECT_TRUE(StartUp::Event_Open(stores).isEmpty());
    ASSERT_TRUE(stores.phantoms);
    stores.phantoms->EXE_AddInitializedBank();
    ASSERT_TRUE(stores.phantoms->PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    const QMap<QString, QByteArray> before = filesUnder(root.path());

    // Started again while the first runs: told, and the folder is left as it was.
    StartUp::Stores second;
    EXPECT_FALSE(StartUp::holdSettingsFolder(second));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The VA-Z8 Editor is already running (process ")) << told[0].toStdString();
    EXPECT_EQ(filesUnder(root.path()), before);

    // The first one quits; what it saved is there for the next start, which
    // takes the folder.
    Dialogs::hooks().confirm = [](const QString &) { return true; };
    EXPECT_FALSE(Miscellenous::QuitApp());
    stores.folderLock.reset();
    StartUp::Stores next;
    EXPECT_TRUE(StartUp::holdSettingsFolder(next));
    EXPECT_EQ(told.size(), 1);
    auto phantoms = PhantomClass::Open_Store();
    EXPECT_EQ(phantoms->uCount, 1);
}

// A lock no live process holds keeps no start out: the one a killed run
// left, and one that names no process at all (a power cut right after it
// was made, damaged bytes).
TEST_F(StartUpTest, ALockNoLiveProcessHoldsIsTakenOverWithoutAWord)
{
    struct Case {
        const char *what;
        std::function<bool(const QString &path)> leave;
    };
    const auto write = [](const QByteArray &bytes) {
        return [bytes](const QString &path) {
            QFile left(path);
            return left.open(QIODevice::WriteOnly) && left.write(bytes) == bytes.size();
        };
    };
    const Case cases[] = {
        {"a killed run's", write("999999999\nvaz8-editor\n" + QSysInfo::machineHostName().toUtf8() + "\n")},
        {"an empty one", write("")},
        {"damaged bytes", write("\x01\xfe garbage\n\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList told;
        Dialogs::hooks().message = [&told](const QString &text) { told << text; };
        const QString lockPath = StartUp::lockFilePath();
        ASSERT_TRUE(c.leave(lockPath));
        StartUp::Stores run;
        EXPECT_TRUE(StartUp::holdSettingsFolder(run));
        QCoreApplication::processEvents();
        EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        // And the lock is this run's now.
        EXPECT_TRUE(run.folderLock);
        QLockFile again(lockPath);
        EXPECT_FALSE(again.tryLock(0));
    }
}

// A lock that is not this computer's to take keeps the start out, and the
// user is told which file and, where it names one, which process and host.
TEST_F(StartUpTest, ALockHeldOrNotOursToTakeEndsTheStartAndIsNamed)
{
    const QString lockPath = StartUp::lockFilePath();
    const QString lockName = QDir::toNativeSeparators(lockPath);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    struct Case {
        const char *what;
        std::function<void(std::optional<QLockFile> &holder)> leave;
        bool asked;
        bool answers;
        QStringList named;
    };
    const auto held = [](std::optional<QLockFile> &holder) {
        holder.emplace(StartUp::lockFilePath());
        ASSERT_TRUE(holder->tryLock(0));
    };
    const Case cases[] = {
        {"a running editor that comes to the front", held, true, true, {}},
        {"a running editor that does not answer", held, true, false, {pid, lockName}},
        // Being made right now: the process that made it holds it.
        {"a held lock that cannot be read",
         [held](std::optional<QLockFile> &holder) {
             held(holder);
             QFile(StartUp::lockFilePath()).open(QIODevice::WriteOnly | QIODevice::Truncate);
         },
         false,
         false,
         {lockName}},
        {"another computer's",
         [](std::optional<QLockFile> &) {
             QFile left(StartUp::lockFilePath());
             ASSERT_TRUE(left.open(QIODevice::WriteOnly));
             left.write("999999999\nvaz8-editor\nstudio-mac.example\n");
         },
         false,
         false,
         {"999999999", "studio-mac.example", lockName}},
        // A computer of this one's name, or this one before its system was
        // installed anew: its process is none to ask or look for here.
        {"this computer's name on another machine",
         [](std::optional<QLockFile> &) {
             QFile left(StartUp::lockFilePath());
             ASSERT_TRUE(left.open(QIODevice::WriteOnly));
             left.write("999999999\nvaz8-editor\n" + QSysInfo::machineHostName().toUtf8() +
                        "\nanother-machine-id\n");
         },
         false,
         false,
         {"999999999", "not on this computer", lockName}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<QLockFile> holder;
        c.leave(holder);
        QStringList told;
        Dialogs::hooks().message = [&told](const QString &text) { told << text; };
        int asked = 0;
        StartUp::Stores second;
        EXPECT_FALSE(StartUp::holdSettingsFolder(second, [&] {
            ++asked;
            return c.answers;
        }));
        EXPECT_FALSE(second.folderLock);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        if (c.named.isEmpty()) {
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        } else {
            ASSERT_EQ(told.size(), 1);
            for (const QString &name : c.named)
                EXPECT_TRUE(told[0].contains(name))
                    << told[0].toStdString() << " names no " << name.toStdString();
        }
        holder.reset();
        QDir(lockPath).removeRecursively();
        QFile::remove(lockPath);
    }
}

// A folder where no lock can be made (here: no room for the lock's bytes)
// keeps the editor running, but not in silence: two editors could run on
// it at once.
TEST_F(StartUpTest, AFolderThatCannotBeLockedRunsAndTellsTheUserOnce)
{
    QStringList told;
    Dialogs::hooks().message = [&told](const QString &text) { told << text; };
    struct rlimit saved {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const bool runs = StartUp::holdSettingsFolder(stores);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(runs);
    EXPECT_FALSE(stores.folderLock);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(PrefStore_Module::app_Pref_Path())));
    // The folder takes files: what failed was writing the lock's bytes.
    EXPECT_TRUE(told[0].contains(QStringLiteral("(the disk may be full)"))) << told[0].toStdString();
}

// Every file the editor writes lies below the locked folder: the settings
// files too, which are not in the stores' folder.
TEST_F(StartUpTest, TheLockCoversTheSettingsFilesAndTheStores)
{
    const QString locked = QFileInfo(StartUp::lockFilePath()).absolutePath() + "/";
    for (const QString &file : {Preferences_Module::INI_File_Name(), Preferences_Module::PREF_File_Name(),
                                Preferences_Module::MIDI_File_Name()})
        EXPECT_TRUE((PrefStore_Module::app_Pref_Path() + file).startsWith(locked)) << file.toStdString();
    EXPECT_TRUE(PhantomClass::Path_PhantomData().startsWith(locked));
    EXPECT_TRUE(PrefStore_Module::PREFER_FOLDER().startsWith(locked));
}

TEST_F(StartUpTest, AStartRemovesWhatCutSavesOfItsOwnStoresLeftAndNothingElse)
{
    const QString folder = PrefStore_Module::PREFER_FOLDER();
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString path;
        bool removed;
    };
    const Case cases[] = {
        {folder + "za8phantombanks.dat.vaz8-save-aqbrcs", true},
        {folder + "vaz8_program_banks.dat.vaz8-save-zqkxwm", true},
        {folder + "vaz8lib.ini.vaz8-save-abcdef", true},
        {folder + "soundMorphK7.prfn.vaz8-save-backup", true},
        {root.filePath("vaz8pro.ini.vaz8-save-klmnop"), true},
        {root.filePath("vaz8fltlib.ini.vaz8-save-poiuyt"), true},
        // Copies the user named beside the stores, whatever their letters.
        {folder + "za8phantombanks.dat.Backup", false},
        {folder + "vaz8_program_banks.dat.OLDONE", false},
        {folder + "vaz8lib.ini.QwErTy", false},
        {root.filePath("vaz8pro.ini.XyZabc"), false},
        {folder + "za8phantombanks.dat.aQbRcS", false},
        {folder + "za8phantombanks.dat.backup", false},
        {folder + "za8phantombanks.dat.bak", false},
        // Not quite what the writer leaves.
        {folder + "za8phantombanks.dat.vaz8-save-abcde", false},
        {folder + "za8phantombanks.dat.vaz8-save-abcdefg", false},
        {folder + "za8phantombanks.dat.vaz8-save-ABCDEF", false},
        // Not beside a store of the editor's own.
        {folder + "notes.txt.vaz8-save-abcdef", false},
        {root.filePath("otherapp.ini.vaz8-save-klmnop"), false},
    };
    for (const Case &c : cases) {
        QFile file(c.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.path.toStdString();
        file.write("left");
    }
    StartUp::Stores first;
    ASSERT_TRUE(StartUp::holdSettingsFolder(first));
    for (const Case &c : cases)
        ASSERT_EQ(QFile::exists(c.path), !c.removed) << c.path.toStdString();
    // A second editor takes nothing away: the files may be the first one's
    // saves under way.
    for (const Case &c : cases)
        ASSERT_TRUE(QFile(c.path).open(QIODevice::WriteOnly));
    Dialogs::hooks().message = [](const QString &) {};
    EXPECT_FALSE(StartUp::holdSettingsFolder(stores));
    for (const Case &c : cases)
        EXPECT_TRUE(QFile::exists(c.path)) << c.path.toStdString();
}

// The three settings files overwritten with other bytes of their size: each
// is named once the start has returned and kept as it is at quit, unless the
// user agrees; a setting it holds that changes has it written.
TEST_F(StartUpTest, DamagedSettingsFilesAreNamedOnceAndKeptUntilTheirSettingsChange)
{
    struct Case {
        const char *name;
        bool agree;
        std::function<void()> change;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"vaz8pro.ini", false, [] { Preferences::current().MIDIVolume = 55; },
         [] { return Preferences_Module::ReadWriteIni("W"); }},
        {"vaz8rf.ini", false, [] { Preferences::current().Pref_Control[1] = 2; },
         [] { return Preferences_Module::ReadWrite_PREF(false); }},
        {"cwkdsivaz8.ini", false,
         [] { MidiSession::current().ports.XP_ON = !MidiSession::current().ports.XP_ON; },
         [] { return MIDISettings::ReadWriteMIDI("W"); }},
        // Replaced at quit once the user agrees.
        {"vaz8rf.ini", true, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.agree ? " agreed" : ""));
        NextRun run;
        renewLibraries(libraries);
        const QByteArray damaged = randomBytes(150, 7);
        for (const char *name : {"vaz8pro.ini", "vaz8rf.ini", "cwkdsivaz8.ini"})
            ASSERT_TRUE(AtomicFile::write(root.filePath(name), damaged));
        QStringList asked;
        Dialogs::hooks().confirm = [](const QString &text) {
            return text == "Are you sure you want to exit?";
        };
        // The question whether a file may be replaced has No as its default.
        Dialogs::hooks().confirmDefaultNo = [&](const QString &text) {
            asked << text;
            return c.agree && text.contains(QString("\"") + c.name + "\"");
        };
        EXPECT_TRUE(StartUp::Event_Open(stores).isEmpty());
        QCoreApplication::processEvents();
        ASSERT_EQ(asked.size(), 3);
        for (const char *name : {"vaz8pro.ini", "vaz8rf.ini", "cwkdsivaz8.ini"})
            EXPECT_EQ(asked
                          .filter(QString("The settings file \"") + name +
                                  "\" could not be read: it is not a "
                                  "settings file.")
                          .size(),
                      1)
                << name;
        // What the start set is no change: the quit keeps the files.
        EXPECT_FALSE(Miscellenous::QuitApp());
        for (const char *name : {"vaz8pro.ini", "vaz8rf.ini", "cwkdsivaz8.ini"})
            if (!c.agree || QLatin1String(name) != QLatin1String(c.name))
                EXPECT_EQ(fileBytes(root.filePath(name)), damaged) << name;
        if (c.agree) {
            EXPECT_NE(fileBytes(root.filePath(c.name)), damaged);
            EXPECT_TRUE(Preferences_Module::parsePref(fileBytes(root.filePath(c.name))));
            continue;
        }
        {
            // The user's change, as a command or a window of the user's makes it.
            const Keepers::InHand hand(&stores.keepers, Keepers::Hand::User);
            c.change();
        }
        ASSERT_TRUE(c.write());
        EXPECT_NE(fileBytes(root.filePath(c.name)), damaged);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.size(), 3);
    }
}

TEST(DoubleClick, ClicksWithinThirtyTicksAndOnePixelPair)
{
    struct Case {
        qint64 dt, dx, dy;
        bool expected;
    };
    const Case cases[] = {
        {29, 0, 0, true}, {30, 0, 0, false}, {5, 1, 1, true}, {5, 2, 0, false}, {5, 0, -2, false}};
    for (const Case &c : cases) {
        DoubleClick rule;
        EXPECT_FALSE(rule.check(100, 100, 1000));
        EXPECT_EQ(rule.check(100 + c.dx, 100 + c.dy, 1000 + c.dt), c.expected) << c.dt << " " << c.dx;
    }
    DoubleClick rule;
    EXPECT_FALSE(rule.check(5, 5, 1000));
    EXPECT_TRUE(rule.check(5, 5, 1001));
    EXPECT_FALSE(rule.check(5, 5, 1002));
}
