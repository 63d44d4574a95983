/*
 * Builds a fixed-size preferences window and keeps its combo boxes in step with Pref_Control of
 * the current Preferences. Showing or activating the window copies the stored values into the
 * boxes, and a change of row by the user is written back at once. The showing flag separates the
 * two directions, since both pass through the same change signal.
 */
#include "setup/ui/PrefWin.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "base/ui/FitText.h"
#include "setup/Preferences.h"

namespace
{
}

PrefWin::PrefWin() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(492, 311);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setGeometry(20, 14, 452, 269);
    auto *tab = new QWidget;
    TabPanel1->addTab(tab, QStringLiteral("Editor Controls"));
    // The tab's own coordinates start below the tab bar; the layout's places
    // are given in window coordinates.
    const QPoint origin(20, 14 + 26);
    // Turns window coordinates into tab coordinates by taking off origin (20, 40): the first
    // label, given at 43, 79, lands at 23, 39 in the tab.
    auto place = [&](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    };
    ST[0] = new QLabel(QStringLiteral("Mouse wheel value adjustment:"), tab);
    place(ST[0], 43, 79, 201, 20);
    ST[1] = new QLabel(QStringLiteral("Knob value adjustments"), tab);
    place(ST[1], 43, 111, 201, 20);
    ECcom[0] = new QComboBox(tab);
    ECcom[0]->addItems(
        {QStringLiteral("Scroll Down to Increase values"), QStringLiteral("Scroll Up to Increase values")});
    place(ECcom[0], 256, 79, 202, 20);
    ECcom[1] = new QComboBox(tab);
    ECcom[1]->addItems({QStringLiteral("Circular motion"), QStringLiteral("Linear - vertical motion"),
                        QStringLiteral("Linear -vertical/horizontal")});
    place(ECcom[1], 256, 111, 202, 20);
    // The transport choice lies beyond the window's right edge, out of sight.
    ECcom[2] = new QComboBox(this);
    ECcom[2]->addItems(
        {QStringLiteral("Use MIDI song START/STOP commands"), QStringLiteral("Use SYSEX commands")});
    ECcom[2]->setGeometry(545, 32, 202, 20);
    for (int i = 0; i < 3; ++i) {
        // Row 0 is set before the signal is connected, so building the window writes nothing to
        // the preferences.
        ECcom[size_t(i)]->setCurrentIndex(0);
        connect(ECcom[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { ECcom_Change(i); });
    }
    for (QWidget *w : {static_cast<QWidget *>(ST[0]), static_cast<QWidget *>(ST[1]),
                       static_cast<QWidget *>(ECcom[0]), static_cast<QWidget *>(ECcom[1])})
        FitText::fit(w, 12);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(361, 284, 80, 22);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &PrefWin::PushButton1_Action);
}

bool PrefWin::event(QEvent *event)
{
    // Reading again on activation also picks up values changed while the window stayed open behind
    // another.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Event_Activate();
    return QWidget::event(event);
}

void PrefWin::Event_Activate()
{
    const auto &Pref_Control = Preferences::current().Pref_Control;
    // setCurrentIndex emits its signal before it returns, so the flag must span all the calls
    // below. Without it a stored 0 in entry 0, shown as row 1, would be written back as -1.
    showing = true;
    ECcom[0]->setCurrentIndex(Pref_Control[0] == 1 ? 0 : 1);
    // A stored value that is no row (only an edited file gives one) shows
    // no row rather than a wrong one.
    for (int i = 1; i <= 2; ++i) {
        // Entries 1 and 2 hold the row itself. Box 1 has three rows, so 2 selects the last and 3
        // gives -1.
        const qint64 v = Pref_Control[size_t(i)];
        ECcom[size_t(i)]->setCurrentIndex(v >= 0 && v < ECcom[size_t(i)]->count() ? int(v) : -1);
    }
    showing = false;
}

void PrefWin::ECcom_Change(int index)
{
    // Showing the stored rows is no choice of the user's.
    if (showing)
        return;
    const int row = ECcom[size_t(index)]->currentIndex();
    if (row < 0)
        return;
    Preferences::current().Pref_Control[size_t(index)] = row;
    // Entry 0 holds a sign instead of a row, replacing the row just stored: row 0 becomes 1 and
    // row 1 becomes -1, which Event_Activate maps back.
    if (index == 0)
        Preferences::current().Pref_Control[0] = row == 0 ? 1 : -1;
}

void PrefWin::PushButton1_Action()
{
    // Nothing is left to apply here, as each choice was stored when it was made.
    close();
}
