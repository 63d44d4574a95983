/*
 * Lays out the panel of one program layer: its sections at the current scale, two envelope graphs
 * laid over one of them and a display over another. Event_Open settles the layer and binds the
 * children to its parameters. setVoiceBounds and ArrangeEdit then place everything from the scroll
 * position in EditViews and the scale in PanelLayout, state that lives outside this object. An
 * arrangement that shows the graphs also reloads them from the layer's edit program.
 */
#include "editor/ui/EditACon.h"

#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditViews.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/Section_Class.h"
#include "model/BankNames.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Module.h"
#include "model/VAV_Program.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/OLEDClass.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <cmath>

namespace
{
Hook<void(const QString &path)> theDropProgramFile{"EditACon::dropProgramFile"};
}

Hook<void(const QString &path)> &EditACon::dropProgramFile()
{
    return theDropProgramFile;
}

EditACon::EditACon(QWidget *parent) : QWidget(parent)
{
    // Qt does not erase the background of such a widget, so paintEvent has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    resize(900, 700);
    for (qint64 k = VAV_Module::FirstProgramSection; k <= VAV_Module::LastProgramSection; ++k)
        sections_[size_t(k)] = new Section_Class(k, this);
    env_[0] = new EnvClass(this);
    env_[1] = new EnvClass(this);
    env_[0]->setGeometry(489, 103, 90, 36);
    env_[1]->setGeometry(489, 161, 54, 44);
    oled_ = new OLEDClass(this);
    oled_->raise();
}

Section_Class *EditACon::ParSection(qint64 i) const
{
    if (i < VAV_Module::FirstProgramSection || i > VAV_Module::LastProgramSection)
        return nullptr;
    return sections_[size_t(i)];
}

EnvClass *EditACon::EnvA(qint64 i) const
{
    if (i < 0 || i > 1)
        return nullptr;
    return env_[size_t(i)];
}

void EditACon::Event_Open()
{
    // Comes before anything reads LYR: the receiver decides the layer here, and the steps below
    // bind to it.
    emit OpenMe();
    for (qint64 k = VAV_Module::FirstProgramSection; k <= VAV_Module::LastProgramSection; ++k) {
        sections_[size_t(k)]->InitializeMe(LYR);
        sections_[size_t(k)]->Scale_Sector();
    }
    // The second layer's parameters lie 512 higher: with LYR 1 the first graph takes 572, 574, 576
    // and 578, the second 573, 575, 577 and 579.
    const qint64 b = LYR * 512;
    env_[0]->InitializePar(b + 60, b + 62, b + 64, b + 66);
    env_[1]->InitializePar(b + 61, b + 63, b + 65, b + 67);
    env_[0]->InitializeNR(b + 60, b + 62, b + 64, b + 66);
    env_[1]->InitializeNR(b + 61, b + 63, b + 65, b + 67);
    oled_->ScaleMe(PanelLayout::current().ScaleED);
}

void EditACon::setVoiceBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    if (left != x() || top != y())
        move(int(left), int(top));
    if (width != this->width() || height != this->height())
        resize(int(width), int(height));
    // The scale is compared too, since a new ScaleED needs a new layout even inside an unchanged
    // rectangle.
    if (left == mLeft && top == mTop && width == mWidth && height == mHeight &&
        mScale == PanelLayout::current().ScaleED)
        return;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    mScale = PanelLayout::current().ScaleED;
    ArrangeEdit(EditViews::current().DispIndexL);
}

void EditACon::ArrangeEdit(qint64 n)
{
    using namespace Group_Voice_Module;
    EditViews::current().DispIndexL = n < 1 ? 1 : n;
    // Returns at once when the editor is already the current view; otherwise it switches to it
    // first.
    EditViewModule::OrganizeEdit(EditViewModule::EditorView);
    const float s = PanelLayout::current().ScaleED;
    const qint64 l0 = qint64(std::trunc(sec_left(EditViews::current().DispIndexL)));
    const float v = float(double(EditViews::current().DispIndexT) * double(s));
    env_[0]->hide();
    env_[1]->hide();
    const qint64 w = width();
    for (qint64 k = VAV_Module::FirstProgramSection; k <= VAV_Module::LastProgramSection; ++k) {
        Section_Class *sec = sections_[size_t(k)];
        // Positions count from the first displayed section, which lands at about 32. In a panel
        // 900 wide a section at 900 is shown and one at 901 hidden; one left of the edge is only
        // moved.
        const qint64 x = qint64(std::trunc(double(sec_left(k)) - double(l0) + 32.0));
        const qint64 y = qint64(std::trunc(sec_top(k) - v));
        if (x >= 0 && x > w)
            sec->HideMe();
        else if (x >= 0)
            sec->ShowMe();
        sec->setPosition(x, y);
    }
    Section_Class *envelopes = sections_[6];
    // The graphs are children of this panel, not of the section, so they have to be placed and
    // raised separately. At scale 0.5 the first lies 277 right and 24 down, 229 by 60 in size, and
    // the second 88 down.
    if (envelopes->isVisible) {
        const qint64 l6 = envelopes->x();
        const qint64 t6 = envelopes->y();
        const float ew = 458.0f * s;
        const float eh = 120.0f * s;
        env_[0]->setBounds(qint64(std::trunc(float(l6) + 554.0f * s)),
                           qint64(std::trunc(float(t6) + 48.0f * s)), qint64(std::trunc(ew)),
                           qint64(std::trunc(eh)));
        env_[0]->show();
        env_[0]->raise();
        SetEnvelopes_A();
        env_[1]->setBounds(qint64(std::trunc(float(l6) + 554.0f * s)),
                           qint64(std::trunc(float(t6) + 176.0f * s)), qint64(std::trunc(ew)),
                           qint64(std::trunc(eh)));
        env_[1]->show();
        env_[1]->raise();
        SetEnvelopes_B();
    }
    if (arranged)
        arranged();
    Section_Class *programmer = sections_[VAV_Module::ProgrammerSection];
    oled_->hide();
    oled_->move(int(std::trunc(double(programmer->x()) + 288.0 * double(s))),
                int(std::trunc(double(programmer->y()) + 40.0 * double(s))));
    oled_->show();
    oled_->raise();
    setFocus();
}

void EditACon::ScaleVoice()
{
    oled_->ScaleMe(PanelLayout::current().ScaleED);
    for (qint64 k = VAV_Module::FirstProgramSection; k <= VAV_Module::LastProgramSection; ++k)
        sections_[size_t(k)]->Scale_Sector();
}

void EditACon::loadEnvelope(EnvClass *graph, qint64 first)
{
    // No 512 offset is added to the byte numbers, as the program is already picked by layer.
    // Without a program the graph stays as it was.
    const auto &p = ProgramSession::current().programEdit(LYR != 0 ? 1 : 0);
    if (!p)
        return;
    graph->SetValueX(1, p->byteAt(first));
    graph->SetValueX(2, p->byteAt(first + 2));
    graph->SetValueY(2, p->byteAt(first + 4));
    graph->SetValueX(4, p->byteAt(first + 6));
    graph->PaintMeP();
    graph->reDraw(false);
}

void EditACon::SetEnvelopes_A()
{
    loadEnvelope(env_[0], 60);
}

void EditACon::SetEnvelopes_B()
{
    loadEnvelope(env_[1], 61);
}

void EditACon::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), ModelSelect::back_edit_color());
}

void EditACon::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void EditACon::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    // Only the first dropped URL counts; one that is not a local file gives an empty path and the
    // drop is not accepted.
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty())
        return;
    dropProgramFile()(path);
    event->acceptProposedAction();
}
