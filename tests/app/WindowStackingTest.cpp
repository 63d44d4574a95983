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
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>

#include "EditorRun.h"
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
QString xprop(const QStringList &arguments)
{
    QProcess run;
    run.start(QStringLiteral("xprop"), arguments);
    if (!run.waitForFinished(10000) || run.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(run.readAllStandardOutput());
}

bool underAWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
               .contains(QLatin1String("window id"));
}

// The client windows the window manager manages, bottom first.
QList<WId> stacking()
{
    QList<WId> ids;
    const QString listed = xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto m = id.globalMatch(listed); m.hasNext();)
        ids << WId(m.next().captured().toULongLong(nullptr, 16));
    return ids;
}

// Where the window lies in the stacking order, -1 while it is not mapped.
qsizetype levelOf(const QList<WId> &stack, const QWidget *window)
{
    return window && window->internalWinId() ? stack.indexOf(window->internalWinId()) : -1;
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

// A click of the user's, through the X server as a mouse's is. A move
// waited for (--sync) to where the pointer already is would wait for good:
// it is moved off that place first.
void clickAt(const QPoint &global)
{
    if (QCursor::pos() == global)
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                           QString::number(global.x() + 1), QString::number(global.y())});
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                       QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QString rectOf(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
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

    bool over() const { return failed_ || at_ == steps_.size(); }
    // Empty when every step was taken; else what the run still waited for.
    QString failure() const { return failed_ ? failure_ : QString(); }

    // Waits until every step was taken or one waited in vain.
    bool run()
    {
        const bool ended = QTest::qWaitFor([this] { return over(); }, 120000);
        tick_.stop();
        if (!ended && !failed_)
            failure_ = QStringLiteral("the run did not end, waiting for ") + steps_[at_].waitsFor;
        return ended && !failed_;
    }

  private:
    void next()
    {
        if (over())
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
