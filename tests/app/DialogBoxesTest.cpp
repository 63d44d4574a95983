#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "app/ui/MesQ.h"
#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/ui/ScreenPlace.h"
#include "base/ui/SingleWindow.h"
#include "editor/ui/EditX.h"

namespace
{
// The real boxes and file dialogs. What the test does to the one that is up
// runs inside the box's own event loop, as the user's click would.
struct DialogBoxesTest : ::testing::Test {
    QTimer watch;
    std::function<void(QDialog &)> whenUp;
    int shown = 0;
    void SetUp() override
    {
        installDialogs();
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++shown;
                whenUp(*box);
            }
        });
        watch.start(10);
    }
    void TearDown() override
    {
        watch.stop();
        SingleWindows::destroyAll();
    }
    // Asks, and notes the window the box that came up belongs to, for the
    // widgets and for the window system, which keeps it above that window.
    struct Owner {
        QWidget *widget = nullptr;
        QWindow *window = nullptr;
    };
    Owner ownerOf(const std::function<void()> &ask)
    {
        Owner owner;
        whenUp = [&owner](QDialog &box) {
            owner.widget = box.parentWidget();
            owner.window = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
            box.reject();
        };
        shown = 0;
        ask();
        EXPECT_EQ(shown, 1);
        return owner;
    }
};

const struct {
    const char *what;
    std::function<void()> ask;
} everyKind[] = {
    {"message", [] { Dialogs::message(QStringLiteral("Check connection.")); }},
    {"confirm", [] { Dialogs::confirm(QStringLiteral("Are you sure you want to exit?")); }},
    {"confirm with No first", [] { Dialogs::confirmDefaultNo(QStringLiteral("Replace the file?")); }},
    {"choose", [] { Dialogs::choose(QStringLiteral("Save changes?"), true, true, true); }},
    {"save file", [] { Dialogs::saveFile(QStringLiteral("Save Sysex"), QStringLiteral("*.syx"), "x"); }},
    {"open file", [] { Dialogs::openFile(QStringLiteral("Open"), QStringLiteral("*.syx")); }},
};
} // namespace

// A box without a window of its own may be mapped under the window the user
// works in, which then waits for it and ignores every click.
TEST_F(DialogBoxesTest, EachBoxBelongsToTheActiveWindowElseToTheMainWindow)
{
    EditX &main = EditX::instance();
    main.show();
    QWidget asking;
    for (const auto &c : everyKind) {
        SCOPED_TRACE(c.what);
        asking.show();
        asking.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
        Owner owner = ownerOf(c.ask);
        EXPECT_EQ(owner.widget, &asking);
        EXPECT_EQ(owner.window, asking.windowHandle());
        // No window of the editor's is active (the user works elsewhere).
        asking.show();
        asking.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
        asking.hide();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
        owner = ownerOf(c.ask);
        EXPECT_EQ(owner.widget, &main);
        EXPECT_EQ(owner.window, main.windowHandle());
    }
}

// The window system makes a window the active one some time after it is
// shown: a box asked by a command that has just opened a window belongs to
// that window all the same, and so does the next box of the same command,
// once the first is answered, though the window system has not yet given
// the focus back.
TEST_F(DialogBoxesTest, EachBoxBelongsToTheWindowTheUsersCommandOpened)
{
    const ScreenPlace::Owner placing;
    EditX &main = EditX::instance();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWidget opened;
    for (const auto &c : everyKind) {
        SCOPED_TRACE(c.what);
        opened.show();
        for (const char *which : {"the first box", "the next box"}) {
            const Owner owner = ownerOf(c.ask);
            EXPECT_EQ(owner.widget, &opened) << which;
            EXPECT_EQ(owner.window, opened.windowHandle()) << which;
        }
        opened.hide();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
}

// Return answers with the default button: Yes for a plain question, but the
// question whether a store that did not read whole may be replaced keeps it.
TEST_F(DialogBoxesTest, ReturnAgreesToAPlainQuestionButKeepsAFileThatDidNotReadWhole)
{
    whenUp = [](QDialog &box) { QTest::keyClick(&box, Qt::Key_Return); };
    EXPECT_TRUE(Dialogs::confirm(QStringLiteral("Are you sure you want to exit?")));
    shown = 0;
    Keeper store;
    store.attach(QStringLiteral("/nonexistent/store.ini"), QStringLiteral("The store"),
                 QStringLiteral("the store is changed"), 4096,
                 Keeper::ofBytes([] { return QByteArray("what was read"); }));
    store.refused(QStringLiteral("The file did not read whole."));
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown == 1; }));
    EXPECT_TRUE(store.held());
    EXPECT_FALSE(store.mustWrite());
}
