#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include "EditorRun.h"
#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/EditorRunSessions.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "editor/ui/EditX.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BundleData.h"

// One run of the editor as main() makes it, on the preferences under root:
// what the start has to tell held until the main window is up, the tools'
// windows opened as the user opens them, every question about a kept file
// answered No, step made in the user's hand, then the quit. What the run
// told and asked; the path of each kept file in paths.
inline QStringList runTheEditor(const QString &root, const std::function<void()> &step,
                                std::map<QString, QString> *paths = nullptr)
{
    EditorRunSessions sessions;
    const BundleData::ResourcesFolder resources(root + "/Resources");
    const PrefStore_Module::PreferencesRoot preferences(root);
    MIDI_Port_Module::setLayerFactory([] {
        auto layer = std::make_unique<LoopbackPortLayer>();
        layer->outputs = {QStringLiteral("VA-Z8")};
        layer->inputs = {QStringLiteral("VA-Z8"), QStringLiteral("Keyboard")};
        return layer;
    });
    StartUp::Stores stores;
    QStringList said;
    Dialogs::holdLater();
    EXPECT_TRUE(StartUp::holdSettingsFolder(stores));
    bool up = false;
    App::start(stores, [&] {
        answerAsAUserWhoKeeps(said);
        up = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return up; }, 20000));
    QCoreApplication::processEvents();
    for (const char *command :
         {"OptionsProgramGenetics", "OptionsMorpher", "OptionsXYPad", "TemplatesFilter"})
        byTheUser(stores.keepers, [command] { EditX::instance().runCommand(command); });
    byTheUser(stores.keepers, step);
    if (paths)
        for (const Keeper *keeper : stores.keepers.all())
            (*paths)[QFileInfo(keeper->path()).fileName()] = keeper->path();
    EXPECT_FALSE(Miscellenous::QuitApp());
    Wiring::tearDown(stores.libraries);
    return said;
}

// The files under from, put under to as they are.
inline void copyHome(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = to + path.mid(from.size());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
    }
}

// A copy of a home for a run of its own: the home is left as it was.
struct HomeCopy {
    QTemporaryDir dir;
    QString home;
    explicit HomeCopy(const QString &from) : home(from) { copyHome(from, dir.path()); }
    QString root() const { return dir.path(); }
    // The copy of the home's file at path.
    QString there(const QString &path) const { return dir.path() + path.mid(home.size()); }
};
