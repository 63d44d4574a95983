// A window of the menus opened again stands where it stood when it was
// closed, however it was closed: by its own buttons, by the window manager's
// close box, by Escape or by its menu's Close. Where the window system tells
// a window's client area and the window manager adds its frame around it,
// a frame taken for the client area's corner walks the window down and
// right by the title bar at every opening. This file runs on an X server
// with openbox, as ctest's app_tests_reopen_1
// (tests/common/under-window-manager.sh).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <functional>

#include "EditorRun.h"
#include "UnderWindowManager.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/S_BANK.h"
#include "base/ui/ScreenPlace.h"
#include "editor/ui/EditX.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/WindowMenus.h"
#include "keyboard/ui/VPiano.h"
#include "library/ui/SNAP.h"
#include "phantom/ui/PhanSnd.h"
#include "search/ui/BankPreview.h"
#include "search/ui/ProgSearch.h"
#include "setup/ui/MIDI_IO.h"
#include "setup/ui/PrefWin.h"
#include "tools/ui/Flt_Lib_Win.h"
#include "tools/ui/MousePad.h"
#include "tools/ui/PatchMaker.h"

// Named: the suite is built in batches of files, whose helpers meet.
namespace OpenAgain
{
using UnderWindowManager::rectOf;

// The frame as the window system tells it now.
QRect frameOf(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : QRect();
}

// Shown, framed by the window manager and mapped by it.
bool framedAndMapped(const QWidget *window)
{
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() &&
           ScreenPlace::framing(*window).known &&
           UnderWindowManager::levelOf(UnderWindowManager::stacking(), window) >= 0;
}

bool goneFromTheScreen(const QWidget *window)
{
    return !window ||
           (!window->isVisible() && UnderWindowManager::levelOf(UnderWindowManager::stacking(), window) < 0);
}

// A click of the window manager's close box, at the right end of the
// title bar: the window manager asks the window to close, as the user's
// click does.
void clickTheCloseBox(QWidget &window)
{
    const QRect frame = frameOf(window);
    const QMargins margins = ScreenPlace::framing(window).margins;
    const int title = margins.top();
    const QPoint box(frame.right() - margins.right() - title / 2, frame.top() + title / 2);
    // The click waits for the pointer: a click sent before the window
    // manager has seen the move lands where the pointer was.
    const auto xdotool = [](const QStringList &arguments) {
        EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
            << arguments.join(' ').toStdString();
    };
    xdotool({QStringLiteral("mousemove"), QString::number(box.x()), QString::number(box.y())});
    ASSERT_TRUE(QTest::qWaitFor([&box] { return QCursor::pos() == box; }, 20000)) << "the pointer stays away";
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

QAction *mainItem(const char *name)
{
    return EditX::made().menuItem(QString::fromLatin1(name));
}

struct Way {
    const char *how;
    std::function<void(QWidget &)> close;
};

const Way closeBox{"the close box", clickTheCloseBox};

Way button(const char *how, std::function<QAbstractButton *(QWidget &)> of)
{
    return {how, [of](QWidget &window) {
                QAbstractButton *b = of(window);
                ASSERT_TRUE(b);
                b->click();
            }};
}

Way key(const char *how, Qt::Key pressed)
{
    return {how, [pressed](QWidget &window) { QTest::keyClick(&window, pressed); }};
}

// An item of the window's own menu bar, chosen as the user does once the
// menu has opened (which offers its items).
Way menuItem(const char *how, WindowMenuBar &(*bar)(), const char *name)
{
    return {how, [bar, name](QWidget &) {
                bar().items().refreshEnabled();
                QAction *a = bar().item(QString::fromLatin1(name));
                ASSERT_TRUE(a && a->isEnabled()) << name;
                a->trigger();
            }};
}

struct Reopened {
    const char *window;
    // Chooses the window's menu item and names the window it shows.
    std::function<QWidget *()> open;
    QList<Way> ways;
    // The edit mode the item is chosen in; NORMAL for most.
    const char *mode = "ModeNORMAL";
};

QWidget *chosen(const char *item, std::function<QWidget *()> window)
{
    QAction *a = mainItem(item);
    if (!a || !a->isEnabled())
        return nullptr;
    a->trigger();
    return window();
}

template <class W> QWidget *made()
{
    return W::exists() ? &W::made() : nullptr;
}

const Reopened windows[] = {
    {"MIDI Setup",
     [] { return chosen("meuMIDISet", made<MIDI_IO>); },
     {button("OK", [](QWidget &) { return MIDI_IO::made().Welcl; }), closeBox}},
    {"Preferences",
     [] { return chosen("FilePreferences", made<PrefWin>); },
     {button("OK", [](QWidget &) { return PrefWin::made().PushButton1; }), closeBox}},
    {"Program Bank Manager",
     [] { return chosen("FileVAZ8BankManagerLibrarian", made<P_BANK>); },
     {closeBox, menuItem("File › Quit", WindowMenus::MenuBank, "File_Quit")}},
    {"Stack Manager",
     [] { return chosen("FileVAZ8BankManagerLibrarian", made<S_BANK>); },
     {closeBox, menuItem("File › Quit", WindowMenus::MenuStkBank, "FileQuit")},
     "ModeSPLIT"},
    {"Phantom Banks",
     [] { return chosen("FilePhantomBanks", made<PhanSnd>); },
     {closeBox, menuItem("File › Close", WindowMenus::Menu_Phantom, "FileClose")}},
    {"Program Bank Names",
     [] { return chosen("FileProgramBankNames", made<BankPreview>); },
     {button("OK", [](QWidget &) { return BankPreview::made().oks; }), closeBox}},
    {"Search",
     [] { return chosen("EditSearch", made<ProgSearch>); },
     {key("Escape", Qt::Key_Escape), closeBox}},
    {"V-Piano", [] { return chosen("OptionsVPiano", made<VPiano>); }, {closeBox}},
    {"X-Y Pad", [] { return chosen("OptionsXYPad", made<MousePad>); }, {closeBox}},
    {"Snap Shots", [] { return chosen("SnapShotViewSnapShots", made<SNAP>); }, {closeBox}},
    {"Patch Maker", [] { return chosen("SoundGeneratorsPatchMaker", made<PatchMaker>); }, {closeBox}},
    {"Filter Templates", [] { return chosen("TemplatesFilter", made<Flt_Lib_Win>); }, {closeBox}},
};

constexpr int opens = 10;
} // namespace OpenAgain

struct WindowsOpenAgain : EditorRun {
};

TEST_F(WindowsOpenAgain, WhereTheyStoodWhenTheyWereClosedHoweverTheyWereClosed)
{
    using namespace OpenAgain;
    if (!UnderWindowManager::running())
        GTEST_SKIP() << "runs on an X server with a window manager: ctest's app_tests_reopen_1";
    start();
    EditX &main = EditX::made();
    ASSERT_TRUE(QTest::qWaitFor(
        [&main] {
            return framedAndMapped(&main) && !main.TimerIntr.isActive() && !main.IntroPanel->isVisible();
        },
        20000))
        << "the main window, its start's splash gone";
    for (const Reopened &w : windows) {
        SCOPED_TRACE(w.window);
        QAction *mode = mainItem(w.mode);
        ASSERT_TRUE(mode);
        mode->trigger();
        QRect first;
        for (const Way &way : w.ways) {
            SCOPED_TRACE(way.how);
            for (int n = 0; n < opens; ++n) {
                QPointer<QWidget> window = w.open();
                ASSERT_TRUE(window) << "open " << n + 1;
                // The first opening is where it is; each later one where the
                // last left it.
                const bool there = QTest::qWaitFor(
                    [&] { return framedAndMapped(window) && (first.isNull() || frameOf(*window) == first); },
                    first.isNull() ? 20000 : 5000);
                if (first.isNull()) {
                    ASSERT_TRUE(there) << "not shown";
                    first = frameOf(*window);
                }
                EXPECT_TRUE(there) << "open " << n + 1 << " stands at "
                                   << rectOf(frameOf(*window)).toStdString() << ", not at "
                                   << rectOf(first).toStdString();
                way.close(*window);
                ASSERT_TRUE(QTest::qWaitFor([&] { return goneFromTheScreen(window); }, 20000))
                    << "not closed, open " << n + 1;
                if (!there)
                    break;
            }
        }
    }
    ASSERT_TRUE(mainItem("ModeNORMAL"));
    mainItem("ModeNORMAL")->trigger();
}
