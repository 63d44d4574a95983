#pragma once

// What the suites that run on an X server with a window manager
// (tests/common/under-window-manager.sh) read of it: whether one manages the
// screen, and the windows it manages in its stacking order.

#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace UnderWindowManager
{
inline QString xprop(const QStringList &arguments)
{
    QProcess run;
    run.start(QStringLiteral("xprop"), arguments);
    if (!run.waitForFinished(10000) || run.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(run.readAllStandardOutput());
}

inline bool running()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
               .contains(QLatin1String("window id"));
}

// The client windows the window manager manages, bottom first.
inline QList<WId> stacking()
{
    QList<WId> ids;
    const QString listed = xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto m = id.globalMatch(listed); m.hasNext();)
        ids << WId(m.next().captured().toULongLong(nullptr, 16));
    return ids;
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
