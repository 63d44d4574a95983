/*
 * Lays out the breeding panel and connects its parts. A source button fills a parent grid,
 * choosing a row in a grid or list auditions that program, and a method button hands both parents
 * to Generate, whose offspring are shown from the session's MW_Kid. Kept offspring live in the
 * session's TopKids, and topOffspringChanged brings List_Top in line with them. The list painters
 * read the session's arrays by row number. The constructor connects the OpenMe handlers before
 * openControls opens the controls, since the captions are set in those handlers.
 */
#include "tools/ui/SndMutCont.h"

#include "base/Dialogs.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/CwkGridCont.h"
#include "lists/ui/List_Box_Class.h"
#include "model/Declarations.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/ZZZZZ.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolEngines.h"
#include "tools/ui/GenFilters_cont.h"
#include "tools/ui/PadControl.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LedCheck.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace
{

// The source buttons of a parent grid: index, left, width (the caption comes
// when the button opens). Member 7 stands hidden and disabled.
struct SourceButton {
    qint64 index;
    int left;
    int width;
};
// Indexes 5 and 9 are not in the table; makeSideControls adds them. The first five buttons start
// 44 apart, which leaves 182 + 44 = 226 free for index 5.
constexpr SourceButton sourceButtons[] = {{0, 6, 40},   {1, 50, 40},  {2, 94, 40}, {3, 138, 40},
                                          {4, 182, 40}, {7, 282, 50}, {8, 336, 76}};

QString sourceCaption(qint64 index)
{
    if (index >= 0 && index <= 5)
        return Declaration_Module::VAV_Bank_Name(index);
    if (index == 8)
        return QStringLiteral("Arps");
    if (index == 9)
        return QStringLiteral("By Category");
    return {};
}

bool darkAppearance()
{
    // The application's palette is asked, not the panel's: openControls gives the panel a fixed
    // dark window colour, which would make this true in either appearance. Lightness runs from 0
    // to 255.
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

QList<int> selectedRows(const List_Box_Class &list)
{
    QList<int> rows;
    for (const QListWidgetItem *item : list.selectedItems())
        rows << list.row(item);
    // Qt promises no order for selectedItems, so the rows are sorted into list order for the drag.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Number and name of a program row, in the list's 45 and 170 pixel columns.
void paintProgramRow(List_Box_Class &list, QPainter &g, qint64 row, const QString &number,
                     const QString &name, const QColor &numberColour, const QColor &nameColour)
{
    const QPaintDevice *d = g.device();
    // Dividing by the pixel ratio gives the painter's logical units: a cell 40 pixels high at
    // ratio 2 is 20 high here.
    const qreal ratio = d ? d->devicePixelRatioF() : 1.0;
    const qreal h = d ? d->height() / ratio : list.DefaultRowHeight();
    if (row < list.count() && list.item(int(row))->isSelected())
        g.fillRect(QRectF(0, 0, d ? d->width() / ratio : 0, h), list.palette().highlight());
    QFont font = g.font();
    font.setPixelSize(12);
    g.setFont(font);
    g.setPen(numberColour);
    g.drawText(QRectF(4, 0, 41, h), Qt::AlignVCenter | Qt::AlignLeft, number);
    g.setPen(nameColour);
    g.drawText(QRectF(49, 0, 166, h), Qt::AlignVCenter | Qt::AlignLeft, name);
}

} // namespace

SndMutCont::SndMutCont() : ToolPanel(nullptr)
{
    resize(DesignWidth, DesignHeight);
    setFocusPolicy(Qt::NoFocus);
    // The children are made in this order, which is also their stacking order.
    makeOffspringLists();
    GFT = new GenFilters_cont(ToolEngines::shared(false), this);
    GFT->setObjectName(QStringLiteral("GFT"));
    GFT->setGeometry(527, 0, 362, 556);
    makeSourceAndMethodButtons();
    const auto grid = [this](const char *name, int top) {
        CwkGridCont *g = programGrid(name, QRect(6, top, 486, 154), false);
        connect(g, &CwkGridCont::ValueChanged, this, [this, g](qint64 row) { parentChosen(g, row); });
        return g;
    };
    PrGM = grid("PrGM", 65);
    PrGD = grid("PrGD", 269);
    makeSideControls();
    openControls();
    connect(&ModelEvents::instance(), &ModelEvents::topOffspringChanged, this, &SndMutCont::showTopOffspring);
    // Called once directly as well, for offspring the session may already hold when the panel is
    // made.
    showTopOffspring();
}

// The Top Offspring and Kids lists: their rows, drags and auditions.
void SndMutCont::makeOffspringLists()
{
    const auto list = [this](const char *name, int left) {
        auto *l = new List_Box_Class(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(left, 449, 226, 174);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A row's program number is the row itself, so the ACTION handlers below can use prog as
        // an index into the session's arrays.
        l->get_ProgNo = [](qint64 row) { return row; };
        l->CellBackgroundPaint = [](QPainter &g, qint64, qint64) {
            const bool dark = darkAppearance();
            Lib_CellBack(g, dark);
            return !dark;
        };
        return l;
    };
    List_Top = list("List_Top", 266);
    List_Kids = list("List_Kids", 6);
    List_Top->CellTextPaint = [this](QPainter &g, qint64 row, qint64, qint64, qint64) {
        if (row < 0 || row >= ProgramSession::current().TopKidsCount)
            return false;
        const auto &p = ProgramSession::current().TopKids[size_t(row)];
        const bool dark = darkAppearance();
        const qint64 sel = List_Top->ListIndex();
        // Numbers start at 1 and fill three digits, row 4 reading 005; an empty place keeps its
        // number beside a blank name. In the dark appearance the name takes the palette's text
        // colour, and Top_CellText supplies the number's colour alone.
        paintProgramRow(*List_Top, g, row, QStringLiteral("%1").arg(row + 1, 3, 10, QLatin1Char('0')),
                        p ? p->Name() : QString(), Top_CellText(row, sel, 0, dark),
                        dark ? List_Top->palette().text().color() : Top_CellText(row, sel, 1, dark));
        return false;
    };
    List_Kids->CellTextPaint = [this](QPainter &g, qint64 row, qint64, qint64, qint64) {
        if (row < 0 || row >= List_Kids->count() || row >= qint64(ProgramSession::current().MW_Kid.size()))
            return false;
        const auto &p = ProgramSession::current().MW_Kid[size_t(row)];
        const bool dark = darkAppearance();
        const qint64 sel = List_Kids->ListIndex();
        // Two digits are a minimum width: row 4 reads 05, and row 99 reads 100.
        paintProgramRow(*List_Kids, g, row, QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0')),
                        p ? p->Name() : QString(), Kid_CellText(row, sel, 0, dark),
                        dark ? List_Kids->palette().text().color() : Kid_CellText(row, sel, 1, dark));
        return false;
    };
    List_Top->DragRow = [this](DragItem &item, qint64 row) {
        return List_Module::DRAG_P().drag_row_TOPKIDS(selectedRows(*List_Top), item, row);
    };
    List_Kids->DragRow = [this](DragItem &item, qint64 row) {
        return List_Module::DRAG_P().drag_row_KIDS(selectedRows(*List_Kids), item, row);
    };
    List_Top->DropObject = [](const DragItem &item) { List_Module::DRAG_P().drop_toTopKids(item); };
    List_Kids->DropObject = [](const DragItem &) { List_Module::dragEnded(); };
    connect(List_Top, &List_Box_Class::ACTION, this, [this](qint64, qint64 prog) {
        if (prog >= 0 && prog < ProgramSession::current().TopKidsCount) {
            const auto &p = ProgramSession::current().TopKids[size_t(prog)];
            if (p && p->OK())
                audition(*p);
        }
    });
    connect(List_Kids, &List_Box_Class::ACTION, this, [this](qint64, qint64 prog) {
        // Recorded before the range check, so AButton_Action has to test kdrow again itself.
        kdrow = prog;
        if (prog >= 0 && prog < qint64(ProgramSession::current().MW_Kid.size())) {
            const auto &p = ProgramSession::current().MW_Kid[size_t(prog)];
            if (p && p->OK())
                audition(*p);
        }
    });
}

// The button is a child of the panel, which deletes it; the map holds a plain pointer. Index is
// also what the handlers read to find a button's caption, source or method.
CwkBut *SndMutCont::addMember(std::map<qint64, CwkBut *> &row, const char *name, qint64 index, QRect bounds)
{
    auto *b = new CwkBut(this);
    b->setObjectName(QString::fromLatin1(name));
    b->Index = index;
    b->setGeometry(bounds);
    row[index] = b;
    return b;
}

// A button of a parent's source row: it chooses where the grid below takes
// its programs from.
void SndMutCont::addSourceButton(std::map<qint64, CwkBut *> &row, const char *name, int top, qint64 index,
                                 int left, int width, CwkGridCont *const *grid)
{
    CwkBut *b = addMember(row, name, index, QRect(left, top, width, 18));
    connect(b, &CwkBut::OpenMe, this, [b] {
        b->SetMe(QString(), 9999, 202);
        b->SetCaption(sourceCaption(b->Index));
    });
    // grid is the address of PrGM or PrGD and is read at the click: most source buttons are made
    // before the grids, when those pointers are still null.
    connect(b, &CwkBut::Changed, this, [this, b, grid] { sourceChosen(*grid, b->Index); });
    if (index == 7) {
        b->hide();
        b->setEnabled(false);
    }
}

// The two parents' source rows and the row of the four ways to breed.
void SndMutCont::makeSourceAndMethodButtons()
{
    for (const SourceButton &s : sourceButtons)
        addSourceButton(butM_, "BUT_M", 42, s.index, s.left, s.width, &PrGM);
    for (const SourceButton &s : sourceButtons)
        addSourceButton(butD_, "BUT_D", 246, s.index, s.left, s.width, &PrGD);
    // Static, so the OpenMe handlers can use the array without capturing it and after this method
    // has returned.
    static const char *const methods[] = {"Mix", "Morph", "Mutate", "Random"};
    for (qint64 i = 0; i < 4; ++i) {
        // Each button is 100 wide with a gap of 3, so the lefts are 6, 109, 212 and 315. The index
        // is also the method number Generate receives.
        CwkBut *b = addMember(butGen_, "ButGen", i, QRect(int(6 + 103 * i), 2, 100, 18));
        connect(b, &CwkBut::OpenMe, this, [b] {
            b->SetMe(QString(), 9999, 202);
            b->SetCaption(QString::fromLatin1(methods[b->Index]));
        });
        connect(b, &CwkBut::Changed, this, [this, b] { Generate(b->Index); });
    }
}

// Clear, the arrow, the By Category buttons, the pad, Auto Audition and the
// fifth bank of each source row.
void SndMutCont::makeSideControls()
{
    BUT_CT = new CwkBut(this);
    BUT_CT->setObjectName(QStringLiteral("BUT_CT"));
    BUT_CT->setGeometry(443, 427, 49, 18);
    BUT_CT->setToolTip(QStringLiteral("Clear Top Offspring"));
    connect(BUT_CT, &CwkBut::OpenMe, this, [this] { BUT_CT->SetMe(QStringLiteral("Clear"), 9999, 202); });
    connect(BUT_CT, &CwkBut::Changed, this, &SndMutCont::BUT_CT_Changed);

    AButton = new ArrowButton(this);
    AButton->setObjectName(QStringLiteral("AButton"));
    AButton->setGeometry(235, 476, 28, 84);
    AButton->Facing = 1;
    // Hidden until Generate has listed offspring for it to copy.
    AButton->hide();
    connect(AButton, &ArrowButton::Action, this, &SndMutCont::AButton_Action);

    addMember(butM_, "BUT_M", 9, QRect(416, 42, 78, 18));
    addMember(butD_, "BUT_D", 9, QRect(416, 246, 76, 18));
    for (auto *row : {&butM_, &butD_}) {
        CwkBut *b = (*row)[9];
        CwkGridCont *const *target = row == &butM_ ? &PrGM : &PrGD;
        connect(b, &CwkBut::OpenMe, this, [b] {
            b->SetMe(QString(), 9999, 202);
            b->SetCaption(sourceCaption(9));
        });
        connect(b, &CwkBut::Changed, this, [this, target] { sourceChosen(*target, 9); });
    }

    PadC = new PadControl(this);
    PadC->setObjectName(QStringLiteral("PadC"));
    PadC->setGeometry(892, 49, 184, 370);

    AutoX = new LedCheckClass(this);
    AutoX->setObjectName(QStringLiteral("AutoX"));
    AutoX->setGeometry(424, 5, 68, 13);
    connect(AutoX, &LedCheckBase::OpenMe, this, [this] { AutoX->Value = true; });

    addSourceButton(butM_, "BUT_M", 42, 5, 226, 40, &PrGM);
    addSourceButton(butD_, "BUT_D", 246, 5, 226, 40, &PrGD);
}

// The controls open with the main window: captions, looks, Auto Audition on.
void SndMutCont::openControls()
{
    // Opening has to come after makeSideControls: the maps then hold indexes 5 and 9 too, and a
    // button added later would miss its Open and with it its caption.
    for (auto *row : {&butM_, &butD_, &butGen_})
        for (auto &[index, b] : *row)
            b->Open();
    BUT_CT->Open();
    AutoX->Open();
    // The LED keeps its design width: the caption beside it is the panel's.
    AutoX->resize(68, 13);
    GFT->Event_Open();
    for (List_Box_Class *l : {List_Top, List_Kids}) {
        l->Open();
        l->setDefaultRowHeight(20);
    }
    List_Top->setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(Background));
    setPalette(p);
}

CwkBut *SndMutCont::BUT_M(qint64 index) const
{
    return rowMember(butM_, index);
}

CwkBut *SndMutCont::BUT_D(qint64 index) const
{
    return rowMember(butD_, index);
}

CwkBut *SndMutCont::ButGen(qint64 index) const
{
    return rowMember(butGen_, index);
}

void SndMutCont::OpenMe()
{
    // Loaded is set last, so whoever waits for it finds both grids filled.
    PrGM->Populate_Bank(0);
    PrGD->Populate_Bank(0);
    // The bank manager's "Add From Top Offspring" waits for this as well.
    Loaded = true;
}

void SndMutCont::sourceChosen(CwkGridCont *grid, qint64 index)
{
    // Indexes 0 to 5 are the bank numbers themselves; 7 matches no branch and leaves the grid as
    // it is.
    if (index >= 0 && index <= 5)
        grid->Populate_Bank(index);
    else if (index == 8)
        grid->Populate_Arp();
    else if (index == 9)
        grid->Populate_Cat_Menu();
}

void SndMutCont::parentChosen(CwkGridCont *grid, qint64 row)
{
    // BN and PR hold the bank and the place of each grid row. The row is tested against BN alone,
    // so the two must stay equally long.
    if (row < 0 || row >= qint64(grid->BN.size()))
        return;
    if (const auto p = ProgramSession::current().programAt(grid->BN[size_t(row)], grid->PR[size_t(row)]))
        audition(*p);
}

void SndMutCont::audition(const VAV_Program &program)
{
    if (!AutoX->Value)
        return;
    // The panel controls the load sets send nothing back.
    const ProgramSession::FillGuard quiet;
    // The guard has to be a named local: it lives to the end of the method and so covers this
    // send, where a temporary would be gone before it.
    ZZZZZ::Send_Edit_Program(program, ProgramSession::current().LIVEEDIT);
}

void SndMutCont::Generate(qint64 method)
{
    // Both grids must pass before m and d are formed; a negative Row turned into size_t would
    // become a huge index.
    const auto chosen = [](const CwkGridCont *g) { return g->Row >= 0 && g->Row < qint64(g->BN.size()); };
    if (!chosen(PrGM) || !chosen(PrGD)) {
        Dialogs::message(QStringLiteral("Please select Parent 1 and 2!"));
        return;
    }
    const size_t m = size_t(PrGM->Row);
    const size_t d = size_t(PrGD->Row);
    // When breeding fails, the method ends before the list is cleared, and the previous offspring
    // rows stay on screen.
    if (!GFT->GEN_OBJ->Generate_P3(method, PrGM->BN[m], PrGM->PR[m], PrGD->BN[d], PrGD->PR[d]))
        return;
    List_Kids->clear();
    List_Kids->setRowCount(GeneratParClass::OffspringCount);
    List_Kids->show();
    List_Kids->setFocus();
    AButton->show();
}

void SndMutCont::setSize()
{
    const qint64 h = height();
    if (h < 10)
        return;
    // Both lists start at the same top, 449, so one height fits both: at the design height it is
    // 660 - 449 - 20 = 191. Below a panel height of 479 the result is under 10 and the lists and
    // GFT keep their sizes.
    const qint64 d = h - List_Kids->y() - 20;
    if (d < 10)
        return;
    List_Kids->resize(List_Kids->width(), int(d));
    List_Top->resize(List_Top->width(), int(d));
    const qint64 e = h - GFT->y() - 20;
    if (e < 10)
        return;
    GFT->ResizeMe(e);
}

bool SndMutCont::AddToTopOf(const VAV_Program &program)
{
    ProgramSession::current().AddTopKid(program);
    return false;
}

void SndMutCont::showTopOffspring()
{
    const qint64 rows =
        std::clamp<qint64>(ProgramSession::current().TopKidsCount, 0, ProgramSession::TopKidsSize);
    // The row count is set just when it differs, but the refresh runs either way, because a
    // program can change while the count stays the same.
    if (List_Top->count() != rows)
        List_Top->setRowCount(rows);
    List_Top->RefreshMe();
}

void SndMutCont::BUT_CT_Changed()
{
    ProgramSession::current().ClearTopKids();
}

void SndMutCont::AButton_Action()
{
    // This also covers a click with no offspring: kdrow starts at 0, which is already past the end
    // of an empty MW_Kid.
    if (kdrow < 0 || kdrow >= qint64(ProgramSession::current().MW_Kid.size()))
        return;
    const auto &p = ProgramSession::current().MW_Kid[size_t(kdrow)];
    if (p && p->OK())
        AddToTopOf(*p);
}

void SndMutCont::Lib_CellBack(QPainter &g, bool dark)
{
    // In the light appearance the cell is filled black, which the white and pale text colours
    // below need to be readable; the dark appearance keeps the background it has.
    if (dark)
        return;
    const QPaintDevice *d = g.device();
    const qreal ratio = d ? d->devicePixelRatioF() : 1.0;
    if (d)
        g.fillRect(QRectF(0, 0, d->width() / ratio, d->height() / ratio), QColor::fromRgb(0x000000));
}

QColor SndMutCont::Kid_CellText(qint64 row, qint64 selectionIndex, qint64 column, bool dark)
{
    // Dark is tested first, so row and column do not matter there. In the light appearance with
    // row 3 current, row 3 is black in both columns, while row 4 gets a pale blue number and a
    // white name.
    if (dark)
        return QColor::fromRgb(0xB58B0F);
    if (row == selectionIndex)
        return QColor::fromRgb(0x000000);
    return QColor::fromRgb(column == 0 ? 0x8BBEF1 : 0xFFFFFF);
}

QColor SndMutCont::Top_CellText(qint64 row, qint64 selectionIndex, qint64 column, bool dark)
{
    if (dark)
        return QColor::fromRgb(0xB58B0F);
    if (row == selectionIndex)
        return QColor::fromRgb(0x000000);
    return QColor::fromRgb(column == 0 ? 0xFCD381 : 0xFFFFFF);
}

void SndMutCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(Background));
    // The titles are placed from the children's current positions, so they follow a moved grid or
    // list: with PrGM at 6, 65, its title goes to 14, 25, above the source buttons at 42.
    Graph_Module::PrintLabel(g, QStringLiteral("Mommy"), PrGM->x() + 8, PrGM->y() - 40, 12, true);
    Graph_Module::PrintLabel(g, QStringLiteral("Daddy"), PrGD->x() + 8, PrGD->y() - 40, 12, true);
    Graph_Module::PrintLabel(g, QStringLiteral("The Kids"), List_Kids->x() + 8, List_Kids->y() - 18, 12,
                             true);
    Graph_Module::PrintLabel(g, QStringLiteral("Top Offspring"), List_Top->x() + 8, List_Top->y() - 18, 12,
                             true);
    Graph_Module::PrintLabel(g, QStringLiteral("Auto Audition"), AutoX->x() + 23, AutoX->y() - 2, 11, false);
}
