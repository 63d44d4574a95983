/*
 * Shows a short text in a frameless window that closes itself. announce fetches or makes the
 * window, sets the text and restarts Timer1, whose timeout forgets the instance and closes it.
 */
#include "keyboard/ui/StatWin.h"

#include "keyboard/Key_Play_Module.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

StatWin::StatWin() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Closing deletes the window, so Timer1_Action must forget the instance first.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(275, 20);
    setFocusPolicy(Qt::StrongFocus);

    Stat = new QLabel(QStringLiteral("Label:"), this);
    QFont f = QGuiApplication::font();
    f.setPixelSize(12);
    f.setBold(true);
    Stat->setFont(f);
    Stat->setAlignment(Qt::AlignCenter);
    Stat->setStyleSheet(QStringLiteral("color: rgb(226, 226, 226); background: transparent;"));
    Stat->setTextInteractionFlags(Qt::NoTextInteraction);
    Stat->setGeometry(15, 1, 240, 18);

    Timer1.setSingleShot(true);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &StatWin::Timer1_Action);
    Timer1.start();
}

void StatWin::announce(const QString &text)
{
    StatWin &w = instance();
    w.Stat->setText(text);
    // A second text 0.6 seconds after the first keeps the window up until 1.6 seconds.
    w.Timer1.stop();
    w.Timer1.start();
    w.show();
    w.raise();
}

void StatWin::Timer1_Action()
{
    // Gone with the close; the next announcement makes a new pop-up.
    forgetInstance();
    close();
}

void StatWin::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(41, 41, 41));
}

void StatWin::keyPressEvent(QKeyEvent *event)
{
    Key_Piano_Module::isShortcut(event->text(), true);
    event->accept();
}

// Takes the focus so that keys typed while the pop-up is active reach keyPressEvent.
void StatWin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}
