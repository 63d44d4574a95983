/*
 * Turns the model's output and signals into one ordered list of text lines. install() puts a
 * loopback port under the MIDI output and connects the signals and hooks to add(). Messages stay
 * in the port until sync() moves them into the log, which add() and the reading methods do first,
 * so a message keeps its place before the signal that followed it.
 */
#include "ModelRecorder.h"

#include "library/Libraries.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"

#include <memory>

static QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// The cast holds only while the port layer is the one from install(); a different layer type would
// make it undefined.
static LoopbackPortLayer *loopback()
{
    return static_cast<LoopbackPortLayer *>(MIDI_Port_Module::layer());
}

void ModelRecorder::sync() const
{
    auto *port = loopback();
    if (!port)
        return;
    for (const QByteArray &m : port->sent) {
        // The status byte and the length decide the line's form. Masking with 0xF0 drops the
        // channel, so 181 counts as a controller like 176. Five-byte messages other than those
        // with 0x51 become REQ lines padded with two zeros, seven-byte ones with 5 or 9 take their
        // own two numbers, and everything else is written out as hex.
        const quint8 status = quint8(m.at(0));
        if (m.size() == 3 && (status & 0xF0) == 0xB0)
            log << QString("CC %1 %2 %3").arg(status).arg(quint8(m.at(1))).arg(quint8(m.at(2)));
        else if (m.size() == 2 && (status & 0xF0) == 0xC0)
            log << QString("PC %1 %2").arg(status).arg(quint8(m.at(1)));
        else if (m.size() == 5 && quint8(m.at(3)) != 0x51)
            log << QString("REQ %1 0 0").arg(quint8(m.at(3)));
        else if (m.size() == 7 && (m.at(3) == 5 || m.at(3) == 9))
            log << QString("REQ %1 %2 %3").arg(quint8(m.at(3))).arg(quint8(m.at(4))).arg(quint8(m.at(5)));
        else
            log << "SYX " + hex(m);
    }
    // Emptying the port keeps the next call from logging the same messages twice.
    port->sent.clear();
}

void ModelRecorder::add(const QString &line) const
{
    sync();
    log << line;
}

// The fixture joins the floors (CoreWiring::joinFloors()) before install()
// and after uninstall(), which puts the hooks back.
void ModelRecorder::uninstall()
{
    listener.reset();
}

void ModelRecorder::install()
{
    auto port = std::make_unique<LoopbackPortLayer>();
    // The output is opened before the port is handed over, because the local pointer is empty
    // after the move.
    port->openOutput(0);
    MIDI_Port_Module::installLayer(std::move(port));

    // Replacing the listener deletes the previous one and its connections, so a second install()
    // does not log each signal twice.
    listener = std::make_unique<QObject>();
    QObject *l = listener.get();
    auto &e = ModelEvents::instance();
    QObject::connect(&e, &ModelEvents::parameterChanged, l,
                     [this](int i, qint64 v) { add(QString("PARAM %1 %2").arg(i).arg(v)); });
    QObject::connect(&e, &ModelEvents::stackParameterChanged, l,
                     [this](int i, qint64 v) { add(QString("STKPARAM %1 %2").arg(i).arg(v)); });
    QObject::connect(&e, &ModelEvents::editBufferChanged, l,
                     [this](int layer) { add(QString("EDIT %1").arg(layer)); });
    // The signal carries no values, so mode and layer are read from the session as they stand when
    // it arrives.
    QObject::connect(&e, &ModelEvents::editModeChanged, l, [this] {
        add(QString("MODE %1 %2")
                .arg(ProgramSession::current().STACK_SD)
                .arg(ProgramSession::current().STACK_LU));
    });
    QObject::connect(&e, &ModelEvents::selectionChanged, l,
                     [this](int layer) { add(QString("SELECT %1").arg(layer)); });
    QObject::connect(&e, &ModelEvents::programBankChanged, l,
                     [this](int b, int s) { add(QString("BANK %1 %2").arg(b).arg(s)); });
    QObject::connect(&e, &ModelEvents::stackBankChanged, l, [this](int kind, int b, int s) {
        add(QString("STACKBANK %1 %2 %3").arg(kind).arg(b).arg(s));
    });
    QObject::connect(&e, &ModelEvents::onlineChanged, l,
                     [this](bool on) { add(QString("ONLINE %1").arg(on)); });
    QObject::connect(&e, &ModelEvents::globalsChanged, l, [this] { add("GLOBALS"); });

    auto &h = ModelHooks::hooks();
    // The hooks capture this recorder, so it has to live until they are replaced.
    h.popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                     std::optional<qint64>) -> std::optional<int> {
        // The items are stored before the answer is chosen, so a test can inspect a dismissed menu
        // too.
        lastMenu = items;
        if (popupChoice < 0)
            return std::nullopt;
        return popupChoice;
    };
    h.setRenameCategory = [this](qint64 c, const QString &l) { add(QString("RENAME %1 %2").arg(c).arg(l)); };
    h.undoResetTotal = [this] { add("UNDO RESET"); };
    h.undoAddData = [this](const QString &l) { add("UNDO ADD " + l); };
}

QStringList ModelRecorder::only(const QString &prefix) const
{
    // Fetches messages that no signal has moved into the log yet; without it the last ones sent
    // would be missing.
    sync();
    QStringList out;
    for (const QString &line : log) {
        if (line.startsWith(prefix))
            out << line;
    }
    return out;
}

QStringList ModelRecorder::sent() const
{
    sync();
    QStringList out;
    for (const QString &line : log) {
        if (line.startsWith("CC ") || line.startsWith("SYX ") || line.startsWith("REQ ") ||
            line.startsWith("PC "))
            out << line;
    }
    return out;
}
