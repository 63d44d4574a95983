// The commands that change which banks the phantom store holds, and that
// move a whole bank between the store, the editor's banks, the instrument
// and files.
#include "phantom/PhantomClass.h"

#include <algorithm>
#include <cstring>

#include <QFileInfo>

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/WholeFile.h"
#include "model/BundleData.h"
#include "model/Declarations.h"
#include "model/InitialProgram.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

namespace
{
constexpr int DumpSize = SysexMessage::ProgramDumpLength;
constexpr int DumpsFileSize = PhantomClass::Programs * DumpSize;

// The file's name without its folder, as the new bank's name.
QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// True when no byte of bytes has its top bit set. Eight bytes are looked at
// in one step: a bank file has 76,032 data bytes to look at.
bool allBelow80(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        seen |= word;
    }
    for (; i < n; ++i)
        seen |= quint8(p[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

void tellBanksChanged()
{
    emit ModelEvents::instance().phantomChanged(-1, -1);
    emit ModelEvents::instance().phantomSelectionChanged();
}
} // namespace

bool PhantomClass::add_Bank(const QByteArray &data, const QString &name)
{
    if (data.size() != BankSize)
        return false;
    if (uCount + 1 >= MaxBanks) {
        Dialogs::message(QStringLiteral("The phantom banks are full: a bank cannot be added."));
        return false;
    }
    ++uCount;
    DATA[size_t(uCount)] = data;
    unread_[size_t(uCount)] = Unread{};
    const QString kept = QString::fromUtf8(PhantomFormat::cleanName(name.toUtf8()));
    BANK_NAME[size_t(uCount)] = kept.toUtf8().size() < 3 ? QString::number(uCount + 1) : kept;
    // The new bank is shown, with its first program selected.
    phan_BANK = uCount;
    phan_PROG = 0;
    if (ACTIVE)
        Select_Bank();
    tellBanksChanged();
    return true;
}

void PhantomClass::EXE_AddInitializedBank()
{
    const QByteArray program = InitialProgram::Basic_Program_VAV().left(512).leftJustified(512, '\0');
    add_Bank(program.repeated(Programs), QStringLiteral("INITIAL PROGRAMS"));
}

void PhantomClass::menu_EditAddIntializedbank()
{
    if (ACTIVE)
        EXE_AddInitializedBank();
}

void PhantomClass::menu_LoadFromProgramBank(qint64 bank)
{
    if (!ACTIVE || !ProgramSession::isUserProgramBank(bank))
        return;
    QByteArray data;
    for (qint64 place = 0; place < Programs; ++place) {
        const auto program = ProgramSession::current().programAt(bank, place);
        if (!program || !program->OK())
            return;
        data += program->Data;
    }
    add_Bank(data, QStringLiteral("VA-Z8 Bank ") + Declaration_Module::VAV_Bank_Name(bank));
}

void PhantomClass::menu_LoadFromGeneticsTopOffSpring()
{
    if (!ACTIVE)
        return;
    VAV_Program initial;
    initial.INITIALIZE();
    QByteArray data;
    int made = 0;
    auto addJoined = [&] {
        while (data.size() < BankSize)
            data += initial.Data;
        const bool added = add_Bank(data, QStringLiteral("Top Offspring ") + QString::number(++made));
        data.clear();
        return added;
    };
    const qint64 count =
        std::clamp<qint64>(ProgramSession::current().TopKidsCount, 0, ProgramSession::TopKidsSize);
    for (qint64 k = 0; k < count; ++k) {
        const auto &kid = ProgramSession::current().TopKids[size_t(k)];
        data += (kid && kid->OK()) ? kid->Data : initial.Data;
        if (data.size() == BankSize && k + 1 < count && !addJoined())
            return;
    }
    addJoined();
}

bool PhantomClass::menu_MIDIDumpBanktoBank(qint64 bank)
{
    // Refused, as every write is, before anything is asked or sent.
    if (ProgramSession::refusesProgramsIn(bank))
        return false;
    for (const auto &program : PHAN_P) {
        if (!program || !program->OK())
            return false;
    }
    if (!SysexHooks::checkConnection())
        return false;
    if (!Dialogs::confirm(QStringLiteral("This will replace Bank ") + Declaration_Module::BankProgName(bank) +
                          QStringLiteral(". Are you sure?")))
        return false;
    // The groups carry copies of the phantom programs; the editor's bank
    // takes each group only as it leaves, so a transmission closed before
    // "Start", or stopped, leaves the editor's bank as the instrument has it.
    QVector<QByteArray> images;
    images.reserve(Programs);
    for (const auto &program : PHAN_P)
        images.append(program->Data);
    ZZZZZ::Transmit_Groups(ZZZZZ::FormatGroup_Arr_Programs(images, bank));
    return true;
}

void PhantomClass::menu_EditClearBank()
{
    if (!ACTIVE || phan_BANK < 0 || phan_BANK > uCount)
        return;
    for (qint64 i = phan_BANK; i < uCount; ++i) {
        // Each bank moves as it stands, read or not yet read from the file.
        DATA[size_t(i)] = std::move(DATA[size_t(i + 1)]);
        unread_[size_t(i)] = unread_[size_t(i + 1)];
        BANK_NAME[size_t(i)] = BANK_NAME[size_t(i + 1)];
    }
    DATA[size_t(uCount)] = QByteArray();
    unread_[size_t(uCount)] = Unread{};
    BANK_NAME[size_t(uCount)].clear();
    --uCount;
    if (uCount < 0) {
        phan_BANK = -1;
        for (auto &program : PHAN_P)
            program = std::make_shared<VAV_Program>();
        selectPrograms({});
    } else if (phan_BANK > uCount) {
        phan_BANK = 0;
    }
    populate();
}

void PhantomClass::menu_EditNewCollection()
{
    const int answer = Dialogs::choose(QStringLiteral("Save Current Collection?"), true, true, true);
    if (answer == Dialogs::Cancel)
        return;
    // The banks go only once they are safe: a cancelled or failed save
    // keeps them.
    if (answer == Dialogs::OK && !File_Save_Set())
        return;
    for (qint64 i = 0; i <= uCount; ++i) {
        DATA[size_t(i)] = QByteArray();
        unread_[size_t(i)] = Unread{};
    }
    uCount = -1;
    phan_BANK = -1;
    EXE_AddInitializedBank();
    populate();
}

bool PhantomClass::File_Save_Set()
{
    if (!ACTIVE)
        return false;
    const QString path = Dialogs::saveFile(QStringLiteral("Save Program Banks Collection"),
                                           hooks().collectionFilter(), QString());
    if (path.isEmpty())
        return false;
    QString why;
    if (!PreSave_PHANTOM(path, &why)) {
        Dialogs::saveFailed(path, why);
        return false;
    }
    return true;
}

static_assert(PhantomClass::LargestBankFile >
              qint64(PhantomClass::Programs) * SysexMessage::ProgramDumpLength);

// Reader of outside input: a program banks collection file.
void PhantomClass::menu_FileLoadBankCollectionFile()
{
    if (!ACTIVE)
        return;
    const QString path =
        Dialogs::openFile(QStringLiteral("Load Program Banks Collection"), hooks().collectionFilter());
    if (path.isEmpty())
        return;
    // Read whole, as every file the user opens is: the store is never left
    // reading its banks out of a file the user may change or take away. A
    // full collection is the largest file the editor reads.
    const std::optional<QByteArray> bytes = WholeFile::readOrTell(path, WholeFile::Largest);
    if (!bytes)
        return;
    if (const FormatError error = load(*bytes); error != FormatError::None) {
        qCWarning(lcPhantom) << path << "refused:" << formatErrorText(error);
        Dialogs::message(fileName(path) + QStringLiteral(" could not be read: it holds no bank collection."));
        return;
    }
    populate();
}

void PhantomClass::EXE_renamePhantomBank(qint64 row, const QString &text)
{
    if (!ACTIVE || phan_BANK < 0 || row < 0 || row > uCount)
        return;
    BANK_NAME[size_t(row)] = QString::fromUtf8(PhantomFormat::cleanName(text.toUtf8()));
    emit ModelEvents::instance().phantomChanged(-1, -1);
}

void PhantomClass::Change_FactoryList(qint64 index)
{
    if (ProgramSession::current().filling() || index < 0)
        return;
    const QByteArray factory = x_vaz8_program_banks::vaz8_program_banks();
    for (qint64 slot = 0; slot < Programs; ++slot) {
        auto program = std::make_shared<VAV_Program>();
        const qsizetype at = index * BankSize + slot * VAV_Program::ImageSize;
        // Past the end of the factory data a place holds the initial program.
        program->SetData(at + VAV_Program::ImageSize <= factory.size()
                             ? factory.mid(at, VAV_Program::ImageSize)
                             : QByteArray());
        PHAN_P[size_t(slot)] = program;
    }
    FAC_BANK = index;
    emit ModelEvents::instance().phantomChanged(int(phan_BANK), -1);
    selectPrograms({0});
}

QByteArray PhantomClass::bankOfFile(const QByteArray &bytes)
{
    if (bytes.size() == BankSize)
        return bytes;
    if (bytes.size() != DumpsFileSize)
        return QByteArray();
    QByteArray bank;
    bank.reserve(BankSize);
    for (int k = 0; k < Programs; ++k) {
        // Each dump is read where it stands in the file's bytes, which
        // outlive it: no copy of it is made.
        const QByteArray piece =
            QByteArray::fromRawData(bytes.constData() + qsizetype(k) * DumpSize, DumpSize);
        // Every piece must be a program dump of this instrument, its data
        // bytes all below 80: anything else is not a bank of dumps.
        if (SysexMessage::kind(piece) != 5 || quint8(piece[3]) != SysexMessage::ProgramDump)
            return QByteArray();
        if (!allBelow80(QByteArrayView(piece).sliced(1, DumpSize - 2)))
            return QByteArray();
        VAV_Program program;
        program.setSysexDat(piece);
        if (!program.OK())
            return QByteArray();
        bank += program.Data;
    }
    return bank;
}

// Reader of outside input: a phantom bank file.
void PhantomClass::menu_LoadBankFromFromFile()
{
    if (!ACTIVE)
        return;
    const QString path =
        Dialogs::openFile(QStringLiteral("Load VA-Z8 Program Banks"), hooks().bankFileFilter());
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> bytes = WholeFile::readOrTell(path, LargestBankFile);
    if (!bytes)
        return;
    const QByteArray bank = bankOfFile(*bytes);
    if (bank.isEmpty()) {
        Dialogs::message(fileName(path) + QStringLiteral(" could not be read: it holds no program bank."));
        return;
    }
    add_Bank(bank, fileName(path));
}

QByteArray PhantomClass::Format_PhProgram_Bank(qint64 bank) const
{
    QByteArray out;
    out.reserve(DumpsFileSize);
    for (qint64 slot = 0; slot < Programs; ++slot) {
        if (!PHAN_P[size_t(slot)]->OK())
            return QByteArray();
        out += ZZZZZ::Format_VAV_Program(*PHAN_P[size_t(slot)], bank, slot);
    }
    return out;
}

bool PhantomClass::menu_ExportBank(qint64 bank)
{
    if (!ProgramSession::isUserProgramBank(bank))
        return false;
    QString suggested = QStringLiteral("VA-Z8 Bank ") + Declaration_Module::VAV_Bank_Name(bank);
    if (!ACTIVE && FAC_BANK >= 0)
        suggested = QStringLiteral("Factory Bank ") + Declaration_Module::VAV_Bank_Name(FAC_BANK);
    else if (ACTIVE && uCount >= 0 && phan_BANK >= 0 && phan_BANK <= uCount)
        suggested = BANK_NAME[size_t(phan_BANK)] + QStringLiteral(" (") +
                    Declaration_Module::VAV_Bank_Name(bank) + QLatin1Char(')');
    const QByteArray bytes = Format_PhProgram_Bank(bank);
    if (bytes.size() != DumpsFileSize) {
        Dialogs::message(QStringLiteral("Program Bank not complete!"));
        return false;
    }
    // The one save path: a failed write keeps the old file and says so.
    return Dialogs::saveAs(QStringLiteral("Save VA-Z8 Program Bank"), hooks().exportFilter(), suggested,
                           bytes);
}
