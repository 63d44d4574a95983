#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>
#include <optional>

#include "app/CoreWiring.h"
#include "app/StartUp.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "library/Libraries.h"
#include "model/ModelState.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "sysex/SysexHooks.h"

// A program image whose bytes and name say where it came from: "B<bank>
// P<slot>", category slot % 26.
inline QByteArray taggedImage(int bank, int slot)
{
    QByteArray image(VAV_Program::ImageSize, char(0x11 + bank));
    image[1] = char(slot);
    image.replace(
        VAV_Program::NameOffset, 20,
        QStringLiteral("B%1 P%2").arg(bank).arg(slot, 3, 10, QLatin1Char('0')).toLatin1().leftJustified(20));
    image[124] = char(slot % 26);
    return image;
}

inline QByteArray taggedBank(int bank)
{
    QByteArray out;
    for (int slot = 0; slot < 128; ++slot)
        out += taggedImage(bank, slot);
    return out;
}

// A started editor with a store of two tagged banks ("Bank A", "Bank B"),
// bank 0 shown, program 0 selected; dialogs answered and messages, sent
// SysEx and the copy buffer recorded.
struct PhantomFixture : ::testing::Test {
    // What start-up opens (the libraries, the phantom store), kept as the
    // running editor keeps it; a fixture that wires the editor hands it over.
    StartUp::Stores stores;
    Libraries &libraries = stores.libraries;
    QTemporaryDir dir;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    QStringList told, asked;
    int chooseAnswer = Dialogs::OK;
    bool confirmAnswer = true;
    QString savePath, openPath;
    QList<QByteArray> sent;
    int groupsShown = 0;
    QVector<std::shared_ptr<VAV_Program>> copyBuffer;
    std::shared_ptr<PhantomClass> store;

    void SetUp() override
    {
        ownPreferences.emplace(dir.path());
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        reinstall();
        store = std::make_shared<PhantomClass>();
        store->add_Bank(taggedBank(0), QStringLiteral("Bank A"));
        store->add_Bank(taggedBank(1), QStringLiteral("Bank B"));
        store->phan_PROG = 0;
        store->selectBank(0);
    }

    // The recorders, installed again after a test wired the editor.
    void reinstall()
    {
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { told << t; };
        const auto ask = [this](const QString &t) {
            asked << t;
            return confirmAnswer;
        };
        d.confirm = ask;
        d.confirmDefaultNo = ask;
        d.choose = [this](const QString &t, bool, bool, bool) {
            asked << t;
            return chooseAnswer;
        };
        d.saveFile = [this](const QString &, const QString &, const QString &) { return savePath; };
        d.openFile = [this](const QString &, const QString &) { return openPath; };
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        SysexHooks::hooks().showGroupTransmit = [this](const QString &, bool) { ++groupsShown; };
        PhantomClass::Hooks &h = PhantomClass::hooks();
        h.copyBuffer = [this] { return copyBuffer; };
        h.setCopyBuffer = [this](const QVector<std::shared_ptr<VAV_Program>> &programs) {
            copyBuffer.clear();
            for (const auto &p : programs) {
                auto copy = std::make_shared<VAV_Program>();
                copy->CopyFrom(*p);
                copyBuffer << copy;
            }
        };
    }

    void TearDown() override
    {
        // A window closed with deleteLater goes before the store it was handed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store.reset();
        CoreWiring::joinFloors(libraries);
    }

    QString nameAt(int row) const { return store->PHAN_P[size_t(row)]->trimName(); }
    QByteArray storedImage(int bank, int row) const { return store->get_prgData(bank, row); }
};
