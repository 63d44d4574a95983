#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"
#include "common/FileBytes.h"
#include "common/FreshProgramSession.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/VoicesCont.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BundleData.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "setup/Preferences_Module.h"
#include "setup/ui/MIDI_IO.h"
#include "setup/ui/PrefWin.h"
#include "tools/EngineSettingsFormat.h"
#include "tools/GeneratParClass.h"
#include "tools/ui/GenFilters_cont.h"
#include "tools/ui/MorpherCont.h"
#include "tools/ui/MousePad.h"
#include "tools/ui/PadControl.h"
#include "tools/ui/SndMutCont.h"
#include "transfer/ProgramWrite.h"
#include "widgets/ui/ScrollCont.h"

namespace
{
// A row of the tool's exclusion grid checked as a click on it checks it, and
// whether a fresh read of the tool's file finds the row excluded.
void excludeRow(GenFilters_cont *panel, qint64 row)
{
    panel->PPGrid->setCellCheck(row, true);
}
bool toolFileExcludes(qint64 tool, qint64 row)
{
    const Parsed<EngineSettingsFormat::Settings> read = EngineSettingsFormat::parse(
        fileBytes(PrefStore_Module::path_Preferences() + GeneratParClass::fileName(tool)));
    return read && read.value->filter.size() > row && read.value->filter.at(row) != 0;
}

// The X-Y pad set-up the tool's settings file holds.
QByteArray toolFilePad(qint64 tool)
{
    const Parsed<EngineSettingsFormat::Settings> read = EngineSettingsFormat::parse(
        fileBytes(PrefStore_Module::path_Preferences() + GeneratParClass::fileName(tool)));
    return read ? read.value->padset : QByteArray();
}
} // namespace

// The editor started as main() starts it, with a settings folder of its
// own. Each row changes one store as the user's command does; without a
// quit, the store's file soon holds the change, as the next start would
// read it after a kill. The settings stores are set directly by their
// windows, with no change event: they reach their files all the same.
TEST(SavedSoonStart, AChangeReachesItsFileWithinSecondsWithoutAQuit)
{
    QTemporaryDir root;
    const BundleData::ResourcesFolder resources(root.filePath("Resources"));
    const PrefStore_Module::PreferencesRoot preferences(root.path());
    // An instrument's output is open, as the write needs.
    MIDI_Port_Module::setLayerFactory([] {
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->outputs = {QStringLiteral("VA-Z8")};
        layer->openOutput(0);
        return layer;
    });
    StartUp::Stores stores;
    ASSERT_TRUE(StartUp::holdSettingsFolder(stores));
    bool up = false;
    App::start(stores, [&up] { up = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return up; }, 20000));
    ASSERT_TRUE(stores.phantoms && stores.libraries.PLIB);
    // What the start left for after its first frame has run, as it has
    // before any input of the user's.
    QCoreApplication::processEvents();

    struct Case {
        const char *what;
        std::function<void()> change;
        // What a fresh read of the store's file finds.
        std::function<bool()> nextStartShows;
        // Opens the window the change is made in, where it has one.
        std::function<void()> open = {};
    };
    const Case cases[] = {
        {"a phantom bank kept", [&] { stores.phantoms->EXE_AddInitializedBank(); },
         [] {
             PhantomClass next;
             next.ACTIVE = false;
             return next.PreLoad_PHANTOM(PhantomClass::Path_PhantomData()) && next.uCount == 1;
         }},
        {"a program added to the library",
         [&] {
             QByteArray image = ProgramSession::current().programAt(0, 5)->Data;
             image.replace(102, 20, "Kept In Library     ");
             stores.libraries.PLIB->AddItem(image, 4);
         },
         [] {
             Library_Class next;
             next.PreLoad_Lib();
             return next.getCatSize(4) == 1 && next.getItem(0, 4).mid(102, 15) == "Kept In Library";
         }},
        {"a stack added to the stack library",
         [&] {
             stores.libraries.SLIB->AddItem(QByteArray(), 9);
             stores.libraries.SLIB->Set_Name(9, 0, "Stacked Soon");
         },
         [] {
             Library_StackClass next;
             next.PreLoad_Lib();
             return next.getCatSize(9) == 1 && next.get_Name(9, 0).trimmed() == "Stacked Soon";
         }},
        {"a program written to a bank",
         [] {
             ProgramWrite write(0, QStringLiteral("Written To Bank"), 3, 2, 17);
             Transfer::Result result = Transfer::Result::Failed;
             QObject::connect(&write, &Transfer::finished,
                              [&result](Transfer::Result r, const QString &) { result = r; });
             write.start();
             ASSERT_EQ(result, Transfer::Result::Done);
         },
         [] {
             FreshProgramSession next;
             Default_Load_Save_Module::HeldFiles held;
             Default_Load_Save_Module::Load_VAZ8_data(held);
             const auto slot = ProgramSession::current().programAt(2, 17);
             return slot && slot->Data.mid(102, 15) == "Written To Bank";
         }},
        {"a control preference chosen in the preferences window",
         [] { PrefWin::instance().ECcom[1]->setCurrentIndex(1); },
         [] {
             const Parsed<Preferences_Module::PrefFile> read = Preferences_Module::parsePref(
                 fileBytes(PrefStore_Module::app_Pref_Path() + Preferences_Module::PREF_File_Name()));
             return read && read.value->control[1] == 1;
         }},
        {"the panels' layout turned with the strip's button",
         [] { EditViewModule::host().VOC->ScrollC()->TOGGLE_HV_Changed(); },
         [] {
             const Parsed<Preferences_Module::IniFile> read = Preferences_Module::parseIni(
                 fileBytes(PrefStore_Module::app_Pref_Path() + Preferences_Module::INI_File_Name()));
             return read && read.value->horizontal;
         }},
        {"real-time updates turned on in MIDI set-up",
         [] { MIDI_IO::instance().RealCheck->setChecked(true); },
         [] {
             // An empty file would read as real time on.
             const QByteArray bytes = fileBytes(MIDISettings::filePath());
             const Parsed<MIDISettings::PortSettings> read = MIDISettings::parse(bytes);
             return !bytes.isEmpty() && read && read.value->realTime;
         }},
        {"a parameter excluded in the generator", [] { excludeRow(SndMutCont::instance().GFT, 7); },
         [] { return toolFileExcludes(GeneratParClass::Generator, 7); },
         [] { EditViewModule::OrganizeEdit(EditViewModule::GeneratorView); }},
        {"a parameter excluded in the morpher", [] { excludeRow(MorpherCont::instance().GFT, 11); },
         [] { return toolFileExcludes(GeneratParClass::Morpher, 11); },
         [] { EditViewModule::OrganizeEdit(EditViewModule::MorpherView); }},
        {"a preset chosen on the generator's own X-Y pad", [] { SndMutCont::instance().PadC->Set_Preset(2); },
         [] { return toolFilePad(GeneratParClass::Generator).startsWith("Mixer"); },
         [] { EditViewModule::OrganizeEdit(EditViewModule::GeneratorView); }},
        {"a preset chosen on the X-Y pad", [] { MousePad::instance().PadC->Set_Preset(2); },
         [] {
             return fileBytes(PrefStore_Module::path_Preferences() + Preferences_Module::PAD_File_Name())
                 .startsWith("Mixer");
         },
         [] { MousePad::showPad(); }},
    };
    // The changes are made first and the files are looked at after: each
    // store has its own timers, so the rows wait out their few seconds
    // together. Only a window or view opened for a row waits for the rows
    // changed in the one before: leaving a tool's view writes its settings
    // by itself, and the row would pass without the write it names.
    std::vector<const Case *> inLastWindow;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.nextStartShows());
        if (c.open) {
            for (const Case *earlier : inLastWindow)
                EXPECT_TRUE(QTest::qWaitFor(earlier->nextStartShows, 20000)) << earlier->what;
            inLastWindow.clear();
            inLastWindow.push_back(&c);
            c.open();
            // The user's change comes in an event of its own, after the
            // window has opened and read its file.
            QCoreApplication::processEvents();
        }
        c.change();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(QTest::qWaitFor(c.nextStartShows, 20000));
    }
    Wiring::tearDown(stores.libraries);
}
