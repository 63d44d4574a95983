/*
 * Shows programs gathered by category, by bank, or by unison or arpeggiator use in one list, with
 * a count under each category button. A button fills the list, and the status line then reports
 * the caption and the number of rows. Rows are not slots here: the list's BANK and PROG arrays say
 * which program a row stands for, and painting, choosing and following the selection go through
 * them. listenCategoryBrowser keeps counts, captions and the selected row in step with the model.
 */
#include "editor/ui/CatBankCont.h"

#include "editor/ui/EditX.h"
#include "lists/ui/List_Box_Class.h"
#include "midi/MIDI_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ui/ProgramRows.h"
#include "widgets/ui/CwkBut.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace
{

// Buttons and counts share a grid of four columns, filled row by row. Index 5 falls in column 1 of
// row 1: left 288 + 104 = 392, top 110 + 40 = 150. The 40 pixel step holds a button of 18 and a
// count of 14 placed 20 below the button's top.
int cellLeft(qint64 i)
{
    return int(288 + 104 * (i % 4));
}

int cellTop(qint64 i)
{
    return int(110 + 40 * (i / 4));
}

} // namespace

CatCountCanvas::CatCountCanvas(qint64 index, QWidget *parent) : QWidget(parent), Index(index)
{
    // Lets the container's background show through, as the canvas paints nothing but its number.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void CatCountCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // The painter lives on this stack frame and is lent by reference, so a receiver must draw
    // during the signal and not keep it. The direct connection within one thread ensures this.
    emit Paint(this, g);
}

CatBankCont::CatBankCont(QWidget *parent) : QWidget(parent)
{
    // Sent while the widget is hidden, so the resize event waits until it is shown. By then
    // listCat_ exists, which resizeEvent uses unchecked; that first event also stretches the list
    // from its built height of 128.
    resize(971, 534);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
    // The controls are opened only after CreateControls has connected their OpenMe handlers, which
    // supply the captions.
    for (CwkBut *b : butC_)
        b->Open();
    for (CwkBut *b : butB_)
        b->Open();
    butUNIS_->Open();
    butARP_->Open();
    listCat_->Open();
}

CwkBut *CatBankCont::ButC(qint64 index) const
{
    return index >= 0 && index < Categories ? butC_[size_t(index)] : nullptr;
}

CwkBut *CatBankCont::ButB(qint64 index) const
{
    return index >= 0 && index < BankButtons ? butB_[size_t(index)] : nullptr;
}

CatCountCanvas *CatBankCont::CanCatNo(qint64 index) const
{
    return index >= 0 && index < Counts ? canCatNo_[size_t(index)] : nullptr;
}

void CatBankCont::CreateControls()
{
    // Shared builder for the category, bank, unison and arpeggiator buttons. The caption set here
    // is provisional; the OpenMe handlers put in the real one.
    auto button = [this](qint64 index, int l, int t, int w) {
        auto *b = new CwkBut(this);
        b->Index = index;
        b->Caption = QStringLiteral("BANKS");
        b->setGeometry(l, t, w, 18);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    for (int i = 0; i < Categories; ++i) {
        CwkBut *b = button(i, cellLeft(i), cellTop(i), 100);
        butC_[size_t(i)] = b;
        connect(b, &CwkBut::OpenMe, this, [this, b] { ButC_OpenMe(b); });
        connect(b, &CwkBut::Changed, this, [this, b] { ButC_Changed(b); });
        b->Pop_Right = [this, b] { return ButC_Pop_Right(b); };
        b->installEventFilter(this);
    }
    stat_ = new QLabel(QStringLiteral("-"), this);
    stat_->setGeometry(25, 3, 245, 16);
    QFont statFont(QStringLiteral("Arial"));
    statFont.setPixelSize(12);
    stat_->setFont(statFont);
    stat_->setStyleSheet(QStringLiteral("color: #E1E1E1; background: transparent;"));
    for (int i = 0; i < BankButtons; ++i) {
        CwkBut *b = button(i, 288 + 81 * i, 23, 76);
        butB_[size_t(i)] = b;
        connect(b, &CwkBut::OpenMe, this, [this, b] { ButB_OpenMe(b); });
        connect(b, &CwkBut::Changed, this, [this, b] { ButB_Changed(b); });
    }
    catText_ = new QLineEdit(this);
    catText_->setGeometry(571, 1, 80, 22);
    QFont textFont = catText_->font();
    textFont.setPixelSize(11);
    catText_->setFont(textFont);
    catText_->hide();
    catText_->installEventFilter(this);
    // The index -1 marks a button that stands for neither a category nor a bank. Its handlers
    // never read it, and the same holds for the arpeggiator button.
    butUNIS_ = button(-1, 496, 350, 100);
    connect(butUNIS_, &CwkBut::OpenMe, this, &CatBankCont::ButUNIS_OpenMe);
    connect(butUNIS_, &CwkBut::Changed, this, &CatBankCont::ButUNIS_Changed);
    butUNIS_->installEventFilter(this);
    butARP_ = button(-1, 600, 350, 100);
    connect(butARP_, &CwkBut::OpenMe, this, &CatBankCont::ButARP_OpenMe);
    connect(butARP_, &CwkBut::Changed, this, &CatBankCont::ButARP_Changed);
    butARP_->installEventFilter(this);
    listCat_ = new List_Box_Class(this);
    listCat_->setObjectName(QStringLiteral("ListCat"));
    listCat_->setGeometry(9, 20, 260, 128);
    // The list asks these for a row's bank and program. Unlike the bank lists, where they are
    // simply list and row number, they are looked up here because neighbouring rows may come from
    // different banks.
    listCat_->get_BankNo = [this](qint64 row) { return ListCat_get_BankNo(row); };
    listCat_->get_ProgNo = [this](qint64 row) { return ListCat_get_ProgNo(row); };
    listCat_->CellBackgroundPaint = [this](QPainter &g, qint64 row, qint64 column) {
        return ListCat_CellBackgroundPaint(g, row, column);
    };
    listCat_->CellTextPaint = [this](QPainter &g, qint64 row, qint64 column, qint64 x, qint64 y) {
        return ListCat_CellTextPaint(g, row, column, x, y);
    };
    // Nothing is dragged from or dropped onto the category list.
    listCat_->setAcceptDrops(false);
    listCat_->setDragEnabled(false);
    connect(listCat_, &List_Box_Class::ACTION, this, &CatBankCont::ListCat_ACTION);
    listCat_->followViewMode();
    listCat_->installEventFilter(this);
    for (int i = 0; i < Counts; ++i) {
        auto *c = new CatCountCanvas(i, this);
        // Uses the same cell functions as the buttons, so count i stays under button i when the
        // grid is changed.
        c->setGeometry(cellLeft(i), cellTop(i) + 20, 100, 14);
        canCatNo_[size_t(i)] = c;
        // One handler serves all the canvases; the signal carries the sender, and its Index says
        // which category to count.
        connect(c, &CatCountCanvas::Paint, this, &CatBankCont::CanCatNo_Paint);
    }
    // Tab order as built.
    QWidget *previous = butC_[0];
    // previous is captured by reference and moves on with each call, so the order of the calls
    // below is the tab order.
    auto chain = [&previous](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (int i = 1; i < Categories; ++i)
        chain(butC_[size_t(i)]);
    chain(stat_);
    for (CwkBut *b : butB_)
        chain(b);
    chain(catText_);
    chain(butUNIS_);
    chain(butARP_);
    chain(listCat_);
    for (CatCountCanvas *c : canCatNo_)
        chain(c);
}

// --- buttons ---

void CatBankCont::ButC_OpenMe(CwkBut *button)
{
    button->SetMe(QString(), 9999, 202);
    button->SetCaption(ModelHooks::categoryLabel(button->Index));
}

void CatBankCont::ButB_OpenMe(CwkBut *button)
{
    button->SetMe(QString(), 9999, 202);
    button->SetCaption(Declaration_Module::VAV_Bank_Name(button->Index));
}

void CatBankCont::ButUNIS_OpenMe()
{
    butUNIS_->SetMe(QString(), 9999, 202);
    butUNIS_->SetCaption(QStringLiteral("UNISON"));
}

void CatBankCont::ButARP_OpenMe()
{
    butARP_->SetMe(QString(), 9999, 202);
    butARP_->SetCaption(QStringLiteral("ARP"));
}

// Needed again after the start because the labels come from the model and can change. Only
// captions are replaced: the list keeps its rows and the status line its text until the next
// button is pressed.
void CatBankCont::setCategoryCaptions()
{
    for (CwkBut *b : butC_)
        b->SetCaption(ModelHooks::categoryLabel(b->Index));
}

void CatBankCont::showStatus(const QString &prefix, const CwkBut *button)
{
    // Reads the number of rows from the list, so the list must be filled first; called earlier it
    // would report the previous content. A prefix "Bank: ", a caption "A" and 128 rows give "Bank:
    // A   (128)".
    stat_->setText(prefix + button->Caption + QStringLiteral("   (") + QString::number(listCat_->count()) +
                   QLatin1Char(')'));
}

void CatBankCont::ButC_Changed(CwkBut *button)
{
    listCat_->Populate_Cat(button->Index);
    showStatus(QStringLiteral("Caregory: "), button);
}

void CatBankCont::ButB_Changed(CwkBut *button)
{
    // The button's index is the bank number, the same number ButB_OpenMe uses to fetch the
    // caption.
    listCat_->Populate_Bank(button->Index);
    showStatus(QStringLiteral("Bank: "), button);
}

void CatBankCont::ButUNIS_Changed()
{
    listCat_->Populate_Unison();
    showStatus(QStringLiteral("Unison ON: "), butUNIS_);
}

void CatBankCont::ButARP_Changed()
{
    listCat_->Populate_Arp();
    showStatus(QStringLiteral("Arpeggiator ON: "), butARP_);
}

bool CatBankCont::ButC_Pop_Right(CwkBut *button)
{
    CatToChange = button->Index;
    CatText_Show();
    return true;
}

void CatBankCont::CatText_Show() {}

void CatBankCont::CatText_Hide() {}

bool CatBankCont::CatText_KeyDown(const QString &key)
{
    if (!key.isEmpty() && (key.at(0).unicode() == 3 || key.at(0).unicode() == 13))
        CatText_Hide();
    // False lets the key go on to the text field, which would otherwise receive no typing at all.
    return false;
}

// One filter for the category buttons, the unison and arpeggiator buttons, the text field and the
// list. Only key presses on the list are kept from their widget; everything else still reaches its
// target.
bool CatBankCont::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && watched != catText_)
        CatText_Hide();
    else if (event->type() == QEvent::KeyPress && watched == catText_)
        return CatText_KeyDown(static_cast<QKeyEvent *>(event)->text());
    else if (event->type() == QEvent::KeyPress && watched == listCat_) {
        // Keys typed into the list play notes, as everywhere in the bank
        // area, instead of searching its rows.
        if (EditX::exists())
            EditX::instance().services.playKey(static_cast<QKeyEvent *>(event)->text());
        // Taken even when no editor exists to play the note, so the list's own key handling never
        // runs.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- the list ---

qint64 CatBankCont::ListCat_get_BankNo(qint64 row) const
{
    // Gives -1 for a row outside the array. The sign is tested before the cast, since a negative
    // row turned into size_t would become a huge number. BANK and PROG are read at the same
    // position: with BANK[3] = 2 and PROG[3] = 57, row 3 stands for program 57 of bank 2.
    return row >= 0 && size_t(row) < listCat_->BANK.size() ? listCat_->BANK[size_t(row)] : -1;
}

qint64 CatBankCont::ListCat_get_ProgNo(qint64 row) const
{
    return row >= 0 && size_t(row) < listCat_->PROG.size() ? listCat_->PROG[size_t(row)] : -1;
}

// The row is translated to bank and program first, and the program is then read from the session
// at each paint. The list thus holds only positions, and an edited program shows its new content
// at the next repaint.
void CatBankCont::drawRow(QPainter &g, qint64 row, bool selected)
{
    const qint64 bank = ListCat_get_BankNo(row);
    const qint64 program = ListCat_get_ProgNo(row);
    const auto stored = ProgramSession::current().programAt(bank, program);
    if (!stored)
        return;
    const qint64 h = listCat_->DefaultRowHeight();
    if (h == 48)
        ProgramRows::ROW_DRAW_exp(*stored, selected, bank, program, g, 24);
    else if (h == 20)
        ProgramRows::ROW_DRAW_nn(*stored, selected, bank, program, g);
    else
        ProgramRows::ROW_DRAW_ncat(*stored, selected, bank, program, g);
}

bool CatBankCont::ListCat_CellBackgroundPaint(QPainter &g, qint64 row, qint64)
{
    // Rows past the end are filled black and negative ones skipped before item() is called,
    // because it returns nullptr for both.
    if (row >= listCat_->count()) {
        g.fillRect(QRect(0, 0, g.device()->width(), g.device()->height()), QColor::fromRgb(0x000000));
        return true;
    }
    if (row < 0)
        return true;
    drawRow(g, row, listCat_->item(int(row))->isSelected());
    return true;
}

bool CatBankCont::ListCat_CellTextPaint(QPainter &g, qint64 row, qint64, qint64, qint64)
{
    // Draws the selected row once more over the background pass; other rows are already finished.
    if (row < 0 || row >= listCat_->count() || !listCat_->item(int(row))->isSelected())
        return true;
    drawRow(g, row, true);
    return true;
}

void CatBankCont::ListCat_ACTION(qint64 bank, qint64 program)
{
    // Bank and program are those of the stored slot, not the row number, and the program goes to
    // the layer currently in use.
    MIDI_Module::Select_VoiceBankProgram(VAV_Mode_Module::CUR_LAYER(), bank, program, true, true);
}

// --- counts ---

qint64 CatBankCont::getCatNum(qint64 category)
{
    // Counts by walking the 128 slots of each user bank; other banks are left out. Nothing is
    // cached, so the number is current at every paint, at the price of a full walk for each
    // canvas.
    qint64 n = 0;
    for (qint64 bank = 0; bank < ProgramSession::UserProgramBanks; ++bank)
        for (qint64 prog = 0; prog < 128; ++prog) {
            const auto program = ProgramSession::current().programAt(bank, prog);
            if (program && program->Cat() == category)
                ++n;
        }
    return n;
}

void CatBankCont::CanCatNo_Paint(CatCountCanvas *canvas, QPainter &g)
{
    const qint64 n = getCatNum(canvas->Index);
    const QString text = n == 0 ? QStringLiteral("-") : QString::number(n);
    QFont font = g.font();
    font.setPixelSize(10);
    g.setFont(font);
    g.setPen(QColor::fromRgb(0xE6B146));
    // Measured with the font just set on the painter, or the centring would be off. A text 18 wide
    // in a canvas of 100 starts at (100 - 18) / 2 = 41; the 12 is the baseline, not the top.
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    g.drawText(QPointF((canvas->width() - w) / 2.0, 12), text);
}

// --- the container ---

void CatBankCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    QFont font = g.font();
    font.setPixelSize(12);
    g.setFont(font);
    g.setPen(QColor::fromRgb(0xE1E1E1));
    // Both headings hang on the first button of their group and move with it. The y is the text's
    // baseline: 23 - 8 = 15 for the banks and 110 - 8 = 102 for the categories.
    g.drawText(QPoint(butB_[0]->x() + 2, butB_[0]->y() - 8), QStringLiteral("Banks:"));
    g.drawText(QPoint(butC_[0]->x() + 2, butC_[0]->y() - 8), QStringLiteral("Category:"));
}

void CatBankCont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the height follows the container. At 534 high with the list at 20 it becomes 534 - 20 -
    // 4 = 510, and it never drops below 0.
    listCat_->resize(listCat_->width(), qMax(0, height() - listCat_->y() - 4));
}

void listenCategoryBrowser(CatBankCont &browser)
{
    ModelEvents &events = ModelEvents::instance();
    // Bank and slot are ignored on purpose of correctness: a changed program can leave one
    // category and enter another, so all counts are repainted. The list is refreshed too, as its
    // rows may come from any bank.
    QObject::connect(&events, &ModelEvents::programBankChanged, &browser, [&browser](int, int) {
        for (qint64 i = 0; i < CatBankCont::Counts; ++i)
            browser.CanCatNo(i)->update();
        browser.ListCat()->RefreshMe();
    });
    QObject::connect(&events, &ModelEvents::libraryChanged, &browser, [&browser](int library) {
        if (library == ModelEvents::ProgramLibrary)
            browser.setCategoryCaptions();
    });
    QObject::connect(&events, &ModelEvents::selectionChanged, &browser, [&browser](int) {
        // The list keeps its rows; only the row of the program in use is selected.
        List_Box_Class *list = browser.ListCat();
        const size_t layer = size_t(VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0);
        // Stays -1 when the program in use is not among the rows, and setting that clears the
        // selection. The search compares bank and program together, since the same program number
        // occurs in several banks, and stops at the first match.
        qint64 row = -1;
        for (qint64 r = 0; r < list->count(); ++r)
            if (browser.ListCat_get_BankNo(r) == ProgramSession::current().Cur_SBn[layer] &&
                browser.ListCat_get_ProgNo(r) == ProgramSession::current().Cur_SPr[layer]) {
                row = r;
                break;
            }
        if (list->ListIndex() != row)
            list->setListindex(row);
    });
}
