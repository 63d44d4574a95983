/*
 * Gives tool panels a shared base: geometry changes lead to the subclass's fitToHeight(), typed
 * text goes to the playKey hook, and program grids look up their cell text in the current
 * ProgramSession whenever a cell is asked for.
 */
#include "tools/ui/ToolPanel.h"

#include "lists/ui/CwkGridCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "tools/ui/ToolWindowsHooks.h"

#include <QKeyEvent>

void ToolPanel::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    const QRect r{int(left), int(top), int(width), int(height)};
    // fitToHeight() runs even when the geometry is unchanged, and may run twice for one call,
    // since setGeometry() can bring a resizeEvent() that calls it too; an override has to bear
    // repeating.
    if (geometry() != r)
        setGeometry(r);
    fitToHeight();
}

CwkBut *ToolPanel::rowMember(const std::map<qint64, CwkBut *> &row, qint64 index)
{
    const auto found = row.find(index);
    return found == row.end() ? nullptr : found->second;
}

CwkGridCont *ToolPanel::programGrid(const char *name, const QRect &at, bool categories)
{
    auto *g = new CwkGridCont(this);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(at);
    g->Style = 1;
    g->OpenMe = [g] {
        g->Set_StyleGen();
        return true;
    };
    g->GetCaption = [g, categories](qint64 row, qint64 column) -> QString {
        // Only BN's length is tested, so PR must hold at least as many entries; a row outside BN
        // shows blank text.
        if (row < 0 || row >= qint64(g->BN.size()))
            return {};
        const qint64 bank = g->BN[size_t(row)];
        const qint64 slot = g->PR[size_t(row)];
        const auto p = ProgramSession::current().programAt(bank, slot);
        switch (column) {
        case 0:
            return Declaration_Module::FormatBankProg(bank, slot);
        case 1:
            return p ? p->Name() : QString();
        case 2:
            return categories && p ? p->Category() : QString();
        default:
            return {};
        }
    };
    listenProgramGrid(*g);
    return g;
}

void ToolPanel::keyPressEvent(QKeyEvent *event)
{
    // Every key typed on the panel is a note or nothing.
    ToolWindows::hooks().playKey(event->text());
    event->accept();
}

void ToolPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToHeight();
}
