// A window of the menus opened again stands where it stood when it was
// closed, however it was closed: by its own buttons, by the window manager's
// close box, by Escape or by its menu's Close. Where the window system tells
// a window's client area and the window manager adds its frame around it,
// a frame taken for the client area's corner walks the window down and
// right by the title bar at every opening. This file runs on an X server
// with openbox, as ctest's app_tests_reopen_*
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

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "EditorRun.h"
#include "UnderWindowManager.h"
#include "banks/ui/P_BANK.h"
#include "banks/ui/S_BANK.h"
#include "base/ui/ScreenPlace.h"
#include "editor/ui/EditX.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/MenuEdit.h"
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

void xdotool(const QStringList &arguments)
{
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(' ').toStdString();
}

// The pointer moved there, through the X server as the user's mouse: what
// it does next waits for it, or it lands where the pointer was.
void pointerTo(const QPoint &at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    ASSERT_TRUE(QTest::qWaitFor([&at] { return QCursor::pos() == at; }, 20000)) << "the pointer stays away";
}

// A click of the window manager's close box, at the right end of the
// title bar: the window manager asks the window to close, as the user's
// click does.
void clickTheCloseBox(QWidget &window)
{
    const QRect frame = frameOf(window);
    const QMargins margins = ScreenPlace::framing(window).margins;
    const int title = margins.top();
    pointerTo(QPoint(frame.right() - margins.right() - title / 2, frame.top() + title / 2));
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// The window moved by the window manager, as a user's drag of its title
// bar moves it (a drag sent through the X server lands unreliably on a busy
// machine), its client area to `to`; true once its frame has left where it
// stood.
bool moveTo(QWidget &window, const QPoint &to)
{
    const QRect frame = frameOf(window);
    // On a loaded machine the window manager can take a move that comes
    // right after it mapped the window before it has finished managing it,
    // and then leave the window where it placed it: the user drags again.
    for (int tries = 0; tries < 5; ++tries) {
        xdotool({QStringLiteral("windowmove"), QString::number(window.winId()), QString::number(to.x()),
                 QString::number(to.y())});
        if (QTest::qWaitFor([&] { return frameOf(window).topLeft() != frame.topLeft(); }, 4000))
            return true;
    }
    return false;
}

QAction *mainItem(const char *name)
{
    return EditX::made().menuItem(QString::fromLatin1(name));
}

struct Way {
    const char *how;
    std::function<void(QWidget &)> close;
    // The user moves the window before closing it: it opens again where
    // they left it.
    bool movedFirst = false;
};

Way afterAMove(Way way)
{
    way.movedFirst = true;
    return way;
}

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
    friend void PrintTo(const Reopened &r, std::ostream *out) { *out << r.window; }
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
     {button("OK", [](QWidget &) { return MIDI_IO::made().Welcl; }), closeBox,
      afterAMove(button("OK", [](QWidget &) { return MIDI_IO::made().Welcl; }))}},
    {"Preferences",
     [] { return chosen("FilePreferences", made<PrefWin>); },
     {button("OK", [](QWidget &) { return PrefWin::made().PushButton1; }), closeBox}},
    {"Program Bank Manager",
     [] { return chosen("FileVAZ8BankManagerLibrarian", made<P_BANK>); },
     {closeBox, menuItem("File › Quit", WindowMenus::MenuBank, "File_Quit"), afterAMove(closeBox)}},
    {"Stack Manager",
     [] { return chosen("FileVAZ8BankManagerLibrarian", made<S_BANK>); },
     {closeBox, menuItem("File › Quit", WindowMenus::MenuStkBank, "FileQuit")},
     "ModeSPLIT"},
    {"Phantom Banks",
     [] { return chosen("FilePhantomBanks", made<PhanSnd>); },
     {closeBox, menuItem("File › Close", WindowMenus::Menu_Phantom, "FileClose"),
      afterAMove(menuItem("File › Close", WindowMenus::Menu_Phantom, "FileClose"))}},
    {"Program Bank Names",
     [] { return chosen("FileProgramBankNames", made<BankPreview>); },
     {button("OK", [](QWidget &) { return BankPreview::made().oks; }), closeBox}},
    {"Search",
     [] { return chosen("EditSearch", made<ProgSearch>); },
     {key("Escape", Qt::Key_Escape), closeBox}},
    {"V-Piano", [] { return chosen("OptionsVPiano", made<VPiano>); }, {closeBox, afterAMove(closeBox)}},
    {"X-Y Pad", [] { return chosen("OptionsXYPad", made<MousePad>); }, {closeBox}},
    {"Snap Shots", [] { return chosen("SnapShotViewSnapShots", made<SNAP>); }, {closeBox}},
    {"Patch Maker",
     [] { return chosen("SoundGeneratorsPatchMaker", made<PatchMaker>); },
     {closeBox,
      {"its Close button", [](QWidget &) { PatchMaker::made().ButF_Changed(PatchMaker::made().ButF[0]); }}}},
    {"Filter Templates", [] { return chosen("TemplatesFilter", made<Flt_Lib_Win>); }, {closeBox}},
};

constexpr int opens = 10;
} // namespace OpenAgain

// One window a test, so that the windows' runs can go side by side.
struct WindowsOpenAgain : EditorRun, ::testing::WithParamInterface<OpenAgain::Reopened> {
};

TEST_P(WindowsOpenAgain, WhereTheyStoodWhenTheyWereClosedHoweverTheyWereClosed)
{
    using namespace OpenAgain;
    const Reopened &w = GetParam();
    if (!UnderWindowManager::running())
        GTEST_SKIP() << "runs on an X server with a window manager: ctest's app_tests_reopen_*";
    start();
    EditX &main = EditX::made();
    ASSERT_TRUE(QTest::qWaitFor(
        [&main] {
            return framedAndMapped(&main) && !main.TimerIntr.isActive() && !main.IntroPanel->isVisible();
        },
        20000))
        << "the main window, its start's splash gone";
    QAction *mode = mainItem(w.mode);
    ASSERT_TRUE(mode);
    mode->trigger();
    // Where the window is to stand: where it first opened, then where the
    // user moved it.
    QRect expected;
    QPoint home;
    for (const Way &way : w.ways) {
        SCOPED_TRACE(way.how);
        for (int n = 0; n < opens; ++n) {
            QPointer<QWidget> window = w.open();
            ASSERT_TRUE(window) << "open " << n + 1;
            const bool there = QTest::qWaitFor(
                [&] {
                    return framedAndMapped(window) && (expected.isNull() || frameOf(*window) == expected);
                },
                expected.isNull() ? 20000 : 5000);
            if (expected.isNull()) {
                ASSERT_TRUE(there) << "not shown";
                expected = frameOf(*window);
            }
            EXPECT_TRUE(there) << "open " << n + 1 << " stands at " << rectOf(frameOf(*window)).toStdString()
                               << ", not at " << rectOf(expected).toStdString();
            if (there && way.movedFirst) {
                // Either side of where it first stood, so that it stays on
                // the screen.
                if (home.isNull())
                    home = window->windowHandle()->geometry().topLeft();
                const QPoint to = home + (n % 2 ? QPoint(-40, -30) : QPoint(40, 30));
                ASSERT_TRUE(moveTo(*window, to))
                    << "not moved by the user, open " << n + 1 << ": it stands at "
                    << rectOf(frameOf(*window)).toStdString();
                expected = frameOf(*window);
            }
            way.close(*window);
            ASSERT_TRUE(QTest::qWaitFor([&] { return goneFromTheScreen(window); }, 20000))
                << "not closed, open " << n + 1;
            if (!there)
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MenuWindows, WindowsOpenAgain, ::testing::ValuesIn(OpenAgain::windows),
                         [](const ::testing::TestParamInfo<OpenAgain::Reopened> &info) {
                             std::string name;
                             for (const char *c = info.param.window; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
