/*
 * Draws one section of the program panel and turns mouse input on it into parameter changes. A
 * re-layout runs Scale_Sector, setSize, makePictures and Paint_Me, which leave the face in BackG
 * and a shared reference to it in the buffer of the section's kind, from which the controls take
 * their background. paintEvent then copies BackG and stamps the controls on top. Values travel
 * from a layer's edit program through loadFrom into the control table, and showControls repaints
 * from that table. InitializeMe has to run first, because hit testing, loading and drawing all
 * walk the list it fills.
 */
#include "editor/ui/Section_Class.h"

#include "base/ui/BundlePictures.h"
#include "model/CwkVirCont.h"
#include "model/Extra_FunctionsModule.h"
#include "model/Group_Voice_Module.h"
#include "model/ModelHooks.h"
#include "model/PanelLayout.h"
#include "model/ParamAccess.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SectionLists.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "widgets/ui/CwkVirContPainter.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PanelPictures.h"
#include "widgets/ui/PictureDraw.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace PanelControls
{

// Gives null both for an index outside the table and for an empty slot, so callers test the
// result. The session keeps ownership of the control.
CwkVirCont *at(qint64 index)
{
    if (index < 0 || index > Zov_2_Module::ParVLast)
        return nullptr;
    return ProgramSession::current().ParV[size_t(index)].get();
}

QRect rectOf(const CwkVirCont &c)
{
    return QRect(int(c.Left), int(c.Top), int(c.Width), int(c.Height));
}

// The kinds whose look changes on press and release: Event_MouseDown and Event_MouseUp redraw the
// section for these and leave other kinds to their own handling.
bool isSwitchKind(qint64 kind)
{
    switch (kind) {
    case CwkVirCont::PushSwitch:
    case CwkVirCont::PoleSwitch:
    case CwkVirCont::DoubleSwitch:
    case CwkVirCont::LfoShapeSelector:
    case CwkVirCont::HalfSwitchLeft:
    case CwkVirCont::HalfSwitchRight:
    case CwkVirCont::WaveformSelector:
        return true;
    default:
        return false;
    }
}

} // namespace PanelControls

using PanelControls::rectOf;

// On macOS Qt reports the Control key as Meta by default, so Control-click counts as a contextual
// click there.
bool Section_Class::isContextualClick(const QMouseEvent &e)
{
    return e.button() == Qt::RightButton ||
           (e.button() == Qt::LeftButton && (e.modifiers() & Qt::MetaModifier));
}

namespace
{
// One hook serves every section, so it is installed once and not per widget.
Hook<bool()> theSearchWindowOpen{"Section_Class::searchWindowOpen"};
}

Hook<bool()> &Section_Class::searchWindowOpen()
{
    return theSearchWindowOpen;
}

Section_Class::Section_Class(qint64 kind, QWidget *parent) : GesturePanel(parent), GroupType(kind)
{
    // Qt no longer clears the widget before a paint, so paintEvent must cover the whole repainted
    // area; BackG does that because it is filled with black and rounded up in size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive without a pressed button too, since the wheel acts at the position the
    // last move stored in msX and msY.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QWidget::hide();
}

// Kinds above lastKind() keep an empty list. ParEnd is the last valid position in CntNo, so an
// empty list gives -1 and the loops up to ParEnd do not run.
void Section_Class::InitializeMe(qint64 layer)
{
    if (GroupType > lastKind())
        return;
    LAYR = layer;
    CntNo = SectionLists::listFor(GroupType, layer);
    ParEnd = CntNo.size() - 1;
}

void Section_Class::Scale_Sector()
{
    // A re-layout (the window resized, a mode or layer switched) that
    // leaves everything the face is drawn from as it was keeps the face:
    // the controls are drawn on it again, as after any re-layout.
    const QByteArray look = faceLook();
    if (!paintedLook_.isEmpty() && look == paintedLook_ && !BackG.isNull()) {
        paintControls();
        return;
    }
    // The order matters: setSize gives the widget and BackG their new size, and Paint_Me then
    // draws into that picture.
    setSize();
    Paint_Me();
    // Taken last because makePictures and Paint_Me both clear paintedLook_, and because the look
    // includes the width and height that setSize may just have changed.
    paintedLook_ = faceLook();
}

// Writes the inputs of the face into one byte string, so that two looks can be compared with a
// single ==. Anything new that paintFace comes to depend on has to be added here, or Scale_Sector
// will keep an outdated face.
QByteArray Section_Class::faceLook() const
{
    QByteArray look;
    QDataStream out(&look, QIODevice::WriteOnly);
    // The clamp keeps the rectangle lookups inside their arrays: a negative kind reads entry 0 and
    // one past the end reads the last entry.
    const size_t k = size_t(qBound(qint64(0), GroupType, qint64(Group_Voice_Module::KindCount - 1)));
    out << GroupType << LAYR << width() << height() << Graph_Module::ratioFor(devicePixelRatioF())
        << PanelLayout::current().ScaleED << PanelLayout::current().is_HOR
        << Group_Voice_Module::sec_width(GroupType) << Group_Voice_Module::sec_height(GroupType)
        << PanelLayout::current().GR_L[k] << PanelLayout::current().GR_T[k] << PanelLayout::current().GR_W[k]
        << PanelLayout::current().GR_H[k] << VAV_Mode_Module::EDIT_B();
    for (const qint64 index : CntNo) {
        out << index;
        if (const CwkVirCont *c = control(index))
            out << c->xIndex << c->CntType << c->mLeft << c->mTop << c->mWidth << c->Label;
    }
    return look;
}

CwkVirCont *Section_Class::control(qint64 index) const
{
    return PanelControls::at(index);
}

// Kinds past LastProgramSection keep the size they have, but the pictures are made for the current
// size in either case.
void Section_Class::setSize()
{
    if (GroupType <= VAV_Module::LastProgramSection)
        resize(int(Group_Voice_Module::sec_width(GroupType)), int(Group_Voice_Module::sec_height(GroupType)));
    makePictures();
}

// The controls copy their background from the buffer of their section
// kind, which is the section's own picture, shared, not a copy of it.
QImage *Section_Class::sharedBuffer() const
{
    // A kind without a buffer yields null; the callers then work with BackG alone.
    if (GroupType < 0 || GroupType >= qint64(PanelPictures::current().GrpBUFF.size()))
        return nullptr;
    return &PanelPictures::current().GrpBUFF[size_t(GroupType)];
}

void Section_Class::makePictures()
{
    const qreal ratio = Graph_Module::ratioFor(devicePixelRatioF());
    // Rounded up so the picture reaches the last partly covered pixel: a width of 101 at ratio 1.5
    // is 151.5 and becomes 152. The minimum of 1 avoids a null image, which could not be painted
    // on.
    const QSize size(qMax(1, int(std::ceil(width() * ratio))), qMax(1, int(std::ceil(height() * ratio))));
    // The shared reference goes first, so that refilling the picture does
    // not copy it; a re-layout at the same size keeps the picture it has.
    QImage *shared = sharedBuffer();
    if (shared)
        *shared = QImage();
    if (BackG.size() != size || BackG.devicePixelRatio() != ratio) {
        // Releasing the old picture first means that the old and the new one need not be in memory
        // together.
        BackG = QImage();
        BackG = QImage(size, QImage::Format_ARGB32_Premultiplied);
        BackG.setDevicePixelRatio(ratio);
    }
    // Black stays wherever the face does not reach, for example when the face picture is missing.
    BackG.fill(Qt::black);
    paintedLook_.clear();
    if (shared)
        *shared = BackG;
}

void Section_Class::Paint_Me()
{
    // The shared reference is dropped before painting, since opening a painter on a QImage that
    // has a second reference makes a deep copy of it first.
    QImage *shared = sharedBuffer();
    if (shared)
        *shared = QImage();
    {
        // The inner block ends the painter before BackG is handed to the shared buffer; QImage
        // copies the pixels, and does not share them, while a painter is active on the source.
        QPainter bgh(&BackG);
        bgh.setRenderHint(QPainter::SmoothPixmapTransform);
        paintFace(bgh);
    }
    if (shared)
        *shared = BackG;
    // The look is forgotten so that a face painted outside Scale_Sector is drawn afresh by the
    // next re-layout; Scale_Sector itself records the look again afterwards.
    paintedLook_.clear();
    paintControls();
}

// Shallow copies of a QImage have the same cacheKey, so a different key means the buffer holds
// some other picture, such as that of another section of the same kind. It has to be put right
// before the controls paint, or they would pick up the wrong background.
void Section_Class::paintControls()
{
    // The controls of the section's kind take their background from this
    // section's picture.
    if (QImage *shared = sharedBuffer(); shared && shared->cacheKey() != BackG.cacheKey())
        *shared = BackG;
    // The controls copied their background from the previous face: renew them.
    for (const qint64 index : std::as_const(CntNo))
        if (CwkVirCont *c = control(index))
            c->Paint();
    reDraw(false);
}

// The source rectangle is in pixels of the panel face and the target is that rectangle times the
// zoom: a 200 by 100 piece at zoom 1.5 fills 300 by 150. The device pixel ratio is left out here
// because BackG carries it. Captions are printed even when there is no face picture.
void Section_Class::paintFace(QPainter &bgh)
{
    const float z = PanelLayout::current().ScaleED;
    const size_t k = size_t(qBound(qint64(0), GroupType, qint64(Group_Voice_Module::KindCount - 1)));
    const QRectF source(PanelLayout::current().GR_L[k], PanelLayout::current().GR_T[k],
                        PanelLayout::current().GR_W[k], PanelLayout::current().GR_H[k]);
    const QRectF target(0, 0, double(source.width() * z), double(source.height() * z));
    const QImage &face = Graph_Module::programFace();
    if (!face.isNull())
        PictureDraw::draw(bgh, target, face, source);
    // The captions are printed at the zoom, so they stay sharp at every size.
    Graph_Module::PrintSectionCaptions(bgh, GroupType, LAYR, z);
    if (GroupType == VAV_Module::ProgrammerSection)
        draw_08_prog(bgh);
}

// The layer label belongs to edit mode only. EDIT_B() and LAYR are both part of faceLook, so
// changing either makes Scale_Sector draw the label anew.
void Section_Class::draw_08_prog(QPainter &bgh)
{
    if (!VAV_Mode_Module::EDIT_B())
        return;
    const QImage &label = LAYR != 0 ? x_Upper_Lab::Upper_Lab() : x_Lower_Lab::Lower_Lab();
    Graph_Module::ScalePic(bgh, label, 100, 140);
}

void Section_Class::setPosition(qint64 x, qint64 y)
{
    if (x != this->x() || y != this->y())
        move(int(x), int(y));
}

// The isVisible field hides QWidget::isVisible() and is set here and in HideMe, so a plain show()
// or hide() would leave it behind. Values are loaded on showing, which brings in edits made while
// the section was hidden.
void Section_Class::ShowMe()
{
    show();
    isVisible = true;
    ParamS_SetValueS();
}

void Section_Class::HideMe()
{
    hide();
    isVisible = false;
}

void Section_Class::ParamS_SetValueS()
{
    if (LAYR != 0)
        ParamS_SetValueB();
    else
        ParamS_SetValueA();
}

// base is the start of the layer in the control table, 0 or 512, while image is always indexed
// from 0. For kind 1 on the upper layer, byte 73 therefore goes to control 512 + 73 = 585.
void Section_Class::loadFrom(const QByteArray &image, qint64 base)
{
    if (GroupType > lastKind())
        return;
    // The table takes the section's bytes through the model's one writer;
    // the panel functions keep the values their own functions gave them.
    const qint64 first = GroupType == 1 ? base + 73 : -1;
    // An image too short to hold byte 73, including the empty one passed when the layer has no
    // edit program, gives 0.
    if (first >= 0)
        ParamAccess::take(first, image.size() > 73 ? quint8(image.at(73)) : 0);
    if (GroupType != 1 && GroupType != 7 && GroupType != 8) {
        for (const qint64 index : std::as_const(CntNo)) {
            const qint64 byte = SectionLists::byteOf(index);
            // A control whose byte lies outside the image keeps its value. The quint8 cast matters
            // because char may be signed: a stored 200 would otherwise arrive as -56.
            if (control(index) && byte >= 0 && byte < image.size())
                ParamAccess::take(index, quint8(image.at(byte)));
        }
    }
    showControls();
}

void Section_Class::showControls()
{
    if (GroupType > lastKind())
        return;
    // Added to the lower layer's numbers to reach the upper layer's controls, so 2000 becomes
    // 2512.
    const qint64 b = LAYR != 0 ? 512 : 0;
    switch (GroupType) {
    case 1:
        if (CwkVirCont *c = control(b + 73))
            c->Paint();
        for (qint64 i = 2000; i <= 2004; ++i)
            ParamS_Other(b + i);
        break;
    case 7:
        // No layer offset here: both layers show the same two controls.
        ParamS_Other(2010);
        ParamS_Other(2012);
        break;
    case 8:
        // 2022 and 2023 are not in this list; setBankGroup refreshes them when the bank or group
        // changes.
        for (const qint64 i : {2020, 2021, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2040, 2041})
            ParamS_Other(b + i);
        break;
    default:
        for (const qint64 index : std::as_const(CntNo))
            if (CwkVirCont *c = control(index))
                c->Paint();
        break;
    }
    reDraw(false);
}

// A missing edit program is passed on as an empty image, so the section is still repainted.
void Section_Class::ParamS_SetValueA()
{
    const auto &p = ProgramSession::current().programEdit(0);
    loadFrom(p ? p->Data : QByteArray(), 0);
}

void Section_Class::ParamS_SetValueB()
{
    const auto &p = ProgramSession::current().programEdit(1);
    loadFrom(p ? p->Data : QByteArray(), 512);
}

// Sets the value through the control, passing send on to it, and then repaints just the control's
// own rectangle and not the whole section.
void Section_Class::Par_SetValue(qint64 index, qint64 value, bool send)
{
    if (GroupType > lastKind())
        return;
    CwkVirCont *c = control(index);
    if (!c)
        return;
    c->setValue(value, send);
    const QRect r = rectOf(*c);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

void Section_Class::showControl(qint64 index)
{
    if (GroupType > lastKind())
        return;
    CwkVirCont *c = control(index);
    if (!c)
        return;
    c->Paint();
    const QRect r = rectOf(*c);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

// Hands the control its own xValue again with send off. Callers such as setBankGroup write xValue
// directly first and rely on this call to bring the display into line.
void Section_Class::ParamS_Other(qint64 index)
{
    CwkVirCont *c = control(index);
    if (!c)
        return;
    c->setValue(c->xValue, false);
    const QRect r = rectOf(*c);
    reDrawRect(r.x(), r.y(), r.width(), r.height(), false);
}

// Splits the program number into a group of eight and a place within it: program 19 gives group 19
// / 8 = 2 and place 19 - 16 = 3, so control 2033 is lit on the lower layer and 2545 on the upper.
// LAYR is multiplied here, so it must be 0 or 1.
void Section_Class::setBankGroup(qint64 bank, qint64 program)
{
    const qint64 l = LAYR * 512;
    if (CwkVirCont *c = control(l + 2022)) {
        c->xValue = bank;
        ParamS_Other(l + 2022);
    }
    if (CwkVirCont *c = control(l + 2023)) {
        c->xValue = program / 8;
        ParamS_Other(l + 2023);
    }
    for (qint64 i = 0; i < 8; ++i) {
        CwkVirCont *c = control(l + 2030 + i);
        if (!c)
            continue;
        const bool on = i == program - 8 * (program / 8);
        // Only buttons whose state really changes are redrawn, at most the one going out and the
        // one coming on in normal use.
        if (on && c->xValue == 0) {
            c->xValue = 1;
            ParamS_Other(l + 2030 + i);
        } else if (!on && c->xValue != 0) {
            c->xValue = 0;
            ParamS_Other(l + 2030 + i);
        }
    }
}

// Returns the control's table index, not its position in CntNo, or -1. The edges do not count: a
// control at Left 10 with Width 20 is hit from x 11 to 29. Where controls overlap, the earlier one
// in the list wins.
qint64 Section_Class::FindControl(qint64 x, qint64 y) const
{
    for (qint64 pos = 0; pos <= ParEnd && pos < CntNo.size(); ++pos) {
        const CwkVirCont *c = control(CntNo.at(pos));
        if (!c || !c->Visible)
            continue;
        if (double(x) > double(c->Left) && double(x) < double(c->Left) + double(c->Width) && y > c->Top &&
            y < c->Top + c->Height)
            return CntNo.at(pos);
    }
    return -1;
}

qint64 Section_Class::get_Par_Width(qint64 index) const
{
    const CwkVirCont *c = control(index);
    return c ? c->Width : 0;
}

// The flag has no effect. update() just schedules a repaint, so several calls in a row can end in
// one paintEvent.
void Section_Class::reDraw(bool)
{
    update();
}

void Section_Class::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    update(int(x), int(y), int(w), int(h));
}

void Section_Class::reDrawControl(qint64 index)
{
    if (CwkVirCont *c = control(index))
        c->Paint();
    reDraw(false);
}

QVector<qint64> Section_Class::controlsIn(const QRegion &region) const
{
    QVector<qint64> found;
    for (qint64 pos = 0; pos <= ParEnd && pos < CntNo.size(); ++pos) {
        const CwkVirCont *c = control(CntNo.at(pos));
        if (!c || !c->Visible)
            continue;
        QRect r = rectOf(*c);
        // A right switch half is drawn by its left partner, whose image spans both.
        if (c->CntType == CwkVirCont::HalfSwitchLeft)
            r.setWidth(int(c->ImageX.width));
        if (region.intersects(r))
            found << CntNo.at(pos);
    }
    return found;
}

void Section_Class::paintEvent(QPaintEvent *event)
{
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background is drawn over the bounding rectangle, but Qt clips painting to the region
    // itself, so controls lying between separate dirty patches keep their pixels although they are
    // not stamped again.
    const QRect dirty = event->region().boundingRect();
    // The source is given in picture pixels, hence the factor: a dirty x of 10 at ratio 2 reads
    // from pixel 20.
    const qreal r = BackG.devicePixelRatio();
    PictureDraw::draw(g, QRectF(dirty), BackG,
                      QRectF(dirty.x() * r, dirty.y() * r, dirty.width() * r, dirty.height() * r));
    // Every control the repainted region touches comes back, not only the
    // first: several values can change between two paints.
    for (const qint64 index : controlsIn(event->region()))
        if (CwkVirCont *c = control(index))
            CwkVirContPainter::GetImage(*c, g);
}

bool Section_Class::Event_MouseDown(qint64 x, qint64 y, bool contextual)
{
    if (GroupType > lastKind())
        return false;
    if (contextual) {
        PopParMenu();
        return false;
    }
    const qint64 found = FindControl(x, y);
    if (found < 0)
        return false;
    // Remembered even if the control then declines the press. Drag and release go to this control
    // and do not search again, so a gesture stays with it after the pointer has left its
    // rectangle.
    CurControl = found;
    CwkVirCont *c = control(found);
    // Controls expect positions relative to their own corner: a press at x 35 on a control with
    // Left 20 arrives as 15.
    const bool wanted = c->MouseDown(qint64(std::trunc(double(x) - double(c->Left))), y - c->Top);
    if (wanted && PanelControls::isSwitchKind(c->CntType))
        reDrawControl(CurControl);
    return wanted;
}

void Section_Class::Event_MouseDrag(qint64 x, qint64 y)
{
    if (CwkVirCont *c = control(CurControl))
        c->MouseDrag(qint64(std::trunc(double(x) - double(c->Left))), y - c->Top);
}

void Section_Class::Event_MouseUp(qint64 x, qint64 y)
{
    CwkVirCont *c = control(CurControl);
    if (!c)
        return;
    c->MouseUp(qint64(std::trunc(double(x) - double(c->Left))), y - c->Top);
    if (PanelControls::isSwitchKind(c->CntType))
        reDrawControl(CurControl);
}

bool Section_Class::Event_MouseWheel(qint64 deltaY)
{
    if (GroupType > lastKind())
        return false;
    // Uses the position of the last mouse move, as the wheel event's own position is not passed
    // in.
    const qint64 found = FindControl(msX, msY);
    if (found < 0)
        return false;
    return control(found)->MouseWheel(deltaY);
}

void Section_Class::Event_MouseMove(qint64 x, qint64 y)
{
    msX = x;
    msY = y;
}

// In edit mode the active layer follows the pointer. The current mode is tested first, so entering
// another section of the same layer does not switch the mode again.
void Section_Class::Event_MouseEnter()
{
    if (!VAV_Mode_Module::EDIT_B())
        return;
    if (searchWindowOpen()())
        return;
    if (LAYR != 0) {
        if (!VAV_Mode_Module::is_UPPER())
            VAV_Mode_Module::Change_Mode_UPPER();
    } else if (!VAV_Mode_Module::is_LOWER()) {
        VAV_Mode_Module::Change_Mode_LOWER();
    }
}

void Section_Class::PopParMenu()
{
    if (GroupType == VAV_Module::MasterSection || GroupType == VAV_Module::KeyboardSection ||
        GroupType == VAV_Module::ProgrammerSection)
        return;
    const QString name =
        GroupType == VAV_Module::MiscSection ? QString() : VAV_Module::SectionName(GroupType);
    // Also ends the call for MiscSection, which was given an empty name above.
    if (name.size() < 2)
        return;
    QVector<ModelHooks::MenuItem> menu;
    menu.append({QStringLiteral("Copy ") + name, 1, true});
    menu.append({QStringLiteral("Paste ") + name, 2, true});
    menu.append({QStringLiteral("-"), 0, false});
    menu.append({QStringLiteral("Reset ") + name, 4, true});
    const auto chosen = ModelHooks::hooks().popup(menu, std::nullopt, std::nullopt);
    // chosen is a row number, not a tag: "Reset" is row 3 with tag 4. The separator in row 2 has
    // no tag and is dropped here along with a cancelled menu.
    if (!chosen || *chosen < 0 || *chosen >= menu.size() || !menu.at(*chosen).hasTag)
        return;
    const qint64 tag = menu.at(*chosen).tag;
    const VAV_Program *program = ProgramSession::current().programEdit(LAYR != 0 ? 1 : 0);
    if (!program)
        return;
    const size_t slot = size_t(GroupType);
    switch (tag) {
    case 1:
        ProgramActs::Copy_Fun_Group(ProgramSession::current(), *program, GroupType);
        ProgramSession::current().Copy_OK_GRP[slot] = true;
        break;
    case 2:
        // Needs both the flag and a stored copy for this kind, so pasting before any copy does
        // nothing.
        if (ProgramSession::current().Copy_OK_GRP[slot] && ProgramSession::current().Copy_Group[slot])
            pasteSection(ProgramSession::current().Copy_Group[slot]->Data);
        break;
    case 4: {
        const size_t layer = size_t(LAYR != 0 ? 1 : 0);
        // Reset takes the stored program the layer was chosen from and sends it through
        // pasteSection, so the other sections keep their edits.
        const auto stored = ProgramSession::current().programAt(ProgramSession::current().Cur_SBn[layer],
                                                                ProgramSession::current().Cur_SPr[layer]);
        if (stored)
            pasteSection(stored->Data);
        break;
    }
    default:
        break;
    }
}

// The layer must have an edit program, since it is dereferenced without a test; PopParMenu checks
// that before calling. Bytes past the end of source are skipped and those parameters stay as they
// are.
void Section_Class::pasteSection(const QByteArray &source)
{
    // The parameters a paste takes are the ones this section shows: the
    // parameter groups are numbered differently from the sections.
    const int layer = LAYR != 0 ? 1 : 0;
    ProgramSession &session = ProgramSession::current();
    const VAV_Program *program = session.programEdit(layer);
    const qint64 base = LAYR != 0 ? 512 : 0;
    for (const qint64 index : SectionLists::listFor(GroupType, LAYR)) {
        const qint64 byte = SectionLists::byteOf(index);
        if (byte < 0 || byte >= source.size())
            continue;
        ParamAccess::setValue(base + byte, quint8(source.at(byte)), true);
    }
    // The pasted bytes are in the buffer: the session shows and announces
    // the change as a whole, then it is heard.
    session.changeEdit(layer, QByteArray(program->Data));
    ProgramActs::Send_Edit_Program(session, int(program->LAYER), *program, false);
}

bool Section_Class::pressGesture(QPoint p, const QMouseEvent &event)
{
    return Event_MouseDown(p.x(), p.y(), isContextualClick(event));
}

void Section_Class::wheelEvent(QWheelEvent *event)
{
    // Toward the user is positive, as the panel controls count it.
    Event_MouseWheel(-event->angleDelta().y());
    // Accepted even when no control took it, so the wheel does not go on to scroll a parent
    // widget.
    event->accept();
}

void Section_Class::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    Event_MouseEnter();
}
