/*
 * Draws and drives three small widgets: a picker for one stored program, a slider for one program
 * parameter, and a lock. The picker's menu and wheel both end in SelectItem, which records bank
 * and place, asks for a repaint and raises Changed. The slider passes mouse and wheel to a hosted
 * CwkVirCont and then reads the value back from the session's ParV table; until InitializeSC has
 * run it reacts to nothing. The lock keeps one flag, which its owner reads through ON().
 */
#include "tools/ui/PatchMakerControls.h"

#include "base/ui/BundlePictures.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "widgets/ui/CwkVirContPainter.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PopupMenu.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace
{

// The name of a stored program, or nothing for an empty place.
QString makerStoredName(qint64 bank, qint64 place, bool cleanInPlace)
{
    // Bank and place index the arrays directly, and the picker's fields are public, so a value out
    // of range ends here as an empty name.
    if (bank < 0 || bank >= Declaration_Module::BankCount || place < 0 ||
        place >= Declaration_Module::PlaceCount)
        return {};
    const auto &p = ProgramSession::current().programBanks()[size_t(bank)][size_t(place)];
    if (!p)
        return {};
    return cleanInPlace ? p->trimNameCL() : p->trimName();
}

// Turning the wheel toward the user steps forward, as on every drawn control.
qint64 wheelStep(const QWheelEvent *event)
{
    // The sign of the delta counts, not its size: -120 and -15 both give 1, and a purely sideways
    // turn, with y at 0, gives 0.
    const int delta = event->angleDelta().y();
    return delta < 0 ? 1 : delta > 0 ? -1 : 0;
}

} // namespace

// --- GroupPrgClass ---

GroupPrgClass::GroupPrgClass(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    resize(270, 22);
}

// Stores the pair unchecked, so callers must keep it in range. Changed goes out even when the same
// program is chosen again.
void GroupPrgClass::SelectItem(qint64 bank, qint64 prog)
{
    gBank = bank;
    gProg = prog;
    reDraw(false);
    emit Changed();
}

// A step over the edge lands on the first place met there, whatever its size: from bank 1, place
// 126, a step of 5 gives n = 131 and so bank 2, place 0.
void GroupPrgClass::Increment(qint64 step)
{
    const qint64 n = gProg + step;
    if (n < 0) {
        if (gBank > 0)
            SelectItem(gBank - 1, LastPlace);
    } else if (n > LastPlace) {
        if (gBank < LastBank)
            SelectItem(gBank + 1, 0);
    } else {
        SelectItem(gBank, n);
    }
}

void GroupPrgClass::PopUp_gMenu()
{
    static const char *const titles[] = {"Bank VA-Z8",  "Bank VE-8 ", "Bank RO-Za ",
                                         "Bank DO-RE ", "Bank VA-V ", "Bank USER "};
    QMenu root;
    QMenu *banks[LastBank + 1];
    for (qint64 b = 0; b <= LastBank; ++b)
        banks[b] = root.addMenu(QString::fromLatin1(titles[b]));
    // Bank and place travel in one number, p + 128 * b: place 5 of bank 2 is stored as 261, and
    // further down 261 / 128 gives 2 and 261 - 256 gives 5.
    for (qint64 p = 0; p <= LastPlace; ++p)
        for (qint64 b = 0; b <= LastBank; ++b)
            banks[b]
                ->addAction(Declaration_Module::FormatGroupProg_2(p) + QStringLiteral("  ") +
                            makerStoredName(b, p, false))
                ->setData(p + 128 * b);
    const QAction *chosen = PopupMenu::exec(root, PopupMenu::pointerPos());
    if (!chosen)
        return;
    // The action belongs to a submenu of root, so its tag is read while root still exists.
    const qint64 tag = chosen->data().toLongLong();
    const qint64 bank = tag / 128;
    SelectItem(bank, tag - 128 * bank);
}

QString GroupPrgClass::get_BankProg() const
{
    return Declaration_Module::FormatBankProg(gBank, gProg);
}

QString GroupPrgClass::get_LayerName() const
{
    return gLayer != 0 ? QStringLiteral("B") : QStringLiteral("A");
}

void GroupPrgClass::reDraw(bool)
{
    update();
}

QImage GroupPrgClass::Paint_Me() const
{
    QImage pic(size(), QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::black);
    QPainter g(&pic);
    g.setPen(QColor(0xAA, 0xAA, 0xAA));
    g.drawRect(0, 0, width() - 1, height() - 1);
    QFont font = g.font();
    font.setPixelSize(12);
    font.setBold(false);
    g.setFont(font);
    g.setPen(QColor(0xDF, 0xEC, 0xFF));
    g.drawText(6, 15, get_BankProg());
    g.setPen(Qt::white);
    g.drawText(110, 15, makerStoredName(gBank, gProg, true));
    return pic;
}

void GroupPrgClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(0, 0, Paint_Me());
}

void GroupPrgClass::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    PopUp_gMenu();
}

void GroupPrgClass::mouseMoveEvent(QMouseEvent *event)
{
    msX = qint64(event->position().x());
}

void GroupPrgClass::wheelEvent(QWheelEvent *event)
{
    const qint64 step = wheelStep(event);
    if (step != 0)
        Increment(step);
    event->accept();
}

void GroupPrgClass::enterEvent(QEnterEvent *)
{
    emit MouseEnter();
}

void GroupPrgClass::leaveEvent(QEvent *)
{
    emit MouseExit();
}

// --- Single_Class ---

Single_Class::Single_Class(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// Defined here, where CwkVirCont is complete: the header just declares it, and unique_ptr needs
// the full type to delete it.
Single_Class::~Single_Class() = default;

void Single_Class::InitializeSC(qint64 index, qint64 section, const QString &caption, qint64 left, qint64 top,
                                qint64 width, qint64 height, qint64 min, qint64 max, qint64 kind,
                                qint64 valueText, qint64 nrpn, float scale)
{
    XarV = std::make_unique<CwkVirCont>();
    XarV->InitializeMeWithScale(index, section, caption, left, top, width, height, min, max, kind, valueText,
                                nrpn, scale);
    XarV->Visible = true;
}

// Without a control, or with an index outside the table, the result is 0; an empty table entry
// falls back to the hosted control's own value.
qint64 Single_Class::tableValue() const
{
    if (!XarV || XarV->xIndex < 0 || XarV->xIndex > Zov_2_Module::ParVLast)
        return 0;
    const CwkVirCont *entry = ProgramSession::current().ParV[size_t(XarV->xIndex)].get();
    return entry ? entry->xValue : XarV->xValue;
}

void Single_Class::resync()
{
    // Sending is off: the hosted control has already handled the gesture, and this just brings the
    // shown value in line.
    Par_SetValue(0, tableValue(), false);
}

void Single_Class::Par_SetValue(qint64, qint64 value, bool send)
{
    if (!XarV)
        return;
    XarV->setValue(value, send);
    reDraw(false);
}

void Single_Class::reDraw(bool)
{
    update();
}

void Single_Class::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Graph_Module::MakeBackGroundGray(g, width(), height());
    if (XarV)
        CwkVirContPainter::GetImage(*XarV, g);
}

void Single_Class::mousePressEvent(QMouseEvent *event)
{
    if (!XarV)
        return;
    const qint64 x = qint64(event->position().x() - double(XarV->Left));
    const qint64 y = qint64(event->position().y()) - XarV->Top;
    // The result decides whether the moves and the release are passed on; Changed is raised after
    // a press either way.
    pressed_ = XarV->MouseDown(x, y);
    resync();
    emit Changed();
    event->accept();
}

void Single_Class::mouseMoveEvent(QMouseEvent *event)
{
    if (!XarV || !pressed_)
        return;
    // Comparing the table before and after keeps Changed from being raised for moves that leave
    // the value alone.
    const qint64 before = tableValue();
    XarV->MouseDrag(qint64(event->position().x() - double(XarV->Left)),
                    qint64(event->position().y()) - XarV->Top);
    if (tableValue() == before)
        return;
    resync();
    emit Changed();
}

void Single_Class::mouseReleaseEvent(QMouseEvent *event)
{
    if (!XarV || !pressed_)
        return;
    pressed_ = false;
    XarV->MouseUp(qint64(event->position().x() - double(XarV->Left)),
                  qint64(event->position().y()) - XarV->Top);
    resync();
    emit Changed();
}

void Single_Class::wheelEvent(QWheelEvent *event)
{
    if (!XarV) {
        event->ignore();
        return;
    }
    const bool used = XarV->MouseWheel(-qint64(event->angleDelta().y()));
    resync();
    if (used)
        emit Changed();
    // A turn the control did not use is left unaccepted, so Qt can offer it to the parent widget.
    event->setAccepted(used);
}

// --- PM_lock_Class ---

PM_lock_Class::PM_lock_Class(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(12, 12);
}

void PM_lock_Class::setON(bool on)
{
    mON = on;
    reDraw(false);
}

void PM_lock_Class::reDraw(bool)
{
    update();
}

void PM_lock_Class::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // Both states share one image, each 9 x 10, with the locked one starting at x = 10.
    g.drawImage(QPoint(0, 0), x_lockBut::lockBut(), QRect(mON ? 10 : 0, 0, 9, 10));
}

void PM_lock_Class::mousePressEvent(QMouseEvent *event)
{
    mON = !mON;
    reDraw(false);
    event->accept();
}
