/*
 * Paints a panel of value boxes and passes presses, drags and wheel steps to the elements behind
 * them, which live in the session's MprV table and not in the widget. CntNo holds the table
 * positions the panel works on, so it is filled before anything is drawn or hit-tested. After a
 * change, refresh() compares each element's text with the one last seen, drops the stale box
 * picture and asks for a repaint; painting then makes the pictures that are absent. Model signals
 * lead to the same refresh().
 */
#include "setup/ui/Glob_Con.h"

#include "base/ui/BundlePictures.h"
#include "model/Global_Module.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "setup/ui/GlbWarning.h"
#include "widgets/ui/PanelPictures.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace
{

const QColor TitleWhite = QColor::fromRgb(0xFDFDFD);
const QColor BoxText = QColor::fromRgb(0xBBCCF4);
const QColor PanelGray = QColor::fromRgb(0x959595);

QFont arial(int px, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The panel grey, from the shared tile when it was made.
void grayTiles(QPainter &g, int width, int height)
{
    const QImage &tile = PanelPictures::current().BackGray;
    if (tile.isNull()) {
        g.fillRect(QRect(0, 0, width, height), PanelGray);
        return;
    }
    // Tiles start every 100 pixels and the widget clips the surplus: a panel of 891 by 406 takes
    // nine columns (0 to 800) and five rows (0 to 400).
    for (int y = 0; y <= height; y += 100)
        for (int x = 0; x <= width; x += 100)
            g.drawImage(QRect(x, y, 100, 100), tile, QRect(0, 0, 100, 100));
}

// Gives a reference into the shared table, so a change made through it is a change of the model.
// The position must be a valid index of MprV, as those in CntNo are meant to be.
VirMainCont &element(qint64 position)
{
    return *ProgramSession::current().MprV[size_t(position)];
}

} // namespace

Glob_Con::Glob_Con(QWidget *parent) : GesturePanel(parent)
{
    if (!parent) {
        setWindowTitle(QStringLiteral("Global Settings"));
        setFixedSize(891, 406);
    } else {
        resize(891, 406);
    }
    // Without tracking, Qt reports moves only while a button is held, and the position the wheel
    // relies on would go stale.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so PaintBUFF has to cover the whole area, which
    // grayTiles does first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    Stat = new QLabel(QStringLiteral("---"), this);
    Stat->setGeometry(56, 387, 601, 15);
    QFont statFont = QGuiApplication::font();
    statFont.setPixelSize(12);
    Stat->setFont(statFont);
    QPalette p = Stat->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(0xFFFFFF));
    Stat->setPalette(p);
    Stat->setAttribute(Qt::WA_TranslucentBackground);
    Stat->hide();

    TimerStat.setInterval(1500);
    TimerStat.setSingleShot(true);
    connect(&TimerStat, &QTimer::timeout, this, &Glob_Con::TimerStat_Action);

    // The list of positions must exist before Display_Main, whose refresh() walks it.
    InitializeMe();
    auto &events = ModelEvents::instance();
    connect(&events, &ModelEvents::globalsChanged, this, &Glob_Con::refresh);
    // The position sent along can be ignored, since refresh() finds the changed boxes by their
    // text.
    connect(&events, &ModelEvents::globalChanged, this, [this](int) { refresh(); });
    Display_Main();
}

void Glob_Con::InitializeMe()
{
    CntNo = Global_Module::listedPositions();
    // Index of the last entry, hence -1 when the list is empty.
    ParEnd = CntNo.size() - 1;
}

void Glob_Con::Display_Main()
{
    Global_Module::Display_Main();
    refresh();
}

void Glob_Con::MAIN_Parameter(qint64 nrpn, qint64 value)
{
    Global_Module::MAIN_Parameter(nrpn, value);
    refresh();
}

void Glob_Con::Par_SetValue(qint64 index, qint64 value)
{
    Global_Module::Par_SetValue(index, value);
    refresh();
}

void Glob_Con::refresh()
{
    for (qint64 k : CntNo) {
        const VirMainCont &e = element(k);
        // An element not seen before has no entry and counts as changed, so the first call covers
        // every listed box.
        const auto known = shownCaption_.constFind(k);
        if (known != shownCaption_.cend() && *known == e.xCaption)
            continue;
        shownCaption_.insert(k, e.xCaption);
        // The picture must go together with the remembered text, or the repaint would show the old
        // value from the cache.
        boxes_.remove(k);
        update(QRect(int(e.Left), int(e.Top), int(e.Width), int(e.Height)));
    }
}

QImage Glob_Con::boxPicture(const VirMainCont &e) const
{
    const qreal dpr = devicePixelRatioF();
    // The image is sized in device pixels but drawn in logical ones: a box of 120 by 18 at a ratio
    // of 2 gets 240 by 36 pixels.
    QImage img(QSize(int(e.Width), int(e.Height)) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    QPainter g(&img);
    g.fillRect(QRectF(0, 0, e.Width, e.Height), PanelGray);
    if (e.CntType == 0) {
        const QImage &face = x_LabelPro2::LabelPro2();
        g.drawImage(QRectF(0, 0, 200, 18), face, QRectF(0, 0, 200, 18));
        // The first copy brings the left end and body of the face; this one sets its 3-pixel right
        // edge at the end of the box, so one picture serves boxes of different widths.
        g.drawImage(QRectF(e.mWidth - 3, 0, 3, 18), face, QRectF(236, 0, 3, 18));
        // A text too wide for its box is drawn a little smaller, never cut.
        QFont f = QGuiApplication::font();
        f.setPixelSize(11);
        while (f.pixelSize() > 8 && QFontMetricsF(f).horizontalAdvance(e.xCaption) > e.mWidth - 6)
            f.setPixelSize(f.pixelSize() - 1);
        g.setFont(f);
        g.setPen(BoxText);
        const qreal w = QFontMetricsF(f).horizontalAdvance(e.xCaption);
        // Centred on a whole pixel: a text 61 wide in a box of 110 starts at 24, not 24.5.
        g.drawText(QPointF(std::trunc((e.mWidth - w) / 2), 12), e.xCaption);
    }
    return img;
}

void Glob_Con::Print_Labels(QPainter &g)
{
    g.setPen(TitleWhite);
    for (qint64 k : CntNo) {
        const VirMainCont &e = element(k);
        if (e.CntType != 0)
            continue;
        // Each caption keeps to its 110-pixel strip beside the box.
        QFont f = arial(11, false);
        while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(e.Caption) > 108)
            f.setPixelSize(f.pixelSize() - 1);
        g.setFont(f);
        g.drawText(QPointF(e.Left - 110, e.Top + 12), e.Caption);
    }
}

void Glob_Con::PaintBUFF(QPainter &g)
{
    grayTiles(g, width(), height());
    g.setFont(arial(20, true));
    g.setPen(TitleWhite);
    g.drawText(QPointF(16, 22), QStringLiteral("GLOBAL"));
    for (qint64 k : CntNo) {
        const VirMainCont &e = element(k);
        if (!e.Visible)
            continue;
        auto box = boxes_.find(k);
        // The cached picture is also remade when the pixel ratio differs, as after a move to
        // another screen.
        if (box == boxes_.end() || box->devicePixelRatio() != devicePixelRatioF())
            box = boxes_.insert(k, boxPicture(e));
        g.drawImage(QPointF(e.Left, e.Top), *box);
    }
    Print_Labels(g);
}

void Glob_Con::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintBUFF(g);
}

qint64 Glob_Con::FindControl(qint64 x, qint64 y) const
{
    for (qint64 k : CntNo) {
        const VirMainCont &e = element(k);
        // The borders themselves do not count: a box at 100 with width 50 is hit from 101 to 149.
        // Where boxes overlap, the first in CntNo wins.
        if (e.Left < x && x < e.Left + e.Width && e.Top < y && y < e.Top + e.Height)
            return k;
    }
    return -1;
}

void Glob_Con::refused(const VirMainCont &e)
{
    TurnOnStat(QStringLiteral("Changing ") + e.Caption +
               QStringLiteral(" may affect operation of the editor. Change this settting manually."));
}

bool Glob_Con::Event_MouseDown(qint64 x, qint64 y)
{
    const qint64 hit = FindControl(x, y);
    if (hit < 0)
        return false;
    VirMainCont &e = element(hit);
    if (e.DontChange) {
        refused(e);
        return false;
    }
    // Remembered only for a press that gets past the DontChange test; drag and release then go to
    // this element even when the pointer has left its box.
    CurControl = hit;
    const bool taken = e.MouseDown(x - e.Left, y - e.Top);
    refresh();
    return taken;
}

void Glob_Con::Event_MouseDrag(qint64 x, qint64 y)
{
    VirMainCont &e = element(CurControl);
    // Elements take coordinates relative to their own corner. No refresh() follows here; the one
    // in Event_MouseUp comes at the end of the gesture.
    if (!e.DontChange)
        e.MouseDrag(x - e.Left, y - e.Top);
}

void Glob_Con::Event_MouseUp(qint64 x, qint64 y)
{
    VirMainCont &e = element(CurControl);
    if (e.DontChange)
        return;
    e.MouseUp(x - e.Left, y - e.Top);
    refresh();
}

void Glob_Con::Event_MouseMove(qint64 x, qint64 y)
{
    msX = x;
    msY = y;
}

bool Glob_Con::Event_MouseWheel(qint64, qint64, qint64, qint64 deltaY)
{
    // The wheel acts where the pointer last moved.
    const qint64 hit = FindControl(msX, msY);
    if (hit < 0)
        return false;
    VirMainCont &e = element(hit);
    if (e.DontChange) {
        refused(e);
        return false;
    }
    const bool answer = e.MouseWheel(deltaY);
    refresh();
    return answer;
}

void Glob_Con::TurnOnStat(const QString &text)
{
    Stat->setText(text);
    Stat->show();
    // Starting a running timer begins its 1.5 seconds anew, so a second message gets its full
    // time.
    TimerStat.start();
}

void Glob_Con::TimerStat_Action()
{
    Stat->hide();
}

void Glob_Con::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    if (x() != left || y() != top)
        move(int(left), int(top));
    if (this->width() != width || this->height() != height)
        resize(int(width), int(height));
}

void Glob_Con::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    Event_MouseWheel(p.x(), p.y(), event->angleDelta().x(), event->angleDelta().y());
    // Accepted even when no box was hit, so the wheel does not go on to scroll a parent widget.
    event->accept();
}

void Glob_Con::keyPressEvent(QKeyEvent *event)
{
    // Every key belongs to the panel while it has the focus.
    event->accept();
}

void Glob_Con::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    wasShown_ = true;
    setFocus();
}

void Glob_Con::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Standing alone, leaving the panel is closing its window: the reminder
    // follows once the window is gone.
    if (isWindow() && wasShown_ && !QCoreApplication::closingDown()) {
        // Cleared so that each showing leads to at most one reminder. The call below waits for the
        // event loop and captures nothing of the panel, which may be gone by then.
        wasShown_ = false;
        QTimer::singleShot(0, [] { GlbWarning::remind(); });
    }
}
