/*
 * Turns mouse drags on a square field into values for up to four program parameters, two per axis.
 * PadField forwards its mouse events to PadControl, which clamps the point and either applies it
 * at once or leaves it for a repeating timer, depending on ResetB. Pad_Drag then scales the point
 * to the assigned controls and sets them. Assignments are rows of the generator's list, held in
 * PadPC and mirrored in the buttons' tags, and they change by menu, by wheel or by choosing a
 * preset. PadPC is made at the first opening, so code that may run earlier tests it or calls
 * Open().
 */
#include "tools/ui/PadControl.h"

#include "base/ui/BundlePictures.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/VAV_Module.h"
#include "model/Zov_2_Module.h"
#include "tools/GeneratParClass.h"
#include "tools/PadPresetClass.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/PopupMenu.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace
{

constexpr qint64 Field = PadMath::FieldSize;
constexpr qint64 ParameterGroups = 17;

// Looks up the control of a parameter number. The result is null for a number outside 0 to
// ParVLast, such as an unassigned slot's negative one, and for an empty table entry, so callers
// test it.
CwkVirCont *control(qint64 parameter)
{
    if (parameter < 0 || parameter > Zov_2_Module::ParVLast)
        return nullptr;
    return ProgramSession::current().ParV[size_t(parameter)].get();
}

} // namespace

PadField::PadField(PadControl *pad) : QWidget(pad), pad_(pad)
{
    // The background picture is drawn over the field at each repaint, so Qt need not erase it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PadField::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(QPoint(0, 0), x_morphpic::morphpic(), QRect(0, 0, int(Field), int(Field)));
    g.setPen(QColor(0xEE, 0xBB, 0x51));
    g.drawLine(int(pad_->Pad_X), 0, int(pad_->Pad_X), int(Field));
    g.drawLine(0, int(pad_->Pad_Y), int(Field), int(pad_->Pad_Y));
}

void PadField::mousePressEvent(QMouseEvent *event)
{
    // A press only arms the drag. The cross-hair and the parameters stay as they are until the
    // mouse moves.
    pad_->fieldPressed();
    event->accept();
}

void PadField::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    pad_->fieldDragged(qint64(event->position().x()), qint64(event->position().y()));
}

void PadField::mouseReleaseEvent(QMouseEvent *event)
{
    pad_->fieldReleased(qint64(event->position().x()), qint64(event->position().y()));
}

PadControl::PadControl(QWidget *parent)
    : OpenOnShow(parent), P_A_D(new PadField(this)), Presets(new CwkBut(this)),
      Pad_X_assign_A(new CwkBut(this)), Pad_X_assign_B(new CwkBut(this)), Pad_Y_assign_A(new CwkBut(this)),
      Pad_Y_assign_B(new CwkBut(this)), ResetB(new LedCheckClass(this))
{
    resize(LayoutWidth, LayoutHeight);
    P_A_D->setGeometry(7, 4, int(Field), int(Field));
    Presets->setBounds(14, 201, 160, 18);
    Pad_X_assign_A->setBounds(34, 234, 140, 18);
    Pad_X_assign_B->setBounds(34, 258, 140, 18);
    Pad_Y_assign_A->setBounds(34, 288, 140, 18);
    Pad_Y_assign_B->setBounds(34, 312, 140, 18);
    ResetB->setGeometry(34, 342, 30, 12);
    ResetB->setToolTip(QStringLiteral("Switch this on when the instrument's USB connection drops out while "
                                      "it processes many commands, above "
                                      "all while it sends its clock out: the pad can send many parameter "
                                      "changes at once, and this sends them "
                                      "at most every 100 ms."));
    TimePar.setInterval(100);
    connect(&TimePar, &QTimer::timeout, this, &PadControl::TimePar_Action);

    // The filter lets this object see wheel events on the five buttons, where eventFilter turns
    // them into steps.
    for (CwkBut *b : {Presets, Pad_X_assign_A, Pad_X_assign_B, Pad_Y_assign_A, Pad_Y_assign_B}) {
        connect(b, &CwkBut::OpenMe, b, [b] { b->SetMe(QString(), 9999, 202); });
        b->installEventFilter(this);
    }
    // Changed serves as the request for a menu here. A dismissed menu answers -1, which Set_Preset
    // ignores.
    connect(Presets, &CwkBut::Changed, this, [this] { Set_Preset(Select_Preset()); });
    for (CwkBut *b : {Pad_X_assign_A, Pad_X_assign_B, Pad_Y_assign_A, Pad_Y_assign_B})
        connect(b, &CwkBut::Changed, this, [this, b] { assignmentChanged(b); });
}

// Defined here because the header only forward-declares PadPresetClass, and the unique_ptr needs
// the complete type to delete it.
PadControl::~PadControl() = default;

void PadControl::opening()
{
    // The controls set themselves up before the pad does, as they would
    // when the host opens.
    for (CwkBut *b : {Presets, Pad_X_assign_A, Pad_X_assign_B, Pad_Y_assign_A, Pad_Y_assign_B})
        b->Open();
    ResetB->Open();
    // The presets must exist before Set_Preset(0) below, which would otherwise call Open() again
    // from inside the opening.
    if (!PadPC)
        PadPC = std::make_unique<PadPresetClass>();
    // Centres the field in the actual width: at 184 points the left edge is (184 - 170) / 2 = 7.
    P_A_D->setGeometry(int((width() - Field) / 2.0), 4, int(Field), int(Field));
    Set_Preset(0);
    // Off the Mac the timed reset starts on; its picture follows at the
    // next repaint.
    if (!ProgramSession::current().MACX)
        ResetB->Value = true;
}

void PadControl::Set_Preset(qint64 n)
{
    if (n < 0)
        return;
    // A host may choose a preset before the pad was first shown: the pad
    // makes its presets now, so that the choice is not lost to the factory
    // default of the first showing.
    if (!PadPC)
        Open();
    // The tag remembers the preset number as the starting point for the next wheel step.
    Presets->tag = n;
    // The preset is made current first, because the getters below read from it and SetMousePad
    // writes the same four rows back through PadPC's setters.
    PadPC->set_CurPad(n);
    SetMousePad(PadPC->get_Pad_Name(), PadPC->get_Pad_XA(), PadPC->get_Pad_XB(), PadPC->get_Pad_YA(),
                PadPC->get_Pad_YB());
}

void PadControl::LoadPad(const QByteArray &record)
{
    if (!PadPC)
        Open();
    // A short record adds nothing, and nothing new is selected.
    const qint64 preset = PadPC->Load_Saved(record);
    if (preset >= 0)
        Set_Preset(preset);
}

QByteArray PadControl::SavePad() const
{
    // Being const, this cannot open the pad. Before the first opening it answers with the record
    // of a temporary, freshly made preset set.
    return PadPC ? PadPC->Pad_Collect() : PadPresetClass().Pad_Collect();
}

void PadControl::SetMousePad(const QString &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb)
{
    Presets->SetCaption(name);
    Set_PadX_A(xa);
    Set_PadX_B(xb);
    Set_PadY_A(ya);
    Set_PadY_B(yb);
}

void PadControl::Set_PadX_A(qint64 index)
{
    // PadPC has to exist already: this setter and its three siblings use it unchecked. They update
    // the preset data first, then the button that shows it.
    PadPC->set_Pad_XA(index);
    setAssignment(Pad_X_assign_A, index);
}

void PadControl::Set_PadX_B(qint64 index)
{
    PadPC->set_Pad_XB(index);
    setAssignment(Pad_X_assign_B, index);
}

void PadControl::Set_PadY_A(qint64 index)
{
    PadPC->set_Pad_YA(index);
    setAssignment(Pad_Y_assign_A, index);
}

void PadControl::Set_PadY_B(qint64 index)
{
    PadPC->set_Pad_YB(index);
    setAssignment(Pad_Y_assign_B, index);
}

void PadControl::setAssignment(CwkBut *button, qint64 index)
{
    // The tag holds the list row, not the parameter number, and the wheel steps from it.
    button->tag = index;
    button->SetCaption(Get_ParDescription(index));
}

QString PadControl::Get_ParDescription(qint64 index) const
{
    // GenPar_Count is itself a valid row, hence the test with > and not >=.
    if (index < 0 || !PadPC || index > PadPC->GPC->GenPar_Count)
        return QStringLiteral("NONE");
    // A row is only a position in the generator's list, so it is translated to a parameter number
    // before the control is looked up.
    const CwkVirCont *c = control(PadPC->parameterOf(index));
    return c ? c->getCaption() : QStringLiteral("NONE");
}

qint64 PadControl::Pad_Pop()
{
    QMenu root;
    root.addAction(QStringLiteral("NONE"))->setData(qint64(-1));
    // Group numbers start at 1. The array has one spare entry so that a group number indexes it
    // directly, and entry 0 stays null.
    QMenu *groups[ParameterGroups + 1] = {};
    for (qint64 g = 1; g <= ParameterGroups; ++g)
        groups[g] = root.addMenu(VAV_Module::ParGroupName(g));
    const GeneratParClass &engine = *PadPC->GPC;
    // The loop includes row GenPar_Count but also stops at the real size of the list, which keeps
    // at() within bounds.
    for (qint64 i = 0; i <= engine.GenPar_Count && i < engine.GenPar_Inx.size(); ++i) {
        const CwkVirCont *c = control(engine.GenPar_Inx.at(i));
        // Rows without a control or with a group outside 1 to 17 get no entry. The others keep
        // their own row number as data, so if row 5 is left out, the next entry still answers 6.
        if (c && c->Group >= 1 && c->Group <= ParameterGroups)
            groups[c->Group]->addAction(c->getCaption())->setData(i);
    }
    const QAction *chosen = PopupMenu::exec(root, PopupMenu::pointerPos());
    // Dismissal needs its own value because -1 is a real answer here, the choice of "NONE".
    return chosen ? chosen->data().toLongLong() : MenuDismissed;
}

qint64 PadControl::Select_Preset()
{
    QMenu menu;
    // Size() is the last preset's index, so the bound is inclusive.
    for (qint64 i = 0; i <= PadPC->Size(); ++i)
        menu.addAction(PadPC->PST_Name.at(i))->setData(i);
    const QAction *chosen = PopupMenu::exec(menu, PopupMenu::pointerPos());
    return chosen ? chosen->data().toLongLong() : -1;
}

void PadControl::assignmentChanged(CwkBut *button)
{
    const qint64 choice = Pad_Pop();
    // Catches MenuDismissed (10000) and leaves the slot as it was. A choice of "NONE" (-1) passes
    // and clears the slot.
    if (choice > 999)
        return;
    if (button == Pad_X_assign_A)
        Set_PadX_A(choice);
    else if (button == Pad_X_assign_B)
        Set_PadX_B(choice);
    else if (button == Pad_Y_assign_A)
        Set_PadY_A(choice);
    else
        Set_PadY_B(choice);
}

// Steps a button's preset or assignment by one for each wheel event, however large its delta. It
// returns false on every path, so the button still receives the event itself.
bool PadControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !PadPC)
        return false;
    auto *button = qobject_cast<CwkBut *>(watched);
    if (!button)
        return false;
    // A purely sideways scroll changes nothing.
    const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
    if (delta == 0)
        return false;
    // Turning the wheel toward the user steps forward, as on every drawn control.
    const qint64 step = delta < 0 ? 1 : -1;
    if (button == Presets) {
        // Stepping back from preset 0 gives -1, which Set_Preset ignores, so the first preset
        // stays selected.
        const qint64 n = Declaration_Module::AssertSize(button->tag + step, -1, PadPC->Size());
        Set_Preset(n);
        return false;
    }
    // The lower bound of -1 lets the wheel reach "NONE" from row 0. For example, a delta of -120
    // on a button at row 3 moves it to row 4.
    const qint64 n = Declaration_Module::AssertSize(button->tag + step, -1, PadPC->GPC->GenUsablePar_Count);
    if (button == Pad_X_assign_A)
        Set_PadX_A(n);
    else if (button == Pad_X_assign_B)
        Set_PadX_B(n);
    else if (button == Pad_Y_assign_A)
        Set_PadY_A(n);
    else
        Set_PadY_B(n);
    return false;
}

void PadControl::fieldPressed()
{
    Pad_ON = true;
}

void PadControl::fieldDragged(qint64 x, qint64 y)
{
    if (!Pad_ON)
        return;
    // Qt keeps sending moves while the button is held, even outside the widget, so the point is
    // clamped: x = -5 becomes 0 and x = 200 becomes 170.
    XXX = qBound<qint64>(0, x, Field);
    YYY = qBound<qint64>(0, y, Field);
    if (!ResetB->Value) {
        Pad_Drag(XXX, YYY);
        return;
    }
    // A running timer is left alone. Restarting it at each move would put the tick off for as long
    // as moves arrive less than 100 ms apart.
    if (!TimePar.isActive())
        TimePar.start();
}

void PadControl::fieldReleased(qint64 x, qint64 y)
{
    // The signal carries the raw release point, which may lie outside the field, unlike the
    // clamped XXX and YYY.
    emit Pad_Mouse_Up(x, y);
    if (ResetB->Value)
        TimePar.stop();
}

void PadControl::TimePar_Action()
{
    // Only the latest point is applied; those that came between two ticks are skipped. A tick with
    // the mouse at rest finds the same values and sends nothing.
    Pad_Drag(XXX, YYY);
}

void PadControl::Pad_Drag(qint64 x, qint64 y)
{
    Pad_X = x;
    Pad_Y = y;
    if (!PadPC)
        return;
    CwkVirCont *xa = control(PadPC->Par_Pad_XA());
    CwkVirCont *xb = control(PadPC->Par_Pad_XB());
    CwkVirCont *ya = control(PadPC->Par_Pad_YA());
    CwkVirCont *yb = control(PadPC->Par_Pad_YB());
    auto value = [](const CwkVirCont *c, qint64 position) {
        return PadMath::slotValue(c ? c->Max : -1, position);
    };
    Pad_ValueX = value(xa, x);
    // Widget coordinates grow downward, so y is turned over to make the top the high end: y = 40
    // counts as position 130.
    Pad_ValueY = value(ya, Field - y);
    const bool xChanged = Pad_ValueX != m_Pad_ValueX;
    const bool yChanged = Pad_ValueY != m_Pad_ValueY;
    // An axis goes out only when its first slot's value moves; then both
    // of its slots are sent.
    if (xChanged) {
        if (xa)
            xa->setValue(Pad_ValueX, true);
        // The second slot is scaled by its own Max, so both slots follow the same position even
        // when their ranges differ.
        if (xb)
            xb->setValue(value(xb, x), true);
    }
    if (yChanged) {
        if (ya)
            ya->setValue(Pad_ValueY, true);
        if (yb)
            yb->setValue(value(yb, Field - y), true);
    }
    if (!xChanged && !yChanged)
        return;
    // Remembers what was applied, so the next point is compared with it. The field is repainted
    // only on this path, when at least one axis value has moved.
    m_Pad_ValueX = Pad_ValueX;
    m_Pad_ValueY = Pad_ValueY;
    P_A_D->update();
}

void PadControl::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setPen(QColor(0xF4, 0xF4, 0xF4));
    // Labels are placed relative to their buttons, so they follow if a button is moved.
    g.drawText(4, Presets->y() - 8, QStringLiteral("Presets:"));
    const struct {
        CwkBut *button;
        const char *label;
    } labels[] = {{Pad_X_assign_A, "A-X:"},
                  {Pad_X_assign_B, "B-X:"},
                  {Pad_Y_assign_A, "A-Y:"},
                  {Pad_Y_assign_B, "B-Y:"}};
    for (const auto &l : labels)
        g.drawText(4, l.button->y() + 12, QString::fromLatin1(l.label));
    g.setPen(QColor(0x60, 0x60, 0x60));
    g.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers one pixel more than the given size. The outer frame
    // thus runs from x - 4 to x + 173 around a field of x to x + 169, leaving three pixels free on
    // both sides; the inner frame leaves one.
    g.drawRect(P_A_D->x() - 4, P_A_D->y() - 4, 177, 177);
    g.drawRect(P_A_D->x() - 2, P_A_D->y() - 2, 173, 173);
    g.setPen(QColor(0xF7, 0xF7, 0xF7));
    QFont small(QStringLiteral("Helvetica"));
    small.setPixelSize(11);
    g.setFont(small);
    g.drawText(ResetB->x() + 26, ResetB->y() + 10, QStringLiteral("Timed reset"));
}
