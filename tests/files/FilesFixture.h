#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "files/File_Manager.h"
#include "files/FilesSession.h"
#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "model/ModelState.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"

// A program image whose bytes say where it came from.
inline QByteArray taggedProgram(int bank, int slot)
{
    QByteArray image(VAV_Program::ImageSize, char(0x11));
    image[0] = char(bank);
    image[1] = char(slot);
    image.replace(VAV_Program::NameOffset, 4, "P" + QByteArray::number(slot % 100).rightJustified(3, '0'));
    return image;
}

// A split (type 2) or double (type 3) stack record tagged the same way.
inline QByteArray taggedStack(int type, int bank, int slot)
{
    QByteArray record(STK_Program::ImageSize, char(0x22));
    record[0] = char(bank);
    record[STK_Program::TypeOffset] = char(type);
    record[5] = char(slot);
    return record;
}

// 128 program dumps of one bank, slot 0 first.
inline QByteArray programBankFile(int bank)
{
    QByteArray out;
    for (int s = 0; s < 128; ++s)
        out += SysexMessage::programDump(bank, s, taggedProgram(bank, s));
    return out;
}

// A fresh editor, dialogs answered by the test, and every message, staged
// memory set and group hand-over recorded.
struct FilesFixture : ::testing::Test {
    Libraries libraries;
    QTemporaryDir dir;
    QStringList told;
    QString savePath, openPath;
    std::shared_ptr<VAV_Class> staged;
    QString stagedTitle;
    qint64 stagedBank = -2;

    // What the last load staged for the Bank Loader.
    void takeStaged()
    {
        staged = FilesSession::current().LoadedSet.set;
        stagedTitle = FilesSession::current().LoadedSet.title;
        stagedBank = FilesSession::current().LoadedSet.bank;
        FilesSession::current().LoadedSet = File_Manager::Staged();
    }
    int groupsShown = 0;

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        Dialogs::Hooks &h = Dialogs::hooks();
        h.message = [this](const QString &t) { told << t; };
        h.saveFile = [this](const QString &, const QString &, const QString &) { return savePath; };
        h.openFile = [this](const QString &, const QString &) { return openPath; };
        SysexHooks::hooks().showGroupTransmit = [this](const QString &, bool) { ++groupsShown; };
        SysexHooks::hooks().sendSysex = [](const QByteArray &) {};
        // The Bank Loader's part is looked at through LoadedSet.
        File_Manager::showStaged() = [] {};
    }
    void TearDown() override { CoreWiring::joinFloors(libraries); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};
