/*
 * Shows the results of the two program searches, duplicates as painted lines and stack assignments
 * as text in an edit field. Each window is filled by show_Me, which replaces the former result if
 * it is already open, and lets go of its shared instance on closing, before Qt deletes it.
 */
#include "search/ui/ResultWindows.h"

#include "search/BankListing.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace
{
constexpr Qt::WindowFlags ResultFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

FindDupl::FindDupl() : QWidget(nullptr, ResultFlags)
{
    setWindowTitle(QStringLiteral("Find Duplicates"));
    setFixedSize(459, 244);
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt no longer clears the background, so paintEvent must fill the whole face itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FindDupl::show_Me(const QString &heading, const QStringList &lines)
{
    SFD = lines;
    setWindowTitle(heading);
    show();
    raise();
    // show() does not repaint a window that is already visible; new lines need this call.
    update();
}

void FindDupl::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), Qt::black);
    g.setPen(QColor(0xFF, 0xFF, 0xDD));
    QFont f = font();
    f.setPixelSize(12);
    g.setFont(f);
    for (int i = 0; i < SFD.size(); ++i)
        g.drawText(10, 16 + 16 * i, SFD.at(i));
}

void FindDupl::closeEvent(QCloseEvent *event)
{
    forgetInstance();
    event->accept();
}

FindStackAss::FindStackAss() : QWidget(nullptr, ResultFlags), ED(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Find Duplicates"));
    setFixedSize(459, 244);
    setAttribute(Qt::WA_DeleteOnClose);
    ED->setGeometry(0, 0, 459, 244);
    ED->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ED->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ED->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = ED->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    ED->setPalette(p);
}

void FindStackAss::show_Me(const QString &heading, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + BankListing::lineEnd();
    ED->setPlainText(text);
    setWindowTitle(heading);
    show();
    raise();
}

void FindStackAss::closeEvent(QCloseEvent *event)
{
    forgetInstance();
    event->accept();
}
