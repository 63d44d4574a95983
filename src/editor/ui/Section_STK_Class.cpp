/*
 * Adapts the program panel's section to the stack panel. It swaps in the stack's control table,
 * control lists, face picture and edit data, while hit testing, gestures and the paint cycle come
 * from Section_Class and reach the stack controls through the overridden control().
 * ParamS_SetValueS copies the edited stack's bytes into the table and then calls showControls to
 * repaint.
 */
#include "editor/ui/Section_STK_Class.h"

#include "model/BankNames.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/Stack_Module.h"
#include "model/VAV_Module.h"
#include "model/newStackModule.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/PictureDraw.h"
#include <QVector>

#include <QPainter>

Section_STK_Class::Section_STK_Class(qint64 kind, QWidget *parent) : Section_Class(kind, parent) {}

// The base class looks its controls up through this call, so it must stay in step with the indexes
// that sectionList returns.
CwkVirCont *Section_STK_Class::control(qint64 index) const
{
    return Stack_Module::at(index);
}

// Takes no layer: LAYR is left alone, and at its default of 0 setBankGroup adds no offset to the
// control numbers.
void Section_STK_Class::InitializeMe()
{
    if (GroupType > lastKind())
        return;
    CntNo = Stack_Module::sectionList(GroupType);
    ParEnd = CntNo.size() - 1;
}

void Section_STK_Class::setSize()
{
    if (GroupType <= lastKind())
        resize(int(Group_Voice_Module::sec_width(GroupType)), int(Group_Voice_Module::sec_height(GroupType)));
    // Run even when the size was not changed, because Paint_Me needs BackG to be ready.
    makePictures();
}

void Section_STK_Class::paintFace(QPainter &bgh)
{
    const float z = PanelLayout::current().ScaleED;
    const size_t k = size_t(qBound(qint64(0), GroupType, qint64(Group_Voice_Module::KindCount - 1)));
    const QRectF source(PanelLayout::current().GR_L[k], PanelLayout::current().GR_T[k],
                        PanelLayout::current().GR_W[k], PanelLayout::current().GR_H[k]);
    const QRectF target(0, 0, double(source.width() * z), double(source.height() * z));
    const QImage &face = Graph_Module::stackFace();
    if (!face.isNull())
        PictureDraw::draw(bgh, target, face, source);
    // Captions come from the controls themselves, so missing ones are left out before the list is
    // handed over.
    QVector<const CwkVirCont *> controls;
    for (const qint64 index : std::as_const(CntNo))
        if (const CwkVirCont *c = control(index))
            controls << c;
    Graph_Module::PrintCaptions(bgh, controls, z);
}

void Section_STK_Class::ParamS_SetValueS()
{
    if (GroupType > lastKind())
        return;
    // The stack table takes the section's bytes through the model's one
    // writer; bank and group are the readout's (setBankGroup).
    if (GroupType != VAV_Module::StackProgrammerSection && GroupType != VAV_Module::StackKeyboardSection) {
        const auto &edit = ProgramSession::current().stackEdit(newStackModule::getSM());
        const QByteArray data = edit ? edit->Data : QByteArray();
        // The control index is itself the byte offset, so control 40 reads byte 40. Indexes
        // outside the data, or all of them when there is no edited stack, keep their values.
        for (const qint64 index : std::as_const(CntNo))
            if (control(index) && index >= 0 && index < data.size())
                Stack_Module::showValue(index, quint8(data.at(index)));
    }
    showControls();
}

void Section_STK_Class::showControls()
{
    if (GroupType > lastKind())
        return;
    if (GroupType == VAV_Module::StackProgrammerSection) {
        // Fixed numbers without a layer offset, unlike the base class, which adds 512 for the
        // upper layer.
        for (const qint64 i : {2020, 2021, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2040, 2041})
            ParamS_Other(i);
    } else if (GroupType == VAV_Module::StackKeyboardSection) {
        ParamS_Other(2010);
        ParamS_Other(2012);
    } else {
        for (const qint64 index : std::as_const(CntNo))
            if (CwkVirCont *c = control(index))
                c->Paint();
    }
    reDraw(false);
}
