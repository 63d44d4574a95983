#include "ModelRecorder.h"

#include "model/VAV_Program.h"

static QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

void ModelRecorder::install()
{
    auto &s = ModelSend::hooks();
    s.Send_CC = [this](qint64 st, qint64 a, qint64 b) { log << QString("CC %1 %2 %3").arg(st).arg(a).arg(b); };
    s.Send_sysex = [this](const QByteArray &m) { log << "SYX " + hex(m); };
    s.Dump_Request = [this](qint64 c, qint64 a, qint64 b) { log << QString("REQ %1 %2 %3").arg(c).arg(a).arg(b); };
    s.Send_BankProg_Change = [this](qint64 b, qint64 p) { log << QString("BANKPROG %1 %2").arg(b).arg(p); };
    s.Send_Write_Program = [this](const VAV_Program &p, qint64 b, qint64 pl, bool r) {
        log << QString("WRITEPROG %1 %2 %3 cat %4").arg(b).arg(pl).arg(r).arg(p.byteAt(124));
    };

    auto &h = ModelHooks::hooks();
    h.envSetValue = [this](int l, int g, int p, qint64 v) { log << QString("ENV %1 %2 %3 %4").arg(l).arg(g).arg(p).arg(v); };
    h.sectionVisible = [this](int l, int s) { return visibleSections.contains(l * 100 + s); };
    h.sectionParSetValue = [this](int l, int s, qint64 i, qint64 v, bool send) {
        log << QString("PARSET %1 %2 %3 %4 %5").arg(l).arg(s).arg(i).arg(v).arg(send);
    };
    h.sectionSetValues = [this](int l, int s) { log << QString("SECTION %1 %2").arg(l).arg(s); };
    h.setEnvelopesA = [this](int l) { log << QString("ENVA %1").arg(l); };
    h.setEnvelopesB = [this](int l) { log << QString("ENVB %1").arg(l); };
    h.setLCD = [this](int p, const QString &n, const QString &c, const QString &pos) {
        log << QString("LCD %1 %2|%3|%4").arg(p).arg(n, c, pos);
    };
    h.setBankGroup = [this](int p, qint64 b, qint64 pl) { log << QString("BANKGROUP %1 %2 %3").arg(p).arg(b).arg(pl); };
    h.paramSOther = [this](int p, int s, qint64 i) { log << QString("OTHER %1 %2 %3").arg(p).arg(s).arg(i); };
    h.setStackPanelValue = [this](qint64 i, qint64 v) { log << QString("STKVAL %1 %2").arg(i).arg(v); };
    h.cleanEverything = [this] { log << "CLEAN"; };
    h.displayType = [this] { return displayType; };
    h.organizeEdit = [this](qint64 v) {
        log << QString("ORGANIZE %1").arg(v);
        displayType = v;
    };
    h.showViewA = [this] { log << "VIEWA"; };
    h.setButValue = [this](const QString &b, bool lit) { log << QString("LIT %1 %2").arg(b).arg(lit); };
    h.setButVisible = [this](const QString &b, bool v) { log << QString("VISIBLE %1 %2").arg(b).arg(v); };
    h.changeViewMode = [this] { log << "VIEWMODE"; };
    h.redrawStackListCaption = [this] { log << "STACKCAP"; };
    h.setMenus = [this] { log << "MENUS"; };
    h.resizeScroll = [this] { log << "RESIZES"; };
    h.resetSliders = [this] { log << "SLIDERS"; };
    h.setMenuText = [this](const QString &i, const QString &t) { log << QString("MENUTEXT %1=%2").arg(i, t); };
    h.bankAreaVisible = [this] { return bankAreaVisible; };
    h.refreshBankList = [this](qint64 b) { log << QString("REFRESH BANK %1").arg(b); };
    h.refreshProgramManagerList = [this] { log << "REFRESH PBANK"; };
    h.stackListVisible = [this] { return stackListVisible; };
    h.updateStackList = [this](qint64 b) { log << QString("REFRESH STACKLIST %1").arg(b); };
    h.refreshStackManagerList = [this] { log << "REFRESH SBANK"; };
    h.popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>, std::optional<qint64>)
        -> std::optional<int> {
        lastMenu = items;
        if (popupChoice < 0)
            return std::nullopt;
        return popupChoice;
    };
    h.setRenameCategory = [this](qint64 c, const QString &l) { log << QString("RENAME %1 %2").arg(c).arg(l); };
    h.undoResetTotal = [this] { log << "UNDO RESET"; };
    h.undoAddData = [this](const QString &l) { log << "UNDO ADD " + l; };
}

QStringList ModelRecorder::only(const QString &prefix) const
{
    QStringList out;
    for (const QString &line : log) {
        if (line.startsWith(prefix))
            out << line;
    }
    return out;
}

QStringList ModelRecorder::sent() const
{
    QStringList out;
    for (const QString &line : log) {
        if (line.startsWith("CC ") || line.startsWith("SYX ") || line.startsWith("REQ ") ||
            line.startsWith("BANKPROG "))
            out << line;
    }
    return out;
}
