#pragma once

#include "common/BankEdits.h"

#include <QByteArray>
#include <QList>

#include "ModelRecorder.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexHooks.h"

// The program model after start-up, with every SysEx message the stack code
// sends caught whole in `syx` and the NRPNs and requests in the recorder.
class StackTest : public ModelTest
{
  protected:
    StackTest() : ModelTest(true) {}

    QList<QByteArray> syx;
    QStringList captions;
    // The captions' connection ends with the fixture.
    QObject listener;

    void SetUp() override
    {
        ModelTest::SetUp();
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { syx << m; };
        QObject::connect(
            &ModelEvents::instance(), &ModelEvents::stackLayerCaptionChanged, &listener,
            [this](int layer, const QString &text) { captions << QString::number(layer) + " " + text; });
        rec.clear();
    }
    // 0 normal, 1 split, 2 double, as the mode control holds it.
    static void mode(qint64 m)
    {
        ProgramSession::current().STACK_SD = m;
        ProgramSession::current().ParV[2010]->xValue = m;
    }
    static void layer(qint64 l) { ProgramSession::current().ParV[2012]->xValue = l; }

    // A record with every byte of its own value (name and category kept sane).
    static QByteArray pattern(quint8 type, quint8 seed = 0)
    {
        QByteArray r(150, '\0');
        for (int i = 0; i < 150; ++i)
            r[i] = char((i * 7 + seed) & 0xFF);
        r[1] = char(type);
        r[2] = 4;
        return r;
    }
    static QByteArray programPattern(quint8 seed)
    {
        QByteArray p(512, '\0');
        for (int i = 0; i < 512; ++i)
            p[i] = char((i * 3 + seed) & 0xFF);
        return p;
    }
    static std::unique_ptr<BankEdits::ProgramEdit> program(int bank, int slot)
    {
        return std::make_unique<BankEdits::ProgramEdit>(bank, slot);
    }
};
