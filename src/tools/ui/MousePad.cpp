/*
 * Wraps one PadControl in a small tool window and ties the pad's set-up to a settings file.
 * Construction opens the pad, attaches the Keeper to the file, loads the stored record, then hands
 * the Keeper to the hooks' list. The Keeper gets its bytes to write from PadC->SavePad(), and key
 * presses go on to the playKey hook.
 */
#include "tools/ui/MousePad.h"

#include "base/Log.h"
#include "base/PrefStore_Module.h"
#include "base/SettingsText.h"
#include "model/BankNames.h"
#include "setup/Preferences_Module.h"
#include "tools/PadPresetClass.h"
#include "tools/ui/PadControl.h"
#include "tools/ui/ToolWindowsHooks.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

namespace ToolWindows
{
Hooks &hooks()
{
    static Hooks h;
    return h;
}
} // namespace ToolWindows

MousePad::MousePad()
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), PadC(new PadControl(this))
{
    setWindowTitle(QStringLiteral("X-Y Pad"));
    setFixedSize(204, 368);
    setFocusPolicy(Qt::StrongFocus);
    PadC->setGeometry(9, 0, PadControl::LayoutWidth, 368);
    Event_Open();
    ToolWindows::hooks().keepFile(file_);
}

void MousePad::Event_Open()
{
    // The pad opens first so that its factory presets exist before the stored record is added and
    // selected over the default.
    PadC->Open();
    File_Load_Pad();
}

void MousePad::showPad()
{
    // It opens centred over the window that asked for it, and afterwards
    // where it was left (ScreenPlace).
    MousePad &w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

void MousePad::keepFile()
{
    const QString name = Preferences_Module::PAD_File_Name();
    file_.attach(PrefStore_Module::path_Preferences() + name,
                 QStringLiteral("The X-Y pad settings file \"") + name + QLatin1Char('"'),
                 QStringLiteral("the pad's set-up is changed"), SettingsText::Largest,
                 Keeper::ofWatchedBytes([this] { return PadC->SavePad(); }));
}

bool MousePad::File_Load_Pad()
{
    keepFile();
    return PadPresetClass::readPadFile(file_, [this](QByteArray record) {
        // The record is moved into the member before loading, so LoadPad reads from GF_PADSET and
        // not from the emptied parameter.
        GF_PADSET = std::move(record);
        PadC->LoadPad(GF_PADSET);
    });
}

bool MousePad::File_Save_Pad()
{
    GF_PADSET = PadC->SavePad();
    if (!file_.attached())
        keepFile();
    const bool ok = file_.save();
    if (!ok)
        qCWarning(lcApp) << "the X-Y pad set-up could not be written";
    return ok;
}

void MousePad::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(41, 41, 41));
}

void MousePad::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the hidden window and its pad state alive for the next showPad().
    // Once the application object is going down, the close is let through.
    if (!QCoreApplication::closingDown()) {
        hide();
        event->ignore();
        return;
    }
    event->accept();
}

void MousePad::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window itself takes the focus, because keyPressEvent here sees only keys that reach this
    // widget.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        setFocus(Qt::ActiveWindowFocusReason);
}

void MousePad::keyPressEvent(QKeyEvent *event)
{
    ToolWindows::hooks().playKey(event->text());
    event->accept();
}
