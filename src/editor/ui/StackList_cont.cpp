/*
 * Shows the stacks of each bank as a list of 128 rows, normally one list at a time, and turns
 * clicks, menus and drags into calls on the MIDI, library and drag code. A list's number doubles
 * as the bank number and its row as the slot; stackOf resolves the pair in the current mode, so
 * the same row can stand for another stack after a mode change. A click only requests a selection:
 * the lists follow when the model reports it and listenStackList calls set_List. CreateControls
 * has to run before the layout methods, which use its pointers unchecked.
 */
#include "editor/ui/StackList_cont.h"

#include "base/Hook.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/VoicesCont.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/renwin.h"
#include "lists/ListsSession.h"
#include "lists/ui/List_Box_Class.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/InitialProgram.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ModuleNew.h"
#include "model/PopupMenus.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "model/ui/ProgramRows.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/ui/StackRows.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include <QVector>
#include <optional>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

const QString StackList_cont::DragTag = QStringLiteral("drag prx stk\r");

// --- the stack command menu ---

namespace ModPop
{

void ProgBankStackMenu(Libraries &libraries, const QString &name, qint64 bank, qint64 slot)
{
    const std::shared_ptr<Library_StackClass> library = libraries.SLIB;
    const QString trimmed = name.trimmed();
    // The Paste line exists only while a copied stack is held, so positions shift: Rename is item
    // 1 without it and item 2 with it. The switch below therefore goes by tag, which is 4 in both
    // cases.
    QVector<ModelHooks::MenuItem> items{{QStringLiteral("Copy ") + trimmed, 1, true}};
    if (library && library->COPY_COUNT > 0 && !library->sCOPY.empty())
        items.append({QStringLiteral("Paste ") + library->sCOPY.front().get_Patch_Name().trimmed(), 2, true});
    items.append({QStringLiteral("Rename ") + trimmed, 4, true});
    items.append({QStringLiteral("-"), 0, false});
    items.append({QStringLiteral("Save ") + trimmed, 5, true});
    items.append({QStringLiteral("Load Stack Program"), 6, true});
    items.append({QStringLiteral("-"), 0, false});
    items.append({QStringLiteral("Initialize "), 7, true});
    const std::optional<int> chosen = ModelHooks::hooks().popup(items, std::nullopt, std::nullopt);
    // The popup gives a position in items, or nothing when no choice was made; the separators
    // carry no tag and are refused here too.
    if (!chosen || *chosen < 0 || *chosen >= items.size() || !items.at(*chosen).hasTag)
        return;
    // The slot is read only after the menu has closed, so the commands work on what it holds at
    // that moment; a null result drops the choice.
    const auto stack = StackList_cont::stackOf(bank, slot);
    if (!stack)
        return;
    switch (items.at(*chosen).tag) {
    case 1:
        if (library)
            library->copy_Add_Stack(*stack, true);
        break;
    case 2:
        if (library)
            library->copy_PasteToBank(bank, slot);
        break;
    case 4:
        renwin::instance().Set_RenameSTK(*stack, bank, slot, QStringLiteral("BNSTK"));
        break;
    case 5:
        NewStackFunModule::Save_Stack_As(bank, slot);
        break;
    case 6:
        NewStackFunModule::Load_Stack_As(QString(), bank, slot, false);
        break;
    case 7: {
        // The default stack of the mode, stored in the slot and sent; in a
        // plus bank the slot's layer programs start anew from the initial
        // program with it, rather than keeping the old stack's programs.
        STK_Program fresh(newStackModule::getSM());
        const QByteArray initial = InitialProgram::Basic_Program_VAV();
        ModelSend::Write_Stack(fresh.Data, initial, initial, bank, slot);
        break;
    }
    default:
        break;
    }
}

} // namespace ModPop

// --- the caption strips ---

CapLStrip::CapLStrip(qint64 index, QWidget *parent) : QWidget(parent), Index(index)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void CapLStrip::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // The painter lives only for this call, so a receiver has to draw at once, over a direct
    // connection; a queued one would get a dead reference.
    emit Paint(this, g);
}

// --- the rows ---

namespace StackListRows
{

namespace
{

QFont rowFont(double size, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(qMax(1, int(std::lround(size))));
    font.setBold(bold);
    return font;
}

// Draws s at (x, baseline) in a font of size pixels, made smaller (to no less
// than 7) where the text would reach past room pixels: a long name is never
// cut and never runs into the next column.
void text(QPainter &g, const QString &s, int x, int baseline, int size, const QColor &colour, bool bold,
          int room)
{
    // Each pass measures the text in the next smaller font: from 12 it can go to 11, 10, 9, 8 and
    // 7. A room of zero or less switches the shrinking off.
    int px = size;
    while (px > 7 && room > 0 && QFontMetricsF(rowFont(px, bold)).horizontalAdvance(s) > room)
        --px;
    g.setFont(rowFont(px, bold));
    g.setPen(colour);
    g.drawText(QPoint(x, baseline), s);
}

} // namespace

void ROW_DRAW(const STK_Program &stack, QPainter &g, bool selected, qint64 mode, qint64 row)
{
    StackRows::ROW_DRAW(stack, g, selected, mode, row);
}

QImage dragPicture(const QStringList &names)
{
    // The image is allocated in device pixels, 320 by 96 at a ratio of 2, while drawing stays in
    // units of 160 by 48. It has to be filled first, since a new QImage holds undefined pixels.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QImage picture(int(160 * ratio), int(48 * ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.drawImage(QRect(0, 0, 160, 48), ProgramRows::rowPicture(QStringLiteral("MoLCD"), 48),
                QRect(0, 0, 160, 48));
    // Baselines fall at 16, 30 and 44; the next, 58, is past the picture's height of 48, so at
    // most three names are drawn.
    int y = 16;
    for (const QString &name : names) {
        if (y > 48)
            break;
        text(g, name, 6, y, 12, QColor::fromRgb(0xECB613), false, 150);
        y += 14;
    }
    return picture;
}

} // namespace StackListRows

// --- the panel ---

StackList_cont::StackList_cont(Libraries &libraries, QWidget *parent) : QWidget(parent), libraries_(libraries)
{
    // Layout: the panel's designed properties.
    resize(300, 485);
    // An explicit hide keeps the panel hidden when its parent is shown. Until the panel itself is
    // shown Qt also holds back the resize event, which matters: ResizeMe reads listSTK_[0], still
    // null before CreateControls.
    hide();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
    // The controls open with the panel.
    butLB_->Open();
    for (CwkBut *b : butB_)
        b->Open();
    for (List_Box_Class *l : listSTK_)
        l->Open();
    butVIEW_->Open();
    Event_Open();
}

void StackList_cont::CreateControls()
{
    // The timer is only set up here, not started. It repeats, so TimerEX_Action clears the
    // exchange flag at each tick until the timer is stopped.
    timerEX_.setInterval(500);
    timerEX_.setSingleShot(false);
    connect(&timerEX_, &QTimer::timeout, this, &StackList_cont::TimerEX_Action);

    // Index is the bank number a bank button stands for; -1 marks the two buttons that belong to
    // no bank.
    auto button = [this](qint64 index, int l, int t) {
        auto *b = new CwkBut(this);
        b->Index = index;
        b->setGeometry(l, t, 70, 15);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    butLB_ = button(-1, 228, 21);
    connect(butLB_, &CwkBut::OpenMe, this, &StackList_cont::BUT_LB_OpenMe);
    connect(butLB_, &CwkBut::Changed, this, &StackList_cont::BUT_LB_Changed);
    static constexpr int bankButton[Banks][2] = {{2, 2}, {2, 21}, {75, 2}, {75, 21}, {148, 2}, {148, 21}};
    for (int i = 0; i < Banks; ++i) {
        CwkBut *b = button(i, bankButton[i][0], bankButton[i][1]);
        butB_[size_t(i)] = b;
        connect(b, &CwkBut::OpenMe, this, [this, b] { BUT_B_OpenMe(b); });
        connect(b, &CwkBut::Changed, this, [this, b] { BUT_B_Changed(b); });
    }
    // These are starting places only: Event_Open sets the top to 60 and the width to 290, ResizeMe
    // sets the height, and set_List the left edge.
    static constexpr int listPlace[Banks][4] = {{2, 58, 86, 376},   {375, 58, 14, 82},  {401, 80, 14, 82},
                                                {427, 111, 14, 82}, {453, 135, 14, 82}, {479, 174, 14, 82}};
    auto makeList = [this](int i) {
        auto *l = new List_Box_Class(this);
        l->Index = i;
        l->setGeometry(listPlace[i][0], listPlace[i][1], listPlace[i][2], listPlace[i][3]);
        listSTK_[size_t(i)] = l;
        connect(l, &List_Box_Class::OpenMe, this, [this, l] { ListSTK_OpenMe(l); });
        connect(l, &List_Box_Class::Pop_Menu, this,
                [this, l](qint64 b, qint64 s, qint64 x, qint64 y) { ListSTK_Pop_Menu(l, b, s, x, y); });
        connect(l, &List_Box_Class::Pop_Cat, this,
                [this, l](qint64 b, qint64 s, qint64 x, qint64 y) { ListSTK_Pop_Cat(l, b, s, x, y); });
        connect(l, &List_Box_Class::ACTION, this, [this, l](qint64 b, qint64 s) { ListSTK_ACTION(l, b, s); });
        l->get_BankNo = [this, l](qint64 row) { return ListSTK_get_BankNo(l, row); };
        l->get_ProgNo = [this, l](qint64 row) { return ListSTK_get_ProgNo(l, row); };
        l->CellBackgroundPaint = [this, l](QPainter &g, qint64 row, qint64 column) {
            return ListSTK_CellBackgroundPaint(l, g, row, column);
        };
        l->CellTextPaint = [this, l](QPainter &g, qint64 row, qint64 column, qint64 x, qint64 y) {
            return ListSTK_CellTextPaint(l, g, row, column, x, y);
        };
        l->DragRow = [this, l](DragItem &item, qint64 row) { return ListSTK_DragRow(l, item, row); };
        l->DragOver = [this, l](qint64 x, qint64 y, const DragItem &item) {
            return ListSTK_DragOver(l, x, y, item);
        };
        l->DropObject = [this, l](const DragItem &item) { ListSTK_DropObject(l, item); };
        // The names come from the shared drag state, not from the item passed in; null entries in
        // it are skipped.
        l->DragPicture = [](const DragItem &) {
            QStringList names;
            for (const auto &stack : List_Module::DRAG_S().DRAG)
                if (stack)
                    names << stack->trimNameCL();
            return StackListRows::dragPicture(names);
        };
    };
    makeList(0);
    butVIEW_ = button(-1, 228, 2);
    connect(butVIEW_, &CwkBut::OpenMe, this, &StackList_cont::BUT_VIEW_OpenMe);
    connect(butVIEW_, &CwkBut::Changed, this, &StackList_cont::BUT_VIEW_Changed);
    for (int i = 1; i < Banks; ++i)
        makeList(i);
    static constexpr int capPlace[Banks][3] = {{2, 38, 200},   {320, -25, 26}, {358, -25, 26},
                                               {401, -25, 26}, {453, -25, 26}, {491, -25, 26}};
    for (int i = 0; i < Banks; ++i) {
        auto *c = new CapLStrip(i, this);
        c->setGeometry(capPlace[i][0], capPlace[i][1], capPlace[i][2], 16);
        capL_[size_t(i)] = c;
        connect(c, &CapLStrip::Paint, this, &StackList_cont::CapL_Paint);
    }
    // Tab order as built: LIBRARIAN, the bank buttons, the lists, VIEW ALL.
    QWidget *previous = butLB_;
    auto chain = [&previous](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (CwkBut *b : butB_)
        chain(b);
    chain(listSTK_[0]);
    chain(butVIEW_);
    for (int i = 1; i < Banks; ++i)
        chain(listSTK_[size_t(i)]);
}

// --- opening ---

void StackList_cont::BUT_LB_OpenMe()
{
    butLB_->SetMe(QStringLiteral("LIBRARIAN"), 9999, 202);
}

void StackList_cont::BUT_VIEW_OpenMe()
{
    butVIEW_->SetMe(QStringLiteral("VIEW ALL"), 9999, 202);
}

void StackList_cont::BUT_B_OpenMe(CwkBut *button)
{
    // No caption is given yet: it depends on the stack mode, and Bank_Mode sets it.
    button->SetMe(QString(), 9999, 202);
}

void StackList_cont::ListSTK_OpenMe(List_Box_Class *list)
{
    // Row numbers serve as slot numbers 0 to 127. ResizeMe divides by the row height and does
    // nothing while it is zero.
    list->setRowCount(128);
    list->setDefaultRowHeight(46);
}

void StackList_cont::Event_Open()
{
    // The strips are 16 high from 38 and end at 54, so the lists below them can start at 60.
    for (int i = 0; i < Banks; ++i) {
        List_Box_Class *l = listSTK_[size_t(i)];
        l->setGeometry(l->x(), 60, 290, l->height());
        CapLStrip *c = capL_[size_t(i)];
        c->setGeometry(c->x(), 38, 290, c->height());
    }
}

// --- layout ---

void StackList_cont::Event_Resized()
{
    ResizeMe();
}

void StackList_cont::ResizeMe()
{
    // Heights are cut to whole rows: a panel 485 high with the list at 60 leaves 421, which holds
    // 9 rows of 46, so h is 414 and the lists become 415 high. List 0 is the measure for all.
    const qint64 available = height() - listSTK_[0]->y() - 4;
    const qint64 r = listSTK_[0]->DefaultRowHeight();
    if (r <= 0)
        return;
    const qint64 n = qint64(std::trunc(double(available) / double(r)));
    const qint64 h = r * n;
    if (h < 10)
        return;
    for (List_Box_Class *l : listSTK_)
        l->resize(l->width(), int(h + 1));
}

void StackList_cont::Bank_Mode()
{
    // VIEW ALL is put out of sight but keeps its y, because that is the line the other buttons are
    // moved to. Button 0 needs no move: it was built there.
    butVIEW_->move(-300, butVIEW_->y());
    butVIEW_->hide();
    butB_[1]->move(75, butVIEW_->y());
    butLB_->move(butLB_->x(), butVIEW_->y());
    if (VAV_Mode_Module::is_SPLIT()) {
        for (int k = 0; k <= 1; ++k)
            butB_[size_t(k)]->SetCaption(Declaration_Module::BankStackNameBUT(true, k));
        for (int k = 2; k < Banks; ++k)
            butB_[size_t(k)]->hide();
        for (int k = 0; k <= 1; ++k)
            listSTK_[size_t(k)]->RefreshMe();
    } else {
        butB_[2]->move(148, butVIEW_->y());
        for (int k = 0; k <= 2; ++k)
            butB_[size_t(k)]->SetCaption(Declaration_Module::BankStackNameBUT(false, k));
        // Button 2 has to be shown explicitly, as an earlier split mode may have hidden it; 0 and
        // 1 are never hidden here.
        butB_[2]->show();
        for (int k = 3; k < Banks; ++k)
            butB_[size_t(k)]->hide();
        for (int k = 0; k <= 2; ++k)
            listSTK_[size_t(k)]->RefreshMe();
    }
}

void StackList_cont::set_List()
{
    // Split mode has banks 0 to 3. Lists 4 and 5 then fall outside the loop, so they are hidden
    // and moved away first; in double mode the loop places them again.
    qint64 last = 5;
    if (VAV_Mode_Module::is_SPLIT()) {
        listSTK_[4]->hide();
        listSTK_[5]->hide();
        listSTK_[4]->move(-1000, listSTK_[4]->y());
        capL_[4]->move(-1000, capL_[4]->y());
        listSTK_[5]->move(-1400, listSTK_[5]->y());
        capL_[5]->move(-1400, capL_[5]->y());
        last = 3;
    }
    const qint64 b = newStackModule::cur_STK_B();
    const qint64 p = newStackModule::cur_STK_P();
    for (qint64 i = 0; i <= last; ++i) {
        List_Box_Class *l = listSTK_[size_t(i)];
        CapLStrip *c = capL_[size_t(i)];
        // Only what differs is written, so a repeated call redraws nothing.
        auto place = [](QWidget *w, int left, bool shown) {
            // isHidden reports the widget's own flag; isVisible would be false for every child
            // while the panel is hidden and cause needless writes.
            if (w->isHidden() == shown)
                w->setVisible(shown);
            if (w->x() != left)
                w->move(left, w->y());
        };
        if (Expanded) {
            // Lists 290 wide at 2, 302, 602 and so on leave gaps of 10. Index -1 clears the
            // selection outside the current bank.
            const int left = int(300 * i + 2);
            l->move(left, l->y());
            c->move(left, c->y());
            l->show();
            c->show();
            l->setListindex(i == b ? p : -1);
            continue;
        }
        if (i == b) {
            place(l, 2, true);
            place(c, 2, true);
            if (l->ListIndex() != p)
                l->setListindex(p);
        } else {
            // A parked list lies wholly left of the panel: list 2 goes to -1200 and ends at -910.
            // If the current bank is none of the looped ones, all of them are parked.
            place(l, int(-400 * (i + 1)), false);
            place(c, int(-400 * (i + 1)), false);
            if (l->ListIndex() != -1)
                l->setListindex(-1);
        }
    }
}

void StackList_cont::UpdateStackList(qint64 bank, qint64 slot)
{
    // A bank number that names no list of the panel (a bank of another kind
    // or a wrong number from a message) has nothing to redraw here.
    if (bank < 0 || bank >= Banks)
        return;
    if (slot < 0)
        listSTK_[size_t(bank)]->RefreshMe();
    else
        listSTK_[size_t(bank)]->RefreshRow(slot);
}

// --- the panel's own events ---

void StackList_cont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(QRect(0, 0, width(), height()), ModelSelect::back_edit_color());
}

void StackList_cont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

void StackList_cont::Event_Activate()
{
    // The NoFocus policy stops clicks and Tab from focusing the panel, but an explicit setFocus
    // still gives it the keyboard.
    setFocus();
}

bool StackList_cont::Event_KeyDown(const QString &key)
{
    if (EditX::exists())
        EditX::instance().services.playKey(key);
    // Every key typed here is taken, whether it played a note or not.
    return true;
}

void StackList_cont::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->text()))
        event->accept();
}

void StackList_cont::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
}

// --- the handlers ---

void StackList_cont::TimerEX_Action()
{
    ListsSession::current().EXCH_Stack_ENA = false;
}

void StackList_cont::BUT_LB_Changed()
{
    ModuleNew::hooks().accessPRO(ModuleNew::Access::Librarian);
}

void StackList_cont::BUT_B_Changed(CwkBut *button)
{
    // The slot is kept across banks: from bank 2, slot 17, button 0 selects bank 0, slot 17. The
    // lists are not touched here; set_List moves them on selectionChanged.
    MIDI_Module::Select_StackBankProgram(button->Index, newStackModule::cur_STK_P(), true, true);
}

void StackList_cont::BUT_VIEW_Changed()
{
    // The list lives in the editor area that lays it out.
    if (auto *v = qobject_cast<VoicesCont *>(parentWidget()))
        v->Set_StackBankExpanded(!Expanded);
}

qint64 StackList_cont::ListSTK_get_BankNo(List_Box_Class *list, qint64) const
{
    return list->Index;
}

qint64 StackList_cont::ListSTK_get_ProgNo(List_Box_Class *, qint64 row) const
{
    return row;
}

std::shared_ptr<const STK_Program> StackList_cont::stackOf(qint64 bank, qint64 row)
{
    return newStackModule::stackAt(VAV_Mode_Module::is_SPLIT(), bank, row);
}

void StackList_cont::ListSTK_ACTION(List_Box_Class *list, qint64, qint64 stack)
{
    MIDI_Module::Select_StackBankProgram(list->Index, stack, true, true);
}

void StackList_cont::ListSTK_Pop_Menu(List_Box_Class *, qint64, qint64 stack, qint64, qint64)
{
    // The current bank is used, not the list's Index; the two agree while only the current bank's
    // list is on view.
    const qint64 bank = newStackModule::cur_STK_B();
    const auto s = stackOf(bank, stack);
    if (!s)
        return;
    ModPop::ProgBankStackMenu(libraries_, s->Name(), bank, stack);
}

void StackList_cont::ListSTK_Pop_Cat(List_Box_Class *, qint64 bank, qint64 stack, qint64, qint64)
{
    Declaration_Module::PopCatMenu(QStringLiteral("STKBN"), bank, stack);
}

bool StackList_cont::ListSTK_CellBackgroundPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64)
{
    // Past the last row the cell is filled black. The device size is divided by its pixel ratio
    // because the painter counts in logical units: 580 pixels at a ratio of 2 are 290.
    if (row >= list->count()) {
        const QPaintDevice *d = g.device();
        const qreal ratio = d ? d->devicePixelRatioF() : 1.0;
        g.fillRect(QRectF(0, 0, d ? d->width() / ratio : 0, d ? d->height() / ratio : 0), Qt::black);
        return true;
    }
    if (row < 0)
        return true;
    // The range tests above have to come first, since the result of item() is used unchecked. A
    // slot whose stack is null or not OK() is left undrawn.
    if (const auto s = stackOf(list->Index, row); s && s->OK())
        StackListRows::ROW_DRAW(*s, g, list->item(int(row))->isSelected(), 0, row);
    return true;
}

bool StackList_cont::ListSTK_CellTextPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64, qint64,
                                           qint64)
{
    // Only a selected row is drawn again here, with mode 1 in double mode; the others keep what
    // the background pass painted.
    if (row < 0 || row >= list->count() || !list->item(int(row))->isSelected())
        return true;
    if (const auto s = stackOf(list->Index, row); s && s->OK())
        StackListRows::ROW_DRAW(*s, g, true, VAV_Mode_Module::is_SPLIT() ? 0 : 1, row);
    return true;
}

bool StackList_cont::ListSTK_DragRow(List_Box_Class *list, DragItem &item, qint64 row)
{
    QList<int> selected;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected())
            selected << r;
    return List_Module::DRAG_S().drag_row_PRG(selected, item, DragTag, list->Index, row);
}

bool StackList_cont::ListSTK_DragOver(List_Box_Class *list, qint64 x, qint64 y, const DragItem &)
{
    // The row under the pointer is noted while dragging, since ListSTK_DropObject passes on only
    // the bank.
    List_Module::DRAG_S().Source_B(list->Index, list->RowFromXY(x, y));
    return false;
}

void StackList_cont::ListSTK_DropObject(List_Box_Class *list, const DragItem &item)
{
    const qint64 row = List_Module::DRAG_S().drop_toBanks(item, list->Index, DragTag);
    // A move of the selection selects the stack now in the target slot.
    if (row >= 0)
        list->selectRow(row);
}

void StackList_cont::CapL_Paint(CapLStrip *strip, QPainter &g)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    // Split mode has strips 0 to 3; 4 and 5 return unpainted and, being translucent, show the
    // panel's colour.
    if (strip->Index > (split ? 3 : 5))
        return;
    Graph_Module::PrintALabel(g, Declaration_Module::BankStackName(split, strip->Index), 0, 0, 14, true);
}

// --- wiring ---

void listenStackList(StackList_cont &list)
{
    ModelEvents &events = ModelEvents::instance();
    // The current stack (or its bank) moved: the list shows it.
    QObject::connect(&events, &ModelEvents::selectionChanged, &list, [&list](int layer) {
        if (layer == ModelEvents::LayerStack)
            list.set_List();
    });
    // The mode decides which banks the lists stand for.
    QObject::connect(&events, &ModelEvents::editModeChanged, &list, [&list] {
        list.set_List();
        // set_List writes only differences, so with bank 0 current before and after the change,
        // strip 0 would keep the old mode's name without this.
        list.CapL(0)->update();
    });
    QObject::connect(&events, &ModelEvents::stackBankChanged, &list, [&list](int, int bank, int slot) {
        if (list.isHidden())
            return;
        // Bank -1 stands for all banks, and leaving out the slot refreshes every row of each list.
        if (bank == -1) {
            for (int i = 0; i < StackList_cont::Banks; ++i)
                list.UpdateStackList(i);
            return;
        }
        list.UpdateStackList(bank, slot);
    });
}
