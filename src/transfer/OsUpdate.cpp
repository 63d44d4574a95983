#include "transfer/OsUpdate.h"

#include "base/Dialogs.h"
#include "files/FilesSession.h"
#include "files/Files_Module.h"
#include "model/SysexMessage.h"

#include <algorithm>

namespace OsUpdate
{

// Reader of outside input: an OS-update file.
QString problem(const QByteArray &file)
{
    const QString refused = QStringLiteral("This file is not a VA-Z8 operating system update: ");
    if (file.isEmpty())
        return refused + QStringLiteral("it is empty.");
    // The update is read as every SysEx file is read, so that a message cut
    // short is named as such and never taken together with the next one.
    qsizetype inMessages = 0;
    bool foreign = false;
    const SysexMessage::Split split = SysexMessage::splitMessages(file, [&](QByteArrayView message) {
        inMessages += message.size();
        if (message.size() < 5 || quint8(message.at(1)) != 0x10 || quint8(message.at(2)) != 0x58)
            foreign = true;
    });
    const qint64 cut = split.cut + (split.endsInside ? 1 : 0);
    if (split.cut > 0)
        return refused + (cut == 1
                              ? QStringLiteral("one of its messages is cut short.")
                              : QString::number(cut) + QStringLiteral(" of its messages are cut short."));
    if (split.endsInside)
        return refused + QStringLiteral("its last message is cut short.");
    if (foreign)
        return refused + QStringLiteral("it holds messages for another instrument.");
    if (inMessages != file.size()) {
        // Real-time bytes are no part of a message, and an update carries none.
        const bool realTime =
            std::any_of(file.cbegin(), file.cend(), [](char b) { return quint8(b) >= 0xF8; });
        return refused + (realTime ? QStringLiteral("it holds bytes no MIDI message may carry.")
                                   : QStringLiteral("it holds bytes outside SysEx messages."));
    }
    return QString();
}

std::optional<QByteArray> chooseFile()
{
    if (!Files_Module::F_LOAD(15, QString(), 0, 0))
        return std::nullopt;
    // The user heard why a file could not be read when it was chosen.
    const std::optional<QByteArray> &content = FilesSession::current().FILEMANData;
    if (!content)
        return std::nullopt;
    const QString why = problem(*content);
    if (!why.isEmpty()) {
        Dialogs::message(why);
        return std::nullopt;
    }
    return content;
}

} // namespace OsUpdate
