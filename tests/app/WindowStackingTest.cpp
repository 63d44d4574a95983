// Which window is on top, and where a window goes, under a window manager that frames and stacks windows as a
// desktop's does. The window manager gives the focus back some time after a file dialog closes, and gives it
// to a window a command has just opened some time after it is shown: a box asked meanwhile must belong to the
// window whose act asked it all the same, or the window manager raises another window with the box, and after
// OK the window the user works in stays under that one, out of sight. The offscreen platform stacks nothing:
// this file runs on an X server with openbox, as ctest's app_tests_window_manager_1
// (tests/common/under-window-manager.sh), and reads the stacking order the window manager publishes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>

#include "EditorRun.h"
#include "UnderWindowManager.h"
#include "app/ui/MesQ.h"
#include "base/PrefStore_Module.h"
#include "base/ui/ScreenPlace.h"
#include "editor/ui/EditX.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/WindowMenus.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "phantom/ui/PhanSnd.h"
#include "transfer/ui/PstLoader.h"

namespace
{
using UnderWindowManager::levelOf;
using UnderWindowManager::rectOf;
using UnderWindowManager::stacking;

bool underAWindowManager()
{
    return UnderWindowManager::running();
}

// The editor's windows as the window manager stacks them, bottom first.
QString stackingText()
{
    QStringList names;
    const QList<WId> stack = stacking();
    for (const WId id : stack) {
        QString name = QStringLiteral("(other)");
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->internalWinId() == id)
                name = QString::fromLatin1(w->metaObject()->className());
        names << name;
    }
    return names.join(QStringLiteral(" < "));
}

// True when every window is mapped and each lies above the one before it.
bool stackedInOrder(const QList<const QWidget *> &bottomFirst)
{
    const QList<WId> stack = stacking();
    qsizetype below = -1;
    for (const QWidget *w : bottomFirst) {
        const qsizetype level = levelOf(stack, w);
        if (level <= below)
            return false;
        below = level;
    }
    return true;
}

// The user's mouse, through the X server as a mouse's clicks are. After a
// click the window manager holds the pointer until it has seen the press,
// so a move can come late on a busy machine; a click sent meanwhile lands
// where the pointer was, on a window a box blocks. The mouse clicks once
// the pointer is where it is to click, and the click counts once the editor
// saw the button released there. Its steps go on from the steps' timer
// (UserSteps), so the test's event loop runs meanwhile, as the editor's
// does for the user.
class Mouse : public QObject
{
  public:
    static Mouse &the()
    {
        static Mouse mouse;
        return mouse;
    }

    void clickAt(const QPoint &global)
    {
        target_ = global;
        released_ = false;
        xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
        state_ = State::Moving;
        since_.start();
    }

    bool idle() const { return state_ == State::Idle; }

    // A run that ended with a click on its way leaves nothing for the next.
    void forget()
    {
        qApp->removeEventFilter(this);
        state_ = State::Idle;
    }

    // Takes the click's next step; false while it is still on its way.
    // What went wrong, if anything, goes to failure.
    bool settled(QString &failure)
    {
        if (state_ == State::Moving) {
            const QPoint at = QCursor::pos();
            if (at != target_) {
                if (since_.hasExpired(20000)) {
                    failure = QStringLiteral("the pointer did not reach %1; it stays at %2 (%3)")
                                  .arg(point(target_), point(at), holders());
                    state_ = State::Idle;
                }
                return false;
            }
            qApp->installEventFilter(this);
            xdotool({QStringLiteral("click"), QStringLiteral("1")});
            state_ = State::Clicked;
            since_.start();
        }
        if (state_ == State::Clicked) {
            if (!released_ && !since_.hasExpired(20000))
                return false;
            qApp->removeEventFilter(this);
            if (!released_)
                failure = QStringLiteral("the click at %1 reached no window of the editor (%2)")
                              .arg(point(target_), holders());
            state_ = State::Idle;
        }
        return true;
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && event->spontaneous() &&
            static_cast<QMouseEvent *>(event)->globalPosition().toPoint() == target_)
            released_ = true;
        return false;
    }

  private:
    enum class State { Idle, Moving, Clicked };

    static QString point(const QPoint &p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

    static QString nameOf(const QWidget *w)
    {
        return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("none");
    }

    // What may have held or taken the click, for a failure to name.
    QString holders() const
    {
        return QStringLiteral("under it: %1; the mouse grabbed by: %2; a popup: %3")
            .arg(nameOf(QApplication::widgetAt(target_)), nameOf(QWidget::mouseGrabber()),
                 nameOf(QApplication::activePopupWidget()));
    }

    static void xdotool(const QStringList &arguments)
    {
        // Neither waits: the pointer's arrival is waited for as a condition.
        EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
            << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString();
    }

    State state_ = State::Idle;
    QPoint target_;
    bool released_ = false;
    QElapsedTimer since_;
};

void clickAt(const QPoint &global)
{
    Mouse::the().clickAt(global);
}

bool exposed(const QWidget *w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

// The menu that shows the item on the bar.
QMenu *menuOf(const QMenuBar &bar, const QAction &item)
{
    for (QObject *o : item.associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(o); menu && bar.actions().contains(menu->menuAction()))
            return menu;
    return nullptr;
}

// What the user does and waits for, step by step: a step acts once what it
// waits for holds (a window mapped, a box up, a stacking order). The steps
// run from a timer, so they go on inside the boxes' own event loops as the
// user's clicks do; a step that waits too long fails the run, naming what
// it waited for.
class UserSteps
{
  public:
    struct Step {
        QString waitsFor;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit UserSteps(QList<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&tick_, &QTimer::timeout, [this] { next(); });
        tick_.start(20);
    }

    // Over once every step was taken and its last click came, or one failed.
    bool over() const { return failed_ || (at_ == steps_.size() && Mouse::the().idle()); }
    // Empty when every step was taken; else what the run still waited for.
    QString failure() const { return failed_ ? failure_ : QString(); }

    // Waits until every step was taken or one waited in vain.
    bool run()
    {
        const bool ended = QTest::qWaitFor([this] { return over(); }, 120000);
        tick_.stop();
        Mouse::the().forget();
        if (!ended && !failed_)
            failure_ = QStringLiteral("the run did not end, waiting for ") +
                       (at_ < steps_.size() ? steps_[at_].waitsFor : QStringLiteral("the last click"));
        return ended && !failed_;
    }

  private:
    void next()
    {
        if (failed_)
            return;
        // A click on its way is the last act's: the next step waits for it.
        QString missed;
        const bool clicked = Mouse::the().settled(missed);
        if (!missed.isEmpty()) {
            failed_ = true;
            failure_ = missed + QStringLiteral("; the windows stacked: ") + stackingText();
            return;
        }
        if (!clicked || at_ == steps_.size())
            return;
        const Step &step = steps_[at_];
        if (!waiting_.isValid())
            waiting_.start();
        if (step.ready()) {
            waiting_.invalidate();
            ++at_;
            if (step.act)
                step.act();
            return;
        }
        if (waiting_.hasExpired(20000)) {
            failed_ = true;
            failure_ = QStringLiteral("waited in vain for ") + step.waitsFor +
                       QStringLiteral("; the windows stacked: ") + stackingText();
        }
    }

    QList<Step> steps_;
    qsizetype at_ = 0;
    QTimer tick_;
    QElapsedTimer waiting_;
    bool failed_ = false;
    QString failure_;
};

QByteArray twoProgramDumpsOfAHiddenBank()
{
    VAV_Program program;
    program.SetData(QByteArray(VAV_Program::ImageSize, char(0x11)));
    return SysexMessage::programDump(7, 0, program.Data) + SysexMessage::programDump(7, 1, program.Data);
}

struct Act {
    const char *name;
    // Opens the window whose menu the user takes, if it is not the main
    // window, and names it.
    std::function<QWidget *(EditX &)> window;
    // The menu bar and the item the user chooses.
    std::function<QMenuBar *(EditX &)> bar;
    std::function<QAction *(EditX &)> item;
    // The file the user chooses.
    std::function<QByteArray()> file;
    // The window that must be on top, under the box and after it.
    std::function<QWidget *(QWidget &asking)> onTop;
};

const Act acts[] = {
    {"a damaged collection file loaded from the Phantom Banks window",
     [](EditX &main) -> QWidget * {
         main.runCommand(QStringLiteral("FilePhantomBanks"));
         return PhanSnd::exists() ? &PhanSnd::made() : nullptr;
     },
     [](EditX &) { return WindowMenus::Menu_Phantom().bar(); },
     [](EditX &) { return WindowMenus::Menu_Phantom().item(QStringLiteral("FileLoadBankCollectionFile")); },
     [] { return QByteArray("not a collection of banks"); }, [](QWidget &asking) { return &asking; }},
    {"a file of two program dumps loaded from the main window, which opens the Bank Loader",
     [](EditX &main) -> QWidget * { return &main; }, [](EditX &main) { return main.menuBar(); },
     [](EditX &main) { return main.menuItem(QStringLiteral("FileLoadSysexFile")); },
     twoProgramDumpsOfAHiddenBank,
     [](QWidget &) -> QWidget * { return PstLoader::exists() ? &PstLoader::made() : nullptr; }},
};
} // namespace

// The started editor with the real boxes: a run of the tests answers them
// itself (EditorRun), these tests as the user does, through the X server.
struct UnderAWindowManager : EditorRun {
    void startWithTheRealBoxes()
    {
        start();
        installDialogs();
    }
};

TEST_F(UnderAWindowManager, ABoxStandsOverTheWindowOfTheActThatAskedAndLeavesItOnTop)
{
    if (!underAWindowManager())
        GTEST_SKIP() << "runs on an X server with a window manager: ctest's app_tests_window_manager_1";
    startWithTheRealBoxes();
    EditX &main = EditX::made();
    // The start's splash raises the main window as it ends: a window the
    // user opened before then goes under it, and a click meant for that
    // window lands on the main one. The user acts once the splash is gone.
    ASSERT_TRUE(QTest::qWaitFor(
        [&main] {
            return stackedInOrder({&main}) && !main.TimerIntr.isActive() && !main.IntroPanel->isVisible();
        },
        20000))
        << "the main window, its start's splash gone";

    for (const Act &act : acts) {
        SCOPED_TRACE(act.name);
        const QString path = root.filePath(QStringLiteral("chosen.syx"));
        QFile file(path);
        const QByteArray bytes = act.file();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bytes) == bytes.size());
        file.close();
        QPointer<QWidget> asking = act.window(main);
        ASSERT_TRUE(asking);
        QMenuBar *bar = act.bar(main);
        QAction *item = act.item(main);
        ASSERT_TRUE(bar && item);
        QMenu *menu = menuOf(*bar, *item);
        ASSERT_TRUE(menu);
        QPointer<QMessageBox> box;
        QPointer<QWidget> onTop;
        QString boxSaid;
        UserSteps steps({
            {QStringLiteral("the window to act in, on top"),
             [&] {
                 return asking == &main ? stackedInOrder({&main}) : stackedInOrder({&main, asking});
             },
             [&] { clickAt(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center())); }},
            {QStringLiteral("the menu"), [&] { return exposed(menu); },
             [&] { clickAt(menu->mapToGlobal(menu->actionGeometry(item).center())); }},
            {QStringLiteral("the file dialog"),
             [] {
                 auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                 return exposed(dialog) && stackedInOrder({dialog});
             },
             [&] {
                 auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                 // The file's name typed, then the dialog's Open.
                 auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                 auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                 ASSERT_TRUE(name && buttons);
                 name->setText(path);
                 QPushButton *open = buttons->button(QDialogButtonBox::Open);
                 ASSERT_TRUE(open && open->isEnabled());
                 clickAt(open->mapToGlobal(open->rect().center()));
             }},
            {QStringLiteral("the box, on top"),
             [&] {
                 box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                 if (!box || !exposed(box))
                     return false;
                 const QList<WId> stack = stacking();
                 qsizetype highest = -1;
                 for (QWidget *w : QApplication::topLevelWidgets())
                     highest = std::max(highest, levelOf(stack, w));
                 return levelOf(stack, box) >= 0 && levelOf(stack, box) == highest;
             },
             [&] {
                 boxSaid = box->text();
                 onTop = act.onTop(*asking);
                 EXPECT_TRUE(onTop) << "the window the act opened";
                 EXPECT_EQ(box->parentWidget(), onTop.data()) << "the box belongs to another window";
                 EXPECT_TRUE(stackedInOrder({&main, onTop, box}))
                     << "under the box: " << stackingText().toStdString();
                 clickAt(box->button(QMessageBox::Ok)
                             ->mapToGlobal(box->button(QMessageBox::Ok)->rect().center()));
             }},
            {QStringLiteral("the box gone and the window of the act above the main window"),
             [&] {
                 return !box && onTop && stackedInOrder({&main, onTop});
             },
             {}},
        });
        EXPECT_TRUE(steps.run()) << steps.failure().toStdString() << " (the box said: \""
                                 << boxSaid.toStdString() << "\")";
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 20000));
        if (onTop && onTop != &main)
            onTop->close();
        if (asking && asking != &main)
            asking->close();
    }
}

// What the start has to tell (here three settings files that did not read)
// comes one box at a time, each centred over the main window as the window
// manager frames it: a box that opened over another hid it, and one placed
// for the size it had before it fitted its text stood off to a side.
TEST_F(UnderAWindowManager, TheStartsBoxesComeOneAfterAnotherEachCentredOverTheMainWindow)
{
    if (!underAWindowManager())
        GTEST_SKIP() << "runs on an X server with a window manager: ctest's app_tests_window_manager_1";
    realBoxes = true;
    // Boxes of several sizes, one after another, as a start with a damaged
    // settings file, program library and phantom store brings them.
    const std::map<QString, QByteArray> damaged = {
        {QStringLiteral("vaz8pro.ini"), QByteArray("garbage\x01\n")}};
    const std::map<QString, QByteArray> damagedStores = {
        {QStringLiteral("vaz8lib.ini"), QByteArray(300, '\x7f')},
        {QStringLiteral("za8phantombanks.dat"), QByteArray(5000, '\x55')}};
    ASSERT_TRUE(QDir().mkpath(PrefStore_Module::PREFER_FOLDER()));
    for (const auto &[name, bytes] : damagedStores) {
        QFile file(PrefStore_Module::PREFER_FOLDER() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QStringList told;
    QPointer<QMessageBox> box;
    const auto boxUp = [&box] {
        box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return exposed(box) && ScreenPlace::framing(*box).known && EditX::exists() &&
               ScreenPlace::framing(EditX::made()).known;
    };
    const auto answer = [&box, &told] {
        told << box->text();
        int shown = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            shown += qobject_cast<QMessageBox *>(w) && w->isVisible();
        EXPECT_EQ(shown, 1) << "a box over another: " << stackingText().toStdString();
        // The frames as the window system tells them now, as the step's
        // condition read them: a widget's own frame geometry can lag behind
        // (a box read at its client area, seen on a busy machine).
        const QRect main = EditX::made().windowHandle()->frameGeometry();
        const QRect framed = box->windowHandle()->frameGeometry();
        const QPoint off = framed.center() - main.center();
        EXPECT_LE(off.manhattanLength(), 4)
            << rectOf(framed).toStdString() << " over " << rectOf(main).toStdString();
        QAbstractButton *button =
            box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok);
        ASSERT_TRUE(button);
        clickAt(button->mapToGlobal(button->rect().center()));
    };
    QList<UserSteps::Step> boxes;
    const size_t count = damaged.size() + damagedStores.size();
    for (size_t n = 0; n < count; ++n)
        boxes << UserSteps::Step{QStringLiteral("box %1 of the start, framed").arg(n + 1),
                                 [&box, boxUp, n, &told] {
                                     // The box answered last may not have gone yet.
                                     return qsizetype(n) == told.size() && boxUp() &&
                                            (told.isEmpty() || box->text() != told.last());
                                 },
                                 answer};
    UserSteps steps(boxes);
    start(damaged);
    EXPECT_TRUE(steps.run()) << steps.failure().toStdString();
    ASSERT_EQ(told.size(), qsizetype(count));
    for (const auto *files : {&damaged, &damagedStores})
        for (const auto &[name, bytes] : *files)
            EXPECT_TRUE(told.join(QLatin1Char('\n')).contains(name)) << name.toStdString();
}

// A window the editor makes larger while it is shown (the stack write
// window's rows of assignments) is placed again, keeping its place, inside
// the screen: as the window manager frames it, not only as the offscreen
// platform does.
TEST_F(UnderAWindowManager, AWindowMadeLargerWhileShownIsPlacedAgainInsideTheScreen)
{
    if (!underAWindowManager())
        GTEST_SKIP() << "runs on an X server with a window manager: ctest's app_tests_window_manager_1";
    const ScreenPlace::Owner owner;
    QWidget window;
    window.setFixedSize(300, 200);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(area.left() + 100, area.bottom() - 260);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&window] { return stackedInOrder({&window}) && ScreenPlace::framing(window).known; }, 20000));
    const int left = window.frameGeometry().left();
    window.setFixedSize(300, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(window.frameGeometry()); }, 20000))
        << rectOf(window.frameGeometry()).toStdString() << " outside " << rectOf(area).toStdString();
    EXPECT_EQ(window.frameGeometry().left(), left);
}
