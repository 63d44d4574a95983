#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include "EditorRun.h"
#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "app/ui/MesQ.h"
#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "base/QuitState.h"
#include "common/DamagedInput.h"
#include "common/FileBytes.h"
#include "common/FreshLibraries.h"
#include "common/NextRun.h"
#include "files/FilesSession.h"
#include "files/Seq_Module.h"
#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/BundleData.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "setup/Preferences.h"
#include "tools/ToolEngines.h"
#include "tools/ToolsSession.h"

#include "StoresOnOwnFolders.h"

namespace
{
// Every file the editor keeps by itself, damaged one at a time, each in a
// run of its own that starts as main() starts the editor's stores and quits
// through the quit question.
struct KeptFilesTest : StoresOnOwnFolders {
    void SetUp() override
    {
        StoresOnOwnFolders::SetUp();
        MIDI_Port_Module::setLayerFactory([] { return std::make_unique<LoopbackPortLayer>(); });
    }

    // The stores start-up opens, and those the windows open when they are
    // first shown: the filter templates and the two tools. In the same
    // event the start goes on setting up what it read, as the editor's does
    // (the ports found, the main window placed): what the editor sets by
    // itself is no change of the user's, and a held file stays held.
    void start()
    {
        ASSERT_TRUE(StartUp::Event_Open(stores).isEmpty());
        ZUR_FileL_Module::Open_Flt_Store();
        for (const bool morph : {false, true}) {
            GeneratParClass &engine = morph ? ToolEngines::morpher() : ToolEngines::generator();
            engine.File_Load_Instance(morph ? GeneratParClass::Morpher : GeneratParClass::Generator);
            engine.Pref_Loaded = true;
        }
        MidiSession::current().ports.MIDI_OUT_NUMBER = 3;
        MidiSession::current().ports.MIDI_IN_NUMBER = 2;
        Preferences &prefs = Preferences::current();
        prefs.ED_WIN_L = 31;
        prefs.ED_WIN_T = 47;
    }
};

// A file that is gone or unreadable is shown as "<dir>" (a folder in its
// place) or "<none>".
QByteArray standing(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return "<dir>";
    if (!info.exists())
        return "<none>";
    return fileBytes(path);
}

// How a run ends: the user answers every question as a test hook, or the
// real boxes come up and the user presses Return at each.
enum class Quit { Unchanged, AfterUnrelatedChange, ReturnAtEachBox };
} // namespace

TEST_F(KeptFilesTest, ADamagedFileIsNamedOnceAndKeptByteForByteAtQuit)
{
    // The rows are the run's list of keepers as the first run leaves it: a
    // store that joins the list is damaged here too, with no row of its own.
    struct File {
        QString name;
        QString path;
        // A format without marker or check: garbage of its size reads as
        // settings or records. It is kept as read, and nothing tells.
        bool garbageReadsAsData;
    };
    const QStringList unmarkedFormats = {"vaz8_program_banks.dat", "vaz8_split_banks.dat",
                                         "vaz8_double_banks.dat"};
    std::vector<File> files;

    // A first run fills every store and writes every file as the editor does.
    // Its sessions go with it, and its keepers leave the run's list: the
    // runs after it must not save them at their quits.
    QByteArray program(VAV_Program::ImageSize, '\x21');
    {
        NextRun firstRun;
        start();
        Dialogs::hooks().confirm = [](const QString &) { return true; };
        for (int c : {1, 4, 4, 7})
            libraries.PLIB->AddItem(program, c);
        libraries.SLIB->AddItem(QByteArray(), 9);
        libraries.SLIB->AddItem(QByteArray(), 2);
        stores.phantoms->EXE_AddInitializedBank();
        Seq_Module::FltTemp_Add(program);
        Seq_Module::FltTemp_Add(program);
        ToolEngines::generator().GF_FILTER[3] = 1;
        ToolEngines::morpher().GF_BUTSET[5] = 1;
        for (const Keeper *keeper : stores.keepers.all()) {
            const QString name = QFileInfo(keeper->path()).fileName();
            files.push_back({name, keeper->path(), unmarkedFormats.contains(name)});
        }
        EXPECT_FALSE(Miscellenous::QuitApp());
    }
    std::vector<QByteArray> whole;
    QStringList kept;
    for (const File &f : files) {
        whole.push_back(fileBytes(f.path));
        ASSERT_GT(whole.back().size(), 1) << f.name.toStdString();
        kept << QFileInfo(f.path).canonicalFilePath();
    }
    // Every file the run wrote is a keeper's of the list, so none escapes the table.
    QDirIterator written(root.filePath("prefs"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString path = QFileInfo(written.next()).canonicalFilePath();
        EXPECT_TRUE(kept.contains(path)) << "written by no keeper of the list: " << path.toStdString();
    }

    struct Damage {
        const char *what;
        std::function<void(const QString &path, const QByteArray &whole)> apply;
        bool told;
    };
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    const Damage damages[] = {
        // Files the editor wrote itself read whole: nothing to tell.
        {"as written", [&](const QString &p, const QByteArray &w) { write(p, w); }, false},
        {"cannot be opened",
         [](const QString &p, const QByteArray &) { ASSERT_TRUE(QFile::remove(p) && QDir().mkpath(p)); },
         true},
        {"zero bytes", [&](const QString &p, const QByteArray &) { write(p, QByteArray()); }, true},
        // Cut inside a line: a text file cut where a line ends is a file of
        // fewer lines, as older editors wrote them.
        {"cut",
         [&](const QString &p, const QByteArray &w) {
             qsizetype cut = w.size() / 2;
             while (cut > 1 && w.at(cut - 1) == '\n')
                 --cut;
             write(p, w.left(cut));
         },
         true},
        {"garbage of its size",
         [&](const QString &p, const QByteArray &w) { write(p, randomBytes(w.size(), 51)); }, true},
        {"one byte inserted inside",
         [&](const QString &p, const QByteArray &w) { write(p, QByteArray(w).insert(w.size() / 2, '\0')); },
         true},
        {"one byte appended", [&](const QString &p, const QByteArray &w) { write(p, w + '\0'); }, true},
        // The last line that holds anything loses its last byte and its
        // line end (a file of records loses the last byte of its last one).
        {"cut inside its last line",
         [&](const QString &p, const QByteArray &w) {
             qsizetype cut = w.size();
             while (cut > 1 && (w.at(cut - 1) == '\n' || w.at(cut - 1) == '\r'))
                 --cut;
             write(p, w.left(cut - 1));
         },
         true},
        {"one byte after its last line end",
         [&](const QString &p, const QByteArray &w) { write(p, w + '7'); }, true},
        // Far larger than any settings file: refused by its size, as the
        // stores that grow with the user's data refuse it by what it holds.
        {"megabytes of line feeds",
         [&](const QString &p, const QByteArray &) { write(p, QByteArray(4 * 1024 * 1024, '\n')); }, true},
    };

    for (size_t i = 0; i < std::size(files); ++i) {
        const File &f = files[i];
        for (const Damage &d : damages) {
            for (const Quit quit : {Quit::Unchanged, Quit::AfterUnrelatedChange, Quit::ReturnAtEachBox}) {
                SCOPED_TRACE(testing::Message()
                             << f.name.toStdString() << ", " << d.what << ", quit " << int(quit));
                // A run of its own on the whole files, this one damaged.
                for (size_t k = 0; k < std::size(files); ++k) {
                    QDir(files[k].path).removeRecursively();
                    write(files[k].path, whole[k]);
                }
                d.apply(f.path, whole[i]);
                const QByteArray before = standing(f.path);
                NextRun run;
                renewLibraries(libraries);
                // The MIDI session lives on from run to run here: its ports
                // start as a new run's do, before anything found them.
                MidiSession::current().ports.MIDI_OUT_NUMBER = 0;
                MidiSession::current().ports.MIDI_IN_NUMBER = 0;

                QStringList said;
                QTimer pressReturn;
                if (quit == Quit::ReturnAtEachBox) {
                    installDialogs();
                    QObject::connect(&pressReturn, &QTimer::timeout, [&said] {
                        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                            said << box->text();
                            QTest::keyClick(box, Qt::Key_Return);
                        }
                    });
                    pressReturn.start(5);
                } else {
                    answerAsAUserWhoKeeps(said);
                }
                start();
                QCoreApplication::processEvents();
                if (quit == Quit::AfterUnrelatedChange) {
                    if (f.name == QLatin1String("vaz8pro.ini"))
                        libraries.PLIB->AddItem(program, 2);
                    else
                        Preferences::current().MIDIVolume = 55;
                }
                EXPECT_FALSE(Miscellenous::QuitApp());
                pressReturn.stop();
                EXPECT_EQ(said.filter("\"" + f.name + "\"").size(),
                          d.told && !(f.garbageReadsAsData &&
                                      QLatin1String(d.what) == QLatin1String("garbage of its size"))
                              ? 1
                              : 0)
                    << said.join("\n---\n").toStdString();
                EXPECT_TRUE(standing(f.path) == before) << "the file changed";
            }
        }
    }
}
