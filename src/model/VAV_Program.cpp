#include "model/VAV_Program.h"

#include "base/Hook.h"
#include "base/Log.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/Extra_FunctionsModule.h"
#include "model/InitialProgram.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/ZUR_Zip.h"

// --- the record ---

quint8 VAV_Program::byteAt(qint64 i) const
{
    return i >= 0 && i < Data.size() ? quint8(Data.at(qsizetype(i))) : quint8(0);
}

void VAV_Program::setByte(qint64 i, qint64 v)
{
    if (i >= 0 && i < Data.size())
        Data[qsizetype(i)] = char(v & 0xFF);
}

QString VAV_Program::Name() const
{
    QByteArray name(NameLength, ' ');
    for (int k = 0; k < NameLength; ++k) {
        const qint64 at = NameOffset + k;
        if (at >= Data.size())
            break;
        // Control characters below 20 are shown as spaces; the image keeps
        // them, so that showing a program never changes what is stored or sent.
        const quint8 b = byteAt(at);
        name[k] = char(b < 20 ? 32 : b);
    }
    return QString::fromLatin1(name);
}

QString VAV_Program::NameCL() const
{
    return Name();
}

QString VAV_Program::trimName() const
{
    return Name().trimmed();
}

QString VAV_Program::trimNameCL() const
{
    return NameCL().trimmed();
}

void VAV_Program::SetNameA(const QString &name)
{
    // One byte a character, as Name reads it back.
    const QByteArray padded = (name + QString(22, QLatin1Char(' '))).toLatin1();
    for (int k = 0; k < NameLength; ++k)
        setByte(NameOffset + k, quint8(padded.at(k)));
}

qint64 VAV_Program::Cat() const
{
    // A value past the category list reads as "- Not Assigned -"; the record
    // keeps it, so that a search or a list refresh changes no stored data.
    const quint8 v = byteAt(CategoryOffset);
    return v > 25 ? 0 : v;
}

void VAV_Program::SetCat(qint64 cat)
{
    setByte(CategoryOffset, cat);
}

QString VAV_Program::Category() const
{
    return ModelHooks::categoryLabel(Cat());
}

QByteArray VAV_Program::GetData() const
{
    return QByteArray(Data.constData(), Data.size());
}

void VAV_Program::INITIALIZE()
{
    const QByteArray initial = InitialProgram::Basic_Program_VAV();
    Data = QByteArray(initial.constData(), initial.size());
}

void VAV_Program::Initialize_Voice()
{
    INITIALIZE();
}

void VAV_Program::CopyFrom(const VAV_Program &source)
{
    Data = QByteArray(source.Data.constData(), source.Data.size());
}

void VAV_Program::SetData(const QByteArray &block)
{
    if (block.size() != ImageSize) {
        qCWarning(lcModel) << "a program image of" << block.size()
                           << "bytes refused; the initial program stands in";
        Initialize_Voice();
        return;
    }
    Data = QByteArray(block.constData(), block.size());
}

bool VAV_Program::Compare(const VAV_Program &other) const
{
    for (int i = 0; i <= 149; ++i) {
        if (byteAt(i) != other.byteAt(i))
            return false;
    }
    return true;
}

bool VAV_Program::is_Unison() const
{
    return byteAt(74) > 0;
}

bool VAV_Program::Arp_ON() const
{
    return byteAt(80) > 0;
}

void VAV_Program::TurnOn_Arp()
{
    setByte(80, 1);
}

QString VAV_Program::Arp_Tempo() const
{
    return QString::number(byteAt(81)) + QStringLiteral(" BPM");
}

void VAV_Program::Display_Sound() const
{
    if (LAYER != 0)
        Display_B_Sound();
    else
        Display_A_Sound();
}

void VAV_Program::SetParamChange(qint64 n, qint64 v)
{
    if (LAYER != 0)
        SetParVoiceBChange(n, v);
    else
        SetParVoiceAChange(n, v);
}

void VAV_Program::get_ProgSplit() const
{
    // The mode set anew loads the upper layer from the slot it shows: that
    // is no choice of a slot.
    VAV_Mode_Module::set_Program(1, ProgramSession::current().Cur_SBn[1],
                                 ProgramSession::current().Cur_SPr[1], false);
}

void VAV_Program::get_ProgDouble() const
{
    get_ProgSplit();
}

// --- messages and edit-buffer sending ---

QByteArray VAV_Program::Format_Program_ROM(qint64 bank, qint64 place) const
{
    QByteArray m = Declarations::QHEAD;
    m.append(build_Program_ROM(bank, place));
    m.append(char(0xF7));
    return m;
}

QByteArray VAV_Program::build_Program_ROM(qint64 bank, qint64 place) const
{
    QByteArray m;
    m.append(char(0x02));
    m.append(char(bank & 0xFF));
    m.append(char(place & 0xFF));
    m.append(ZUR_Zip::PackData(Data));
    return m;
}

void VAV_Program::SetNameCat(const QString &name, qint64 cat, bool send)
{
    SetNameA(name);
    SetCat(cat);
    if (!send)
        return;
    ModelSend::Send_NRPN(CategoryOffset, byteAt(CategoryOffset));
    for (int k = NameOffset; k < NameOffset + NameLength; ++k)
        ModelSend::Send_NRPN(k, byteAt(k));
}

void VAV_Program::WriteSaveEB_Program(const QString &name, qint64 cat, qint64 bank, qint64 place,
                                      qint64 value)
{
    SetNameCat(name, cat, true);
    ModelSend::Send_sysex(SysexMessage::programStore(int(bank & 0xFF), int(place & 0xFF), int(value & 0xFF)));
    ModelSend::Dump_Request(SysexMessage::programRequest(int(bank), int(place)));
}

void VAV_Program::Send_Edit_Program(const VAV_Program &program, bool load) const
{
    const QByteArray message = ModelSend::Format_VAV_Program_Edit(program.Data);
    // Heard only: nothing of the editor changes, whether it left or not.
    if (!load) {
        ModelHooks::hooks().undoResetTotal();
        ModelSend::Send_R_Sysex(message);
        return;
    }
    const size_t layer = LAYER != 0 ? 1 : 0;
    ProgramSession &session = ProgramSession::current();
    // The edit buffer sent again stays as it is, edits and all; any other
    // sound came from no slot.
    const bool itself = &program == session.programEdit(layer);
    const QByteArray image = program.Data;
    ProgramSession::sendThenApply([&message] { return ModelSend::Send_R_Sysex(message); },
                                  [&session, &image, layer, itself] {
                                      ModelHooks::hooks().undoResetTotal();
                                      if (!itself)
                                          session.takeUnplacedEdit(int(layer), image);
                                      else
                                          session.changeEdit(int(layer), image);
                                  });
}

void VAV_Program::Send_Edit(const QString &label)
{
    const QByteArray message = ModelSend::Format_VAV_Program_Edit(Data);
    if (!label.isEmpty()) {
        ModelHooks::hooks().undoAddData(label);
    }
    Display_Sound();
    ModelSend::Send_R_Sysex(message);
}

void VAV_Program::Send_UNDO(const QByteArray &block)
{
    // The undo record keeps its own blocks: take a copy, and only of a whole image.
    if (block.size() != ImageSize) {
        qCWarning(lcModel) << "an undo block of" << block.size() << "bytes refused";
        return;
    }
    Data = QByteArray(block.constData(), block.size());
    const QByteArray message = ModelSend::Format_VAV_Program_Edit(Data);
    Display_Sound();
    ModelSend::Send_R_Sysex(message);
}

void VAV_Program::setSysexDat(const QByteArray &message)
{
    // Only a program dump carries a program: an edit-buffer dump (03) of 597
    // bytes or a bank-slot dump (02) of 599, from either instrument family.
    const quint8 command = SysexMessage::byteAt(message, 3);
    const bool editDump = message.size() == 597 && command == SysexMessage::ProgramEditDump;
    const bool slotDump = message.size() == 599 && command == SysexMessage::ProgramDump;
    if (!(editDump || slotDump) || !SysexMessage::isInstrumentMessage(message)) {
        qCWarning(lcModel) << "a message of" << message.size() << "bytes holds no program; refused";
        return;
    }
    const QByteArray image = ZUR_Zip::UnPackData(message);
    Data = QByteArray(image.constData(), image.size());
}

// --- parameter-group copy and paste ---

void VAV_Program::Copy_Fun_Group(qint64 group) const
{
    using namespace Extra_FunctionsModule;
    if (group < 0 || group >= GroupSlots)
        return;
    ProgramSession &session = ProgramSession::current();
    auto slot = std::make_shared<VAV_Program>();
    slot->CopyFrom(*this);
    session.Copy_Group[size_t(group)] = slot;
    if (group == 16) {
        if (!session.Copy_Group[17])
            session.Copy_Group[17] = std::make_shared<VAV_Program>();
        session.Copy_Group[17]->CopyFrom(*this);
    }
    session.Copy_OK_GRP[size_t(group)] = true;
}

void VAV_Program::Paste_Fun_Group(const QByteArray *block, qint64 group, bool display, bool send) const
{
    if (!block)
        return;
    // Group 0 is "no group": there is nothing to paste under it. Every
    // parameter of the group is pasted, 129 to 135 included.
    if (group > 0) {
        const QByteArray source = *block;
        const qint64 offset = LAYER != 0 ? 512 : 0;
        for (qint64 i = 0; i < ImageSize && i < source.size(); ++i) {
            if (ParamAccess::group(i) == group)
                ParamAccess::setValue(offset + i, quint8(source.at(qsizetype(i))), true);
        }
    }
    if (display)
        Display_Sound();
    if (send)
        Send_Edit_Program(*this, false);
}

void VAV_Program::PM_Fun_SetGroup(qint64 group, const VAV_Program &source)
{
    for (qint64 i = 0; i < ImageSize; ++i) {
        if (ParamAccess::group(i) == group && i < source.Data.size())
            setByte(i, source.byteAt(i));
    }
}

void VAV_Program::PM_Fun_SetLayer(const VAV_Program &source)
{
    for (qint64 i = 0; i <= 139; ++i) {
        const qint64 g = ParamAccess::group(i);
        if (g > 0 && g < 100 && i < source.Data.size())
            setByte(i, source.byteAt(i));
    }
}

// --- parameter change and panel display ---

void VAV_Program::SetParVoiceAChange(qint64 n, qint64 v)
{
    setParChange(0, n, v);
}

void VAV_Program::SetParVoiceBChange(qint64 n, qint64 v)
{
    setParChange(1, n, v);
}

void VAV_Program::setParChange(int layer, qint64 n, qint64 v)
{
    const qint64 base = layer == 0 ? 0 : 512;
    const qint64 offset = n - base;
    if (offset < 0 || offset >= ImageSize)
        return;
    // The image holds what the controls show: a value from outside the
    // parameter's range is limited before it is stored.
    v = ParamAccess::limit(n, v);
    setByte(offset, v);
    ParamAccess::show(n, v);
}

void VAV_Program::Display_A_Sound() const
{
    displayLayer(0);
}

void VAV_Program::Display_B_Sound() const
{
    displayLayer(1);
}

void VAV_Program::displayLayer(int layer) const
{
    // Filling the panel must not echo anything to the instrument; the flag is
    // put back as found, so an outer filler stays protected.
    ProgramSession::FillGuard filling;
    const qint64 base = layer == 0 ? 0 : 512;
    for (qint64 i = 0; i <= 139; ++i) {
        ParamAccess::take(base + i, byteAt(i));
        if (const qint64 mirror = ParamAccess::mirrorOf(base + i); mirror >= 0)
            ParamAccess::take(mirror, byteAt(i));
    }
    // The panel paints its shown sections, envelopes, name display and
    // programmer section from the edit buffer and the table.
    emit ModelEvents::instance().editBufferChanged(layer == 0 ? ModelEvents::LayerA : ModelEvents::LayerB);
}
