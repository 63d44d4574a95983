#include "editor/ui/EditX.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "base/Miscellenous.h"
#include "editor/MenuTable.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/TopFrame.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "setup/Preferences.h"
#include "setup/Preferences_Module.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "widgets/ui/Wood_Class.h"

namespace
{
const QColor backColour = QColor::fromRgb(0x0A0A0A);
constexpr int toolBarHeight = 62;
constexpr int woodWidth = 22;

// The window's working area: it lays the window's controls out whenever its
// size changes, and keys typed on its panels end in the window's key action.
class WorkArea : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), backColour);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (EditX::exists())
            EditX::instance().ResizeAll();
    }
};
} // namespace

QTimer &EditX::TimerCjeckOnLine()
{
    return *ZUR_MIDI_Module::TimerCjeckOnLine();
}

EditX::EditX()
{
    setWindowTitle(QStringLiteral("Tarnvale"));
    resize(1024, 670);
    setMinimumSize(380, 200);
    setMaximumSize(6000, 3000);
    auto *face = new WorkArea(this);
    setCentralWidget(face);
    WoodL = new Wood_Class(face);
    WoodR = new Wood_Class(face);
    WoodR->woodType = 1;
    DSPL = new TopFrame(face);
    DSPL->setGeometry(3, 0, 992, 60);
    DSPL->focusWindow = [this] { setFocus(); };
    VOC = new QWidget(face);
    IntroPanel = new IntroCon(face);
    IntroPanel->hide();
    IntroPanel->showMainWindow = [this] {
        show();
        raise();
    };
    IntroPanel->armEditBufferRequest = [this] { Timer1.start(); };

    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &EditX::Timer1_Action);
    TimerIntr.setInterval(200);
    TimerIntr.setSingleShot(true);
    connect(&TimerIntr, &QTimer::timeout, this,
            [this] { IntroPanel->ShowIntro(centralWidget()->width(), centralWidget()->height()); });
    TimerNote.setInterval(10);
    connect(&TimerNote, &QTimer::timeout, this, &EditX::TimerNote_Action);

    Menus = new MenuEdit(menuBar());
    // The bar's shortcuts stay live while the bar is hidden in full screen.
    addActions(Menus->all());
    for (const MenuTable::Item &row : MenuTable::items())
        if (!row.command.none())
            commandNames_.insert(QString::fromLatin1(row.name), row.command.as<MenuTable::Command>());
    Menus->chosen = [this](MenuTable::RowCommand command, qint64 index) {
        runCommand(command.as<MenuTable::Command>(), index);
    };
    Menus->available = [this](MenuTable::RowCommand command) {
        return commandAvailable(command.as<MenuTable::Command>());
    };
    installCommands();
    Menus->refreshEnabled();

    auto &events = ModelEvents::instance();
    // What a command is offered for changes with the mode and the selection;
    // the items follow at once, so their keys act as the menus show them.
    connect(&events, &ModelEvents::editModeChanged, this, [this] {
        DSPL->showEditMode();
        setMenus();
        Menus->refreshEnabled();
    });
    connect(&events, &ModelEvents::selectionChanged, this, [this] {
        ManageMenus();
        Menus->apply(MenuTable::stackBankItems());
        Menus->refreshEnabled();
    });
    connect(&events, &ModelEvents::onlineChanged, DSPL, &TopFrame::showOnLine);
    DSPL->showEditMode();
}

void EditX::Event_Open()
{
    DSPL->resize(DSPL->width(), toolBarHeight);
    // The saved size, centred across the screen the window opens on, at the
    // top of its area: a place of its own, which the one owner of where
    // windows open keeps and brings inside that area, title bar and borders
    // included, as the window is shown (ScreenPlace).
    const QScreen *screen = this->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
    const auto place = Preferences_Module::set_EditXposition(avail.width(), avail.height());
    resize(place.width, place.height);
    move(avail.left() + place.left, avail.top());
    ResizeAll();
    show();
    VAV_Mode_Module::Change_Edit_SD(0, true);
    if (!services.displaySound()) {
        if (const auto &program = ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0))
            ProgramActs::Display_Sound(*program);
    }
    setMenus();
    // The services the window's commands use are wired by now.
    Menus->refreshEnabled();
    ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
    TimerIntr.start();
}

void EditX::Event_Activate()
{
    if (Blocked) {
        // The splash's end asks for the edit buffer the first time.
        Blocked = false;
    } else if (!Miscellenous::takeActivationSkip()) {
        // Coming back re-reads the instrument, except right after the exit
        // question, which only this one request leaves out.
        Timer1.start();
    }
    setFocus();
}

bool EditX::Event_CancelClose()
{
    return Miscellenous::QuitApp();
}

void EditX::ResizeAll()
{
    // Until the panels are hosted the window lays out its own parts.
    if (services.resizeAll())
        return;
    QWidget *face = centralWidget();
    const int w = face->width();
    const int h = face->height();
    WoodL->setGeometry(0, 0, woodWidth, h);
    WoodR->setGeometry(w - woodWidth, 0, woodWidth, h);
    DSPL->setBounds(woodWidth + 1, 0, w - 2 * woodWidth - 2, toolBarHeight);
    VOC->setGeometry(woodWidth + 1, toolBarHeight, w - 2 * woodWidth - 2, h - toolBarHeight);
    if (IntroPanel->isVisible())
        IntroPanel->HideMe();
}

bool EditX::KeyAction(const QString &key)
{
    const QByteArray bytes = key.toLatin1();
    const int code = bytes.isEmpty() ? -1 : quint8(bytes.at(0));
    if (code == 1)
        return true;
    if (code == 27) {
        if (isFullScreen())
            showNormal();
        menuBar()->setVisible(!isFullScreen());
        return true;
    }
    services.playKey(key);
    return true;
}

void EditX::ShiftLeft(qint64 page)
{
    services.setEditLeft(MenuTable::shiftPosition(page));
}

void EditX::setMenus()
{
    Menus->apply(MenuTable::setMenus());
}

void EditX::ManageMenus()
{
    Menus->apply(MenuTable::modeSet(MenuTable::currentSet()));
}

void EditX::Timer1_Action()
{
    if (EditViewModule::bankBrowserShown())
        return;
    ZUR_MIDI_Module::BUFFER_REQUEST();
}

void EditX::TimerNote_Action()
{
    // Nothing held any more (or no player to ask): the scan stops.
    if (!services.releaseNotes())
        TimerNote.stop();
}

QAction *EditX::menuItem(const QString &name, qint64 index) const
{
    return Menus->item(name, index);
}

MenuTable::Command EditX::commandNamed(const QString &name) const
{
    return commandNames_.value(name, MenuTable::Command::None);
}

bool EditX::runCommand(const QString &name, qint64 index)
{
    return runCommand(commandNamed(name), index);
}

bool EditX::runCommand(MenuTable::Command command, qint64 index)
{
    if (!commandAvailable(command))
        return false;
    return handlers_[size_t(command)].run(index);
}

void EditX::setHandler(MenuTable::Command command, Run run, std::function<bool()> available)
{
    // None stands for no item: nothing to install.
    if (command == MenuTable::Command::None)
        return;
    handlers_[size_t(command)] = Handler{std::move(run), std::move(available)};
    Menus->refreshEnabled();
}

void EditX::setHandler(const QString &name, Run run, std::function<bool()> available)
{
    setHandler(commandNamed(name), std::move(run), std::move(available));
}

bool EditX::commandAvailable(const QString &name) const
{
    return commandAvailable(commandNamed(name));
}

bool EditX::commandAvailable(MenuTable::Command command) const
{
    const Handler &handler = handlers_[size_t(command)];
    return handler.run && (!handler.available || handler.available());
}

QStringList EditX::commandsWaiting() const
{
    QStringList out;
    for (const MenuTable::Item &row : MenuTable::items()) {
        if (row.role != MenuTable::Role::Command)
            continue;
        if (!commandAvailable(row.command.as<MenuTable::Command>()))
            out << QString::fromLatin1(row.name);
    }
    return out;
}

void EditX::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    menuBar()->setVisible(!isFullScreen());
}

void EditX::closeEvent(QCloseEvent *event)
{
    // A Yes ends the run there and then, whatever other windows are open:
    // asked to close, a window that only hides would stop a quit.
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void EditX::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Preferences &prefs = Preferences::current();
    prefs.ED_WIN_L = x();
    prefs.ED_WIN_T = y();
    prefs.ED_WIN_W = width();
    prefs.ED_WIN_H = height();
}

void EditX::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void EditX::keyPressEvent(QKeyEvent *event)
{
    // Keys typed on the window or on a panel that does not take them end here.
    if (KeyAction(event->text().isEmpty() && event->key() == Qt::Key_Escape ? QStringLiteral("\x1b")
                                                                            : event->text()))
        event->accept();
}

void EditX::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), backColour);
}
