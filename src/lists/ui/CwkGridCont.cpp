/*
 * Draws a scrollable list of program rows and turns mouse, wheel, key and drag input into
 * selection, scrolling and slot exchanges. A list builder fills BN and PR in step, sets Rows and
 * then goes back to the top; painting, hit tests and drags read those vectors by row index. SetMax
 * derives the scroll range from Rows and the height, SetPosition moves Value and TopIndex
 * together, and RePaint draws from TopIndex down. Row pictures are kept between paints and drawn
 * again only when something they show has changed. Drags go through the shared program drag
 * controller, which holds source and target while the mime data carries just a tag. A layout has
 * to be applied before a list builder runs, because it sets Rows back to 128.
 */
#include "lists/ui/CwkGridCont.h"

#include "base/ui/BundlePictures.h"
#include "base/ui/PixelCopy.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/ProgramDragPicture.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "widgets/ui/Graph_Module.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace
{

// The ratio of the pixels painted: a control painted into a picture of
// another ratio paints at the picture's.
qreal paintedRatio(QPainter &g)
{
    // Falls back to the painter's own device when there is no engine or the engine has no device,
    // and to 1.0 when there is no device at all.
    const QPaintEngine *engine = g.paintEngine();
    const QPaintDevice *device = engine && engine->paintDevice() ? engine->paintDevice() : g.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

} // namespace

CwkGridCont::CwkGridCont(QWidget *parent) : QWidget(parent)
{
    // Arrow keys reach keyPressEvent only once a click has given the grid the focus.
    setFocusPolicy(Qt::ClickFocus);
    // Moves must arrive with no button held too, so that msX_ is current when wheelEvent asks
    // whether the pointer is over the scroll strip.
    setMouseTracking(true);
    // Qt does not clear the background for an opaque widget, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Cols is the index of the last column, not a count: 7 means eight columns, and it must stay below
// MaxCols because the loops run up to and including it. Array entries a caller leaves out are
// zero.
void CwkGridCont::applyLayout(qint64 cols, qint64 rowHeight, const std::array<qint64, MaxCols> &widths,
                              const std::array<qint64, MaxCols> &sizes,
                              const std::array<qint64, MaxCols> &lefts,
                              const std::array<qint64, MaxCols> &tops, const std::array<QRgb, MaxCols> &fore,
                              const std::array<QRgb, MaxCols> &foreSel)
{
    Rows = 128;
    // Until a list builder runs, every row names slot 0 of bank 0.
    if (BN.size() < 128) {
        BN.resize(128, 0);
        PR.resize(128, 0);
    }
    Cols = cols;
    Row_Height = rowHeight;
    for (qint64 i = 0; i <= Cols; ++i)
        ColWidth[size_t(i)] = widths[size_t(i)];
    TextSizes = sizes;
    TextLefts = lefts;
    TextTops = tops;
    for (size_t i = 0; i < size_t(MaxCols); ++i) {
        Color_Fore[i] = QColor::fromRgb(fore[i]);
        Color_ForeSel[i] = QColor::fromRgb(foreSel[i]);
    }
    Color_Back = QColor(0, 0, 0);
    Color_BackSel = QColor::fromRgb(0x4E4E4E);
    Color_Grid = QColor::fromRgb(0x7C7C7C);
    update();
}

void CwkGridCont::Set_Style(qint64 style)
{
    // The style is recorded even when it is neither 0 nor 1, in which case no layout is applied
    // and the previous one stays.
    Style = style;
    if (style == 0)
        applyLayout(7, 46, {40, 140, 140, 20, 20, 20, 20, 20}, {12, 12, 11, 10, 10, 10, 10, 10},
                    {6, 6, 116, 150, 145, 125, 167, 185}, {13, 27, 41, 13, 13, 13, 13, 13},
                    {0xEFEFEF, 0xEFEFEF, 0x61D0DA, 0xF0D6B3, 0xE18324, 0x9B41ED, 0xD7C068, 0x6F9AD0},
                    {0xFFFFFF, 0xFFFFFF, 0x61D0DA, 0xFFFFFF, 0xE18324, 0x9B41ED, 0xD7C068, 0x6F9AD0});
    else if (style == 1)
        applyLayout(1, 22, {40, 140}, {12, 12}, {4, 64}, {13, 13}, {0xEFEFEF, 0xFFFFFF},
                    {0xFFFFFF, 0xFFFFFF});
}

// Leaves Style untouched, so painting, drags and drops go on following whatever style was set
// before.
void CwkGridCont::Set_StyleGen()
{
    applyLayout(1, 22, {40, 140}, {12, 12}, {4, 130}, {15, 15}, {0xDFECFF, 0xFFFFFF}, {0xFFFFFF, 0xFFFFFF});
}

void CwkGridCont::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The layout is chosen on the first show only; hiding and showing the grid again keeps its
    // list, selection and scroll position.
    if (opened_)
        return;
    opened_ = true;
    if (!OpenMe || !OpenMe())
        Set_Style(Style);
    // A bank grid exchanges rows by dragging; the other layouts take no drops.
    setAcceptDrops(Style == 0);
}

// Counts whole rows only: a height of 474 with rows of 46 gives 10, and the strip left below can
// still show part of an eleventh. It is 0 until a layout sets Row_Height.
qint64 CwkGridCont::visible() const
{
    return Row_Height > 0 ? height() / Row_Height : 0;
}

// With 128 rows and 10 visible, Max starts at 127, which is not below 10, so the bar shows and Max
// becomes 119. At that position rows 119 to 127 fill nine places and one stays empty. When the
// rows fit, Max keeps the last row index and the bar is off.
void CwkGridCont::SetMax()
{
    Max = Rows - 1;
    if (Max < visible()) {
        scrollVisible = false;
        return;
    }
    scrollVisible = true;
    Max = Rows - visible() + 1;
}

// Bounds the index to the limit SetMax uses but leaves Value alone, so callers follow it with
// SetPosition(TopIndex) to bring the thumb into line.
void CwkGridCont::setTopIndex(qint64 t)
{
    if (Rows < visible() || t < 0)
        TopIndex = 0;
    else
        TopIndex = std::min(t, Rows - visible() + 1);
    SetMax();
}

void CwkGridCont::SetPosition(qint64 v)
{
    if (v == Value)
        return;
    // The bound is the Max of the last SetMax call, so after Rows changes SetMax must run before
    // this.
    v = std::clamp<qint64>(v, 0, std::max<qint64>(0, Max));
    if (v == Value)
        return;
    Value = v;
    SetMax();
    TopIndex = Value;
    update();
}

void CwkGridCont::Increase(qint64 d)
{
    SetPosition(std::clamp<qint64>(Value + d, 0, std::max<qint64>(0, Max)));
}

// The result is relative to the track, which begins below the upper button. The 74 is two buttons
// of 16 plus the thumb's 42. With a height of 474, Max 119 and Value 60, the thumb sits at 60 *
// 400 / 119, cut to 201.
qint64 CwkGridCont::CalculateTop() const
{
    // A list without a scroll bar keeps the thumb at the top rather than
    // dividing by a zero range.
    if (Max <= 0)
        return 0;
    return qint64(float(Value) * (float(height() - 74) / float(Max)));
}

// Always bounded to an existing row when there are rows, so a press in the empty area below a
// short list picks the last row. rowUnder answers -1 there instead, which is what a drop needs.
qint64 CwkGridCont::get_Row(qint64, qint64 y) const
{
    if (Row_Height <= 0)
        return 0;
    const qint64 r = qint64(double(TopIndex) + double(y) / double(Row_Height));
    return std::clamp<qint64>(r, 0, std::max<qint64>(0, Rows - 1));
}

// Adds up widths until x falls inside one. In style 0 the edges are 40, 180, 320 and so on, so x =
// 200 is column 2; anything past the last edge counts as the last column.
qint64 CwkGridCont::find_column(qint64 x) const
{
    qint64 sum = 0;
    for (qint64 i = 0; i <= Cols; ++i) {
        sum += ColWidth[size_t(i)];
        if (x < sum)
            return i;
    }
    return Cols;
}

void CwkGridCont::ListIndex(qint64 row)
{
    // With no rows, Rows - 1 is -1, so any request ends as no selection.
    Row = row < 0 ? -1 : std::min(row, Rows - 1);
    update();
}

void CwkGridCont::ResetTopIndex()
{
    Row = -1;
    // A value no list can have, so that SetPosition does not return early when the list already
    // stood at 0; otherwise a newly filled list would not be repainted.
    Value = -999;
    // Runs SetMax for the new Rows before SetPosition bounds against Max.
    setTopIndex(0);
    SetPosition(TopIndex);
    Row = -1;
}

void CwkGridCont::Increment(qint64 d)
{
    // With nothing selected (Row is -1) a step either way lands on row 0. At either end of the
    // list the row stays the same and no event is sent.
    const qint64 n = std::clamp<qint64>(Row + d, 0, std::max<qint64>(0, Rows - 1));
    if (n == Row)
        return;
    Row = n;
    emit ValueChanged(n);
    if (d < 0) {
        if (n < TopIndex && TopIndex > 0)
            SetPosition(TopIndex - 1);
    } else {
        const qint64 last = Row_Height > 0 ? qint64(double(height()) / double(Row_Height) - 1) : 0;
        if ((n + TopIndex > last || n < TopIndex) && TopIndex + 1 < Max)
            SetPosition(TopIndex + 1);
    }
    update();
}

void CwkGridCont::Populate_Bank(qint64 bank)
{
    BN.assign(128, bank);
    PR.clear();
    for (qint64 r = 0; r < 128; ++r)
        PR.push_back(r);
    Rows = 128;
    // Comes after Rows is set, since the scroll range is worked out from it.
    ResetTopIndex();
}

// Walks the banks in order and the slots within each, skipping slots without a program. The result
// is fixed at that moment: a program changed later is repainted by refreshSlot but neither joins
// nor leaves the list. No match leaves Rows at 0, and presses are then ignored.
void CwkGridCont::populateWhere(const std::function<bool(const VAV_Program &)> &matches)
{
    BN.clear();
    PR.clear();
    for (qint64 bank = 0; bank < ProgramSession::UserProgramBanks; ++bank)
        for (qint64 slot = 0; slot < 128; ++slot) {
            const auto program = ProgramSession::current().programAt(bank, slot);
            if (program && matches(*program)) {
                BN.push_back(bank);
                PR.push_back(slot);
            }
        }
    Rows = qint64(BN.size());
    ResetTopIndex();
}

void CwkGridCont::Populate_Cat(qint64 category)
{
    populateWhere([category](const VAV_Program &p) { return p.Cat() == category; });
}

void CwkGridCont::Populate_Arp()
{
    populateWhere([](const VAV_Program &p) { return p.Arp_ON(); });
}

void CwkGridCont::Populate_Unison()
{
    populateWhere([](const VAV_Program &p) { return p.is_Unison(); });
}

void CwkGridCont::Populate_Cat_Menu()
{
    QVector<ModelHooks::MenuItem> menu;
    for (qint64 i = 0; i <= 25; ++i)
        menu.append({ModelHooks::categoryLabel(i), i, true});
    const std::optional<int> chosen = ModelHooks::hooks().popup(menu, std::nullopt, std::nullopt);
    // The answer is an index into the menu, so it is checked before the entry's tag is read as the
    // category; no choice leaves the list as it is.
    if (!chosen || *chosen < 0 || *chosen >= menu.size())
        return;
    Populate_Cat(menu.at(*chosen).tag);
}

void CwkGridCont::Populate_FromKids()
{
    constexpr qint64 KidBank = 23;
    const auto holds = [](const Declaration_Module::ProgramRef &kid) { return kid && kid->OK(); };
    // The first kid stands for the whole generation: if it is missing or not OK, the present list
    // is kept even if later kids exist.
    if (!holds(ProgramSession::current().MW_Kid[0]))
        return;
    BN.clear();
    PR.clear();
    for (qint64 i = 0; i < 128; ++i) {
        const auto &kid = ProgramSession::current().MW_Kid[size_t(i)];
        if (!holds(kid))
            continue;
        // A kid keeps its own index as its slot, so gaps remain in the slots but not in the rows:
        // if kid 1 is missing, kids 0 and 2 become rows 0 and 1 with slots 0 and 2.
        ProgramSession::current().storeInEditorOnly(KidBank, i, kid->Data);
        BN.push_back(KidBank);
        PR.push_back(i);
    }
    Rows = qint64(BN.size());
    ResetTopIndex();
}

void CwkGridCont::refreshSlot(qint64 bank, qint64 slot)
{
    // Goes one row past the whole visible ones to reach a partly shown row, and stops at the end
    // of BN. A negative bank matches every bank, as a negative slot matches every slot.
    for (qint64 r = TopIndex; r <= std::min(qint64(BN.size()) - 1, TopIndex + visible()); ++r) {
        if (bank >= 0 && BN[size_t(r)] != bank)
            continue;
        if (slot >= 0 && PR[size_t(r)] != slot)
            continue;
        // Only asks for a repaint of the strip; keptRow then compares the captions and draws the
        // row anew if they differ.
        update(0, int((r - TopIndex) * Row_Height), width() - 20, int(Row_Height));
    }
}

QStringList CwkGridCont::captions(qint64 row) const
{
    QStringList texts;
    // An empty list here makes drawRow leave out the text without indexing anything.
    if (row > Rows - 1)
        return texts;
    for (qint64 i = 0; i <= Cols; ++i)
        texts << (GetCaption ? GetCaption(row, i) : QString());
    return texts;
}

// Draws afresh each time, without reading or filling the kept rows.
QImage CwkGridCont::f_drawRow(qint64 row) const
{
    return drawRow(row, captions(row), devicePixelRatioF());
}

QImage CwkGridCont::drawRow(qint64 row, const QStringList &texts, qreal ratio) const
{
    // At least one pixel each way, because a painter cannot work on an empty image.
    const int w = std::max(1, width() - 20);
    const int h = int(std::max<qint64>(1, Row_Height));
    // The image is sized in device pixels, and setting its ratio lets the drawing below use the
    // widget's logical coordinates.
    QImage pic(QSize(w, h) * ratio, QImage::Format_ARGB32_Premultiplied);
    pic.setDevicePixelRatio(ratio);
    QPainter g(&pic);
    g.setRenderHint(QPainter::TextAntialiasing);
    const bool selected = row == Row;
    if (selected)
        g.fillRect(QRect(0, 0, w, h), Color_BackSel);
    else
        g.drawImage(QRect(0, 0, w, h), x_Plistrow::Plistrow(), QRect(0, 0, 208, 45));
    for (qint64 i = 0; i < qint64(texts.size()) && i <= Cols; ++i) {
        const size_t c = size_t(i);
        QFont font = g.font();
        font.setPixelSize(int(std::max<qint64>(1, TextSizes[c])));
        font.setBold(selected);
        g.setFont(font);
        g.setPen(selected ? Color_ForeSel[c] : Color_Fore[c]);
        // Drawing text at a point puts its baseline there, so TextTops holds baselines rather than
        // upper edges.
        g.drawText(QPointF(qreal(TextLefts[c]), qreal(TextTops[c])), texts.at(int(i)));
    }
    g.setPen(Color_Grid);
    g.drawLine(0, h - 1, w, h - 1);
    return pic;
}

// Packs the layout values drawRow uses into bytes that can be compared in one step. ColWidth is
// left out because only find_column reads it, and Color_Back because it is painted outside the row
// pictures. A new setting that drawRow uses must be added here, or old pictures would stay on
// screen.
QByteArray CwkGridCont::look() const
{
    QByteArray out;
    const auto add = [&out](qint64 v) { out.append(reinterpret_cast<const char *>(&v), sizeof v); };
    add(Cols);
    add(Row_Height);
    for (size_t i = 0; i < size_t(MaxCols); ++i) {
        add(TextSizes[i]);
        add(TextLefts[i]);
        add(TextTops[i]);
        add(Color_Fore[i].rgba());
        add(Color_ForeSel[i].rgba());
    }
    add(Color_BackSel.rgba());
    add(Color_Grid.rgba());
    out += font().key().toUtf8();
    return out;
}

// The host is asked for the captions on every call, so a changed text is noticed without any
// notice to the grid, and only the drawing is saved. The reference points into keptRows_ and holds
// only until that vector is resized or cleared or the entry is replaced.
const QImage &CwkGridCont::keptRow(qint64 row, qreal ratio)
{
    if (keptRows_.size() < size_t(std::max<qint64>(0, Rows)))
        keptRows_.resize(size_t(Rows));
    // A row outside the list gets the null noRow_ image, which RePaint skips.
    if (row < 0 || row >= qint64(keptRows_.size()))
        return noRow_;
    KeptRow &kept = keptRows_[size_t(row)];
    const QStringList texts = captions(row);
    const QSize size(std::max(1, width() - 20), int(std::max<qint64>(1, Row_Height)));
    const bool selected = row == Row;
    if (kept.picture.isNull() || kept.captions != texts || kept.selected != selected || kept.size != size ||
        kept.ratio != ratio) {
        kept.captions = texts;
        kept.selected = selected;
        kept.size = size;
        kept.ratio = ratio;
        kept.picture = drawRow(row, texts, ratio);
    }
    return kept.picture;
}

void CwkGridCont::RePaint(QPainter &g)
{
    const int W = width();
    const int H = height();
    const qreal ratio = paintedRatio(g);
    // The height or Rows may have changed since the last paint, and both scrollVisible and the
    // thumb depend on them.
    SetMax();
    const QByteArray currentLook = look();
    if (currentLook != keptLook_) {
        // The kept entries do not record layout or colours, so a change in either has to drop them
        // all.
        keptRows_.clear();
        keptLook_ = currentLook;
    }
    if (Style == 0 || Style == 1) {
        // The rows, the empty area and the frame cover the list's area, so
        // they are drawn straight onto the control, each row copied from
        // its kept picture.
        const int lw = std::max(1, W - 20);
        g.save();
        // Keeps the rows and the frame out of the scroll strip, while intersecting preserves the
        // clip already set on the painter.
        g.setClipRect(QRect(0, 0, lw, std::max(1, H)), Qt::IntersectClip);
        qint64 y = 0;
        if (Row_Height > 0) {
            // Includes the row that is only partly visible at the bottom edge.
            const qint64 last = std::min(Rows - 1, TopIndex + visible());
            for (qint64 r = TopIndex; r <= last; ++r) {
                const QImage &row = keptRow(r, ratio);
                if (!row.isNull())
                    drawPixelForPixel(g, QPointF(0, qreal(y)), row);
                y += Row_Height;
            }
            // Only the rows in view are kept: a long list scrolled through
            // does not hold a picture of every row.
            for (qint64 r = 0; r < qint64(keptRows_.size()); ++r)
                if ((r < TopIndex || r > last) && !keptRows_[size_t(r)].picture.isNull())
                    keptRows_[size_t(r)] = KeptRow();
        }
        // After the loop y is the lower edge of the last row drawn, so this is what remains below
        // it; the height becomes 0 when the rows reach past the bottom.
        const QRect empty(0, int(y), lw, std::max(0, H - int(y)));
        const QRect frame(0, 0, lw - 1, H - 1);
        // The order decides what shows in the empty area: in style 0 the frame runs around it, in
        // style 1 the fill covers the frame there.
        if (Style == 0) {
            g.fillRect(empty, Color_Back);
            g.setPen(Color_Grid);
            g.drawRect(frame);
        } else {
            g.setPen(Color_Grid);
            g.drawRect(frame);
            g.fillRect(empty, Color_Back);
        }
        g.restore();
    }
    if (scrollVisible) {
        // The track lies between the two 16 pixel buttons, hence H - 32, and the thumb is drawn in
        // the track's own coordinates.
        SLD_ = QImage(QSize(16, std::max(1, H - 32)) * ratio, QImage::Format_ARGB32_Premultiplied);
        SLD_.setDevicePixelRatio(ratio);
        SLD_.fill(QColor::fromRgb(0x454545));
        QPainter sg(&SLD_);
        sg.setPen(QColor::fromRgb(0x858585));
        sg.drawRect(0, 0, 15, H - 33);
        sg.drawImage(QRect(0, int(CalculateTop()), 16, 42), x_ButtSver::ButtSver());
    }
    // The last track stays once shown, even after the rows came to fit.
    if (!SLD_.isNull()) {
        g.drawImage(QPoint(W - 16, 16), SLD_);
        const QImage &up = x_ButtSver_T::ButtSver_T();
        const QImage &down = x_ButtSver_B::ButtSver_B();
        g.drawImage(QRect(W - 16, 0, 16, 16), up);
        g.drawImage(QRect(W - 16, H - 16, 16, 16), down);
    }
}

void CwkGridCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // The rows' area is covered by the rows themselves in the two list
    // styles; the background shows beside them and behind the scroll bar.
    g.save();
    if (Style == 0 || Style == 1)
        g.setClipRect(QRect(std::max(1, width() - 20), 0, width(), height()), Qt::IntersectClip);
    // The tiled grey when the panels have made it, a plain grey otherwise.
    g.fillRect(rect(), QColor::fromRgb(0x3A3A3A));
    Graph_Module::MakeBackGroundGray(g, width() - 1, height() - 1);
    // The clip must be gone before RePaint: intersected with the rows' area it would leave nothing
    // to draw on.
    g.restore();
    RePaint(g);
}

// Tests the strip from the outside in: buttons, then the track above and below the thumb. With a
// height of 474 and the thumb at 201, it covers y from 217 to 259; 216 scrolls up by ten and 260
// down by ten. True means the thumb was taken and mouseMoveEvent now moves it.
bool CwkGridCont::Scroll_MouseDown(qint64 y)
{
    if (!scrollVisible)
        return false;
    SetMax();
    const qint64 t = CalculateTop();
    if (y < 16)
        Increase(-LargeChange);
    else if (y > height() - 16)
        Increase(LargeChange);
    else if (y < 16 + t)
        Increase(-10);
    else if (y > 16 + t + 42)
        Increase(10);
    else {
        drag_On = true;
        return true;
    }
    return false;
}

void CwkGridCont::mousePressEvent(QMouseEvent *event)
{
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    // No release handler clears these flags, so each press starts by dropping what the last one
    // set.
    drag_On = false;
    drag_OBJ = false;
    setFocus(Qt::MouseFocusReason);
    if (Rows == 0)
        return;
    if (x > width() - 20) {
        Scroll_MouseDown(y);
        return;
    }
    setToolTip(QString());
    const qint64 r = get_Row(x, y);
    if (Style == 0) {
        if (event->button() == Qt::RightButton) {
            // A right press reports the cell but leaves the selection where it was.
            emit Pop_Menu(r, find_column(x), x, y);
            update();
            return;
        }
        // The lower right part of a row, in the last 70 pixels and more than 20 below the row's
        // top, is reported through Pop instead of selecting. With rows of 46, y = 120 is 28 pixels
        // into row 2 and qualifies.
        if (x > width() - 70 && Row_Height > 0 && y - (y / Row_Height) * Row_Height > 20) {
            emit Pop(r, 2, x, y);
            return;
        }
    }
    Row = r;
    emit ValueChanged(r);
    update();
    // Only arms the drag; it starts with the first move while the left button is held. Row is
    // already set by then, and Bank_Drag_start takes its program from it.
    if (event->modifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier))
        drag_OBJ = true;
}

void CwkGridCont::mouseDoubleClickEvent(QMouseEvent *event)
{
    // In the scroll strip a quick second press is one more scroll step.
    if (event->position().x() < width() - 16)
        emit mouse_DoubleClick();
    else
        mousePressEvent(event);
}

void CwkGridCont::mouseMoveEvent(QMouseEvent *event)
{
    const qint64 y = qint64(event->position().y());
    // Stored ahead of the button test, since wheelEvent needs it for plain moves as well.
    msX_ = qint64(event->position().x());
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (drag_On) {
        // The reverse of CalculateTop: 16 is the upper button and 21 half the thumb, so the
        // thumb's middle follows the pointer. With a height of 474 and Max 119, y = 238 gives 201
        // * 119 / 400, cut to 59. SetPosition bounds the result.
        if (Max > 0)
            SetPosition(qint64(float(y - 21 - 16) / (float(height() - 74) / float(Max))));
        return;
    }
    if (!drag_OBJ)
        return;
    // Cleared first so that one press starts at most one drag.
    drag_OBJ = false;
    DragItem item;
    if (!Bank_Drag_start(item))
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(item.text);
    drag->setMimeData(data);
    const QImage picture = programDragPicture(List_Module::DRAG_P());
    if (!picture.isNull())
        drag->setPixmap(QPixmap::fromImage(picture));
    // Returns only when the drag is over, whether dropped or cancelled, so dragEnded runs in both
    // cases.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    List_Module::dragEnded();
}

bool CwkGridCont::Bank_Drag_start(DragItem &item)
{
    // Row may be -1 after a list was filled, and it indexes both vectors below.
    if (Row < 0 || Row >= qint64(BN.size()))
        return false;
    const size_t r = size_t(Row);
    // Only a bank grid's rows are bank slots to exchange; the generator's
    // grids hand out copies, as its offspring list does, so that a drop
    // writes the program where it lands and never exchanges or refuses the
    // slot it came from.
    const QString &tag = Style == 0 ? drag_Class_Prg::TagBrowser : drag_Class_Prg::TagKids;
    return List_Module::DRAG_P().drag_row_PRG({int(PR[r])}, item, tag, BN[r], PR[r]);
}

qint64 CwkGridCont::rowUnder(qint64 x, qint64 y) const
{
    if (Row_Height <= 0 || x < 0 || x > width() - 20 || y < 0 || y >= height())
        return -1;
    const qint64 r = TopIndex + y / Row_Height;
    // Checked against BN as well as Rows because callers index BN and PR with the answer.
    return r < Rows && r < qint64(BN.size()) ? r : -1;
}

bool CwkGridCont::takes(const DragItem &item) const
{
    return Style == 0 && item.text == drag_Class_Prg::TagBrowser;
}

bool CwkGridCont::Event_DragOver(qint64 x, qint64 y, const DragItem &item)
{
    if (!takes(item))
        return false;
    const qint64 r = rowUnder(x, y);
    // Over the empty area the target is cleared, so the row passed before is not left as the
    // target. The drag still counts as taken, which is why the answer is true.
    if (r < 0)
        List_Module::DRAG_P().Source_B(-1, -1);
    else
        List_Module::DRAG_P().Source_B(BN[size_t(r)], PR[size_t(r)]);
    return true;
}

void CwkGridCont::Event_DropObject(qint64 x, qint64 y, const DragItem &item)
{
    // The target is where the drag was let go, not the last row passed.
    if (Event_DragOver(x, y, item))
        Bank_Drag_End(item);
}

void CwkGridCont::Bank_Drag_End(const DragItem &item)
{
    if (!takes(item))
        return;
    drag_Class_Prg &drag = List_Module::DRAG_P();
    // The bank comes from the target that Event_DragOver recorded, so that call has to come first.
    drag.drop_toBanks(item, drag.exBn_B, drag_Class_Prg::TagBrowser);
}

void CwkGridCont::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText() && takes(DragItem{event->mimeData()->text()}))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CwkGridCont::dragMoveEvent(QDragMoveEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Every move records the target again, not just the accepting of the drag.
    if (event->mimeData()->hasText() && Event_DragOver(at.x(), at.y(), DragItem{event->mimeData()->text()}))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CwkGridCont::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText() || !takes(DragItem{event->mimeData()->text()})) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    Event_DropObject(at.x(), at.y(), DragItem{event->mimeData()->text()});
    event->acceptProposedAction();
}

void CwkGridCont::wheelEvent(QWheelEvent *event)
{
    // Accepted even when there is nothing to scroll, so the wheel does not pass on to a parent
    // widget.
    event->accept();
    if (!scrollVisible)
        return;
    const int dy = event->angleDelta().y();
    if (dy == 0)
        return;
    if (msX_ > width() - 20) {
        Increase(dy < 0 ? 1 : -1);
        return;
    }
    setTopIndex(dy < 0 ? TopIndex - 1 : TopIndex + 1);
    // setTopIndex has already bounded the index; this brings Value and the thumb to it and
    // repaints.
    SetPosition(TopIndex);
}

void CwkGridCont::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        Increment(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Increment(1);
        return;
    default:
        // Other keys go to the base class, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void listenProgramGrid(CwkGridCont &grid)
{
    // With the grid as context, Qt ends the connection when the grid is destroyed, so the captured
    // reference is not used after that.
    QObject::connect(&ModelEvents::instance(), &ModelEvents::programBankChanged, &grid,
                     [&grid](int bank, int slot) { grid.refreshSlot(bank, slot); });
}
