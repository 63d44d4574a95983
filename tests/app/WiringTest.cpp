#include <gtest/gtest.h>

#include <QtGlobal>

#include "app/CoreWiring.h"
#include "app/ui/Wiring.h"
#include "base/Hook.h"
#include "base/ui/SingleWindow.h"
#include "common/PanelFaces.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "library/Libraries.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelState.h"
#include "widgets/ui/Graph_Module.h"
#include <functional>

namespace
{

// Every hook the logic calls is installed by the one wiring function, apart
// from those whose window is not built yet; a hook on the waiting list that
// is installed now must leave the list.
TEST(Wiring, EveryHookTheLogicCallsIsInstalledOrWaitsForItsWindow)
{
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;
    CoreWiring::joinFloors(libraries);
    ModelState::startUp();
    Wiring::install(stores);
    // The main window with its panels, made as the running editor makes
    // them, names the menu commands that still wait for their windows.
    makePanelFaces();
    EditorWiring::hostPanels(libraries);
    const QStringList waiting = Wiring::waitingForWindows();
    EXPECT_FALSE(waiting.contains(QStringLiteral("EditX menu EditSearch")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("EditX menu FileProgramBankNames")));
    EXPECT_FALSE(waiting.contains(QStringLiteral("EditX menu Parameters0")));
    QStringList names;
    for (const auto &hook : Wiring::hookStates()) {
        names << hook.name;
        if (waiting.contains(hook.name))
            EXPECT_FALSE(hook.installed)
                << "installed now, take it off the waiting list: " << qPrintable(hook.name);
        else
            EXPECT_TRUE(hook.installed) << "not installed by Wiring::install(): " << qPrintable(hook.name);
    }
    // Hooks are named Struct::member; the main window's menu commands waiting
    // for their windows are listed by their captions.
    for (const QString &name : waiting) {
        if (name.contains("::")) {
            EXPECT_TRUE(names.contains(name)) << "no such hook: " << qPrintable(name);
        }
    }
    EXPECT_EQ(names.removeDuplicates(), 0);
    // Every hook named on the waiting list exists.
    for (const QString &name : Wiring::hooksWaiting())
        EXPECT_TRUE(names.contains(name)) << "no such hook: " << qPrintable(name);
    // The list only shrinks: a window that is built takes its hooks off, and
    // nothing new joins it.
    EXPECT_TRUE(Wiring::hooksWaiting().isEmpty());

    // Nothing the windows installed stays for the next test. What stays is
    // the logic's own joining of its floors, which joinFloors() puts back
    // (CoreWiring), and the Compare data window's statics, which belong to
    // that window.
    Wiring::tearDown(libraries);
    const QStringList joinedByTheLogic{
        "ModelHooks::categoryLabel",  "MIDI_Module::armOnlineCheck",    "ModuleNew::showMIDISetup",
        "MIDI_Module::sysexReceiver", "PhantomClass::copyBuffer",       "PhantomClass::setCopyBuffer",
        "PhantomClass::pickCategory", "PhantomClass::collectionFilter", "PhantomClass::bankFileFilter",
        "PhantomClass::exportFilter", "Transfer::outputReady",          "SendRefusal::reason"};
    const QStringList windowsOwn{"CwkVirCont::PaintCnt", "CwkVirCont::DevicePixelRatio"};
    for (const auto &hook : Wiring::hookStates()) {
        if (hook.name.startsWith("CwkVirCont::") || hook.name.startsWith("Cwk_STK_Cont::") ||
            hook.name.startsWith("ModelSend::") || hook.name.startsWith("drag_Class_Prg::") ||
            joinedByTheLogic.contains(hook.name)) {
            EXPECT_TRUE(hook.installed || windowsOwn.contains(hook.name))
                << "not joined again by CoreWiring::joinFloors(): " << qPrintable(hook.name);
            continue;
        }
        if (hook.name.startsWith("DebugStackData::"))
            continue;
        EXPECT_FALSE(hook.installed) << "left installed by CoreWiring::joinFloors(): "
                                     << qPrintable(hook.name);
    }
}

// The check walks the hooks as they declare themselves, so a hook that no
// hand-kept list names is still checked; it leaves the check when it goes.
TEST(Wiring, ANewHookIsCheckedWithoutBeingListed)
{
    Libraries libraries;
    auto named = [](const QString &name) {
        for (const auto &hook : Wiring::hookStates()) {
            if (hook.name == name)
                return true;
        }
        return false;
    };
    {
        Hook<void()> planted{"Test::planted"};
        EXPECT_TRUE(named("Test::planted"));
        EXPECT_FALSE(planted.installed());
        planted = [] {};
        EXPECT_TRUE(planted.installed());
        CoreWiring::joinFloors(libraries);
        EXPECT_FALSE(planted.installed());
    }
    EXPECT_FALSE(named("Test::planted"));
}

QStringList warnings;
void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && QLatin1String(context.category) == QLatin1String("vaz8.hooks"))
        warnings << text;
}

// A hook reached unset is logged by name and never reports success; a
// question gets the caller's "nothing" answer.
TEST(Wiring, AnUnsetHookIsLoggedAndNeverPassesForSuccess)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    Hook<void(int)> doIt{"Test::doIt"};
    Hook<int(int)> ask{"Test::ask", -1};
    Hook<QString()> name{"Test::name"};
    EXPECT_FALSE(doIt(3));
    EXPECT_EQ(ask(3), -1);
    EXPECT_TRUE(name().isEmpty());
    // Reached again, it is not repeated as a warning.
    EXPECT_FALSE(doIt(4));

    int got = 0;
    doIt = [&](int v) { got = v; };
    ask = [](int v) { return v * 2; };
    EXPECT_TRUE(doIt(3));
    EXPECT_EQ(got, 3);
    EXPECT_EQ(ask(3), 6);
    // Uninstalled, it is reported afresh.
    doIt = nullptr;
    EXPECT_FALSE(doIt(5));
    EXPECT_EQ(got, 3);
    qInstallMessageHandler(previous);

    ASSERT_EQ(warnings.size(), 4);
    EXPECT_TRUE(warnings.at(0).contains("Test::doIt"));
    EXPECT_TRUE(warnings.at(1).contains("Test::ask"));
    EXPECT_TRUE(warnings.at(2).contains("Test::name"));
    EXPECT_TRUE(warnings.at(3).contains("Test::doIt"));
}

} // namespace
