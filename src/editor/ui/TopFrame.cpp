/*
 * Builds the bar's buttons, labels and MIDI indicator at fixed pixel positions, paints the
 * background with the two logos, and turns clicks on the mode buttons into mode changes. A click
 * travels from the button's Changed signal to a slot that calls VAV_Mode_Module and then
 * focusWindow. The slots do not touch the lights themselves: showEditMode reads the mode back from
 * the model and sets lights and visibility from it.
 */
#include "editor/ui/TopFrame.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "base/ui/BundlePictures.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/StatusLabel.h"
#include "midi/ui/MIDIIndicator.h"
#include "model/VAV_Mode_Module.h"
#include "widgets/ui/CwkBut.h"

namespace
{
const QColor backColour = QColor::fromRgb(0x0A0A0A);

CwkBut *frameButton(QWidget *parent, int left, bool visible)
{
    auto *b = new CwkBut(parent);
    // Buttons are 56 wide, so left edges 58 apart, such as 50, 108 and 166, leave gaps of 2
    // pixels.
    b->setBounds(left, 4, 56, 15);
    b->setFocusPolicy(Qt::NoFocus);
    b->setVisible(visible);
    return b;
}
} // namespace

TopFrame::TopFrame(QWidget *parent) : QWidget(parent)
{
    resize(1000, 50);
    setFocusPolicy(Qt::NoFocus);
    StatT = new StatusLabel(this);
    // Event_Open changes only the y of this label. Its x and width stay in use: logoLeft takes 352
    // + 260 = 612 as the leftmost place for the logos.
    StatT->setBounds(352, 21, 260, 28);
    StatT->hide();
    StatR = new StatusLabel(this);
    StatR->setBounds(87, 21, 260, 28);
    LBUG = new QListWidget(this);
    // From y = -78 with a height of 70 the list ends at -8, above the bar's visible area even if
    // it is shown.
    LBUG->setGeometry(581, -78, 360, 70);
    LBUG->hide();
    M_INDI = new MIDIIndicator(this);
    // The lamps stand 16 pixels apart; the indicator is as wide as it needs.
    M_INDI->setGeometry(2, 4, qMax(44, M_INDI->sizeHint().width()), 12);
    BUTM = frameButton(this, 108, true);
    BUTB = frameButton(this, 50, true);
    BUTG = frameButton(this, 166, true);
    for (CwkBut *b : {BUTM, BUTB, BUTG})
        b->Caption = QStringLiteral("BANKS");
    is_on_line = new QLabel(QStringLiteral("OFF LINE"), this);
    QFont small;
    small.setPixelSize(8);
    is_on_line->setFont(small);
    is_on_line->setStyleSheet(QStringLiteral("color: #EFEFEF; background: transparent;"));
    // Wide enough for "OFF-LINE" at any font the system gives the label.
    is_on_line->setGeometry(
        2, 21, qMax(52, is_on_line->fontMetrics().horizontalAdvance(QStringLiteral("OFF-LINE")) + 4),
        qMax(10, is_on_line->fontMetrics().height()));
    MODE_SPLIT = frameButton(this, 338, true);
    MODE_DOUBLE = frameButton(this, 396, true);
    MODE_RESET = frameButton(this, 280, false);
    MODE_RESET->setToolTip(QStringLiteral("Reset Split/Double mode"));
    MODE_LOWER = frameButton(this, 456, true);
    MODE_UPPER = frameButton(this, 514, true);
    connect(MODE_SPLIT, &CwkBut::Changed, this, &TopFrame::MODE_SPLIT_Changed);
    connect(MODE_DOUBLE, &CwkBut::Changed, this, &TopFrame::MODE_DOUBLE_Changed);
    connect(MODE_RESET, &CwkBut::Changed, this, &TopFrame::MODE_RESET_Changed);
    connect(MODE_LOWER, &CwkBut::Changed, this, &TopFrame::MODE_LOWER_Changed);
    connect(MODE_UPPER, &CwkBut::Changed, this, &TopFrame::MODE_UPPER_Changed);
    // Comes last because it uses the buttons and both status labels created above.
    Event_Open();
}

void TopFrame::Event_Open()
{
    BUTB->SetMe(QStringLiteral("BANKS"), 99, 201);
    BUTM->SetMe(QStringLiteral("MIDI"), 1061, 201);
    BUTG->SetMe(QStringLiteral("GLOBAL"), 106, 201);
    // The five mode buttons share the number 9999; what tells them apart here is the slot each
    // Changed signal is connected to.
    MODE_SPLIT->SetMe(QStringLiteral("SPLIT"), 9999, 201);
    MODE_DOUBLE->SetMe(QStringLiteral("DOUBLE"), 9999, 201);
    MODE_RESET->SetMe(QStringLiteral("NORMAL"), 9999, 201);
    MODE_LOWER->SetMe(QStringLiteral("LOWER"), 9999, 201);
    MODE_UPPER->SetMe(QStringLiteral("UPPER"), 9999, 201);
    // At y = -500 the labels lie outside the bar as well as being hidden. The x must be kept for
    // logoLeft.
    StatR->move(StatR->x(), -500);
    StatT->move(StatT->x(), -500);
    StatR->hide();
    StatT->hide();
}

void TopFrame::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    // Works on a copy and applies it once, so unchanged values cause no move or resize. moveLeft
    // and moveTop keep the size, setWidth and setHeight keep the top left corner, so the four
    // steps do not disturb each other.
    QRect r = geometry();
    if (r.left() != left)
        r.moveLeft(int(left));
    if (r.top() != top)
        r.moveTop(int(top));
    if (r.width() != width)
        r.setWidth(int(width));
    if (r.height() != height)
        r.setHeight(int(height));
    if (r != geometry())
        setGeometry(r);
}

void TopFrame::showEditMode()
{
    using namespace VAV_Mode_Module;
    const bool stack = EDIT_B();
    // SPLIT and DOUBLE are left visible in every mode, since they are the way into a stack mode
    // from the normal one.
    MODE_RESET->setVisible(stack);
    MODE_LOWER->setVisible(stack);
    MODE_UPPER->setVisible(stack);
    MODE_SPLIT->SetButValue(is_SPLIT());
    MODE_DOUBLE->SetButValue(is_DOUBLE());
    MODE_LOWER->SetButValue(is_LOWER());
    MODE_UPPER->SetButValue(is_UPPER());
    // BANKS is offered while the bank browser can be shown; as "VOICE" it
    // brings the editor back.
    BUTB->setEnabled(EditViewModule::viewOffered(EditViewModule::BankView) ||
                     EditViews::current().Display_Type == EditViewModule::BankView);
}

void TopFrame::showOnLine(bool online)
{
    is_on_line->setText(online ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE"));
    update();
}

void TopFrame::setBankButton(const QString &caption, qint64 command)
{
    // Command and caption must change together, because one button serves two commands and an old
    // caption would name the wrong one.
    BUTB->CommandFlag = command;
    BUTB->SetCaption(caption);
}

int TopFrame::logoLeft() const
{
    // Of the 20 pixels, 10 are the gap between the logos and 10 the right margin. With logos
    // totalling 200 pixels, a bar 1000 wide gives 780; a bar 800 wide would give 580, which is
    // raised to 612, and the second logo is then cut off at the right edge.
    const int maker = x_Reraduzo_logoFNwhite300::Reraduzo_logoFNwhite300().width();
    const int logo = x_VAZ8_logo_160::VAZ8_logo_160().width();
    // The logos never run into the status label's place on a narrow bar.
    return qMax(width() - maker - logo - 20, StatT->x() + StatT->width());
}

void TopFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), backColour);
    const QImage &maker = x_Reraduzo_logoFNwhite300::Reraduzo_logoFNwhite300();
    const QImage &logo = x_VAZ8_logo_160::VAZ8_logo_160();
    const int x = logoLeft();
    p.drawImage(QPoint(x, 4), maker);
    p.drawImage(QPoint(x + maker.width() + 10, 2), logo);
}

void TopFrame::MODE_SPLIT_Changed()
{
    // The mode changes first and the focus call follows, so the keyboard goes back to the main
    // window after the change has done its work. The other four slots keep the same order.
    VAV_Mode_Module::Change_Mode_SPLIT();
    focusWindow();
}

void TopFrame::MODE_DOUBLE_Changed()
{
    VAV_Mode_Module::Change_Mode_DOUBLE();
    focusWindow();
}

void TopFrame::MODE_RESET_Changed()
{
    VAV_Mode_Module::Change_Mode_NORMAL();
    focusWindow();
}

void TopFrame::MODE_LOWER_Changed()
{
    VAV_Mode_Module::Change_Mode_LOWER();
    focusWindow();
}

void TopFrame::MODE_UPPER_Changed()
{
    VAV_Mode_Module::Change_Mode_UPPER();
    focusWindow();
}
