#include <gtest/gtest.h>

#include <QtGlobal>

#include <functional>

#include "app/ResetAll.h"
#include "app/ui/Wiring.h"
#include "base/Hook.h"
#include "base/ui/SingleWindow.h"
#include "common/PanelFaces.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelEvents.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/sryle_Module.h"

namespace
{

// Every hook the logic calls is installed by the one wiring function, apart
// from those whose window is not built yet; a hook on the waiting list that
// is installed now must leave the list.
TEST(Wiring, EveryHookTheLogicCallsIsInstalledOrWaitsForItsWindow)
{
    resetAndStartUp();
    Wiring::install();
    // The main window with its panels, made as the running editor makes
    // them, names the menu commands that still wait for their windows.
    makePanelFaces();
    EditorWiring::hostPanels();
    const QStringList waiting = Wiring::waitingForWindows();
    EXPECT_TRUE(waiting.contains(QStringLiteral("EditX menu EditSearch")));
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

    // Nothing the windows installed stays for the next test. What stays is
    // the logic's own joining of its floors, which resetAll() puts back
    // (CoreWiring), and the Compare data window's statics, which belong to
    // that window.
    Wiring::tearDown();
    const QStringList joinedByTheLogic{"ModelHooks::categoryLabel", "MIDI_Module::armOnlineCheck",
                                       "ModuleNew::showMIDISetup"};
    for (const auto &hook : Wiring::hookStates()) {
        if (hook.name.startsWith("CwkVirCont::") || hook.name.startsWith("Cwk_STK_Cont::") ||
            hook.name.startsWith("ModelSend::") || joinedByTheLogic.contains(hook.name)) {
            EXPECT_TRUE(hook.installed || hook.name == "CwkVirCont::PaintCnt")
                << "not joined again by resetAll(): " << qPrintable(hook.name);
            continue;
        }
        if (hook.name.startsWith("DebugStackData::"))
            continue;
        EXPECT_FALSE(hook.installed) << "left installed by resetAll(): " << qPrintable(hook.name);
    }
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
    std::function<void(int)> doIt;
    std::function<int(int)> ask;
    EXPECT_FALSE(callHook("Test::doIt", doIt, 3));
    EXPECT_EQ(askHook("Test::ask", ask, -1, 3), -1);

    int got = 0;
    doIt = [&](int v) { got = v; };
    ask = [](int v) { return v * 2; };
    EXPECT_TRUE(callHook("Test::doIt", doIt, 3));
    EXPECT_EQ(got, 3);
    EXPECT_EQ(askHook("Test::ask", ask, -1, 3), 6);
    qInstallMessageHandler(previous);

    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.at(0).contains("Test::doIt"));
    EXPECT_TRUE(warnings.at(1).contains("Test::ask"));
}

} // namespace
