#include "model/ProgramActs.h"

#include "base/Dialogs.h"
#include "base/Log.h"
#include "model/Extra_FunctionsModule.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"

namespace ProgramActs
{

namespace
{

void displayLayer(const VAV_Program &program, int layer)
{
    // Filling the panel must not echo anything to the instrument; the flag is
    // put back as found, so an outer filler stays protected.
    ProgramSession::FillGuard filling;
    const qint64 base = layer == 0 ? 0 : 512;
    for (qint64 i = 0; i <= 139; ++i) {
        ParamAccess::take(base + i, program.byteAt(i));
        if (const qint64 mirror = ParamAccess::mirrorOf(base + i); mirror >= 0)
            ParamAccess::take(mirror, program.byteAt(i));
    }
    // The panel paints its shown sections, envelopes, name display and
    // programmer section from the edit buffer and the table.
    emit ModelEvents::instance().editBufferChanged(layer == 0 ? ModelEvents::LayerA : ModelEvents::LayerB);
}

void setParChange(VAV_Program &program, int layer, qint64 n, qint64 v)
{
    const qint64 base = layer == 0 ? 0 : 512;
    const qint64 offset = n - base;
    if (offset < 0 || offset >= VAV_Program::ImageSize)
        return;
    // The image holds what the controls show: a value from outside the
    // parameter's range is limited before it is stored.
    v = ParamAccess::limit(n, v);
    program.setByte(offset, v);
    ParamAccess::show(n, v);
}

} // namespace

void Display_A_Sound(const VAV_Program &program)
{
    displayLayer(program, 0);
}

void Display_B_Sound(const VAV_Program &program)
{
    displayLayer(program, 1);
}

void Display_Sound(const VAV_Program &program)
{
    displayLayer(program, program.LAYER != 0 ? 1 : 0);
}

void SetParVoiceAChange(VAV_Program &program, qint64 n, qint64 v)
{
    setParChange(program, 0, n, v);
}

void SetParVoiceBChange(VAV_Program &program, qint64 n, qint64 v)
{
    setParChange(program, 1, n, v);
}

void SetParamChange(VAV_Program &program, qint64 n, qint64 v)
{
    setParChange(program, program.LAYER != 0 ? 1 : 0, n, v);
}

void Send_NameCat(const VAV_Program &program)
{
    ModelSend::Send_NRPN(VAV_Program::CategoryOffset, program.byteAt(VAV_Program::CategoryOffset));
    for (int k = VAV_Program::NameOffset; k < VAV_Program::NameOffset + VAV_Program::NameLength; ++k)
        ModelSend::Send_NRPN(k, program.byteAt(k));
}

bool changeStoredProgram(const VAV_Program &changed, qint64 bank, qint64 place, const QString &what)
{
    if (ProgramSession::isUserProgramBank(bank))
        return ModelSend::Send_Write_Program(changed, bank, place);
    if (!ProgramSession::current().storeInEditorOnly(bank, place, changed.Data))
        return false;
    // The lists show the change, and the user learns that the instrument
    // will never have it.
    Dialogs::message(QStringLiteral("This is not a user bank of the VA-Z8. The new ") + what +
                     QStringLiteral(" is kept on the computer only."));
    return true;
}

bool WriteSaveEB_Program(VAV_Program &program, const QString &name, qint64 cat, qint64 bank, qint64 place,
                         qint64 value)
{
    program.SetNameCat(name, cat);
    // In a stack mode the instrument edits more than this program: its
    // stack's edit buffer may still lack a refused edit after this one went.
    return ProgramSession::sendStoreCommand(
        {ProgramSession::Written::Program, bank, place, {}},
        [&program] { return ModelSend::Send_R_Sysex(ModelSend::Format_VAV_Program_Edit(program.Data)); },
        !VAV_Mode_Module::EDIT_B(),
        [&program, bank, place, value] {
            Send_NameCat(program);
            return ModelSend::Send_R_Sysex(
                SysexMessage::programStore(int(bank & 0xFF), int(place & 0xFF), int(value & 0xFF)));
        },
        [bank, place] { ModelSend::Dump_Request(SysexMessage::programRequest(int(bank), int(place))); });
}

void Send_Edit_Program(ProgramSession &session, int layer, const VAV_Program &program, bool load)
{
    // Heard only: nothing of the editor changes, whether it left or not.
    if (!load) {
        ModelHooks::hooks().undoResetTotal();
        ModelSend::Send_R_Sysex(ModelSend::Format_VAV_Program_Edit(program.Data));
        return;
    }
    session.sendIntoEdit(layer != 0 ? 1 : 0, program, [] { ModelHooks::hooks().undoResetTotal(); });
}

void Send_Edit(const VAV_Program &program, const QString &label)
{
    const QByteArray message = ModelSend::Format_VAV_Program_Edit(program.Data);
    if (!label.isEmpty()) {
        ModelHooks::hooks().undoAddData(label);
    }
    Display_Sound(program);
    ModelSend::Send_R_Sysex(message);
}

void Send_UNDO(VAV_Program &program, const QByteArray &block)
{
    // The undo record keeps its own blocks: take a copy, and only of a whole image.
    if (block.size() != VAV_Program::ImageSize) {
        qCWarning(lcModel) << "an undo block of" << block.size() << "bytes refused";
        return;
    }
    program.Data = QByteArray(block.constData(), block.size());
    const QByteArray message = ModelSend::Format_VAV_Program_Edit(program.Data);
    Display_Sound(program);
    ModelSend::Send_R_Sysex(message);
}

void Copy_Fun_Group(ProgramSession &session, const VAV_Program &source, qint64 group)
{
    using namespace Extra_FunctionsModule;
    if (group < 0 || group >= GroupSlots)
        return;
    auto slot = std::make_shared<VAV_Program>();
    slot->CopyFrom(source);
    session.Copy_Group[size_t(group)] = slot;
    if (group == 16) {
        if (!session.Copy_Group[17])
            session.Copy_Group[17] = std::make_shared<VAV_Program>();
        session.Copy_Group[17]->CopyFrom(source);
    }
    session.Copy_OK_GRP[size_t(group)] = true;
}

void Paste_Fun_Group(ProgramSession &session, int layer, const QByteArray *block, qint64 group, bool display,
                     bool send)
{
    if (!block)
        return;
    layer = layer != 0 ? 1 : 0;
    // Group 0 is "no group": there is nothing to paste under it. Every
    // parameter of the group is pasted, 129 to 135 included.
    if (group > 0) {
        const QByteArray source = *block;
        const qint64 offset = layer != 0 ? 512 : 0;
        for (qint64 i = 0; i < VAV_Program::ImageSize && i < source.size(); ++i) {
            if (ParamAccess::group(i) == group)
                ParamAccess::setValue(offset + i, quint8(source.at(qsizetype(i))), true);
        }
    }
    const VAV_Program *edit = session.programEdit(layer);
    if (!edit)
        return;
    // The bytes are in the buffer already: the change as a whole is shown
    // and announced by the session's operation.
    if (display)
        session.changeEdit(layer, QByteArray(edit->Data));
    if (send)
        Send_Edit_Program(session, layer, *edit, false);
}

} // namespace ProgramActs
