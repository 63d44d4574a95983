#include "ModelRecorder.h"

#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <memory>

static QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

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
    port->sent.clear();
}

void ModelRecorder::add(const QString &line) const
{
    sync();
    log << line;
}

void ModelRecorder::uninstall()
{
    ZUR_MIDI_Module::reset();
    SysexHooks::reset();
    MIDI_Module::reset();
    MIDI_Port_Module::reset();
}

void ModelRecorder::install()
{
    ZUR_MIDI_Module::reset();
    SysexHooks::reset();
    MIDI_Module::reset();
    MIDI_Port_Module::reset();
    auto port = std::make_unique<LoopbackPortLayer>();
    port->openOutput(0);
    MIDI_Port_Module::installLayer(std::move(port));

    auto &h = ModelHooks::hooks();
    h.envSetValue = [this](int l, int g, int p, qint64 v) { add(QString("ENV %1 %2 %3 %4").arg(l).arg(g).arg(p).arg(v)); };
    h.sectionVisible = [this](int l, int s) { return visibleSections.contains(l * 100 + s); };
    h.sectionParSetValue = [this](int l, int s, qint64 i, qint64 v, bool send) {
        add(QString("PARSET %1 %2 %3 %4 %5").arg(l).arg(s).arg(i).arg(v).arg(send));
    };
    h.sectionSetValues = [this](int l, int s) { add(QString("SECTION %1 %2").arg(l).arg(s)); };
    h.setEnvelopesA = [this](int l) { add(QString("ENVA %1").arg(l)); };
    h.setEnvelopesB = [this](int l) { add(QString("ENVB %1").arg(l)); };
    h.setLCD = [this](int p, const QString &n, const QString &c, const QString &pos) {
        add(QString("LCD %1 %2|%3|%4").arg(p).arg(n, c, pos));
    };
    h.setBankGroup = [this](int p, qint64 b, qint64 pl) { add(QString("BANKGROUP %1 %2 %3").arg(p).arg(b).arg(pl)); };
    h.paramSOther = [this](int p, int s, qint64 i) { add(QString("OTHER %1 %2 %3").arg(p).arg(s).arg(i)); };
    h.cleanEverything = [this] { add("CLEAN"); };
    h.displayType = [this] { return displayType; };
    h.organizeEdit = [this](qint64 v) {
        add(QString("ORGANIZE %1").arg(v));
        displayType = v;
    };
    h.showViewA = [this] { add("VIEWA"); };
    h.setButValue = [this](const QString &b, bool lit) { add(QString("LIT %1 %2").arg(b).arg(lit)); };
    h.setButVisible = [this](const QString &b, bool v) { add(QString("VISIBLE %1 %2").arg(b).arg(v)); };
    h.changeViewMode = [this] { add("VIEWMODE"); };
    h.redrawStackListCaption = [this] { add("STACKCAP"); };
    h.setMenus = [this] { add("MENUS"); };
    h.resizeScroll = [this] { add("RESIZES"); };
    h.resetSliders = [this] { add("SLIDERS"); };
    h.setMenuText = [this](const QString &i, const QString &t) { add(QString("MENUTEXT %1=%2").arg(i, t)); };
    h.bankAreaVisible = [this] { return bankAreaVisible; };
    h.refreshBankList = [this](qint64 b) { add(QString("REFRESH BANK %1").arg(b)); };
    h.refreshProgramManagerList = [this] { add("REFRESH PBANK"); };
    h.stackListVisible = [this] { return stackListVisible; };
    h.updateStackList = [this](qint64 b) { add(QString("REFRESH STACKLIST %1").arg(b)); };
    h.refreshStackManagerList = [this] { add("REFRESH SBANK"); };
    h.popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>, std::optional<qint64>)
        -> std::optional<int> {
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
