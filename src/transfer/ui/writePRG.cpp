/*
 * Lets the user write the edit program of the current layer either into a user bank or into a
 * phantom bank. One dialog holds a page for each, and set_Type decides which is shown and records
 * the choice in the phantom store. Event_Activate refills both pages from the edit buffer and
 * preselects the slot it came from, if that is known. OK then goes to the phantom page's action or
 * runs a ProgramWrite on the selected bank and slot, and closes the dialog only on success.
 */
#include "transfer/ui/writePRG.h"

#include "base/Dialogs.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "transfer/ProgramWrite.h"
#include "transfer/ui/WritePhantomContainer.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace
{

using WriteDialogParts::label;
using WriteDialogParts::pixelFont;

// A list of the display's look at the page's text size.
QTableWidget *list(QWidget *parent, int columns)
{
    QTableWidget *t = WriteDialogParts::slotList(parent, columns);
    t->setFocusPolicy(Qt::StrongFocus);
    QFont font = t->font();
    font.setPixelSize(12);
    t->setFont(font);
    return t;
}

void setCell(QTableWidget *t, int row, int column, const QString &text)
{
    // The table owns the new item and deletes the one it replaces, so no pointer to a cell's item
    // should be kept.
    t->setItem(row, column, new QTableWidgetItem(text));
}

int editLayer()
{
    // Only a layer value of 1 selects the second edit buffer; any other value falls back to the
    // first.
    return VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
}

const VAV_Program *writeEditProgram()
{
    // The result can be null, so callers must test it.
    return ProgramSession::current().programEdit(editLayer());
}

// The slot the layer's edit buffer came from; -1 while it came from none
// (the start's first slot, or a slot only browsed, would be a guess that
// one Return turns into overwriting another program).
qint64 knownSlot()
{
    // Only the place is used, not the bank it belongs to. If the buffer came from place 17 of one
    // bank, choosing another bank also preselects slot 17 there.
    const auto origin = ProgramSession::current().editOrigin(editLayer());
    return origin ? origin->place : -1;
}

} // namespace

// Builds the user bank page. Selecting a bank row relists the programs, and a model signal keeps
// the listed names current while the page is open.
WriteProgContainer::WriteProgContainer(QWidget *parent) : QWidget(parent)
{
    resize(409, 488);
    sper = new QLineEdit(this);
    sper->setGeometry(100, 0, 288, 24);
    sper->setFont(pixelFont(QStringLiteral("Helvetica"), 14));
    QPalette p = sper->palette();
    p.setColor(QPalette::Text, QColor::fromRgb(0xF5F5F5));
    p.setColor(QPalette::Base, QColor::fromRgb(0x0C0C0C));
    sper->setPalette(p);
    Label3 = label(this, QStringLiteral("New Name:"), QRect(20, 4, 78, 16), 0xF4F4F4);
    Categ11 = label(this, QStringLiteral("Program Category:"), QRect(20, 29, 125, 22), 0xF4F4F4);
    Categ = label(this, QStringLiteral("Category"), QRect(155, 29, 155, 22), 0xFF9200);
    Categ->setCursor(Qt::PointingHandCursor);
    Categ->installEventFilter(this);
    Label1 = label(this, QStringLiteral("Destination:"), QRect(20, 61, 78, 15), 0xF4F4F4);
    Combo_BNK = list(this, 2);
    Combo_BNK->setGeometry(100, 60, 288, 106);
    Combo_BNK->setColumnWidth(0, 38);
    Combo_PRG = list(this, 3);
    Combo_PRG->setGeometry(20, 165, 368, 327);
    Combo_PRG->setColumnWidth(0, 60);
    Combo_PRG->setColumnWidth(1, 170);
    // This signal also comes when the selection is cleared, so the handler has to cope with no
    // bank being chosen.
    connect(Combo_BNK, &QTableWidget::itemSelectionChanged, this, &WriteProgContainer::Combo_BNK_Change);
    // A bank that changes while the page is open shows its new names.
    connect(&ModelEvents::instance(), &ModelEvents::programBankChanged, this, [this](int bank, int slot) {
        // Other banks need no update here, because their names are read when they are selected.
        if (bank != selectedBank())
            return;
        auto program = ProgramSession::current().programAt(bank, slot);
        // A change to one slot rewrites just its name and category cells, which leaves the user's
        // selection and scroll position alone.
        if (slot >= 0 && slot < Combo_PRG->rowCount() && program) {
            setCell(Combo_PRG, slot, 1, program->Name());
            setCell(Combo_PRG, slot, 2, program->Category());
        } else if (slot < 0) {
            // A negative slot means the whole bank is listed again. Relisting selects the known
            // slot, so the user's own row is read beforehand and put back afterwards.
            const qint64 row = selectedSlot();
            Combo_BNK_Change();
            if (row >= 0)
                Combo_PRG->selectRow(int(row));
        }
    });
    Event_Open();
}

void WriteProgContainer::Event_Open()
{
    // Row numbers are the bank numbers, which selectedBank and Event_Activate rely on; only the
    // displayed number starts at 1.
    Combo_BNK->setRowCount(0);
    Combo_BNK->setRowCount(ProgramSession::UserProgramBanks);
    for (int bank = 0; bank < ProgramSession::UserProgramBanks; ++bank) {
        setCell(Combo_BNK, bank, 0, QString::number(bank + 1));
        setCell(Combo_BNK, bank, 1, QStringLiteral("BANK ") + Declaration_Module::VAV_Bank_Name(bank));
    }
    resizeMe();
}

qint64 WriteProgContainer::selectedBank() const
{
    const auto rows = Combo_BNK->selectionModel()->selectedRows();
    // With no row selected the answer is -1, which oks_Action passes on to the write as it is.
    return rows.isEmpty() ? -1 : rows.first().row();
}

qint64 WriteProgContainer::selectedSlot() const
{
    const auto rows = Combo_PRG->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void WriteProgContainer::Combo_BNK_Change()
{
    const qint64 bank = selectedBank();
    // Without a bank the program list is left as it stands, so a caller that clears the bank must
    // empty the list itself.
    if (bank < 0)
        return;
    // The two callbacks look each program up again by slot, and a slot without a program shows
    // empty text. They run only during this call.
    WriteDialogParts::listSlots(
        Combo_PRG,
        [bank](int slot) {
            const auto program = ProgramSession::current().programAt(bank, slot);
            return program ? program->Name() : QString();
        },
        [bank](int slot) {
            const auto program = ProgramSession::current().programAt(bank, slot);
            return program ? program->Category() : QString();
        },
        knownSlot());
}

void WriteProgContainer::resizeMe()
{
    Combo_BNK->resize(Combo_BNK->width(), 4 * RowHeight + 2);
    const int top = Combo_BNK->y() + Combo_BNK->height();
    // The count is rounded down so that no row is cut off at the bottom, and it is held at zero
    // when the page is too low.
    const int rows = qMax(0, int(double(height() - top - 6) / RowHeight));
    Combo_PRG->setGeometry(Combo_PRG->x(), top, Combo_PRG->width(), rows * RowHeight + 2);
}

void WriteProgContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeMe();
}

bool WriteProgContainer::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the category label alone; its press opens the menu and goes no
    // further.
    if (watched == Categ && event->type() == QEvent::MouseButtonPress) {
        Categ_MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

writePRG::writePRG(PhantomClass *phantoms, QWidget *parent) : WriteDialogOf(parent), phantoms_(phantoms)
{
    // Equal minimum and maximum widths fix the dialog at 500 pixels, so only the height can be
    // changed and ResizeMe adjusts heights alone.
    setMinimumSize(500, 290);
    setMaximumSize(500, 32000);
    resize(500, 554);
    WriteProg = new WriteProgContainer(this);
    WriteProg->setGeometry(0, 30, 409, 488);
    const QFont arial = pixelFont(QStringLiteral("Arial"), 12);
    auto button = [&](const QString &text, QRect box) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(box);
        b->setFont(arial);
        // Qt gives buttons in a dialog autoDefault, which would let a focused button take Return;
        // with it off, Return stays with OK, the default button set below.
        b->setAutoDefault(false);
        return b;
    };
    oks = button(QStringLiteral("OK"), QRect(395, 65, 86, 22));
    oks->setDefault(true);
    scl = button(QStringLiteral("Cancel"), QRect(395, 31, 85, 22));
    But_BANKS = button(QStringLiteral("BANKS"), QRect(20, 4, 86, 22));
    But_PHANTOM = button(QStringLiteral("PHANTOM"), QRect(112, 4, 86, 22));
    WritePhan = new WritePhantomContainer(phantoms_, this);
    // The page not in use is parked far to the left as well as hidden; set_Type moves it back to x
    // = 0.
    WritePhan->setGeometry(-2000, 30, 409, 488);
    WritePhan->hide();
    // A category chosen on one page is the other page's too.
    connect(WritePhan, &WritePhantomContainer::categoryChosen, WriteProg,
            [this](qint64 category) { WriteProg->setCategory(category); });
    TimerResize = new QTimer(this);
    TimerResize->setSingleShot(true);
    TimerResize->setInterval(100);
    connect(TimerResize, &QTimer::timeout, this, &writePRG::ResizeMe);
    connect(oks, &QPushButton::clicked, this, &writePRG::oks_Action);
    connect(scl, &QPushButton::clicked, this, &QDialog::reject);
    connect(But_BANKS, &QPushButton::clicked, this, [this] { set_Type(false); });
    connect(But_PHANTOM, &QPushButton::clicked, this, [this] { set_Type(true); });
    // The page used last is remembered in the store, which outlives this dialog; without a store
    // the bank page opens.
    set_Type(phantoms_ && phantoms_->WRITE_TYPE);
    // Lays the pages out once more, 100 ms after the dialog is made.
    TimerResize->start();
}

void writePRG::showWrite(PhantomClass *phantoms)
{
    instance(phantoms).showFilled();
}

void writePRG::set_Type(bool phantom)
{
    // Without a phantom store there is no phantom page to show.
    phantom = phantom && phantoms_;
    // The corrected value is stored, and oks_Action later reads it to choose the kind of write, so
    // the visible page and the stored flag must change together.
    if (phantoms_)
        phantoms_->WRITE_TYPE = phantom;
    setWindowTitle(phantom ? QStringLiteral("Write Program to Phantom Banks")
                           : QStringLiteral("Write Program to VA-Z8"));
    // The two pages have different types, so a cast to QWidget gives the conditional a common one.
    QWidget *shown = phantom ? static_cast<QWidget *>(WritePhan) : WriteProg;
    QWidget *hidden = phantom ? static_cast<QWidget *>(WriteProg) : WritePhan;
    hidden->move(-2000, 30);
    hidden->hide();
    shown->move(0, 30);
    shown->show();
}

void writePRG::ResizeMe()
{
    // Both pages keep y = 30 even when parked, so this holds whichever is shown: a dialog 554 high
    // gives pages of 524. The phantom page copies the height just set, so the order matters.
    WriteProg->resize(WriteProg->width(), height() - WriteProg->y());
    WritePhan->resize(WritePhan->width(), WriteProg->height());
    // Called directly because a hidden page gets no resize event until it is shown.
    WriteProg->resizeMe();
    WritePhan->resizeMe();
}

void writePRG::Event_Activate()
{
    set_Type(phantoms_ && phantoms_->WRITE_TYPE);
    const VAV_Program *edit = writeEditProgram();
    // Without an edit program the fields and the destination stay as they are.
    if (!edit)
        return;
    // Both pages start from the same name and category, so switching between them offers the same
    // values.
    WriteProg->sper->setText(edit->trimName());
    WriteProg->setCategory(edit->Cat());
    WritePhan->sper->setText(edit->trimName());
    WritePhan->setCategory(edit->Cat());
    if (phantoms_) {
        // The phantom page lists the phantom banks whatever the Phantom
        // Banks window shows; a factory bank shown there comes back when
        // that window is next activated.
        PhantomClass &phantoms = *phantoms_;
        // The store's previous ACTIVE state is kept and put back after populate, so the Phantom
        // Banks window finds it unchanged.
        const bool active = phantoms.ACTIVE;
        phantoms.ACTIVE = true;
        phantoms.populate();
        phantoms.ACTIVE = active;
    }
    // Until the edit buffer came from a slot the destination is the user's
    // own choice, which a return to the dialog keeps; a fresh dialog starts
    // with none, and OK asks for one.
    const auto origin = ProgramSession::current().editOrigin(editLayer());
    if (!origin)
        return;
    const qint64 bank = origin->bank;
    // A factory or plus-stack bank has no row here: nothing is chosen, and
    // OK asks for a destination.
    if (ProgramSession::isUserProgramBank(bank)) {
        // A row that is already selected sends no selection signal, which is why the handler is
        // also called directly.
        WriteProg->Combo_BNK->selectRow(int(bank));
        // The same bank selected again still lists the bank afresh.
        WriteProg->Combo_BNK_Change();
    } else {
        // Clearing the selection runs the handler, which returns at once for want of a bank. The
        // program rows are therefore removed by hand, or a slot of the former bank would still
        // look chosen.
        WriteProg->Combo_BNK->clearSelection();
        WriteProg->Combo_PRG->setRowCount(0);
    }
}

void writePRG::oks_Action()
{
    if (phantoms_ && phantoms_->WRITE_TYPE) {
        // The store takes a program only while it shows the phantom banks.
        PhantomClass &phantoms = *phantoms_;
        const bool active = phantoms.ACTIVE;
        phantoms.ACTIVE = true;
        // ACTIVE is restored before the result is looked at, so a refused store leaves the flag as
        // it was, too. The dialog then stays open.
        const bool stored = WritePhan->action();
        phantoms.ACTIVE = active;
        if (stored)
            accept();
        return;
    }
    // The write gets its whole input here: layer, new name, category, bank and slot. An unselected
    // bank or slot arrives as -1.
    ProgramWrite write(editLayer(), WriteProg->sper->text(), WriteProg->categX, WriteProg->selectedBank(),
                       WriteProg->selectedSlot());
    // Failed is the starting value, so the dialog closes only if the write explicitly reports
    // Done.
    Transfer::Result result = Transfer::Result::Failed;
    QString reason;
    // The lambda refers to local variables and the write is itself a local, so the result counts
    // only if finished is emitted before start returns.
    connect(&write, &Transfer::finished, this, [&](Transfer::Result r, const QString &why) {
        result = r;
        reason = why;
    });
    write.start();
    if (result == Transfer::Result::Done) {
        accept();
        return;
    }
    // A failure that gives no reason shows no message and simply leaves the dialog open.
    if (!reason.isEmpty())
        Dialogs::message(reason);
}

void writePRG::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The pages are not in a Qt layout, so each change of the dialog's height has to be passed on
    // to them here.
    ResizeMe();
}
