#include "app/ui/App.h"

#include <QElapsedTimer>
#include <QSessionManager>

#include <exception>

#include "app/StartUp.h"
#include "app/ui/ShownReport.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "base/Miscellenous.h"
#include "base/PrefStore_Module.h"
#include "base/ui/ScreenPlace.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"
#include "widgets/ui/Graph_Module.h"

qint64 App::ticks()
{
    if (!tickClock_.isValid())
        tickClock_.start();
    return tickClock_.elapsed() * 60 / 1000;
}

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationVersion(QLatin1String(StartUp::VersionText));
    setOrganizationName(QStringLiteral("Calderwick Inc."));
    setApplicationName(QStringLiteral("VA-Z8 Editor"));
    // The desktop session ends: the stores are written and the run ends, as
    // after a confirmed quit; nobody is there to answer the question.
    connect(this, &QGuiApplication::commitDataRequest, this,
            [](QSessionManager &) { Miscellenous::endSession(); });
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

QStringList App::Event_Open(StartUp::Stores &stores)
{
    QStringList failed;
    // The grey tile comes first: the panels built later draw on it.
    try {
        Graph_Module::MakeGrayBack();
    } catch (...) {
        failed << QStringLiteral("grey background");
    }
    failed += StartUp::Event_Open(stores);
    // The panel faces and the knob shadow, once the geometry and the zoom exist.
    try {
        Graph_Module::makeFaces();
    } catch (...) {
        failed << QStringLiteral("panel faces");
    }
    return failed;
}

void App::start(StartUp::Stores &stores, std::function<void()> then)
{
    Dialogs::holdLater();
    // From here on what the user's input changes is told apart from what
    // the editor sets: the wiring names the run's list of keepers.
    Wiring::install(stores);
    const QStringList failed = Event_Open(stores);
    EditorWiring::hostPanels(stores.libraries);
    EditX &window = EditX::instance();
    // Every window of the run, this one first, opens inside the screen; the
    // placing goes with the main window, whose panel scrolls by itself.
    new ScreenPlace::Owner(&window);
    ScreenPlace::scrollsItself(window);
    ShownReport::watch(window);
    ShownReport::afterFirstFrame(window, [then = std::move(then)] {
        Dialogs::releaseLater();
        if (then)
            then();
    });
    window.Event_Open();
    // Each failed step was left at its defaults; the user should know which.
    if (!failed.isEmpty())
        Dialogs::messageLater(
            QStringLiteral("Some parts could not be prepared and start with their defaults: ") +
            failed.join(QStringLiteral(", ")));
}

bool App::Event_CancelClose()
{
    return Miscellenous::QuitApp();
}

bool App::VoiceMenu_Action()
{
    EditX::instance().show();
    EditX::instance().raise();
    return true;
}

bool DoubleClick::check(qint64 x, qint64 y, qint64 now)
{
    if (now - Ticks_ < 30 && DB_X - 2 < x && x < DB_X + 2 && DB_Y - 2 < y && y < DB_Y + 2) {
        DB_X = -100;
        DB_Y = -100;
        Ticks_ = 0;
        return true;
    }
    DB_X = x;
    DB_Y = y;
    Ticks_ = now;
    return false;
}

bool App::is_DoubleClick(qint64 x, qint64 y)
{
    DoubleClick rule{DB_X, DB_Y, Ticks_};
    const bool result = rule.check(x, y, ticks());
    DB_X = rule.DB_X;
    DB_Y = rule.DB_Y;
    Ticks_ = rule.Ticks_;
    return result;
}

QString App::path_Preferences() const
{
    return PrefStore_Module::path_Preferences();
}

Keepers::Hand App::handOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::NativeGesture:
        return Keepers::Hand::User;
    default:
        // The timers, the MIDI system, the window system (a window placed
        // or resized by the window manager) and what runs once an event is
        // over, a modal box's own timers inside the user's click included.
        return Keepers::Hand::Editor;
    }
}

bool App::notify(QObject *receiver, QEvent *event)
{
    const Hook<Keepers *()> &runList = KeeperHooks::hooks().runList;
    const Keepers::InHand hand(runList.installed() ? runList() : nullptr, handOf(event->type()));
    // No error may cross the event loop: the command that raised it ends
    // there, the user learns it did not complete, and the program goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The message box runs the event loop; an error inside it is not told again.
        if (!telling_) {
            telling_ = true;
            Dialogs::message(QStringLiteral("The last command could not be completed."));
            telling_ = false;
        }
        return false;
    }
}
