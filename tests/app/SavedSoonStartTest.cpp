#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "base/PrefStore_Module.h"
#include "common/FreshProgramSession.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BundleData.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "transfer/ProgramWrite.h"

// The editor started as main() starts it, with a settings folder of its
// own. Each row changes one store as the user's command does; without a
// quit, the store's file soon holds the change, as the next start would
// read it after a kill.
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

    struct Case {
        const char *what;
        std::function<void()> change;
        // What a fresh read of the store's file finds.
        std::function<bool()> nextStartShows;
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.nextStartShows());
        c.change();
        EXPECT_TRUE(QTest::qWaitFor(c.nextStartShows, 20000));
    }
    Wiring::tearDown(stores.libraries);
}
