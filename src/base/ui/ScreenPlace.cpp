#include "base/ui/ScreenPlace.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "base/Log.h"
#include "base/ui/AskingWindow.h"

namespace ScreenPlace
{

namespace
{
// Until the window manager has framed any window of the editor: more than
// the usual title bar and borders, so that the window fits once framed.
const QMargins guessedFrame(8, 40, 8, 8);

// Set on a window whose content has been put in a scroll area.
const char *const scrollsKey = "vaz8ScrollsContent";
// Set on a dialog placed here while it had no place of its own.
const char *const centredKey = "vaz8CentredDialog";
// Where the owner last put such a dialog (its client area's corner): while
// it stands there, the user has not moved it.
const char *const centredAtKey = "vaz8CentredDialogAt";

// Set on a window the window manager has framed: its frame's margins. Once
// the window is hidden the window manager takes its frame away, and the
// window system no longer tells them.
const char *const framedWithKey = "vaz8FramedWith";

void rememberFrame(QWidget &window, const Framing &framed)
{
    if (framed.known)
        window.setProperty(framedWithKey, QVariant::fromValue(framed.margins));
}

// The owner puts a window there; a centred dialog keeps where.
void putAt(QWidget &window, const QRect &client)
{
    window.setGeometry(client);
    if (window.property(centredKey).toBool())
        window.setProperty(centredAtKey, client.topLeft());
}

// A message box still where the owner centred it: the user has not moved
// it since. A box sizes itself to its text as it shows, and has no rows to
// show on demand: a size it takes once on the screen is that one.
bool boxWhereCentred(const QWidget &window)
{
    const QVariant at = window.property(centredAtKey);
    return qobject_cast<const QMessageBox *>(&window) && at.isValid() && window.windowHandle() &&
           window.windowHandle()->geometry().topLeft() == at.toPoint();
}

// The windows placed here, the splash with them: menus, tool tips and combo
// box lists place themselves by the control they belong to; a window the
// window manager sizes to the screen is left to it.
bool placeable(const QWidget &window)
{
    if (!window.isWindow() || window.testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    if (!AskingWindow::worksIn(window) && window.windowType() != Qt::SplashScreen)
        return false;
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

bool frameless(const QWidget &window)
{
    return (window.windowFlags() & Qt::FramelessWindowHint) || window.windowType() == Qt::SplashScreen;
}

// The screen whose area holds most of the frame; none when it lies on no
// screen's area.
QScreen *screenHolding(const QRect &frame)
{
    QScreen *best = nullptr;
    qint64 most = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry() & frame;
        const qint64 size = qint64(common.width()) * common.height();
        if (size > most) {
            most = size;
            best = screen;
        }
    }
    return best;
}

struct Beside {
    QScreen *screen = nullptr;
    QPoint centre;
};

// Where a window with no place of its own opens: centred over the window
// that asked for it, on that window's screen, as the toolkit centres a
// dialog over its owner; with none, in the middle of its screen.
Beside besideAsking(const QWidget &window)
{
    if (const QWidget *asking = AskingWindow::askingFor(window)) {
        const QRect frame = asking->frameGeometry();
        if (QScreen *screen = screenHolding(frame))
            return {screen, frame.center()};
    }
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return {screen, screen ? screen->availableGeometry().center() : QPoint()};
}

// The widget that holds what a window shows and could scroll it: a main
// window's central widget, the one widget a window is laid out around, or
// the window itself where it places its controls itself. None for a window
// laid out otherwise, or one that scrolls already.
QWidget *contentOf(QWidget &window)
{
    if (window.property(scrollsKey).toBool())
        return nullptr;
    if (auto *main = qobject_cast<QMainWindow *>(&window))
        return main->centralWidget();
    QLayout *layout = window.layout();
    if (!layout)
        return &window;
    QWidget *content = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->spacerItem())
            continue;
        if (!item->widget() || content)
            return nullptr;
        content = item->widget();
    }
    return content;
}

// The directions in which the content, made at `made`, now cuts one of the
// controls it shows: a control placed where the content no longer
// reaches. Controls kept outside the content on purpose, out of sight,
// are not counted.
Qt::Orientations cutControls(const QWidget &content, const QSize &made)
{
    Qt::Orientations cut;
    const QRect madeArea(QPoint(), made);
    for (const QWidget *control : content.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || control->isHidden())
            continue;
        const QRect shown = control->geometry() & madeArea;
        if (shown.isEmpty())
            continue;
        if (shown.right() >= content.width())
            cut |= Qt::Horizontal;
        if (shown.bottom() >= content.height())
            cut |= Qt::Vertical;
    }
    return cut;
}

void scrollIn(QScrollArea &area, QWidget &content, const QSize &least)
{
    const bool filled = content.autoFillBackground();
    area.setFrameShape(QFrame::NoFrame);
    area.setWidgetResizable(true);
    area.setWidget(&content);
    content.setMinimumSize(least);
    // The window's own face shows behind its controls as before.
    content.setAutoFillBackground(filled);
    area.setAutoFillBackground(false);
    area.viewport()->setAutoFillBackground(false);
}

// Puts the window's content (contentOf) in a scroll area, once. The content
// keeps `least` as its smallest size, so that what it shows is not cut;
// beyond it, it follows the window as before.
void scrollContent(QWidget &window, QWidget &content, const QSize &made, const QSize &least)
{
    auto *area = new QScrollArea(&window);
    if (auto *main = qobject_cast<QMainWindow *>(&window)) {
        main->takeCentralWidget();
        scrollIn(*area, content, least);
        main->setCentralWidget(area);
    } else if (&content != &window) {
        delete window.layout()->replaceWidget(&content, area);
        scrollIn(*area, content, least);
    } else {
        // The controls keep their places, now inside a content of the size
        // the window was made at.
        auto *controls = new QWidget;
        controls->resize(made);
        for (QWidget *control : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isWindow() || control == area)
                continue;
            const bool shown = !control->isHidden();
            control->setParent(controls);
            control->setVisible(shown);
        }
        scrollIn(*area, *controls, least);
        auto *fill = new QVBoxLayout(&window);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(area);
        area->show();
    }
    window.setProperty(scrollsKey, true);
    if (QLayout *layout = window.layout())
        layout->activate();
}

QSize leastFrame(const QWidget &window, const QMargins &margins)
{
    return QLayout::closestAcceptableSize(&window, QSize(0, 0)).grownBy(margins);
}

bool fits(const QSize &frame, const QRect &area)
{
    return frame.width() <= area.width() && frame.height() <= area.height();
}
} // namespace

QRect inside(const QRect &frame, const QRect &area, const QSize &least)
{
    QRect placed(frame.topLeft(), frame.size().boundedTo(area.size()).expandedTo(least));
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

void scrollsItself(QWidget &window)
{
    window.setProperty(scrollsKey, true);
}

// Margins a window manager's frame can have. Right after a window is
// mapped the window system may report margins from the frame of the size
// the window had before (negative ones, seen under openbox): those say
// nothing yet.
bool realFrame(const QMargins &margins)
{
    return !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
           margins.bottom() >= 0;
}

Framing framing(const QWidget &window)
{
    if (frameless(window))
        return {QMargins(), true};
    if (const QWindow *handle = window.windowHandle()) {
        const QMargins margins = handle->frameMargins();
        if (realFrame(margins))
            return {margins, true};
    }
    // Not framed yet: another window of the editor shows what the window
    // manager's frames are like.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other == &window || !other->isVisible() || frameless(*other) || !other->windowHandle())
            continue;
        const QMargins margins = other->windowHandle()->frameMargins();
        if (realFrame(margins))
            return {margins, false};
    }
    return {guessedFrame, false};
}

QRect place(QWidget &window)
{
    const Framing framed = framing(window);
    rememberFrame(window, framed);
    // Shown again, a window framed before is framed as it was: its frame
    // stands around its client area as it stood when it was hidden.
    const QVariant framedBefore = window.property(framedWithKey);
    const bool clientShown = framed.known || framedBefore.isValid();
    const QMargins margins =
        framed.known || !framedBefore.isValid() ? framed.margins : framedBefore.value<QMargins>();
    const bool moved = window.testAttribute(Qt::WA_Moved);
    // Where the window system puts the window: its client area, once it has
    // been framed (pos() may not follow a frame the window manager made
    // later); until then the place it was moved to, which is its frame's.
    const QRect shown = window.windowHandle() ? window.windowHandle()->geometry() : window.geometry();
    const QPoint framePlace =
        clientShown ? shown.topLeft() - QPoint(margins.left(), margins.top()) : shown.topLeft();
    QRect frame(framePlace, window.size().grownBy(margins));
    // A place of its own on no screen (one that went) is as good as none.
    QScreen *screen = moved ? screenHolding(frame) : nullptr;
    const bool centred = !screen;
    if (centred) {
        const Beside beside = besideAsking(window);
        screen = beside.screen;
        frame.moveCenter(beside.centre);
    }
    if (!screen)
        return QRect();
    const QRect area = screen->availableGeometry();
    const QSize room = area.size().shrunkBy(margins);
    QWidget *content = contentOf(window);
    const QSize made = content ? content->size() : QSize();
    if (content && !fits(leastFrame(window, margins), area)) {
        // Even at its smallest the window is larger than the area: it shows
        // its content whole, a part at a time.
        scrollContent(window, *content, made, made.expandedTo(content->minimumSize()));
        window.setMinimumSize(window.minimumSize().boundedTo(room));
        content = nullptr;
    }
    frame = inside(frame, area, leastFrame(window, margins));
    QSize client = QLayout::closestAcceptableSize(&window, frame.size().shrunkBy(margins));
    if (client != window.size()) {
        window.resize(client);
        // Made smaller than it was made, the window may no longer reach a
        // control it shows: it scrolls that way instead.
        const Qt::Orientations cut = content ? cutControls(*content, made) : Qt::Orientations();
        if (cut) {
            scrollContent(
                window, *content, made,
                QSize(cut & Qt::Horizontal ? made.width() : 0, cut & Qt::Vertical ? made.height() : 0));
            client = QLayout::closestAcceptableSize(&window, frame.size().shrunkBy(margins));
            window.resize(client);
        }
    }
    frame = inside(QRect(frame.topLeft(), client.grownBy(margins)), area, client.grownBy(margins));
    if (centred || frame.topLeft() != framePlace) {
        // A dialog is centred again at its next showing, over the window
        // that asks then: it gets no place of its own once it is hidden.
        if (!moved && qobject_cast<QDialog *>(&window))
            window.setProperty(centredKey, true);
        // Placed by its client area: a window not yet framed is put there
        // whole by the window manager, which frames it around that.
        putAt(window, QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), client));
    }
    if (!fits(frame.size(), area))
        qCWarning(lcApp) << "The window" << window.windowTitle()
                         << "is larger than the screen and cannot scroll";
    return frame;
}

Owner::Owner(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

Owner::~Owner()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool Owner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWidgetType())
        placeOn(*static_cast<QWidget *>(watched), *event);
    // After the placing: a window just shown opens over the one the user
    // worked in before it, and is where they go on.
    acts_.see(*watched, *event);
    return false;
}

void Owner::placeNow(QWidget &window)
{
    const QRect frame = place(window);
    guessed_.removeIf([&window](const Guessed &g) { return !g.window || g.window == &window; });
    if (!frame.isEmpty() && !framing(window).known)
        guessed_.append({&window, frame.topLeft()});
}

void Owner::placeOn(QWidget &window, const QEvent &event)
{
    const QEvent::Type type = event.type();
    if (type == QEvent::Show) {
        // Shown again after being minimised, a window is where it was.
        if (!event.spontaneous() && placeable(window))
            placeNow(window);
        return;
    }
    if (type == QEvent::Resize && !event.spontaneous() && window.isWindow() && window.isVisible() &&
        placeable(window)) {
        // Sized again while it is still being shown (a message box sizes
        // itself to its text as it shows, which a busy machine can bring
        // once the box is on the screen): a window centred for its old size
        // is centred again for this one.
        if (window.property(centredKey).toBool() && window.windowHandle() &&
            (!window.windowHandle()->isExposed() || boxWhereCentred(window))) {
            window.setAttribute(Qt::WA_Moved, false);
            placeNow(window);
            return;
        }
        // Made larger by the editor while it is shown; the window system's
        // resizes are the user's or follow the editor's.
        const auto &resize = static_cast<const QResizeEvent &>(event);
        if (resize.size().width() > resize.oldSize().width() ||
            resize.size().height() > resize.oldSize().height()) {
            placeNow(window);
            return;
        }
    }
    // Framed until now: the margins stay with the window for its next
    // showing.
    if (type == QEvent::Hide && window.isWindow())
        rememberFrame(window, framing(window));
    if (type == QEvent::Hide && window.property(centredKey).toBool()) {
        window.setProperty(centredKey, QVariant());
        window.setProperty(centredAtKey, QVariant());
        window.setAttribute(Qt::WA_Moved, false);
    }
    if (guessed_.isEmpty())
        return;
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate &&
        type != QEvent::Hide)
        return;
    const auto guessed = std::find_if(guessed_.begin(), guessed_.end(),
                                      [&window](const Guessed &g) { return g.window == &window; });
    if (guessed == guessed_.end())
        return;
    const QPoint frame = guessed->frame;
    if (type == QEvent::Hide) {
        guessed_.erase(guessed);
        return;
    }
    const Framing now = framing(window);
    if (!now.known)
        return;
    guessed_.erase(guessed);
    // Framed now: the frame goes where it was to go, with the window's own
    // margins in place of the ones that stood in for them, and inside.
    const QRect client(frame + QPoint(now.margins.left(), now.margins.top()), window.size());
    if (window.windowHandle() && window.windowHandle()->geometry() != client)
        putAt(window, client);
    place(window);
}

} // namespace ScreenPlace
