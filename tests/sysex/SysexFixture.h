/*
 * Gives the SysEx tests their common ground: builders for recognizable program and stack data, and
 * a fixture that swaps the editor's outlets for recorders. SetUp joins the modules, starts the
 * model, then puts lambdas into the SysEx and dialog hooks and listens to the model's events; what
 * the code under test sends, asks or opens ends up in the member lists. Tests steer the answers
 * through members such as answerYes and mokAnswer. The lists are not cleared between the steps of
 * a test, so a test that counts has to clear them itself.
 */
#pragma once

#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "app/CoreWiring.h"
#include "base/Dialogs.h"
#include "library/Libraries.h"
#include "midi/MIDI_Module.h"
#include "model/Declarations.h"
#include "model/ModeControls.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

// Bytes written as hexadecimal text.
inline QByteArray hex(const char *h)
{
    // fromHex skips characters that are not hexadecimal digits, so the text may be spaced for
    // reading.
    return QByteArray::fromHex(h);
}

// A distinct program image: name "P<bank>-<slot>", a byte pattern that sets
// bit 7 in places, category from the seed.
inline QByteArray testImage(int bank, int slot)
{
    QByteArray image(512, '\0');
    // Since 13 is odd, the 128 slots of a bank start at 128 different values. Bank 3, slot 40
    // starts at 21 + 520 = 541, which & 0xFF makes 29.
    for (int i = 0; i < 512; ++i)
        image[i] = char((i * 31 + bank * 7 + slot * 13) & 0xFF);
    // Padding to 20 keeps the image at 512 bytes: replacing 20 bytes with the bare "P3-40" would
    // leave 497.
    const QByteArray name = QStringLiteral("P%1-%2").arg(bank).arg(slot).toLatin1().leftJustified(20, ' ');
    image.replace(102, 20, name);
    image[124] = char((bank + slot) % 26);
    return image;
}

// A stack record of the given type (2 split, 3 double) named "S<bank>-<slot>".
inline QByteArray testStack(int type, int bank, int slot)
{
    QByteArray record(150, '\0');
    // Bytes 0 to 22 are overwritten below, so the pattern stays from byte 23 on.
    for (int i = 0; i < 150; ++i)
        record[i] = char((i * 17 + bank * 5 + slot * 3 + 128) & 0xFF);
    record[0] = 0;
    record[1] = char(type);
    record[2] = 4;
    const QByteArray name = QStringLiteral("S%1-%2").arg(bank).arg(slot).toLatin1().leftJustified(20, ' ');
    record.replace(3, 20, name);
    return record;
}

// What packing keeps of a stack record: bytes 0..132, the rest zero.
inline QByteArray carried(const QByteArray &record)
{
    // 133 + 17 gives back the full 150 bytes, so the result can be compared with a whole record.
    return record.left(133) + QByteArray(17, '\0');
}

// Every module back to its start, banks filled, and recorders in every hook.
class SysexTest : public ::testing::Test
{
  protected:
    Libraries libraries;
    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        MidiSession::current().Receive_TYPE = -1;
        auto &h = SysexHooks::hooks();
        h.sendSysex = [this](const QByteArray &m) { sent.append(m); };
        Dialogs::Hooks &d = Dialogs::hooks();
        d.message = [this](const QString &t) { boxes.append(t); };
        // The answer is read when the question comes, so a test can change answerYes between two
        // calls.
        d.confirm = [this](const QString &t) {
            questions.append(t);
            return answerYes;
        };
        d.choose = [this](const QString &t, bool, bool, bool) {
            questions.append(t);
            return mokAnswer;
        };
        h.printUnknown = [this](const QByteArray &m) { unknown.append(m); };
        h.shiftDown = [this] { return shift; };
        h.blockNextActivation = [this] { blocked = true; };
        h.saveSysexAs = [this](const QByteArray &, const QString &name) {
            actions.append("saveRaw " + name);
        };
        h.showWriteProgram = [this] { actions.append("writeProgram"); };
        h.showWriteStack = [this] { actions.append("writeStack"); };
        // filling() has to be read here, since its state during the dump can no longer be seen
        // once the handler has returned.
        h.mainDump = [this](const QByteArray &m) {
            globalDumps.append(m);
            gonotDuringHandler = ProgramSession::current().filling();
        };
        h.addProgramToLibrary = [this](const QByteArray &, qint64) { actions.append("lib"); };
        h.addStackToLibrary = [this] { actions.append("stackLib"); };
        h.addProgramToPhantom = [this](const QString &, qint64) { actions.append("phantom"); };
        h.copyProgram = [this](int layer) { actions.append(QStringLiteral("copy %1").arg(layer)); };
        h.copyStack = [this] { actions.append("copyStack"); };
        h.saveProgram = [this](const QByteArray &m, const QString &) {
            actions.append(QStringLiteral("saveProgram %1").arg(m.size()));
        };
        h.saveStack = [this] { actions.append("saveStack"); };
        h.showSyx = [this](const QByteArray &) { actions.append("showSyx"); };
        h.showGroupTransmit = [this](const QString &, bool) { actions.append("groupTransmit"); };
        // What the windows would be told.
        listener = std::make_unique<QObject>();
        // Connected after start-up, so changes that start-up itself reports are not counted. The
        // listener is the context object of each connection, and deleting it ends them all.
        auto &e = ModelEvents::instance();
        QObject::connect(&e, &ModelEvents::onlineChanged, listener.get(),
                         [this](bool on) { onLine.append(on); });
        QObject::connect(&e, &ModelEvents::deviceStatusChanged, listener.get(),
                         [this](const QString &text) { deviceStatus = text; });
        QObject::connect(&e, &ModelEvents::programBankChanged, listener.get(),
                         [this](int bank) { refreshed.append(bank); });
        QObject::connect(&e, &ModelEvents::stackBankChanged, listener.get(),
                         [this](int, int bank) { stackRefreshed.append(bank); });
    }

    void TearDown() override
    {
        // ModelEvents is shared and outlives the test, while these lambdas write into its members.
        // The connections go first so that nothing the next line sets off is recorded.
        listener.reset();
        CoreWiring::joinFloors(libraries);
    }

    static void putProgram(int bank, int slot, const QByteArray &image)
    {
        BankEdits::setProgram(bank, slot, image);
    }

    static void putStack(bool split, int bank, int slot, const QByteArray &record)
    {
        BankEdits::setStack(split, bank, slot, record);
    }

    static QByteArray programData(int bank, int slot)
    {
        // An empty slot gives empty data, so a comparison fails instead of following a null
        // pointer.
        auto p = ProgramSession::current().programAt(bank, slot);
        return p ? p->Data : QByteArray();
    }

    static QByteArray stackData(bool split, int bank, int slot)
    {
        auto s = newStackModule::stackAt(split, bank, slot);
        return s ? s->Data : QByteArray();
    }

    QList<QByteArray> sent;
    QStringList boxes;
    QStringList questions;
    QList<QByteArray> unknown;
    QList<bool> onLine;
    QString deviceStatus;
    std::unique_ptr<QObject> listener;
    QStringList actions;
    QList<QByteArray> globalDumps;
    QList<qint64> refreshed;
    QList<qint64> stackRefreshed;
    bool shift = false;
    bool blocked = false;
    bool answerYes = true;
    int mokAnswer = 1;
    bool gonotDuringHandler = false;
};
