/*
 * Shows the program banks or the category browser in one panel, with a row of buttons and a scroll
 * bar above them. The bank lists sit side by side in a holder wider than the panel, and setBanks
 * slides it to bring one bank into view. Opening either content hides the other. Librarian,
 * phantom and search requests, and typed keys, leave through the static `services`, which must be
 * bound before the panel is shown or used.
 */
#include "editor/ui/PRBK_cont.h"

#include "editor/ui/BankList_cont.h"
#include "editor/ui/CatBankCont.h"
#include "lists/NewLibrary_Module.h"
#include "lists/ui/List_Box_Class.h"
#include "model/ModuleNew.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/HorScrollClass.h"

#include <QCursor>
#include <QKeyEvent>

namespace
{
// The guarded pointer turns null if the widget is deleted elsewhere, for example by a parent, so
// instance() then builds a new panel and does not return a dangling one.
QPointer<PRBK_cont> thePanel;
} // namespace

PRBK_cont::Services PRBK_cont::services;

PRBK_cont &PRBK_cont::instance(Libraries &libraries)
{
    // The libraries matter only for the call that creates the panel; later calls get the existing
    // one whatever they pass.
    if (!thePanel) {
        thePanel = new PRBK_cont(libraries);
        listenBankLists(*thePanel->BankHolder());
        listenCategoryBrowser(*thePanel->CatBank());
    }
    return *thePanel;
}

bool PRBK_cont::exists()
{
    return !thePanel.isNull();
}

void PRBK_cont::destroyInstance()
{
    delete thePanel.data();
    thePanel = nullptr;
}

PRBK_cont::PRBK_cont(Libraries &libraries, QWidget *parent) : QWidget(parent), libraries_(libraries)
{
    resize(915, 485);
    hide();
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    CreateControls();
    for (CwkBut *b : {butCT_, butUB_, butLB_, butPH_, butSEARCH_, butVIEW_})
        b->Open();
    // Six positions, one for each user bank.
    horScr_->SetMax(5);
}

void PRBK_cont::CreateControls()
{
    catBank_ = new CatBankCont(this);
    // Parked outside the visible area; BUT_CT_Changed moves it into place.
    catBank_->setGeometry(-512, 522, 961, 473);
    catBank_->hide();
    bankHolder_ = new BankList_cont(libraries_, this);
    bankHolder_->setGeometry(4, 25, 5500, 416);
    bankHolder_->show();
    auto button = [this](int left, int width, const QString &caption, void (PRBK_cont::*changed)()) {
        auto *b = new CwkBut(this);
        b->setGeometry(left, 4, width, 15);
        // Clicking a button must not take the keyboard focus, or typed keys would stop reaching
        // this panel.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &CwkBut::OpenMe, b, [b, caption] { b->SetMe(caption, 9999, 202); });
        connect(b, &CwkBut::Changed, this, changed);
        return b;
    };
    butCT_ = button(139, 94, QStringLiteral("CATEGORY"), &PRBK_cont::BUT_CT_Changed);
    butUB_ = button(44, 94, QStringLiteral("BANKS"), &PRBK_cont::BUT_UB_Changed);
    butLB_ = button(234, 94, QStringLiteral("LIBRARIAN"), &PRBK_cont::BUT_LB_Changed);
    butPH_ = button(329, 94, QStringLiteral("PHANTOM"), &PRBK_cont::BUT_PH_Changed);
    butSEARCH_ = button(424, 94, QStringLiteral("SEARCH"), &PRBK_cont::BUT_SEARCH_Changed);
    horScr_ = new HorScrollClass(this);
    horScr_->Orient = 1;
    // Only a starting value: the constructor sets the maximum to 5 once the controls exist.
    horScr_->Max = 13;
    horScr_->LargeChange = 2;
    horScr_->slidSize = 50;
    horScr_->setGeometry(ScrollLeft, 4, 301, 15);
    connect(horScr_, &HorScrollClass::Changed, this, &PRBK_cont::HorScr_Changed);
    butVIEW_ = button(4, 37, QStringLiteral("View"), &PRBK_cont::BUT_VIEW_Changed);
    QWidget *previous = catBank_;
    for (QWidget *next : std::initializer_list<QWidget *>{bankHolder_, butCT_, butUB_, butLB_, butPH_,
                                                          butSEARCH_, horScr_, butVIEW_}) {
        // Each control is linked to the one before it, so the Tab key follows the order of this
        // list.
        setTabOrder(previous, next);
        previous = next;
    }
}

// --- placing ---

void PRBK_cont::setBounds(qint64 left, qint64 top, qint64 w, qint64 h)
{
    if (left != x() || top != y())
        move(int(left), int(top));
    if (w != width() || h != height())
        resize(int(w), int(h));
}

void PRBK_cont::Event_Resized()
{
    // The space below the holder's top, less a 2-pixel margin: a height of 485 with the holder at
    // y = 26 leaves 457. The browser gets the same height, as it is shown at that y too. A panel
    // too low for either gives 0, not a negative size.
    const int h = height() - bankHolder_->y() - 2;
    bankHolder_->resize(bankHolder_->width(), qMax(0, h));
    catBank_->resize(catBank_->width(), qMax(0, h));
    // Narrower than the buttons: the scroll bar has no room and goes.
    const int scroll = width() - ScrollLeft;
    horScr_->setVisible(scroll > 0);
    horScr_->resize(qMax(0, scroll), horScr_->height());
}

void PRBK_cont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

void PRBK_cont::setBanks(qint64 bank)
{
    // A bank outside 0 to 5 leaves the view as it was, before anything is hidden.
    if (bank < 0 || bank > 5)
        return;
    catBank_->hide();
    bankHolder_->hide();
    // Moving the holder left by the grid's own x puts that grid at the panel's left edge: a grid
    // at x = 900 needs the holder at -900.
    bankHolder_->move(-bankHolder_->PgGrid(bank)->x(), 26);
    bankHolder_->show();
    horScr_->SetValue(bank);
    // The move may have changed the holder's y, from which its height is worked out.
    Event_Resized();
}

void PRBK_cont::updateCommands()
{
    const bool stack = VAV_Mode_Module::is_STACK();
    butLB_->setEnabled(services.canRun(ModuleNew::Access::Librarian));
    // The mode is tested here as well, so the button is off in a stack mode whatever canRun
    // answers.
    butPH_->setEnabled(!stack && services.canRun(ModuleNew::Access::PhantomBanks));
    butSEARCH_->setEnabled(services.showSearch.installed());
}

void PRBK_cont::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The mode and the installed services may have changed while the panel was hidden, so the
    // buttons are set afresh at every showing.
    updateCommands();
    bankHolder_->followSelection();
}

// --- buttons ---

void PRBK_cont::BUT_UB_Changed()
{
    setBanks(0);
}

void PRBK_cont::BUT_CT_Changed()
{
    // setBanks undoes this: it hides the browser and shows the holder again.
    bankHolder_->hide();
    catBank_->move(0, 26);
    catBank_->show();
    Event_Resized();
}

void PRBK_cont::BUT_LB_Changed()
{
    services.accessPRO(ModuleNew::Access::Librarian);
}

void PRBK_cont::BUT_PH_Changed()
{
    services.accessPRO(ModuleNew::Access::PhantomBanks);
}

void PRBK_cont::BUT_SEARCH_Changed()
{
    services.showSearch();
}

QStringList PRBK_cont::viewMenuTexts()
{
    return {QStringLiteral("Names only "), QStringLiteral("Names and Categories"),
            QStringLiteral("Expanded")};
}

qint64 PRBK_cont::viewModeFor(qint64 choice)
{
    // The menu order differs from the mode numbers: "Names only" is choice 0 but mode 1,
    // "Expanded" is choice 2 but mode 0. Reordering viewMenuTexts means changing this too.
    switch (choice) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return -1;
    }
}

void PRBK_cont::BUT_VIEW_Changed()
{
    const QPoint at = QCursor::pos();
    const qint64 mode = viewModeFor(Program_Module::PopMenu(viewMenuTexts(), at.x(), at.y()));
    // A result outside the three choices maps to -1 and leaves the list view unchanged.
    if (mode >= 0)
        NewLibrary_Module::Change_List_View_Mode(mode);
}

void PRBK_cont::HorScr_Changed(qint64 position)
{
    setBanks(position);
}

// --- keys and focus ---

void PRBK_cont::Event_Activate()
{
    // keyPressEvent is called only while the panel has the focus, so activation has to take it.
    setFocus();
}

bool PRBK_cont::Event_KeyDown(const QString &key)
{
    services.playKey(key);
    // Nothing typed here reaches the main window's own keys.
    return true;
}

void PRBK_cont::keyPressEvent(QKeyEvent *event)
{
    // The text of the key is passed on, not its code, so a key that produces no text arrives as an
    // empty string.
    if (Event_KeyDown(event->text()))
        event->accept();
}
