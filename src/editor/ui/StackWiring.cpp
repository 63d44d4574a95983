#include "editor/ui/StackWiring.h"

#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/Section_STK_Class.h"
#include "editor/ui/StackCont.h"
#include "editor/ui/VoicesCont.h"
#include "model/ModelEvents.h"
#include "model/Program_Module.h"
#include "model/Stack_Module.h"
#include "model/VAV_Module.h"
#include "model/newStackModule.h"
#include "stacks/StackHooks.h"
#include "widgets/ui/OLEDClass.h"

#include <QLabel>

namespace StackWiring
{

void showStackParameter(StackCont &panel, qint64 index)
{
    const Cwk_STK_Cont *c = Stack_Module::at(index);
    if (!c)
        return;
    // The model has set the control; a byte without a place on the panel has
    // no section to paint it.
    if (Section_STK_Class *s = panel.StackSection(c->Section))
        s->showControl(index);
}

void refreshStack(StackCont &panel)
{
    StackCont *p = &panel;
    for (qint64 k = VAV_Module::FirstStackSection; k <= VAV_Module::LastStackSection; ++k) {
        Section_STK_Class *s = p->StackSection(k);
        if (s->isVisible)
            s->ParamS_SetValueS();
    }
    const Program_Module::NameDisplay d = Program_Module::NameLCD(ModelEvents::LayerStack);
    p->OLED()->setLCD(d.name, d.category, d.position);
    p->StackSection(VAV_Module::StackProgrammerSection)->setBankGroup(0, newStackModule::cur_STK_P());
}

void listen(StackCont &panel)
{
    ModelEvents &events = ModelEvents::instance();
    QObject::connect(&events, &ModelEvents::stackParameterChanged, &panel,
                     [&panel](int index, qint64) { showStackParameter(panel, index); });
    QObject::connect(&events, &ModelEvents::editBufferChanged, &panel, [&panel](int layer) {
        if (layer == ModelEvents::LayerStack)
            refreshStack(panel);
    });
    QObject::connect(&events, &ModelEvents::selectionChanged, &panel, [&panel](int layer) {
        if (layer == ModelEvents::LayerStack)
            refreshStack(panel);
    });
    QObject::connect(&events, &ModelEvents::editModeChanged, &panel, [&panel] {
        // The mode and layer switches hold the new state already; the panel
        // was laid out for the mode by the editor area.
        panel.StackSection(VAV_Module::StackKeyboardSection)->ParamS_Other(2010);
        panel.StackSection(VAV_Module::StackKeyboardSection)->ParamS_Other(2012);
        refreshStack(panel);
    });
    QObject::connect(&events, &ModelEvents::stackLayerCaptionChanged, &panel,
                     [&panel](int layer, const QString &text) {
                         (layer == 0 ? panel.lowerCap() : panel.upperCap())->setText(text);
                     });
}

void installStacks()
{
    // After a timed stack write the main window's next activation asks the
    // instrument for its edit buffer again.
    StackHooks::hooks().unblockActivation = [] {
        if (EditX::exists())
            EditX::instance().Blocked = false;
    };
}

QStringList stacksWaiting()
{
    return {};
}

} // namespace StackWiring
