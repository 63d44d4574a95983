#pragma once

// What the suites that run on an X server with a window manager
// (tests/common/under-window-manager.sh) read of it: whether one manages the
// screen, and the windows it manages in its stacking order.

#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace UnderWindowManager
{
// The windows a property of the root window names, asked over the
// application's own connection to the X server. The tests wait on the
// stacking by looking again and again: a program started for each look
// (xprop) cost more than the windows' work it watched.
inline QList<WId> rootWindows(const char *property)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const auto freed = [](void *reply) { std::free(reply); };
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(freed)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(property)), property), nullptr),
        freed);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(freed)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1 << 16),
                               nullptr),
        freed);
    QList<WId> ids;
    if (!reply || reply->format != 32)
        return ids;
    const auto *values = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        ids << WId(values[i]);
    return ids;
}

inline bool running()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           !rootWindows("_NET_SUPPORTING_WM_CHECK").isEmpty();
}

// The windows the window manager manages, bottom first.
inline QList<WId> stacking()
{
    return rootWindows("_NET_CLIENT_LIST_STACKING");
}

inline QString rectOf(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the window lies in the stacking order, -1 while it is not mapped.
inline qsizetype levelOf(const QList<WId> &stack, const QWidget *window)
{
    return window && window->internalWinId() ? stack.indexOf(window->internalWinId()) : -1;
}
} // namespace UnderWindowManager
