#include "phantom/PhantomClass.h"

#include <QFile>

#include "app/AtomicFile.h"
#include "app/PrefStore_Module.h"
#include "model/InitialProgram.h"

namespace FileH
{
std::shared_ptr<PhantomClass> PhC;
}

namespace
{
const QByteArray EndTag("endofbanks");
}

PhantomClass::PhantomClass() : NEW_LINE(QStringLiteral("\r\n"))
{
    if (!PreLoad_PHANTOM(Path_PhantomData()))
        EXE_AddInitializedBank();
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
    const QByteArray content = file.readAll();
    if (content.size() < BankSize)
        return false;
    const qint64 tag = content.indexOf(EndTag);
    if (tag < BankSize - 1)
        return false;
    const qint64 count = qMin<qint64>(tag == BankSize - 1 ? 1 : tag / BankSize, MaxBanks);
    std::array<QString, MaxBanks> names = BANK_NAME;
    const QByteArray area = content.mid(tag + EndTag.size());
    qint64 start = 0, j = 0;
    for (qint64 k = 0; k < area.size() && j < MaxBanks; ++k) {
        if (area[k] != '\r')
            continue;
        const QByteArray name = area.mid(start, k - start);
        names[size_t(j)] = name.isEmpty() ? QStringLiteral("BANK %1").arg(j + 1) : QString::fromUtf8(name);
        start = k + 2;
        ++j;
        k = start - 1;
    }
    for (qint64 i = 0; i < count; ++i)
        DATA[size_t(i)] = content.mid(i * BankSize, qMin<qint64>(BankSize, tag - i * BankSize));
    uCount = count - 1;
    BANK_NAME = names;
    return true;
}

bool PhantomClass::PreSave_PHANTOM(const QString &path) const
{
    if (uCount < 0)
        return true;
    QByteArray out;
    for (qint64 i = 0; i <= uCount; ++i)
        out += DATA[size_t(i)];
    out += EndTag;
    for (qint64 i = 0; i <= uCount; ++i)
        out += BANK_NAME[size_t(i)].toUtf8() + NEW_LINE.toLatin1();
    return AtomicFile::write(path, out);
}

void PhantomClass::add_Bank(const QByteArray &data, const QString &name)
{
    if (data.size() != BankSize || uCount + 1 >= MaxBanks)
        return;
    ++uCount;
    DATA[size_t(uCount)] = data;
    BANK_NAME[size_t(uCount)] = name.toUtf8().size() < 3 ? QString::number(uCount + 1) : name;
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
