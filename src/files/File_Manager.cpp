#include "files/File_Manager.h"

#include "base/Dialogs.h"
#include "model/Declaration_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "sysex/ZZZZZ.h"

namespace File_Manager
{

namespace
{
constexpr qint64 Places = 128;

} // namespace

QByteArray Program_Bank_File(qint64 bank)
{
    QByteArray out;
    for (qint64 place = 0; place < Places; ++place) {
        const auto program = Declaration_Module::programAt(bank, place);
        if (!program)
            return QByteArray();
        out += ZZZZZ::Format_VAV_Program(*program, bank, place);
    }
    return out;
}

QByteArray Stack_Bank_File(bool isSplit, qint64 bank)
{
    // The stack files' own bank writer; each message takes its type byte
    // from the bank's kind.
    if (!newStackModule::isStackBank(isSplit, bank))
        return QByteArray();
    return isSplit ? NewStackFunModule::collect_Bank_Split(bank)
                   : NewStackFunModule::collect_Bank_Double(bank);
}

bool Save_Single_Bank_Program_As(qint64 bank, const QString &name)
{
    const QByteArray data = Program_Bank_File(bank);
    if (data.isEmpty()) {
        Dialogs::message(QStringLiteral("Program Bank not complete!"));
        return false;
    }
    return Dialogs::saveAs(QStringLiteral("Save VA-Z8 Program Bank"),
                           QStringLiteral("VA-Z8 Program Bank (*.vaz8_bank);;Raw Sysex Data (*.syx)"), name,
                           data);
}

bool Save_Single_Bank_Stack_As(bool isSplit, qint64 bank, const QString &name)
{
    const QByteArray data = Stack_Bank_File(isSplit, bank);
    if (data.isEmpty()) {
        Dialogs::message(QStringLiteral("Stack Bank not complete!"));
        return false;
    }
    const bool plus = isSplit ? VAV_Mode_Module::is_PLUS_S() : VAV_Mode_Module::is_PLUS_D();
    const char *title = isSplit ? (plus ? "Save VA-Z8 SPLIT+ Bank" : "Save VA-Z8 SPLIT Bank")
                                : (plus ? "Save VA-Z8 DOUBLE+ Bank" : "Save VA-Z8 DOUBLE Bank");
    const char *type =
        isSplit ? (plus ? "VA-Z8 Split+ Bank (*.vaz8_splplusbank)" : "VA-Z8 Split Bank (*.vaz8_splitbank)")
                : (plus ? "VA-Z8 Double+ Bank (*.vaz8_dblplusBank)" : "VA-Z8 Double Bank (*.vaz8_dblBank)");
    return Dialogs::saveAs(QString::fromLatin1(title),
                           QString::fromLatin1(type) + QStringLiteral(";;Raw Sysex Data (*.syx)"), name,
                           data);
}

} // namespace File_Manager
