// Where the editor's windows open. Left to the window system, the bank
// managers, MIDI Setup, Preferences and others opened partly below the
// screen's bottom edge, the last rows of their lists cut off, and on a
// 1366 x 768 screen the Program Bank Manager did not fit at all: every
// window opens with its frame inside the available area of a screen, on the
// screen the user works on, and a window larger than the area is made to fit
// and scrolls.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/StartUp.h"
#include "app/ui/App.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "base/ui/Diagnostics.h"
#include "base/ui/ScreenPlace.h"
#include "common/LogCapture.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/WindowMenus.h"
#include "keyboard/ui/StatWin.h"
#include "lists/ui/CwkGridCont.h"
#include "midi/LoopbackPortLayer.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BundleData.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "search/ui/ProgSearch.h"
#include "search/ui/ResultWindows.h"
#include "setup/ui/GlbWarning.h"
#include "stacks/PATCH_Class.h"
#include "sysex/ZZZZZ.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "transfer/ui/M_UP.h"
#include "transfer/ui/SyxWin.h"
#include "transfer/ui/WinPatchSend.h"
#include "transfer/ui/WinSend.h"
#include "transfer/ui/WinStackSend.h"
#include "transfer/ui/writePRG.h"
#include "transfer/ui/writeSTK.h"

namespace
{
// The screens of ScreenLayout.json, which the suite's "screens" entry runs
// this file on: a laptop's screen, the main one, and smaller ones beside
// it, none at the desktop's origin, where the test platform puts a window
// that the editor does not place.
struct TestScreen {
    const char *name;
    QSize size;
};

const TestScreen testScreens[] = {{"Laptop1366x768", {1366, 768}},
                                  {"HD1280x720", {1280, 720}},
                                  {"Netbook1024x600", {1024, 600}},
                                  {"Small800x600", {800, 600}}};

void PrintTo(const TestScreen &screen, std::ostream *out)
{
    *out << screen.name;
}

QScreen *screenOfTheLayout(const TestScreen &wanted)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->geometry().contains(QPoint(0, 0)))
            return nullptr;
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->size() == wanted.size)
            return screen;
    return nullptr;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of the widget that the widgets it lies in, up to `top`, let
// show, in its own coordinates.
QRect unclippedPart(const QWidget &widget, const QWidget &top)
{
    QRect part = widget.rect();
    QPoint offset;
    const QWidget *at = &widget;
    while (at != &top && at->parentWidget()) {
        offset += at->pos();
        at = at->parentWidget();
        part &= at->rect().translated(-offset);
    }
    return part;
}

// What a list of the window shows its rows in, and where it can be
// brought into sight: the window itself, or the content a scroll area of
// the window scrolls.
const QWidget &reachOf(const QWidget &list, const QWidget &window)
{
    for (const QWidget *at = list.parentWidget(); at && at != &window; at = at->parentWidget())
        if (const auto *area = qobject_cast<const QScrollArea *>(at))
            if (area->widget())
                return *area->widget();
    return window;
}

// What is wrong with how the window opened: its frame outside every
// screen's area (or off the screen it should open on), a list that cannot
// be brought into sight whole, or one whose last row does not come into
// its view. Lists kept out of sight on purpose (a page moved off the
// window) are not looked at.
QStringList placeFaults(QWidget &window, const QScreen *expected)
{
    QStringList faults;
    const QRect frame = window.frameGeometry();
    bool onAScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onAScreen = onAScreen || screen->availableGeometry().contains(frame);
    if (!onAScreen)
        faults << QStringLiteral("frame %1 lies outside every screen's area").arg(rectText(frame));
    else if (expected && !expected->availableGeometry().contains(frame))
        faults << QStringLiteral("frame %1 is not on the screen of the window that asked, %2")
                      .arg(rectText(frame), rectText(expected->availableGeometry()));
    QList<QWidget *> lists;
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
        lists << view;
    for (CwkGridCont *grid : window.findChildren<CwkGridCont *>())
        lists << grid;
    for (QWidget *list : lists) {
        if (!list->isVisible() || !list->parentWidget()->rect().intersects(list->geometry()))
            continue;
        auto *view = qobject_cast<QAbstractItemView *>(list);
        QWidget &rows = view ? *view->viewport() : *list;
        const QString name = QString::fromLatin1(list->metaObject()->className());
        if (unclippedPart(rows, reachOf(*list, window)) != rows.rect())
            faults << QStringLiteral("the list %1 is cut: %2 of %3 show")
                          .arg(name, rectText(unclippedPart(rows, reachOf(*list, window))),
                               rectText(rows.rect()));
        if (!view || !view->model() || view->model()->rowCount(view->rootIndex()) == 0)
            continue;
        view->scrollToBottom();
        const QModelIndex last =
            view->model()->index(view->model()->rowCount(view->rootIndex()) - 1, 0, view->rootIndex());
        const QRect row = view->visualRect(last);
        if (row.top() < 0 || row.bottom() >= rows.height())
            faults << QStringLiteral("the last row of %1 does not come into its view").arg(name);
    }
    return faults;
}

bool isWindowOfItsOwn(const QWidget &widget)
{
    switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::Sheet:
    case Qt::SplashScreen:
        return true;
    default:
        return false;
    }
}

// Looks at every window as it comes up, once, and answers a modal one, so
// that an opening that waits for its window returns.
class WindowWatch
{
  public:
    struct Seen {
        QString kind;
        QStringList faults;
    };

    explicit WindowWatch(const QWidget &main) : main_(main)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }

    // The screen a window without a place of its own opens on.
    const QScreen *asking = nullptr;
    // What the user does in the window of this kind once it is up, before
    // it is looked at.
    QString onceIn;
    std::function<void(QWidget &)> once;
    QList<Seen> seen;

    const Seen *find(const char *kind) const
    {
        for (const Seen &s : seen)
            if (s.kind == QLatin1String(kind))
                return &s;
        return nullptr;
    }

    void look()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window == &main_ || !window->isVisible() || !isWindowOfItsOwn(*window) ||
                looked_.contains(window))
                continue;
            looked_ << window;
            const QString kind = QString::fromLatin1(window->metaObject()->className());
            if (once && kind == onceIn)
                std::exchange(once, nullptr)(*window);
            seen << Seen{kind, placeFaults(*window, asking)};
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // A question before a window is answered Yes, so that the
            // window opens.
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (box && box->button(QMessageBox::Yes))
                box->button(QMessageBox::Yes)->click();
            else if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    // Every window but the main one closed, for the next opening.
    void closeAll()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != &main_ && window->isVisible() && isWindowOfItsOwn(*window))
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        looked_.clear();
        seen.clear();
    }

  private:
    const QWidget &main_;
    QTimer timer_;
    QList<QPointer<QWidget>> looked_;
};

struct Opening {
    const char *name;
    // The class of the window that opens.
    const char *kind;
    std::function<void(EditX &, StartUp::Stores &)> open;
    // What the user then does in the window.
    std::function<void(QWidget &)> then = nullptr;
};

void mainCommand(EditX &main, const char *name)
{
    main.runCommand(QString::fromLatin1(name));
}

QByteArray imageToSend()
{
    VAV_Program program;
    program.SetData(QByteArray(VAV_Program::ImageSize, char(0x11)));
    return program.Data;
}

// Every window the editor opens, opened as the user opens it where a
// command of the main window does.
const Opening openings[] = {
    {"Program Bank Manager", "P_BANK",
     [](EditX &w, StartUp::Stores &) {
         mainCommand(w, "ModeNORMAL");
         mainCommand(w, "FileVAZ8BankManagerLibrarian");
     }},
    {"Stack Manager", "S_BANK",
     [](EditX &w, StartUp::Stores &) {
         mainCommand(w, "ModeSPLIT");
         mainCommand(w, "FileVAZ8BankManagerLibrarian");
     }},
    {"Bank Loader", "PstLoader",
     [](EditX &w, StartUp::Stores &) {
         mainCommand(w, "ModeNORMAL");
         mainCommand(w, "FileVAZ8BankManagerLibrarian");
         WindowMenus::MenuBank().items().item(QStringLiteral("File_LoadFactoryPresets"))->trigger();
     }},
    {"Phantom Banks", "PhanSnd", [](EditX &w, StartUp::Stores &) { mainCommand(w, "FilePhantomBanks"); }},
    {"MIDI Setup", "MIDI_IO", [](EditX &w, StartUp::Stores &) { mainCommand(w, "meuMIDISet"); }},
    {"Preferences", "PrefWin", [](EditX &w, StartUp::Stores &) { mainCommand(w, "FilePreferences"); }},
    {"Snap Shots", "SNAP", [](EditX &w, StartUp::Stores &) { mainCommand(w, "SnapShotViewSnapShots"); }},
    {"Patch Maker", "PatchMaker",
     [](EditX &w, StartUp::Stores &) { mainCommand(w, "SoundGeneratorsPatchMaker"); }},
    {"Filter Templates", "Flt_Lib_Win",
     [](EditX &w, StartUp::Stores &) { mainCommand(w, "TemplatesFilter"); }},
    {"Program Bank Names", "BankPreview",
     [](EditX &w, StartUp::Stores &) { mainCommand(w, "FileProgramBankNames"); }},
    {"Receive", "M_REC", [](EditX &w, StartUp::Stores &) { mainCommand(w, "ReceiveBankProgramBank"); }},
    {"X-Y Pad", "MousePad", [](EditX &w, StartUp::Stores &) { mainCommand(w, "OptionsXYPad"); }},
    {"V-Piano", "VPiano", [](EditX &w, StartUp::Stores &) { mainCommand(w, "OptionsVPiano"); }},
    // The tools' Add button.
    {"Add to the library", "AddToWin",
     [](EditX &, StartUp::Stores &) {
         ToolWindows::hooks().addToLibrary(*ProgramSession::current().programEdit(0));
     }},
    {"keyboard status", "StatWin",
     [](EditX &, StartUp::Stores &) { StatWin::announce(QStringLiteral("Oct + 3")); }},
    {"Rename", "renwin", [](EditX &w, StartUp::Stores &) { mainCommand(w, "EditRenameProgram"); }},
    {"Search", "ProgSearch", [](EditX &, StartUp::Stores &) { ProgSearch::showSearch(); }},
    {"Duplicates found", "FindDupl",
     [](EditX &, StartUp::Stores &) {
         FindDupl::instance().show_Me(QStringLiteral("Duplicates found for Keys"),
                                      {QStringLiteral("1-001 Program"), QStringLiteral("1-002 Program")});
     }},
    {"Stack assignments", "FindStackAss",
     [](EditX &, StartUp::Stores &) {
         FindStackAss::instance().show_Me(QStringLiteral("Program 1-001"), {QStringLiteral("Split 1-1")});
     }},
    {"Write Program", "writePRG", [](EditX &, StartUp::Stores &) { writePRG::showWrite(nullptr); }},
    {"Write Stack", "writeSTK", [](EditX &, StartUp::Stores &) { writeSTK::ShowMe(); }},
    {"Send programs", "WinSend",
     [](EditX &, StartUp::Stores &) {
         WinSend::EXE_Initialize_Programs_In_Bank(0, QStringLiteral("A"), QStringLiteral("B"), {0});
     }},
    {"Send stacks", "WinStackSend",
     [](EditX &, StartUp::Stores &) {
         WinStackSend::EXE_Initialize_Stacks_In_Bank(QStringLiteral("A"), QStringLiteral("B"), {0});
     }},
    {"Send a patch", "WinPatchSend",
     [](EditX &, StartUp::Stores &) {
         WinPatchSend::EXE_WriteStack(PATCH_Class(PATCH_Class::InitialPatch()).get_PATCH(), 7);
     }},
    // The window grows by the rows that list the stacks using a slot.
    {"Send a patch, its assignments shown", "WinPatchSend",
     [](EditX &, StartUp::Stores &) {
         WinPatchSend::EXE_WriteStack(PATCH_Class(PATCH_Class::InitialPatch()).get_PATCH(), 7);
     },
     [](QWidget &window) { static_cast<WinPatchSend &>(window).butUseLo->click(); }},
    {"Transmit a bank", "M_GrpTRN",
     [](EditX &, StartUp::Stores &) { ZZZZZ::Transmit_Program_Bank(3, 3, false); }},
    {"OS update", "ADOSUP", [](EditX &, StartUp::Stores &) { ADOSUP::OSUPDATER(); }},
    {"OS update sender", "M_UP", [](EditX &, StartUp::Stores &) { M_UP::showSender(QByteArray("update")); }},
    {"Raw SysEx", "SyxWin",
     [](EditX &, StartUp::Stores &) { SyxWin::ShowSyx(SysexMessage::programDump(0, 3, imageToSend())); }},
    {"Global Settings reminder", "GlbWarning", [](EditX &, StartUp::Stores &) { GlbWarning::remind(); }},
    {"Debug", "DebugWin",
     [](EditX &, StartUp::Stores &) { DebugWin::instance().Print(QStringLiteral("F0 F7")); }},
    {"Compare data", "DebugStackData", [](EditX &, StartUp::Stores &) { DebugStackData::instance().show(); }},
    {"Unknown SysEx", "FindSyx",
     [](EditX &, StartUp::Stores &) { FindSyx::instance().PrintSX(QByteArray("\xF0\xF7", 2)); }},
    {"a message", "QMessageBox",
     [](EditX &, StartUp::Stores &) { Dialogs::message(QStringLiteral("Check connection.")); }},
    {"a question", "MesQ",
     [](EditX &, StartUp::Stores &) {
         Dialogs::choose(QStringLiteral("Would you like to save changes to the library?"), true, true, true);
     }},
    {"a file to open", "QFileDialog",
     [](EditX &, StartUp::Stores &) {
         Dialogs::openFile(QStringLiteral("Load Sysex File"), QStringLiteral("*.syx"));
     }},
};
} // namespace

class EditorWindows : public ::testing::TestWithParam<TestScreen>
{
};

// The editor started as main() starts it, its main window taken to one of
// the screens, and every window opened there: a window with no place of
// its own opens on the screen the user works on.
TEST_P(EditorWindows, OpenWithTheirFrameInsideTheScreenAndTheirListsReachable)
{
    QScreen *screen = screenOfTheLayout(GetParam());
    if (!screen)
        GTEST_SKIP() << "runs on the screens of tests/app/ScreenLayout.json "
                        "(QT_QPA_PLATFORM=offscreen:configfile=...): ctest's app_tests_screens_1";
    QTemporaryDir root;
    const BundleData::ResourcesFolder resources(root.filePath("Resources"));
    const PrefStore_Module::PreferencesRoot preferences(root.path());
    LoopbackPortLayer *ports = nullptr;
    MIDI_Port_Module::setLayerFactory([&ports] {
        auto layer = std::make_unique<LoopbackPortLayer>();
        ports = layer.get();
        return layer;
    });
    StartUp::Stores stores;
    ASSERT_TRUE(StartUp::holdSettingsFolder(stores));
    bool up = false;
    App::start(stores, [&up] { up = true; });
    ASSERT_TRUE(QTest::qWaitFor([&up] { return up; }, 20000));
    EditX &main = EditX::made();
    // The instrument is there: the windows that send open.
    ASSERT_TRUE(ports && ports->openOutput(0));
    WindowWatch watch(main);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 20000));
    const QStringList mainFaults = placeFaults(main, QGuiApplication::primaryScreen());
    EXPECT_TRUE(mainFaults.isEmpty())
        << "the main window: " << mainFaults.join(QStringLiteral("; ")).toStdString();
    watch.closeAll();

    const QRect area = screen->availableGeometry();
    main.move(area.topLeft());
    main.resize(main.size().boundedTo(area.size() - QSize(40, 60)));
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
    watch.asking = screen;
    for (const Opening &o : openings) {
        SCOPED_TRACE(o.name);
        watch.onceIn = QString::fromLatin1(o.kind);
        watch.once = o.then;
        o.open(main, stores);
        ASSERT_TRUE(QTest::qWaitFor([&watch, &o] { return watch.find(o.kind) != nullptr; }, 20000));
        for (const WindowWatch::Seen &s : watch.seen)
            EXPECT_TRUE(s.faults.isEmpty())
                << s.kind.toStdString() << ": " << s.faults.join(QStringLiteral("; ")).toStdString();
        watch.closeAll();
    }
    Wiring::tearDown(stores.libraries);
}

INSTANTIATE_TEST_SUITE_P(, EditorWindows, ::testing::ValuesIn(testScreens),
                         [](const ::testing::TestParamInfo<TestScreen> &info) {
                             return std::string("On") + info.param.name;
                         });

// The frame moved inside the area, made smaller down to its least size,
// its title bar inside when it stays larger.
TEST(ScreenPlace, AFrameIsBroughtInsideTheAreaAndMadeToFit)
{
    const QRect area(100, 50, 800, 600);
    const struct {
        const char *name;
        QRect frame;
        QSize least;
        QRect placed;
    } cases[] = {
        {"inside stays", QRect(200, 100, 300, 200), QSize(), QRect(200, 100, 300, 200)},
        {"below the bottom edge comes up", QRect(200, 500, 300, 200), QSize(), QRect(200, 450, 300, 200)},
        {"past the right edge comes left", QRect(700, 100, 300, 200), QSize(), QRect(600, 100, 300, 200)},
        {"above and left of the area comes in", QRect(0, 0, 300, 200), QSize(), QRect(100, 50, 300, 200)},
        {"taller than the area is made as tall", QRect(200, 100, 300, 900), QSize(),
         QRect(200, 50, 300, 600)},
        {"larger than the area fills it", QRect(0, 0, 2000, 2000), QSize(100, 100), area},
        {"that cannot be made small enough keeps its title bar inside", QRect(300, 300, 1000, 700),
         QSize(1000, 700), QRect(100, 50, 1000, 700)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScreenPlace::inside(c.frame, area, c.least), c.placed) << c.name;
}

namespace
{
// A control at the far corner of a window's content, which the user must be
// able to bring into sight.
QLabel *cornerOf(QWidget &content, const QSize &size)
{
    auto *corner = new QLabel(QStringLiteral("last"), &content);
    corner->setGeometry(size.width() - 40, size.height() - 20, 40, 20);
    return corner;
}

struct Larger {
    const char *name;
    // Makes the window, larger than the area, and its far corner.
    std::function<QLabel *(QWidget *&, const QSize &)> make;
};

const Larger largerWindows[] = {
    {"a window of fixed size that places its controls itself",
     [](QWidget *&window, const QSize &size) {
         window = new QWidget;
         window->setFixedSize(size);
         return cornerOf(*window, size);
     }},
    {"a main window whose content has its smallest size",
     [](QWidget *&window, const QSize &size) {
         auto *main = new QMainWindow;
         auto *content = new QWidget;
         content->setMinimumSize(size);
         main->setCentralWidget(content);
         window = main;
         return cornerOf(*content, size);
     }},
    {"a window laid out around one control of a smallest size",
     [](QWidget *&window, const QSize &size) {
         window = new QWidget;
         auto *content = new QWidget;
         content->setMinimumSize(size);
         (new QVBoxLayout(window))->addWidget(content);
         return cornerOf(*content, size);
     }},
};
} // namespace

// A window whose smallest size is larger than the screen is fitted and
// scrolls its content; its far corner comes into sight.
TEST(ScreenPlace, AWindowLargerThanTheScreenIsFittedAndScrolls)
{
    const ScreenPlace::Owner owner;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Larger &l : largerWindows) {
        SCOPED_TRACE(l.name);
        QWidget *window = nullptr;
        QLabel *corner = l.make(window, area.size() + QSize(300, 200));
        const std::unique_ptr<QWidget> owned(window);
        window->show();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << rectText(window->frameGeometry()).toStdString();
        auto *scroll = window->findChild<QScrollArea *>();
        ASSERT_TRUE(scroll);
        EXPECT_EQ(unclippedPart(*corner, *scroll->widget()), corner->rect());
        scroll->ensureWidgetVisible(corner, 0, 0);
        const QRect seen(corner->mapTo(scroll->viewport(), QPoint()), corner->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(seen)) << rectText(seen).toStdString();
    }
}

// A place of the window's own (a remembered one, or where the user left
// it) is kept while it lies on a screen and brought inside when it does
// not; a window with none opens in the middle.
TEST(ScreenPlace, AWindowKeepsItsOwnPlaceOnTheScreenAndComesInsideFromOffIt)
{
    const ScreenPlace::Owner owner;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(300, 200);
    const struct {
        const char *name;
        std::optional<QPoint> place;
        std::function<bool(const QRect &)> where;
    } cases[] = {
        {"on the screen", area.topLeft() + QPoint(40, 30),
         [&area](const QRect &f) { return f.topLeft() == area.topLeft() + QPoint(40, 30); }},
        {"partly below the bottom edge", QPoint(area.left() + 40, area.bottom() - 50),
         [&area](const QRect &f) { return f.bottom() == area.bottom() && f.left() == area.left() + 40; }},
        {"on no screen", QPoint(-5000, -5000),
         [&area](const QRect &f) { return f.center() == area.center() || area.contains(f); }},
        {"none", std::nullopt,
         [&area](const QRect &f) { return (f.center() - area.center()).manhattanLength() < 4; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(size);
        if (c.place)
            window.move(*c.place);
        window.show();
        EXPECT_TRUE(area.contains(window.frameGeometry())) << rectText(window.frameGeometry()).toStdString();
        EXPECT_TRUE(c.where(window.frameGeometry())) << rectText(window.frameGeometry()).toStdString();
    }
}

// On a busy machine the box's sizing to its text can come once it is on
// the screen: it is centred again all the same. A box the user moved
// keeps the place the user gave it.
TEST(ScreenPlace, AMessageBoxSizedOnceOnTheScreenIsCentredAgainUnlessTheUserMovedIt)
{
    const ScreenPlace::Owner owner;
    QWidget asking;
    asking.resize(600, 400);
    asking.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&asking));
    const QString wide = QStringLiteral("A text of one line, wider than the box is once it wraps it, as the "
                                        "start's boxes are before they fit their text.");
    for (const bool userMoved : {false, true}) {
        SCOPED_TRACE(userMoved ? "moved by the user" : "where the owner put it");
        QMessageBox box(QMessageBox::Information, QStringLiteral("Box"), QStringLiteral("Short."),
                        QMessageBox::Ok, &asking);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QPoint moved;
        if (userMoved) {
            // As the window manager moves it for a drag of its title bar.
            moved = box.windowHandle()->position() + QPoint(37, 23);
            box.windowHandle()->setPosition(moved);
            ASSERT_TRUE(QTest::qWaitFor([&] { return box.windowHandle()->position() == moved; }, 5000));
        }
        box.setText(wide);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.width() > 300; }, 5000));
        QCoreApplication::processEvents();
        if (userMoved) {
            EXPECT_EQ(box.windowHandle()->position(), moved);
        } else {
            const QPoint off = box.frameGeometry().center() - asking.frameGeometry().center();
            EXPECT_LE(off.manhattanLength(), 4) << rectText(box.frameGeometry()).toStdString() << " over "
                                                << rectText(asking.frameGeometry()).toStdString();
        }
        box.hide();
    }
}

// A message box sizes itself to its text as it is shown, after the owner
// placed it for the size it had before: it is centred again for the size
// it takes, short text or long, over the window that asked.
TEST(ScreenPlace, AMessageBoxIsCentredForTheSizeItsTextGivesIt)
{
    const ScreenPlace::Owner owner;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget asking;
    asking.resize(600, 400);
    asking.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&asking));
    for (const QString &text :
         {QStringLiteral("Short."),
          QStringLiteral(
              "The phantom banks file \"za8phantombanks.dat\" could not be read whole: it holds no "
              "whole bank. One bank of initial programs was put in its place.\n\nReplace the file "
              "with what could be read when the editor quits? No keeps the file as it is until "
              "the phantom banks are changed.")}) {
        SCOPED_TRACE(text.toStdString());
        QMessageBox box(QMessageBox::Information, QStringLiteral("Box"), text, QMessageBox::Ok, &asking);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QPoint off = box.frameGeometry().center() - asking.frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 4) << rectText(box.frameGeometry()).toStdString() << " over "
                                            << rectText(asking.frameGeometry()).toStdString();
        EXPECT_TRUE(area.contains(box.frameGeometry()));
        box.hide();
    }
}
