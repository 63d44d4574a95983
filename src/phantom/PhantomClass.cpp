#include "phantom/PhantomClass.h"
#include "app/Log.h"

#include <QFile>
#include <QLoggingCategory>

#include "app/AtomicFile.h"
#include "app/Dialogs.h"
#include "app/PrefStore_Module.h"
#include "model/Declaration_Module.h"
#include "model/InitialProgram.h"
#include "model/ModelEvents.h"
#include "model/VAV_Program.h"
#include "sysex/ZZZZZ.h"

namespace FileH
{
std::shared_ptr<PhantomClass> PhC;
}

PhantomClass::PhantomClass() : NEW_LINE(QStringLiteral("\r\n")) {}

std::shared_ptr<PhantomClass> PhantomClass::Open_Store()
{
    auto store = std::make_shared<PhantomClass>();
    if (!store->PreLoad_PHANTOM(Path_PhantomData()))
        store->EXE_AddInitializedBank();
    return store;
}

QString PhantomClass::Path_PhantomData()
{
    return PrefStore_Module::PREFER_FOLDER() + QStringLiteral("za8phantombanks.dat");
}

bool PhantomClass::PreLoad_PHANTOM(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const FormatError error = load(file.readAll());
    if (error != FormatError::None) {
        qCWarning(lcPhantom) << path << "refused:" << formatErrorText(error);
        return false;
    }
    return true;
}

FormatError PhantomClass::load(const QByteArray &bytes)
{
    const Parsed<PhantomFormat::Banks> parsed = PhantomFormat::parse(bytes);
    if (!parsed)
        return parsed.error;
    const PhantomFormat::Banks &file = *parsed.value;
    for (qsizetype i = 0; i < file.banks.size(); ++i)
        DATA[size_t(i)] = file.banks[i];
    // A bank the file does not name keeps the name it had.
    for (qsizetype j = 0; j < file.names.size(); ++j)
        BANK_NAME[size_t(j)] = QString::fromUtf8(file.names[j]);
    uCount = file.banks.size() - 1;
    return FormatError::None;
}

PhantomFormat::Banks PhantomClass::banks() const
{
    PhantomFormat::Banks out;
    for (qint64 i = 0; i <= uCount; ++i) {
        out.banks << DATA[size_t(i)];
        out.names << BANK_NAME[size_t(i)].toUtf8();
    }
    return out;
}

bool PhantomClass::PreSave_PHANTOM(const QString &path) const
{
    // A store without banks leaves the file as it was.
    if (uCount < 0)
        return true;
    const bool saved = AtomicFile::write(path, PhantomFormat::serialise(banks()));
    if (!saved)
        qCWarning(lcPhantom) << "could not save" << path;
    return saved;
}

void PhantomClass::add_Bank(const QByteArray &data, const QString &name)
{
    if (data.size() != BankSize || uCount + 1 >= MaxBanks)
        return;
    ++uCount;
    DATA[size_t(uCount)] = data;
    BANK_NAME[size_t(uCount)] = name.toUtf8().size() < 3 ? QString::number(uCount + 1) : name;
}

void PhantomClass::menu_LoadFromProgramBank(qint64 bank)
{
    if (!ACTIVE || bank < 0 || bank > 5)
        return;
    QByteArray data;
    for (qint64 place = 0; place < 128; ++place) {
        const auto program = Declaration_Module::programAt(bank, place);
        if (!program)
            return;
        data += program->Data;
    }
    add_Bank(data, QStringLiteral("VA-Z8 Bank ") + Declaration_Module::VAV_Bank_Name(bank));
    emit ModelEvents::instance().phantomChanged();
}

bool PhantomClass::menu_MIDIDumpBanktoBank(qint64 bank)
{
    if (!ACTIVE || bank < 0 || bank > 5 || phan_BANK < 0 || phan_BANK > uCount)
        return false;
    const QByteArray &data = DATA[size_t(phan_BANK)];
    if (data.size() != BankSize)
        return false;
    // The question comes before the editor's copy of the bank is touched, so
    // No leaves that bank as it was.
    if (!Dialogs::confirm(QStringLiteral("This will replace Bank ") + Declaration_Module::BankProgName(bank) +
                          QStringLiteral(". Are you sure?")))
        return false;
    for (qint64 place = 0; place < 128; ++place) {
        auto program = std::make_shared<VAV_Program>();
        program->SetData(data.mid(int(place) * 512, 512));
        Declaration_Module::OB_PROG[size_t(bank)][size_t(place)] = program;
    }
    emit ModelEvents::instance().programBankChanged(int(bank));
    ZZZZZ::Transmit_Program_Bank(bank, bank, false);
    return true;
}

void PhantomClass::EXE_AddInitializedBank()
{
    const QByteArray program = InitialProgram::Basic_Program_VAV().left(512).leftJustified(512, '\0');
    add_Bank(program.repeated(128), QStringLiteral("INITIAL PROGRAMS"));
}

QByteArray PhantomClass::export_Str(qint64 bank) const
{
    return (bank >= 0 && bank <= uCount) ? DATA[size_t(bank)] : QByteArray();
}
