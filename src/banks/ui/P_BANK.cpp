// The Program Bank Manager's form, its life as one window and its window
// events. What the panes and menus do is in P_BANK_Commands.cpp.
#include "banks/ui/P_BANK.h"

#include "banks/ui/ManagerParts.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "lists/NewLibrary_Module.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CatBox_Class.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/PanelPictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// Lives outside any window object, so callbacks can be installed before the manager is created and
// are still there after it is destroyed.
P_BANK::Hooks bankManagerHooks;

using ManagerParts::label;

// The button becomes a child of the given parent, which deletes it; the caller keeps a plain
// pointer for wiring and later updates.
CwkBut *bankButton(QWidget *parent, const QString &caption, const QRect &at)
{
    auto *b = new CwkBut(parent);
    b->setBounds(at.x(), at.y(), at.width(), at.height());
    // A click raises Changed, which the window answers; no command is sent.
    b->SetMe(caption, 9999, 202);
    return b;
}

// Ownership works as in bankButton(): the parent deletes the LED. Its state is later read through
// Value by the isAUTO callbacks set in wire().
LedCheckClassLb *led(QWidget *parent, const QString &caption, const QRect &at, const QString &tip)
{
    auto *l = new LedCheckClassLb(parent);
    l->setGeometry(at);
    l->Caption = caption;
    l->tSize = 10;
    l->setToolTip(tip);
    return l;
}
} // namespace

P_BANK::Hooks &P_BANK::hooks()
{
    return bankManagerHooks;
}

// The order matters. Form must exist before build() makes its children, wire() dereferences those
// children, and Event_Open() shows data through callbacks that wire() has set.
P_BANK::P_BANK(Libraries &libraries) : QWidget(nullptr), libraries_(libraries)
{
    setWindowTitle(QStringLiteral("VA-Z8 Program Bank Manager"));
    setMinimumSize(400, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Form = new QWidget(this);
    Form->setMinimumSize(400, 200);
    layout->addWidget(Form);
    Form->installEventFilter(this);
    build();
    wire();
    // Comes after build() because a resize of Form reaches ResizeMe() through the event filter,
    // and that uses both lists.
    resize(FormWidth, FormHeight);
    Event_Open();
}

P_BANK::~P_BANK()
{
    // The bar belongs to the editor's menus: it outlives this window.
    if (bar_) {
        bar_->hide();
        // Without this step QWidget's destructor would delete the bar together with the window's
        // other children.
        bar_->setParent(nullptr);
    }
}

// Places the controls at fixed positions in Form's coordinates. Each is a child of Form and is
// deleted with it, so the members are plain pointers. Nothing responds to clicks until wire() has
// run.
void P_BANK::build()
{
    const QColor white(0xFFFFFF);
    Stat = label(Form, QRect(27, 600, 320, 13), 10, false, QColor(0x0000FF), Qt::AlignHCenter);

    LibGrid = new ListBox_ProgLib_Class(libraries_, Form);
    LibGrid->setGeometry(714, 70, 354, 291);
    PrgGrid = new ListBox_Prog_Class(libraries_, Form);
    PrgGrid->setGeometry(6, 70, 379, 451);
    // The step of 64 leaves a gap of 4 between buttons 60 wide: button 0 starts at x 6, and button
    // 5 starts at 326 and ends at 386.
    for (int i = 0; i < 6; ++i) {
        ButB[size_t(i)] =
            bankButton(Form, Declaration_Module::VAV_Bank_Name(i), QRect(6 + 64 * i, 46, 60, 18));
        // This number reaches ButB_Changed() through the lambda in wire() and becomes the current
        // bank, so it must match the bank named in the caption.
        ButB[size_t(i)]->Index = i;
    }
    but_Bank_LOAD = bankButton(Form, QStringLiteral("Load"), QRect(6, 3, 60, 18));
    but_Bank_SAVE = bankButton(Form, QStringLiteral("Save"), QRect(70, 3, 60, 18));
    but_Bank_REC = bankButton(Form, QStringLiteral("Receive"), QRect(134, 3, 60, 18));
    but_BAnk_TRAN = bankButton(Form, QStringLiteral("Transmit"), QRect(198, 3, 60, 18));
    but_Lib_LOAD = bankButton(Form, QStringLiteral("Load"), QRect(746, 3, 56, 18));
    but_Lib_AddCur = bankButton(Form, QStringLiteral("Add Current Program"), QRect(515, 3, 140, 18));
    but_Lib_NEW = bankButton(Form, QStringLiteral("New"), QRect(685, 3, 56, 18));
    PushEdL = bankButton(Form, QStringLiteral("Edit"), QRect(927, 3, 56, 18));
    PushEdL->setToolTip(QStringLiteral("Edit Program from Library"));
    PushEdB = bankButton(Form, QStringLiteral("Edit"), QRect(325, 3, 60, 18));
    PushEdB->setToolTip(QStringLiteral("Edit Program from the Bank"));
    but_Lib_SAVE = bankButton(Form, QStringLiteral("Save"), QRect(807, 3, 56, 18));
    but_Lib_IMPORT = bankButton(Form, QStringLiteral("Import"), QRect(867, 3, 56, 18));
    AutoBLD =
        led(Form, QStringLiteral("Use Loaded Data"), QRect(122, 26, 130, 16),
            QStringLiteral("If enabled, selected programs in the bank will be automatically sent to VA-Z8 "
                           "edit buffer instead of changing programs in the bank."));
    AutoLAA =
        led(Form, QStringLiteral("Auto Audition"), QRect(689, 26, 116, 16),
            QStringLiteral("If enabled, selected library programs will be sent to automatically to VA-Z8 "
                           "edit buffer, "));
    but_ARROW_toLib = new ArrowButton(Form);
    but_ARROW_toLib->setGeometry(405, 87, 34, 141);
    but_ARROW_toLib->Facing = 1;
    but_ARROW_toBank = new ArrowButton(Form);
    but_ARROW_toBank->setGeometry(405, 245, 34, 141);
    but_ARROW_toBank->Facing = 0;
    CurCLab = label(Form, QRect(714, 44, 354, 20), 16, true, white, Qt::AlignHCenter);
    // Boxes stand 23 apart, so box 0 is at y 66 and box 19 at 503. Boxes 20 to 29 are created and
    // wired like the others but start hidden.
    for (int i = 0; i < 30; ++i) {
        auto *box = new CatBox_Class(i, Form);
        box->move(485, 66 + 23 * i);
        box->setVisible(i < 20);
        CatBox[size_t(i)] = box;
    }
    NotifyT = label(Form, QRect(485, 40, 172, 14), 10, false, white, Qt::AlignLeft);
    CatText = new QLineEdit(Form);
    // Parked above the form's top edge; CatText_Show() moves it over the box being renamed.
    CatText->setGeometry(564, -56, 80, 22);
    QFont font = CatText->font();
    font.setPixelSize(11);
    CatText->setFont(font);
    CatText->setStyleSheet(
        QStringLiteral("QLineEdit { background: black; color: white; border: 1px solid #808080; }"));
    CatText->hide();
}

// Runs once, at the end of construction. The tips set here never change, while those naming the
// current bank are renewed by DISPLAY_BANK().
void P_BANK::Event_Open()
{
    but_Lib_AddCur->setToolTip(QStringLiteral("Add current program to Library"));
    but_Lib_NEW->setToolTip(QStringLiteral("New Library"));
    but_Lib_LOAD->setToolTip(QStringLiteral("Load Library File"));
    but_Lib_SAVE->setToolTip(QStringLiteral("Save Library File"));
    but_Lib_IMPORT->setToolTip(QStringLiteral("Import/Add programs from files"));
    placeColumn();
    // The lists follow the view mode's row height.
    PrgGrid->setDefaultRowHeight(NewLibrary_Module::RowsHeight());
    LibGrid->setDefaultRowHeight(NewLibrary_Module::RowsHeight());
    // No menu bar has been handed over yet, so the menu texts are skipped here and filled in by
    // setMenuBar(). The menuAvailable hook is already consulted during this call.
    DISPLAY_BANK();
    DISPLAY_CATS();
    ResizeMe();
}

// The bar must not be null. Giving it to the layout makes it a child of this window, which is why
// the destructor has to release it.
void P_BANK::setMenuBar(QMenuBar *bar)
{
    bar_ = bar;
    // The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->setMenuBar(bar);
    bar->show();
    // The form keeps its size below the bar.
    resize(FormWidth, FormHeight + bar->sizeHint().height());
    // Repeated because the bank's name can be written into the menu items now that the bar is
    // known.
    DISPLAY_BANK();
}

void P_BANK::ShowMe()
{
    show();
    // show() changes nothing for a window that is already open behind others, so it is also raised
    // and activated.
    raise();
    activateWindow();
}

void P_BANK::ResizeMe()
{
    // Leaves 20 free below the bank list: with Form 760 high and the list at y 70, it becomes 670
    // high. The lower limit of 0 prevents a negative height.
    PrgGrid->setFixedHeight(qMax(0, Form->height() - PrgGrid->y() - 20));
    LibGrid->setHeight();
}

void P_BANK::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(0x282828));
}

// One filter serves Form, both lists, the notice label and the rename field. Apart from Form's
// paint event, what it sees still goes on to the watched widget.
bool P_BANK::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Form) {
        if (event->type() == QEvent::Paint) {
            // Form is a plain QWidget without a paint handler of its own, so its background is
            // drawn from here. Returning true ends the event; the child controls receive their own
            // paint events.
            QPainter g(Form);
            Graph_Module::MakeBackGroundGray(g, Form->width(), Form->height());
            // The caption's position is derived from the first bank button: that button is at 6,
            // 46, so the text goes to 6, 28.
            Graph_Module::PrintALabel(g, QStringLiteral("Banks:"), ButB[0]->x(), ButB[0]->y() - 18, 12,
                                      false);
            return true;
        }
        if (event->type() == QEvent::Resize)
            ResizeMe();
    } else if (event->type() == QEvent::Enter &&
               (watched == PrgGrid || watched == LibGrid || watched == NotifyT)) {
        // Moving the mouse onto a list or the notice label ends a rename and keeps the typed name.
        // With no rename open the call does nothing.
        CatText_Hide();
    } else if (watched == CatText && event->type() == QEvent::KeyPress) {
        // Both the main Return key and the keypad's Enter finish the rename.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            CatText_Hide();
    }
    return QWidget::eventFilter(watched, event);
}

// Nothing is laid out here: the layout resizes Form, and Form's own resize event runs ResizeMe().
void P_BANK::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void P_BANK::closeEvent(QCloseEvent *event)
{
    // A close while the editor runs hides the window with its state.
    if (QCoreApplication::closingDown()) {
        event->accept();
        return;
    }
    // Must come before hide(). CatText_Hide() tests isVisible(), which is false for a child of a
    // hidden window, so in the other order the typed name would not be stored.
    CatText_Hide();
    hide();
    // An ignored close event leaves the window object in place, ready for the next ShowMe().
    event->ignore();
}

// Losing activation finishes an open rename, so a name typed before switching to another window is
// stored. Gaining it brings the bank list up to date.
void P_BANK::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Event_Activate();
    else
        CatText_Hide();
}

void P_BANK::Event_Activate()
{
    // The program may have changed while another window was active, so the list is set to it
    // again.
    PrgGrid->setListindex(program());
    // Focus goes to the window itself so that letter keys arrive at keyPressEvent() and not at a
    // child control.
    setFocus();
}

void P_BANK::keyPressEvent(QKeyEvent *event)
{
    // Letter keys play notes, as in every window of the editor.
    hooks().playKey(event->text());
    event->accept();
}

// Must run once, after build(): it dereferences the controls, and a second run would make each
// click act twice. The callbacks capture this and are held by child widgets that go with the
// window.
void P_BANK::wire()
{
    // The button's Index is read at the moment of the click, not when the connection is made.
    for (CwkBut *b : ButB)
        connect(b, &CwkBut::Changed, this, [this, b] { ButB_Changed(b->Index); });
    connect(but_Bank_LOAD, &CwkBut::Changed, this, &P_BANK::but_Bank_LOAD_Changed);
    connect(but_Bank_SAVE, &CwkBut::Changed, this, &P_BANK::but_Bank_SAVE_Changed);
    connect(but_Bank_REC, &CwkBut::Changed, this, &P_BANK::but_Bank_REC_Changed);
    connect(but_BAnk_TRAN, &CwkBut::Changed, this, &P_BANK::but_BAnk_TRAN_Changed);
    connect(PushEdB, &CwkBut::Changed, this, &P_BANK::PushEdB_Changed);
    // Load shares its handler with Import, just as the Librarian menu's load command calls the
    // same list method.
    connect(but_Lib_LOAD, &CwkBut::Changed, this, &P_BANK::but_Lib_IMPORT_Changed);
    connect(but_Lib_AddCur, &CwkBut::Changed, this, &P_BANK::but_Lib_AddCur_Changed);
    connect(but_Lib_NEW, &CwkBut::Changed, this, &P_BANK::but_Lib_NEW_Changed);
    connect(but_Lib_SAVE, &CwkBut::Changed, this, &P_BANK::but_Lib_SAVE_Changed);
    connect(but_Lib_IMPORT, &CwkBut::Changed, this, &P_BANK::but_Lib_IMPORT_Changed);
    connect(PushEdL, &CwkBut::Changed, this, &P_BANK::PushEdL_Changed);
    connect(AutoLAA, &LedCheckBase::Clicked, this, &P_BANK::AutoLAA_Clicked);
    connect(but_ARROW_toLib, &ArrowButton::Action, this, &P_BANK::but_ARROW_toLib_Action);
    connect(but_ARROW_toBank, &ArrowButton::Action, this, &P_BANK::but_ARROW_toBank_Action);

    // The lists ask for the LED's state when they need it, so no copy of the flag has to be kept
    // in step.
    PrgGrid->isAUTO = [this] { return AutoBLD->Value; };
    LibGrid->isAUTO = [this] { return AutoLAA->Value; };
    LibGrid->getCurProgram = [this] { return PrgGrid->ListIndex(); };
    LibGrid->getParentHeight = [this] { return qint64(Form->height()); };
    connect(LibGrid, &ListBox_ProgLib_Class::ChangeCategory, this, &P_BANK::DISPLAY_CATS);
    PrgGrid->installEventFilter(this);
    LibGrid->installEventFilter(this);
    NotifyT->installEventFilter(this);
    CatText->installEventFilter(this);

    for (CatBox_Class *box : CatBox) {
        // Copied by value into the callbacks below, which run long after this loop has ended.
        const qint64 i = box->Index;
        // The library is looked up at each call, since it can still be null here. A category
        // without a label gives an empty caption, because value() returns a default for a missing
        // entry.
        box->GetCaption = [this, i] {
            return libraries_.PLIB ? libraries_.PLIB->Cat_Label.value(int(i)) : QString();
        };
        box->getNumOfItems = [this, i] { return LibGrid->fun_getCatSizeString(i); };
        box->getCurCat = [this] { return libraries_.PLIB ? libraries_.PLIB->Current_Cat : 0; };
        // Boxes take the colour of the top left pixel of the current background picture, or a
        // fixed grey when no picture is loaded. Asking each time lets them follow a change of
        // picture.
        box->getBackColor = [] {
            return PanelPictures::current().BackGray.isNull()
                       ? QColor(0x959595)
                       : PanelPictures::current().BackGray.pixelColor(0, 0);
        };
        box->DropObject = [this, i](const QString &tag) { CatBox_DropObject(i, tag); };
        connect(box, &CatBox_Class::MouseDown_Name, this, [this, i] { CatBox_MouseDown_Name(i); });
        connect(box, &CatBox_Class::MouseDown_NUM, this, [this, i] { CatBox_MouseDown_NUM(i); });
        connect(box, &CatBox_Class::PopUp_Name, this,
                [this, i](qint64 x, qint64 y) { CatBox_PopUp_Name(i, x, y); });
        // The box supplies the start of the message and the category's name is added to it here.
        connect(box, &CatBox_Class::Notify, this, [this, i](const QString &text) {
            NotifyT->setText(text + (libraries_.PLIB ? libraries_.PLIB->Cat_Label.value(int(i)) : QString()));
        });
    }

    // The bank list repaints what changed in its bank and follows the
    // program selected elsewhere; the library side follows the library.
    listenProgramBankList(*PrgGrid);
    ModelEvents &events = ModelEvents::instance();
    // For example, with rows 3, 4 and 5 selected, news of program 4 leaves all three selected,
    // while news of program 9 moves the list to row 9.
    connect(&events, &ModelEvents::selectionChanged, this, [this](int layer) {
        // A program chosen elsewhere is shown selected; a choice made in the
        // list itself keeps the rows the user selected.
        if (layer == ModelEvents::LayerStack || PrgGrid->get_Selected().contains(program()))
            return;
        PrgGrid->setListindex(program());
    });
    // RenameCategory() emits this signal too, so a rename made in this window also arrives here.
    // Changes to other libraries are ignored.
    connect(&events, &ModelEvents::libraryChanged, this, [this](int which) {
        if (which == ModelEvents::ProgramLibrary)
            DISPLAY_CATS();
    });
    // Repeats the row height step of Event_Open() whenever the view mode changes, then shows the
    // category again at the new height.
    connect(&NewLibrary_Module::ViewMode::instance(), &NewLibrary_Module::ViewMode::changed, this, [this] {
        PrgGrid->setDefaultRowHeight(NewLibrary_Module::RowsHeight());
        LibGrid->setDefaultRowHeight(NewLibrary_Module::RowsHeight());
        DISPLAY_CATS();
    });
}
