/*
 * Three tool windows that show themselves as soon as they are made and are deleted on closing. The
 * first has two stores: the visible text, which the plain print helpers extend, and DebStr, the
 * transfer log that the REC and TRN dumps build up. The second writes each new capture into one of
 * two slots in turn, marks the rows where the slots differ, and can repeat its request by timer.
 * The third shows just the message it was last given.
 */
#include "base/ui/Diagnostics.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "base/HexText.h"

namespace
{
const QString EOL = QStringLiteral("\n");

Qt::WindowFlags documentWindow()
{
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
}
} // namespace

// ---- Debug ----

DebugWin::DebugWin() : QWidget(nullptr, documentWindow())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Debug"));
    resize(491, 300);
    setMinimumSize(64, 64);
    // The width stops at the 491 pixels the window is made with, so it grows in height alone,
    // which resizeEvent passes on to the text box.
    setMaximumSize(491, 32000);
    BevelButton1 = new QPushButton(QStringLiteral("Copy"), this);
    BevelButton1->setGeometry(405, 22, 60, 22);
    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(13, 8, 374, 280);
    Text1->setTabChangesFocus(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    BevelButton2 = new QPushButton(QStringLiteral("Clear"), this);
    BevelButton2->setGeometry(405, 56, 60, 22);
    connect(BevelButton1, &QPushButton::clicked, this, &DebugWin::BevelButton1_Action);
    connect(BevelButton2, &QPushButton::clicked, this, &DebugWin::BevelButton2_Action);
    // Asked for from a menu or the debug switches: open the moment it is made.
    show();
}

void DebugWin::append(const QString &text)
{
    // The whole text is set again because appendPlainText would start a new line at each call, and
    // PrintIL has to continue the current one. DebStr is not touched, so this text is not part of
    // what Copy takes.
    Text1->setPlainText(Text1->toPlainText() + text);
}

void DebugWin::Print(const QString &s)
{
    append(s + EOL);
    setWindowTitle(s);
}

void DebugWin::PrintI(qint64 n)
{
    append(QString::number(n) + EOL);
    setWindowTitle(QString::number(n));
}

void DebugWin::PrintS(const QString &s)
{
    append(s + EOL);
}

void DebugWin::PrintIL(qint64 n)
{
    // The space goes in front and no line end follows: 1 and then 2 give " 1 2" on one line, until
    // a helper that ends its line is called.
    append(QLatin1Char(' ') + QString::number(n));
}

void DebugWin::PrintC(qint64 a, qint64 b, qint64 c)
{
    // Upper-case hexadecimal without padding: 10, 255, 16 prints "A FF 10".
    append(QString::number(a, 16).toUpper() + QLatin1Char(' ') + QString::number(b, 16).toUpper() +
           QLatin1Char(' ') + QString::number(c, 16).toUpper() + EOL);
}

void DebugWin::PrintX(const QByteArray &s)
{
    append(HexText::dumpLine(QString(), s));
}

void DebugWin::PrintXL(const QByteArray &s, qint64 count)
{
    // A count past the data lists the data it has, never beyond.
    append(HexText::dumpLine(QString(), s, qBound<qint64>(0, count, s.size())));
}

void DebugWin::PrintXR(const QByteArray &s)
{
    DebStr += HexText::dumpLine(QStringLiteral("REC "), s);
    // The view is replaced by the log alone, so text that came through append leaves the box here.
    Text1->setPlainText(DebStr);
}

void DebugWin::PrintXS(const QByteArray &s)
{
    DebStr += HexText::dumpLine(QStringLiteral("TRN "), s);
    Text1->setPlainText(DebStr);
}

void DebugWin::ClearD()
{
    Text1->clear();
    // The log has to go along with the view, or the next PrintXR or PrintXS would bring the old
    // lines back.
    DebStr.clear();
}

void DebugWin::BevelButton1_Action()
{
    QGuiApplication::clipboard()->setText(DebStr);
}

void DebugWin::BevelButton2_Action()
{
    ClearD();
}

void DebugWin::resizeEvent(QResizeEvent *)
{
    // The 20 pixels are the margin the constructor leaves: 300 high gives a box of 280.
    Text1->resize(Text1->width(), height() - 20);
}

// ---- Compare data ----

DebugStackData::DebugStackData() : QWidget(nullptr, documentWindow() | Qt::WindowMaximizeButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Compare data"));
    resize(726, 388);
    setMinimumSize(64, 64);
    ListX = new QTreeWidget(this);
    ListX->setGeometry(20, 40, 482, 336);
    ListX->setRootIsDecorated(false);
    ListX->setColumnCount(6);
    ListX->setHeaderLabels({QStringLiteral("\"Byte#"), QStringLiteral(" "), QStringLiteral("Data1"),
                            QStringLiteral("Data2"), QStringLiteral("Param Name"), QStringLiteral(" NRPN")});
    const int widths[] = {60, 20, 60, 60, 200, 50};
    for (int c = 0; c < 6; ++c)
        ListX->setColumnWidth(c, widths[c]);
    ListX->header()->setSectionResizeMode(QHeaderView::Fixed);
    ListX->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BevelButton1 = new QPushButton(QStringLiteral("Request"), this);
    BevelButton1->setGeometry(514, 6, 76, 22);
    Timer1.setInterval(1000);
    BevelButton2 = new QPushButton(QStringLiteral("Sense"), this);
    BevelButton2->setGeometry(602, 6, 76, 22);
    StatT = new QLabel(QStringLiteral("-"), this);
    StatT->setGeometry(27, 8, 664, 20);
    // The label is made after the buttons and reaches under them (27 to 691 across), so it is
    // lowered to keep them visible and clickable.
    StatT->lower();
    ListC = new QListWidget(this);
    ListC->setGeometry(514, 40, 181, 336);
    connect(BevelButton1, &QPushButton::clicked, this, &DebugStackData::BevelButton1_Action);
    connect(BevelButton2, &QPushButton::clicked, this, &DebugStackData::BevelButton2_Action);
    connect(&Timer1, &QTimer::timeout, this, &DebugStackData::Timer1_Action);
    // Open: two zeroed captures and one row per byte of the stack record.
    debDAT[0] = QByteArray(3000, '\0');
    debDAT[1] = QByteArray(3000, '\0');
    for (int i = 0; i < 150; ++i) {
        auto *row = new QTreeWidgetItem(ListX);
        row->setText(0, QString::number(i));
        row->setText(4, captionOf(i));
        const qint64 nrpn = nrpnOf(i);
        // A negative number means the byte has no NRPN and leaves the cell blank; 0 is still
        // shown.
        row->setText(5, nrpn < 0 ? QString() : QString::number(nrpn));
    }
    // Set once the slots and the 150 rows exist, as compare writes to both without checking for
    // them.
    DebWin_SK = true;
    // Asked for from a menu or the debug switches: open the moment it is made.
    show();
}

// Stores the capture in the slot TOG selects, then flips TOG. The first call fills slot 1 (Data2)
// and is compared with the zeroes of slot 0; the second fills slot 0 (Data1) and is compared with
// the first. A 7 at byte 5 in a first Compare marks row 5 and adds "Byte: 5 Val: 7" to the
// summary.
void DebugStackData::compare(const QByteArray &data, bool separated)
{
    const int target = TOG ? 0 : 1;
    const int column = TOG ? 2 : 3;
    QString summary;
    // A short capture compares as far as it goes; the rest counts as zero.
    for (int i = 0; i < 150; ++i) {
        const char byte = i < data.size() ? data[i] : '\0';
        debDAT[size_t(target)][i] = byte;
        // Through quint8, a byte of 0xF0 reads 240, not -16 where char is signed.
        ListX->topLevelItem(i)->setText(column, QString::number(quint8(byte)));
        if (debDAT[0][i] == debDAT[1][i]) {
            ListX->topLevelItem(i)->setText(1, QString());
        } else {
            ListX->topLevelItem(i)->setText(1, QStringLiteral("x"));
            const quint8 shown = separated ? quint8(debDAT[size_t(target)][i]) : quint8(debDAT[0][i]);
            summary += QStringLiteral("Byte: ") + QString::number(i) + QStringLiteral(" Val: ") +
                       QString::number(shown) + (separated ? QStringLiteral("  |  ") : QString());
        }
    }
    TOG = !TOG;
    StatT->setText(summary);
}

void DebugStackData::Compare(const QByteArray &data)
{
    compare(data, true);
}

void DebugStackData::Compare1(const QByteArray &data)
{
    compare(data, false);
}

void DebugStackData::addToList(const QString &line)
{
    // The list holds up to 31 lines; the next one empties it and becomes its first.
    if (ListC->count() > 30)
        ListC->clear();
    ListC->addItem(line);
}

void DebugStackData::BevelButton1_Action()
{
    requestStackEditBuffer();
}

void DebugStackData::Timer1_Action()
{
    BevelButton1_Action();
}

void DebugStackData::BevelButton2_Action()
{
    // The timer's own state is the switch, so the caption follows it and no separate flag is kept.
    if (Timer1.isActive()) {
        Timer1.stop();
        BevelButton2->setText(QStringLiteral("Sense OFF"));
    } else {
        Timer1.start();
        BevelButton2->setText(QStringLiteral("Sense ON"));
    }
}

void DebugStackData::resizeEvent(QResizeEvent *)
{
    const int h = height() - 40 - 20;
    ListX->resize(ListX->width(), h);
    ListC->resize(ListC->width(), h);
}

void DebugStackData::mousePressEvent(QMouseEvent *)
{
    ListC->clear();
}

// However it goes, the stack-data capture stops with it.
DebugStackData::~DebugStackData() = default;

void DebugStackData::closeEvent(QCloseEvent *event)
{
    // Deletion on close comes later, through the event loop, so the flag and the timer are ended
    // here to stop capturing and requests at once.
    DebWin_SK = false;
    Timer1.stop();
    event->accept();
}

// ---- Unknown SysEx ----

FindSyx::FindSyx() : QWidget(nullptr, documentWindow())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Unknown SysEx"));
    setFixedSize(547, 181);
    ED = new QPlainTextEdit(this);
    ED->setGeometry(20, 20, 490, 141);
    ED->setTabChangesFocus(true);
    // Asked for from a menu or the debug switches: open the moment it is made.
    show();
}

void FindSyx::PrintSX(const QByteArray &data)
{
    ED->setPlainText(HexText::bytes(data));
    setWindowTitle(QStringLiteral("SysEx Size: ") + QString::number(data.size()));
}
