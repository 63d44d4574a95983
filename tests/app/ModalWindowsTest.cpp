#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "app/CoreWiring.h"
#include "app/ui/MesQ.h"
#include "base/Dialogs.h"
#include "base/ui/ScreenPlace.h"
#include "base/ui/SingleWindow.h"
#include "editor/ui/EditX.h"
#include "library/Libraries.h"
#include "library/ui/renwin.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "search/ui/ProgSearch.h"
#include "setup/ui/GlbWarning.h"
#include "stacks/PATCH_Class.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/M_UP.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/SyxWin.h"
#include "transfer/ui/WinPatchSend.h"
#include "transfer/ui/WinSend.h"
#include "transfer/ui/WinStackSend.h"
#include "transfer/ui/writePRG.h"
#include "transfer/ui/writeSTK.h"

namespace
{
// Every modal window of the editor opened the way its command opens it, and
// answered (closed) once it is up, whether its opening waits for it or not.
struct ModalWindowsTest : ::testing::Test {
    Libraries libraries;
    QStringList told;
    QTimer watch;
    struct Seen {
        QWidget *window = nullptr; // may be gone once answered
        QStringList kinds;         // its class and the classes it derives from
        QWidget *owner = nullptr;
        QWindow *transientParent = nullptr;
        bool isWindow = false;
    } seen;

    void SetUp() override
    {
        CoreWiring::joinFloors(libraries);
        ModelState::startUp();
        // The wiring's dialogs, the main window the asking window falls back to
        // among them; a box the opening should not need is only noted.
        installDialogs();
        Dialogs::hooks().message = [this](const QString &text) { told << text; };
        SysexHooks::hooks().sendSysex = [](const QByteArray &) {};
        SysexWindows::install(nullptr);
        GlbWarning::GlbNoShow = false;
        QObject::connect(&watch, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || seen.window)
                return;
            seen = {modal,
                    {},
                    modal->parentWidget(),
                    modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr,
                    modal->isWindow()};
            for (const QMetaObject *m = modal->metaObject(); m; m = m->superClass())
                seen.kinds << QString::fromLatin1(m->className());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        watch.start(10);
    }
    void TearDown() override
    {
        watch.stop();
        SingleWindows::destroyAll();
        CoreWiring::joinFloors(libraries);
    }

    // Opens the window and waits until it was up and has been answered.
    Seen open(const std::function<void()> &opening)
    {
        seen = {};
        opening();
        EXPECT_TRUE(QTest::qWaitFor([this] { return seen.window != nullptr; }));
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        return seen;
    }

    // Opens the window and expects it up, of its kind, as a window of its
    // own belonging to `owner`, for the widgets and for the window system.
    void expectOpensOver(QWidget &owner, const char *kind, const std::function<void()> &opening)
    {
        const Seen up = open(opening);
        ASSERT_NE(up.window, nullptr);
        EXPECT_TRUE(up.kinds.contains(QString::fromLatin1(kind))) << up.kinds.join(' ').toStdString();
        EXPECT_TRUE(up.isWindow);
        EXPECT_EQ(up.owner, &owner);
        EXPECT_EQ(up.transientParent, owner.windowHandle());
    }
};

QByteArray image()
{
    VAV_Program program;
    program.SetData(QByteArray(VAV_Program::ImageSize, char(0x11)));
    return program.Data;
}

const struct {
    const char *kind;
    std::function<void()> opening;
} everyModalWindow[] = {
    {"renwin",
     [] {
         renwin::instance().Set_Rename(*ProgramSession::current().programEdit(0), 0, 0, QStringLiteral("ED"));
     }},
    {"SyxWin", [] { SyxWin::ShowSyx(SysexMessage::programDump(0, 3, image())); }},
    {"writePRG", [] { writePRG::showWrite(nullptr); }},
    {"writeSTK", [] { writeSTK::ShowMe(); }},
    {"WinSend",
     [] { WinSend::EXE_Initialize_Programs_In_Bank(0, QStringLiteral("A"), QStringLiteral("B"), {0}); }},
    {"WinStackSend",
     [] { WinStackSend::EXE_Initialize_Stacks_In_Bank(QStringLiteral("A"), QStringLiteral("B"), {0}); }},
    {"WinPatchSend",
     [] { WinPatchSend::EXE_WriteStack(PATCH_Class(PATCH_Class::InitialPatch()).get_PATCH(), 7); }},
    {"ADOSUP", [] { ADOSUP::OSUPDATER(); }},
    {"M_UP", [] { M_UP::showSender(QByteArray("update")); }},
    {"ProgSearch", [] { ProgSearch::showSearch(); }},
    {"GlbWarning", [] { GlbWarning::remind(); }},
    {"M_GrpTRN", [] { ZZZZZ::Transmit_Program_Bank(3, 3, false); }},
};
} // namespace

// A modal window that belongs to no window may be mapped under the window
// the user works in, which then waits for it and takes no click: each one
// belongs to the window that asked for it, else to the main window, as the
// boxes do, however often it is opened and from wherever.
TEST_F(ModalWindowsTest, EachModalWindowBelongsToTheAskingWindowElseToTheMainWindow)
{
    EditX &main = EditX::instance();
    main.show();
    QWidget asking;
    asking.setWindowTitle(QStringLiteral("asking"));
    for (const auto &c : everyModalWindow) {
        SCOPED_TRACE(c.kind);
        told.clear();
        asking.show();
        asking.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
        expectOpensOver(asking, c.kind, c.opening);

        // No window of the editor's is active: the main window asks.
        asking.hide();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
        expectOpensOver(main, c.kind, c.opening);
        EXPECT_TRUE(told.isEmpty()) << told.join(QStringLiteral(" | ")).toStdString();
    }
}

// The window system makes a window the active one some time after it is
// shown: a modal window opened by a command that has just opened a window
// belongs to that window all the same.
TEST_F(ModalWindowsTest, EachModalWindowBelongsToTheWindowTheUsersCommandOpened)
{
    const ScreenPlace::Owner placing;
    EditX &main = EditX::instance();
    main.show();
    QWidget opened;
    opened.setWindowTitle(QStringLiteral("opened"));
    for (const auto &c : everyModalWindow) {
        SCOPED_TRACE(c.kind);
        told.clear();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        opened.show();
        expectOpensOver(opened, c.kind, c.opening);
        EXPECT_TRUE(told.isEmpty()) << told.join(QStringLiteral(" | ")).toStdString();
        opened.hide();
    }
}

// The update's chooser opens the sender and closes for good: the sender is
// not deleted with it, but stays up, belonging to the window the chooser
// belonged to.
TEST_F(ModalWindowsTest, AWindowOpenedByOneThatThenGoesStaysUpAboveTheWindowBeneath)
{
    watch.stop();
    EditX &main = EditX::instance();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ADOSUP::OSUPDATER();
    QPointer<ADOSUP> chooser = &ADOSUP::made();
    chooser->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    ASSERT_TRUE(QTest::qWaitFor([&chooser] { return QApplication::activeWindow() == chooser.data(); }))
        << QApplication::activeWindow()->metaObject()->className();
    ASSERT_TRUE(M_UP::showSender(QByteArray("update")));
    EXPECT_EQ(M_UP::made().parentWidget(), chooser.data());
    chooser->accept();
    ASSERT_TRUE(QTest::qWaitFor([&chooser] { return chooser.isNull(); }));
    ASSERT_TRUE(M_UP::exists());
    EXPECT_TRUE(M_UP::made().isVisible());
    EXPECT_EQ(M_UP::made().parentWidget(), &main);
    EXPECT_TRUE(M_UP::made().isWindow());
    M_UP::made().reject();
}
