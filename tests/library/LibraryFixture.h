#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "library/Libraries.h"
#include "model/ModelState.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program image with a name, a category and recognisable parameter bytes.
inline QByteArray programImage(const QByteArray &name, int category, char fill = 'p')
{
    QByteArray image(VAV_Program::ImageSize, fill);
    image.replace(VAV_Program::NameOffset, VAV_Program::NameLength,
                  name.left(VAV_Program::NameLength).leftJustified(VAV_Program::NameLength, ' '));
    image[VAV_Program::CategoryOffset] = char(category);
    return image;
}

// A private preferences folder, a fresh model and library, and dialog
// answers that tests set; every message and question is recorded.
struct LibraryFixture : ::testing::Test {
    Libraries libraries;
    QTemporaryDir root;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    QStringList told, asked, sent;
    bool answer = true;
    QString savePath, openPath;

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        ownPreferences.emplace(root.path());
        Dialogs::Hooks &h = Dialogs::hooks();
        h.message = [this](const QString &t) { told << t; };
        const auto ask = [this](const QString &t) {
            asked << t;
            return answer;
        };
        h.confirm = ask;
        h.confirmDefaultNo = ask;
        h.saveFile = [this](const QString &, const QString &, const QString &) { return savePath; };
        h.openFile = [this](const QString &, const QString &) { return openPath; };
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) {
            sent << QString::fromLatin1(m.toHex());
        };
        // The write queue's window stands for the question: its two lines
        // are recorded as asked, and on yes every program is written at once.
        SysexHooks::hooks().writePrograms = [this](qint64 bank, const QVector<qint64> &places,
                                                   const QList<QByteArray> &images, const QString &a,
                                                   const QString &b) {
            asked << a + b;
            if (!answer)
                return false;
            for (qsizetype k = 0; k < places.size(); ++k) {
                VAV_Program program;
                program.Data = images.value(k);
                ZZZZZ::Send_Write_Program(program, bank, places.at(k));
            }
            return true;
        };
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }
    Library_Class &lib() { return *libraries.PLIB; }
};
