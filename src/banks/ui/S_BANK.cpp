// The Stack Manager's controls, its life and its sizing. What the panels do
// lives in S_BANKPanels.cpp.
#include "banks/ui/S_BANK.h"

#include "banks/ui/ManagerParts.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>

#include "banks/MenuBankRows.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CatBox_Class.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LedCheck.h"

namespace
{

// The content area paints the grey tile under the controls.
class GreyArea : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    // The tile is drawn to the current width and height on each paint, so the area can be resized
    // freely without any stored picture of the old size.
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        Graph_Module::MakeBackGroundGray(g, width(), height());
    }
};

QLabel *stackBankLabel(QWidget *parent, const QRect &place, int pixels, bool bold, const QColor &colour)
{
    QLabel *l = ManagerParts::label(parent, place, pixels, bold, colour, Qt::AlignHCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// makeCategoryBoxes fills this array and CatBox() reads it, both bounded by Boxes alone. If the
// shared control struct ever held a different number of boxes, the build stops here instead of an
// index running past the array.
static_assert(std::tuple_size_v<decltype(ManagerParts::ControlParts::CatBox)> == S_BANK::Boxes);

// Category boxes as laid out; the opening moves boxes 0 to 25 into a column.
constexpr int BoxPlace[S_BANK::Boxes][2] = {
    {540, 65},  {543, 91},  {543, 115}, {543, 138}, {543, 158}, {564, 190}, {564, 214}, {564, 238},
    {564, 261}, {564, 281}, {543, 313}, {543, 337}, {543, 361}, {543, 384}, {543, 404}, {603, 438},
    {603, 462}, {603, 486}, {603, 509}, {603, 529}, {513, 558}, {513, 582}, {513, 606}, {513, 629},
    {513, 649}, {631, 590}, {631, 614}, {631, 638}, {631, 661}, {631, 681}};

Hook<void(const QString &)> thePlayKey{"S_BANK::PlayKey"};

// A command button of the window, captioned from the start.
CwkBut *commandButton(QWidget *area, const QRect &place, const QString &caption)
{
    // The button takes no keyboard focus: a click leaves it on the content area, where eventFilter
    // turns typed keys into notes. With a focus policy, one click on a button would draw the keys
    // away from there.
    auto *b = new CwkBut(area);
    b->setGeometry(place);
    b->setFocusPolicy(Qt::NoFocus);
    b->SetMe(caption, 9999, 202);
    return b;
}

} // namespace

Hook<void(const QString &)> &S_BANK::PlayKey()
{
    return thePlayKey;
}

// The order matters. The content area must exist before CreateControls, which uses it as the
// parent of every control, and the controls must exist before Event_Open, which fills and sizes
// both lists without testing them for null.
S_BANK::S_BANK(Libraries &libraries) : libraries_(libraries)
{
    setWindowTitle(QStringLiteral("VA-Z8 Stack Manager"));
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    content_ = new GreyArea(this);
    setCentralWidget(content_);
    content_->resize(DesignWidth, DesignHeight);
    resize(DesignWidth, DesignHeight);
    CreateControls();
    Event_Open();
}

S_BANK::~S_BANK()
{
    // The menu bar is the shared Stack Manager bar: it outlives the window.
    if (QWidget *bar = menuWidget()) {
        // A widget deletes its children when it is destroyed, so the bar has to lose its parent
        // here, before the base class destructor runs. A window that never took a bar has nothing
        // to release.
        bar->hide();
        bar->setParent(nullptr);
    }
}

// Numbering starts at 1 to match the cases of PushBB_Changed. Slot 0 of the five-slot array stays
// null, and an index such as 0 or 5 gives null, so callers must test the result.
CwkBut *S_BANK::PushBB(int index) const
{
    return index >= 1 && index <= 4 ? pushBB_[size_t(index)] : nullptr;
}

CwkBut *S_BANK::BUT_BN(int index) const
{
    return index >= 0 && index < BankButtons ? butBN_[size_t(index)] : nullptr;
}

CatBox_Class *S_BANK::CatBox(int index) const
{
    return index >= 0 && index < Boxes ? controls_.CatBox[size_t(index)] : nullptr;
}

// The controls are made in this order, which is also their stacking order.
void S_BANK::CreateControls()
{
    makeLists();
    makeCommandButtons();
    makeLedsAndArrows();
    makeCategoryBoxes();
    QWidget *area = content_;
    for (int i = 0; i < BankButtons; ++i) {
        // All six buttons are made without captions, from x = 6 for the first to 6 + 74 * 5 = 376
        // for the last. Bank_Mode later captions and shows the first two in split mode or the
        // first three otherwise, and hides the rest.
        CwkBut *b = commandButton(area, QRect(6 + 74 * i, 44, 70, 18), QString());
        b->Index = i;
        butBN_[size_t(i)] = b;
        connect(b, &CwkBut::Changed, this, [this, i] { BUT_BN_Changed(i); });
    }

    // Keys typed on the window's own surface play notes.
    content_->setFocusPolicy(Qt::StrongFocus);
    content_->installEventFilter(this);
}

// The status line, the stack library list and the bank's list.
void S_BANK::makeLists()
{
    QWidget *area = content_;
    controls_.Stat = stackBankLabel(area, QRect(27, 600, 320, 13), 10, false, QColor(0x0000FF));

    controls_.LibGrid = new ListBox_StackLib_Class(libraries_, area);
    // The height of 2 is provisional: Event_Open ends by calling ResizeMe, which works out the
    // real one from the number of rows.
    LbList()->setGeometry(765, 67, 400, 2);
    LbList()->setVisible(false);
    // The LED does not exist yet at this point; makeLedsAndArrows creates it later. The lambda
    // looks it up when it is called, so the list must not ask before CreateControls has finished.
    LbList()->isAUTO = [this] { return AutoLAA()->Value; };
    connect(LbList(), &ListBox_StackLib_Class::setHeight, this, &S_BANK::LbList_setHeight);
    connect(LbList(), &ListBox_StackLib_Class::ChangeCategory, this, &S_BANK::DISPLAY_CATS);

    controls_.PrgGrid = new ListBox_StackProg_Class(libraries_, area);
    StkGrid()->setGeometry(6, 70, 458, 460);
    StkGrid()->isAuto = [this] { return StkGrid_isAuto(); };
}

// The bank's and the library's buttons along the top.
void S_BANK::makeCommandButtons()
{
    QWidget *area = content_;
    const auto button = [area](const QRect &place, const QString &caption) {
        return commandButton(area, place, caption);
    };
    const char *const commands[] = {"", "Load", "Save", "Receive", "Transmit"};
    // The empty caption at position 0 lets one number serve as the caption's position, the
    // button's Index and the case in PushBB_Changed. Receive, for example, is 3 throughout and
    // sits at x = 6 + 64 * 2 = 134.
    for (int i = 1; i <= 4; ++i) {
        CwkBut *b = button(QRect(6 + 64 * (i - 1), 3, 60, 18), QString::fromLatin1(commands[i]));
        b->Index = i;
        pushBB_[size_t(i)] = b;
        connect(b, &CwkBut::Changed, this, [this, i] { PushBB_Changed(i); });
    }
    controls_.but_Lib_LOAD = button(QRect(816, 3, 56, 18), QStringLiteral("Load"));
    connect(but_LibLoad(), &CwkBut::Changed, this, [this] { fun_File_LoadLibAs(); });
    controls_.but_Lib_AddCur = button(QRect(543, 3, 150, 18), QStringLiteral("Add Current Stack Program"));
    // The click only starts a request and adds nothing itself. Filing the stack is the work of
    // fun_Add_CurrentToLib, which reads the session's stack edit buffer.
    connect(But_AddCurrent(), &CwkBut::Changed, this, [] { ZUR_MIDI_Module::req_DUMP_toLIB(); });
    controls_.but_Lib_NEW = button(QRect(756, 3, 56, 18), QStringLiteral("New"));
    connect(butt_LibNew(), &CwkBut::Changed, this, [this] { fun_New_Library(); });
    controls_.PushEdL = button(QRect(936, 3, 56, 18), QStringLiteral("Edit"));
    PushEdL()->setToolTip(QStringLiteral("Edit Program from Library"));
    connect(PushEdL(), &CwkBut::Changed, this, &S_BANK::PushEdL_Changed);
    controls_.PushEdB = button(QRect(325, 3, 60, 18), QStringLiteral("Edit"));
    PushEdB()->setToolTip(QStringLiteral("Edit Program from the Bank"));
    connect(PushEdB(), &CwkBut::Changed, this, &S_BANK::PushEdB_Changed);
    controls_.but_Lib_SAVE = button(QRect(876, 3, 56, 18), QStringLiteral("Save"));
    connect(but_LibSave(), &CwkBut::Changed, this, [this] { fun_File_SaveLibAs(); });
    // Kept above the window's top edge, out of sight, as it was laid out.
    controls_.but_Lib_IMPORT = button(QRect(803, -56, 56, 18), QStringLiteral("Import"));
    but_LibImport()->setVisible(false);
}

// The two audition LEDs, the arrows between the lists and the category's title.
void S_BANK::makeLedsAndArrows()
{
    QWidget *area = content_;
    // Neither LED is connected to a slot. Each list reads its LED's Value through its own callback
    // when it needs it, so switching an LED triggers no action in this class.
    auto led = [area](const QRect &place, const QString &caption, const QString &tip) {
        auto *l = new LedCheckClassLb(area);
        l->setGeometry(place);
        l->setFocusPolicy(Qt::NoFocus);
        l->Open();
        l->Caption = caption;
        l->tSize = 10;
        l->setToolTip(tip);
        return l;
    };
    controls_.AutoBLD =
        led(QRect(8, 26, 130, 14), QStringLiteral("Use Loaded Data"),
            QStringLiteral("If enabled, selected programs in the bank will be automatically sent to VA-Z8 "
                           "edit buffer instead of changing programs in the bank."));
    controls_.AutoLAA =
        led(QRect(804, 26, 116, 16), QStringLiteral("Auto Audition"),
            QStringLiteral("If enabled, selected library programs will be sent to automatically to VA-Z8 "
                           "edit buffer, "));

    controls_.but_ARROW_toLib = new ArrowButton(area);
    ArrowToLib()->setGeometry(478, 91, 34, 141);
    ArrowToLib()->Facing = 1;
    // With no bank row selected the arrow does nothing. Otherwise the selected rows go to the
    // library with category -1, the same value fun_LoadFromBank passes when the user agrees to
    // sorting.
    connect(ArrowToLib(), &ArrowButton::Action, this, &S_BANK::ArrowToLib_Action);
    controls_.but_ARROW_toBank = new ArrowButton(area);
    ArrowToBank()->setGeometry(478, 247, 34, 141);
    ArrowToBank()->Facing = 0;
    connect(ArrowToBank(), &ArrowButton::Action, this, &S_BANK::ArrowToBank_Action);

    controls_.CurCLab = stackBankLabel(area, QRect(867, 44, 221, 20), 16, true, QColor(0xFFFFFF));
}

// The column of the library's category boxes, shown by the layout.
void S_BANK::makeCategoryBoxes()
{
    QWidget *area = content_;
    for (int i = 0; i < Boxes; ++i) {
        auto *box = new CatBox_Class(i, area);
        box->move(BoxPlace[i][0], BoxPlace[i][1]);
        box->resize(i == 0 ? CatBox_Class::BoxWidth : 100, 20);
        box->setVisible(false);
        // The callbacks hold the box number by value and ask the library and the list at the
        // moment of the call, so no caption or count is stored here that could grow stale.
        box->GetCaption = [this, i] { return libraries_.categoryLabel(i); };
        box->getNumOfItems = [this, i] { return LbList()->fun_getCatSizeString(i); };
        box->getBackColor = [] { return QColor(0x959595); };
        box->getCurCat = [this] { return currentCat(); };
        // The tag decides what a drop means: stacks dragged from the bank are added to category i,
        // entries dragged from the library move there from the current category, and other tags
        // are ignored.
        box->DropObject = [this, i](const QString &tag) { CatBox_DropObject(i, tag); };
        connect(box, &CatBox_Class::MouseDown_Name, this, [this, i] { CatBox_MouseDown_Name(i); });
        connect(box, &CatBox_Class::MouseDown_NUM, this, [this, i] { CatBox_MouseDown_NUM(i); });
        connect(box, &CatBox_Class::PopUp_Name, this,
                [this, i](qint64 x, qint64 y) { CatBox_PopUp_Name(i, x, y); });
        controls_.CatBox[size_t(i)] = box;
    }
}

void S_BANK::Event_Open()
{
    // No file is read by this call; its body only runs DISPLAY_CATS. While there is no stack
    // library, currentCat answers 0, so the first category is the one asked for.
    fun_file_LoadDefault();
    controls_.placeColumn();

    // The window follows the model: the shown bank, the current stack, the
    // mode and the stack library.
    ModelEvents &events = ModelEvents::instance();
    // Passing this as the context ends the connections with the window. They stay active while it
    // is merely hidden. If rows 3, 4 and 5 are selected and the current stack becomes 4, the
    // selection is kept; if it becomes 9, row 9 is set instead.
    connect(&events, &ModelEvents::selectionChanged, this, [this](int layer) {
        if (layer != ModelEvents::LayerStack)
            return;
        // A stack chosen elsewhere is shown selected; the echo of a choice
        // made in the list itself keeps the rows the user selected.
        if (!StkGrid()->get_Selected().contains(newStackModule::cur_STK_P()))
            StkGrid()->setListindex(newStackModule::cur_STK_P());
        retitleBankItems();
    });
    connect(&events, &ModelEvents::stackBankChanged, this, [this](int, int, int) { StkGrid()->RefreshMe(); });
    // A hidden window skips the mode change without losing it, because Event_Activate runs
    // Bank_Mode again the next time the window is shown.
    connect(&events, &ModelEvents::editModeChanged, this, [this] {
        if (isVisible())
            Bank_Mode();
    });
    connect(&events, &ModelEvents::libraryChanged, this, [this](int which) {
        if (which == ModelEvents::StackLibrary)
            DISPLAY_CATS();
    });

    DISPLAY_BANK();
    ResizeMe();
    // Set last, since resizeEvent uses it to tell whether both lists are ready to be sized.
    opened_ = true;
}

// The main window takes ownership of the bar, which the destructor gives up again. A null bar, or
// the one already in place, changes nothing, so the window cannot grow by repeated calls. A
// content area of 700 with a bar of 24 gives a window height of 724.
void S_BANK::takeMenuBar(QMenuBar *bar)
{
    if (!bar || menuWidget() == bar)
        return;
    setMenuBar(bar);
    // The content area keeps its height: the bar goes above it.
    resize(width(), content_->height() + bar->sizeHint().height());
    retitleBankItems();
}

// One ShowMe can bring control here several times: through the show event, through activation and
// by its own direct call. Whatever is added must therefore bear being repeated.
void S_BANK::Event_Activate()
{
    Bank_Mode();
    content_->setFocus();
}

void S_BANK::ShowMe()
{
    show();
    raise();
    activateWindow();
    Event_Activate();
}

void S_BANK::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    Event_Activate();
}

void S_BANK::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event both when a window gains activation and when it loses it; the second
    // test keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void S_BANK::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window, contents and selections kept; the quit
    // writes the stack library with the editor's other stored data.
    if (!QCoreApplication::closingDown()) {
        // Ignoring the event stops Qt from carrying out the close itself, which leaves hide() as
        // the only effect.
        event->ignore();
        hide();
        return;
    }
    event->accept();
}

void S_BANK::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (opened_)
        ResizeMe();
}

void S_BANK::keyPressEvent(QKeyEvent *event)
{
    // The text is empty for keys such as Shift alone and is passed on as it is, so the hook has to
    // cope with an empty string.
    PlayKey()(event->text());
    event->accept();
}

// Keys go to the focused content area, not to the window, so they are caught here on their way.
// Returning true ends their delivery; otherwise a key the area leaves unhandled would travel up to
// the window and play a second time.
bool S_BANK::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content_ && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- sizing ---

void S_BANK::ResizeMe()
{
    // The list keeps its width and ends 20 pixels above the bottom: a content height of 700 gives
    // 700 - 70 - 20 = 610. The lower limit of 0 covers a window too short for it.
    const int h = content_->height();
    StkGrid()->resize(StkGrid()->width(), qMax(0, h - StkGrid()->y() - 20));
    SetStk_Libra_Height();
}

void S_BANK::SetStk_Libra_Height()
{
    // At a content height of 700 the room is 700 - 67 - 20 = 613. An empty list wants 24 and gets
    // just that, without a scroll bar. A list that wants exactly 613 already takes the other
    // branch, with the full room and the bar on.
    const int room = content_->height() - LbList()->y() - 20;
    // The strip below the last row: 24 pixels on this platform.
    const qint64 rows = LbList()->count();
    const int wanted = int(rows * ListBox_StackLib_Class::RowHeight + 24);
    if (wanted < room) {
        LbList()->resize(LbList()->width(), wanted);
        LbList()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        LbList()->resize(LbList()->width(), qMax(0, room));
        LbList()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

void S_BANK::LbList_setHeight(qint64 height)
{
    // The list's own request is kept between 0 and the room left: with a room of 613, a request of
    // 900 becomes 613 and one of 300 stays. Unlike SetStk_Libra_Height, this leaves the scroll bar
    // setting alone.
    const qint64 room = content_->height() - LbList()->y() - 20;
    LbList()->resize(LbList()->width(), int(qMax<qint64>(0, qMin(height, room))));
}

// --- the menu bar's bank items ---

QString S_BANK::bankName() const
{
    return Declaration_Module::BankStackName(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B());
}

// Without a menu bar there is nothing to name, which is the case until takeMenuBar has run. The
// callers repeat this whenever the bank or the mode may have changed, as the name depends on both.
void S_BANK::retitleBankItems()
{
    QWidget *bar = menuWidget();
    if (!bar)
        return;
    const QString name = bankName();
    using MenuTable::StackBankCommand;
    const std::pair<StackBankCommand, const char *> items[] = {
        {StackBankCommand::Bank_menuLoadBank, "Load to Bank "},
        {StackBankCommand::Bank_menuSaveBank, "Save Bank "},
        {StackBankCommand::MIDI_menuTransmitBank, "Transmit Bank "},
        {StackBankCommand::MIDI_menuReceiveBank, "Receive Bank "}};
    // Actions are found by object name anywhere below the bar, submenus included, and every match
    // is renamed. A row with no matching action is passed over silently. The trailing space in
    // each text separates it from the bank name.
    for (const auto &[command, text] : items)
        for (QAction *a :
             bar->findChildren<QAction *>(QString::fromLatin1(MenuTable::stackBankRow(command).name)))
            a->setText(QString::fromLatin1(text) + name);
}
