#include "transfer/ProgramWrite.h"

#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "sysex/ZZZZZ.h"

ProgramWrite::ProgramWrite(int layer, const QString &name, qint64 category, qint64 bank, qint64 slot,
                           QObject *parent)
    : Transfer(parent), layer_(layer == 1 ? 1 : 0), name_(name), category_(category), bank_(bank), slot_(slot)
{
}

QString ProgramWrite::refusal(const QByteArray &image, qint64 bank, qint64 slot)
{
    // The dialog offers the user banks alone, and none is chosen until the
    // user picks one; a bank it never offers is refused as every write is.
    if (bank < 0)
        return QStringLiteral("Please select a destination bank.");
    if (slot < 0 || slot > 127)
        return QStringLiteral("Please select a destination program.");
    if (QString refused = ProgramSession::writeRefusal({{ProgramSession::Written::Program, bank, slot, {}}});
        !refused.isEmpty())
        return refused;
    if (image.size() != VAV_Program::ImageSize)
        return QStringLiteral("The program could not be written: its data is not complete.");
    return QString();
}

void ProgramWrite::start()
{
    begin();
    const VAV_Program *edit = ProgramSession::current().programEdit(int(layer_));
    // A write that cannot go out changes nothing: neither the edit program's
    // name nor the slot the editor selects (which would load the slot's old
    // program into the edit buffer).
    const QString reason = refusal(edit ? edit->Data : QByteArray(), bank_, slot_);
    if (!reason.isEmpty()) {
        end(Result::Failed, reason);
        return;
    }
    VAV_Program copy;
    copy.CopyFrom(*edit);
    copy.SetNameA(name_);
    if (category_ >= 0 && category_ <= 25)
        copy.SetCat(category_);
    // With no output the write has told the user and stored nothing; the
    // edit program keeps its name as well.
    if (!ZZZZZ::Send_Write_Program(copy, bank_, slot_)) {
        end(Result::Failed);
        return;
    }
    ProgramSession::current().changeEdit(int(layer_), copy.Data);
    MIDI_Module::Select_VoiceBankProgram(layer_, bank_, slot_, true, false);
    setProgress(1, 1);
    end(Result::Done);
}
