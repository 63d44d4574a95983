/*
 * Runs the Filter Templates window: buttons fill, edit and save the template list held in
 * FilesSession, and the grid shows it. Templates come from a file, a program bank, the program
 * being edited or the copied filter group, and are appended to those already there. Sending goes
 * the other way, pasting the selected template's filter group into the edited program, by button
 * or on each selection the grid signals while AutoSend is on. Handlers that change the list end
 * with the grid's setVisible, which takes over the new count and hides an empty grid.
 */
#include "tools/ui/Flt_Lib_Win.h"

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "files/FilesSession.h"
#include "files/Files_Module.h"
#include "files/K7_FileTypes.h"
#include "files/Seq_Module.h"
#include "model/Extra_FunctionsModule.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "tools/ui/FltGridCont.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "widgets/ui/CwkBut.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace
{

// Layer 0 gives edit program 0 and any other layer gives 1. The result can be null, which the
// callers check.
const VAV_Program *filterEditProgram()
{
    return ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0);
}

} // namespace

Flt_Lib_Win::Flt_Lib_Win() : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(QStringLiteral("Filter Templates"));
    resize(414, 314);
    setMinimumSize(414, 100);
    setMaximumSize(32000, 32000);

    const auto button = [this](const char *name, QRect bounds, const char *caption, const char *tip) {
        auto *b = new CwkBut(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(bounds);
        if (tip)
            b->setToolTip(QString::fromLatin1(tip));
        // The caption is captured as a bare pointer, which is sound only because the callers pass
        // string literals.
        connect(b, &CwkBut::OpenMe, this,
                [b, caption] { b->SetMe(QString::fromLatin1(caption), 9999, 202); });
        return b;
    };
    ButLoad = button("ButLoad", QRect(6, 2, 78, 18), "LOAD FROM...", "Load to Templates");
    // Connected after the helper's own OpenMe handler, and Qt calls slots in the order of
    // connection, so the caption is set before the items are added.
    connect(ButLoad, &CwkBut::OpenMe, this, [this] {
        ButLoad->AddMenuItem(QStringLiteral("From File..."), false);
        ButLoad->AddMenuItem(QStringLiteral("-"), false);
        for (int i = 1; i <= 4; ++i)
            ButLoad->AddMenuItem(QStringLiteral("From User Bank%1").arg(i), false);
        for (int i = 1; i <= 4; ++i)
            ButLoad->AddMenuItem(QStringLiteral("From Factory Bank%1").arg(i), false);
    });
    connect(ButLoad, &CwkBut::PopMenu, this, &Flt_Lib_Win::ButLoad_PopMenu);
    ButAdd = button("ButAdd", QRect(86, 2, 78, 18), "ADD", "Add current Filter Settings");
    connect(ButAdd, &CwkBut::Changed, this, &Flt_Lib_Win::ButAdd_Changed);
    ButEdit = button("ButEdit", QRect(166, 2, 78, 18), "EDIT", nullptr);
    connect(ButEdit, &CwkBut::OpenMe, this, [this] {
        // By the same counting Copy is 0, Paste 1, Delete 3 and Clear All 5, the numbers
        // ButEdit_PopMenu tests.
        for (const char *item : {"Copy", "Paste", "-", "Delete", "-", "Clear All"})
            ButEdit->AddMenuItem(QString::fromLatin1(item), false);
    });
    connect(ButEdit, &CwkBut::PopMenu, this, &Flt_Lib_Win::ButEdit_PopMenu);
    ButSave = button("ButSave", QRect(246, 2, 78, 18), "SAVE", "Save Templates");
    connect(ButSave, &CwkBut::Changed, this, &Flt_Lib_Win::ButSave_Changed);

    CheckAuto = new QCheckBox(this);
    CheckAuto->setObjectName(QStringLiteral("CheckAuto"));
    CheckAuto->setGeometry(332, 3, 15, 15);
    // The clicked signal comes from the user only; setting the box from code would not flip
    // AutoSend.
    connect(CheckAuto, &QCheckBox::clicked, this, &Flt_Lib_Win::CheckAuto_Action);

    FltGrid = new FltGridCont(this);
    FltGrid->setObjectName(QStringLiteral("FltGrid"));
    FltGrid->setGeometry(6, 32, 321, 244);
    FltGrid->hide();
    // Rows are checked against both the count and the container's size, and an entry may still be
    // null; each of these gives an empty cell. Columns 3 and 4 stay blank here.
    FltGrid->GetCaption = [](qint64 row, qint64 column) -> QString {
        if (row < 0 || row >= FilesSession::current().FLT_COL_count ||
            size_t(row) >= FilesSession::current().FLT_COL.size())
            return {};
        const auto &t = FilesSession::current().FLT_COL[size_t(row)];
        if (!t)
            return {};
        switch (column) {
        case 0:
            return QString::number(row + 1);
        case 1:
            return t->Name();
        case 2:
            return t->Category();
        default:
            return {};
        }
    };
    // ListIndex emits no signal, so a selection made from code is not sent.
    connect(FltGrid, &FltGridCont::ValueChanged, this, [this] {
        if (AutoSend)
            Send_Flt();
    });

    ButSend = button("ButSend", QRect(339, 258, 63, 18), "SEND", nullptr);
    connect(ButSend, &CwkBut::Changed, this, &Flt_Lib_Win::Send_Flt);

    // Opened after all connections are made, since the OpenMe handlers supply the captions and
    // menus.
    for (CwkBut *b : {ButLoad, ButAdd, ButEdit, ButSave, ButSend})
        b->Open();
    // Styled here, ahead of the first show, so that showEvent does not zero the Rows that
    // setVisible sets below. The store is loaded in between for the same count to include it.
    FltGrid->Set_Style();
    PreLoad_Lib();
    FltGrid->setVisible();
}

void Flt_Lib_Win::showWindow()
{
    // One window serves the whole run. Closing only hides it, so this brings back the same list
    // and selection.
    Flt_Lib_Win &w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

QString Flt_Lib_Win::storePath()
{
    return ZUR_FileL_Module::Flt_StorePath();
}

void Flt_Lib_Win::PreLoad_Lib()
{
    ZUR_FileL_Module::Open_Flt_Store();
}

bool Flt_Lib_Win::PreSave_Lib()
{
    return ZUR_FileL_Module::Save_Flt_Store();
}

void Flt_Lib_Win::addBank(qint64 bank)
{
    // Empty slots and programs that are not OK are skipped, so a bank adds at most 128 templates,
    // in slot order.
    for (qint64 slot = 0; slot < 128; ++slot)
        if (const auto p = ProgramSession::current().programAt(bank, slot); p && p->OK())
            FltGrid->FltTemp_Add(p->Data);
}

void Flt_Lib_Win::ButLoad_PopMenu(qint64 index)
{
    if (index == 0)
        // The file-kind load of filter templates, which tells the user of a
        // file without any.
        Files_Module::F_LOAD(17, QString(), 0, 0);
    else if (index >= 2 && index <= 5)
        // A user bank, all its 128 programs.
        addBank(index - 2);
    else if (index >= 6 && index <= 9)
        // The factory banks are program banks 6 to 9 of the store.
        addBank(index);
    // Runs for every choice, as FltTemp_Add leaves showing the new rows to its caller.
    FltGrid->setVisible();
}

void Flt_Lib_Win::ButAdd_Changed()
{
    // Stores what GetData gives for the edited program; the narrowing to the filter group happens
    // when the template is sent.
    if (const VAV_Program *p = filterEditProgram())
        FltGrid->FltTemp_Add(p->GetData());
    FltGrid->setVisible();
}

void Flt_Lib_Win::ButSave_Changed()
{
    // An empty list asks for no file name, so no file without templates is written from here.
    if (FilesSession::current().FLT_COL_count <= 0)
        return;
    const K7_FileTypes::FileType &type = K7_FileTypes::K7FilterTemplates();
    const QString path = Dialogs::hooks().saveFile(
        QStringLiteral("Save ") + QString::fromLatin1(type.displayName) + QStringLiteral(" As"),
        type.filter(), QString());
    // An empty path means the user cancelled, which is not an error.
    if (path.isEmpty())
        return;
    QString why;
    if (!AtomicFile::write(path, ZUR_FileL_Module::Save_Flt_Templates(), &why))
        Dialogs::saveFailed(path, why);
}

void Flt_Lib_Win::ButEdit_PopMenu(qint64 index)
{
    const qint64 row = FltGrid->Row;
    // Guards Copy alone. A hidden grid may still hold an old Row, so visibility and the present
    // count are both tested.
    const bool chosen = !FltGrid->isHidden() && row >= 0 && row < FilesSession::current().FLT_COL_count;
    switch (index) {
    case 0:
        if (chosen && FilesSession::current().FLT_COL[size_t(row)])
            ProgramActs::Copy_Fun_Group(ProgramSession::current(),
                                        *FilesSession::current().FLT_COL[size_t(row)], FilterGroup);
        break;
    case 1:
        // The flag and the pointer are both needed: Paste does nothing until a filter group has
        // been copied.
        if (ProgramSession::current().Copy_OK_GRP[FilterGroup] &&
            ProgramSession::current().Copy_Group[FilterGroup])
            FltGrid->FltTemp_Add(ProgramSession::current().Copy_Group[FilterGroup]->GetData());
        break;
    case 3:
        FltGrid->FltTemp_Delete();
        break;
    case 5:
        FltGrid->FltTemp_Reset();
        break;
    default:
        break;
    }
    FltGrid->setVisible();
}

void Flt_Lib_Win::Send_Flt()
{
    const qint64 row = FltGrid->Row;
    // The grid's isHidden tells whether it was itself hidden, as for an empty list, and not
    // whether the window is open.
    if (FltGrid->isHidden() || row < 0 || row >= FilesSession::current().FLT_COL_count)
        return;
    const auto &t = FilesSession::current().FLT_COL[size_t(row)];
    const VAV_Program *edit = filterEditProgram();
    if (!t || !edit)
        return;
    // A local copy gives the paste an address to read from that does not hang on the list entry.
    const QByteArray image = t->GetData();
    // The target layer is taken from the edited program itself, so the paste goes to the program
    // that was looked up above.
    ProgramActs::Paste_Fun_Group(ProgramSession::current(), int(edit->LAYER), &image, FilterGroup, true,
                                 true);
}

void Flt_Lib_Win::CheckAuto_Action()
{
    // Flipped rather than read from the box, so both must start out in agreement. The SEND button
    // is hidden while selections send by themselves.
    AutoSend = !AutoSend;
    ButSend->setVisible(!AutoSend);
}

void Flt_Lib_Win::ResizeMe()
{
    // Hidden during the change; setVisible below shows it again only if there are templates.
    FltGrid->hide();
    const qint64 rh = FltGrid->Row_Height > 0 ? FltGrid->Row_Height : 46;
    // Fits whole rows only: a window 314 high leaves 282 below y = 32, which is 6 rows or 276
    // pixels.
    const qint64 n = qint64(double(height() - FltGrid->y()) / double(rh));
    FltGrid->resize(FltGrid->width(), int(std::max<qint64>(0, n * rh)));
    FltGrid->setVisible();
    // Keeps the button's lower edge level with the grid's: 32 + 276 - 18 puts it at y = 290.
    ButSend->move(ButSend->x(), FltGrid->y() + FltGrid->height() - ButSend->height());
}

void Flt_Lib_Win::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // Under a light palette the window gets a dark ground, since the label below is drawn in
    // white.
    if (QApplication::palette().color(QPalette::Window).lightness() >= 128)
        g.fillRect(rect(), QColor::fromRgb(0x414141));
    QFont font = g.font();
    font.setPixelSize(11);
    g.setFont(font);
    g.setPen(QColor::fromRgb(0xFFFFFF));
    // The label is painted on the window and is not part of the check box, so a click on the words
    // does not toggle it.
    g.drawText(QPoint(CheckAuto->x() + 20, CheckAuto->y() + 12), QStringLiteral("Auto Send"));
}

void Flt_Lib_Win::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMe();
}

void Flt_Lib_Win::closeEvent(QCloseEvent *event)
{
    // The close box only hides the window; the list is written at quit.
    event->ignore();
    hide();
}

void Flt_Lib_Win::keyPressEvent(QKeyEvent *event)
{
    // Keys the grid does not use arrive here as well. A modifier pressed alone has an empty text
    // and is passed on all the same.
    ToolWindows::hooks().playKey(event->text());
    event->accept();
}

void Flt_Lib_Win::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // On activation the window takes the focus from its child widgets, so typed keys reach
    // keyPressEvent until the user clicks into the grid.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setFocus();
}
