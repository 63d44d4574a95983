#include "files/Files_Module.h"

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/WholeFile.h"
#include "files/File_Manager.h"
#include "files/FilesSession.h"
#include "files/K7_FileTypes.h"
#include "files/Seq_Module.h"
#include "library/Pre_Load_Module.h"
#include "model/SysexMessage.h"
#include "phantom/PhantomFormat.h"
#include "sysex/SysexClass.h"

#include <array>

namespace Files_Module
{

namespace
{

struct Kind {
    qint64 code;
    const K7_FileTypes::FileType &(*type)();
    const char *defaultExtension;
};

const std::array<Kind, 6> kinds{{
    {6, &K7_FileTypes::VAV_ProgramLibrary, ".vaz8_lib"},
    {12, &K7_FileTypes::K7SequencerTemplates, ".vaz8_seq"},
    {15, &K7_FileTypes::RawSysex, ".syx"},
    {16, &K7_FileTypes::K7ArpTemplates, ".vaz8_arp"},
    {17, &K7_FileTypes::K7FilterTemplates, ".vaz8_filter"},
    {77, &K7_FileTypes::K7_AllData, ".vaz8"},
}};

const Kind *kindOf(qint64 code)
{
    for (const Kind &k : kinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

// The reader's limit stays above the largest files the editor reads: a SysEx
// file of as many of the longest messages as a collection takes, and a
// collection of phantom banks with room for their names.
static_assert(WholeFile::Largest > qint64(SysexClass::Capacity) * SysexMessage::StackPlusGroupLength);
static_assert(WholeFile::Largest - qint64(PhantomFormat::MaxBanks) * PhantomFormat::BankSize >
              qint64(PhantomFormat::MaxBanks) * 1024);

// Files shorter than this hold nothing a loader could take.
constexpr qsizetype SmallestFile = 10;

const QString NoData = QStringLiteral("No VA-Z8 Data found in this file!");

// The editor's own extensions; a saved name that ends in one keeps it.
const std::array<const char *, 7> knownExtensions{".vaz8_prog", ".m_m",  ".syx",      ".vaz8_libl",
                                                  ".m_s",       ".vaz8", ".vaz8_bank"};

} // namespace

bool CheckExtensions(const QString &tail)
{
    for (const char *known : knownExtensions)
        if (tail.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Reader of outside input: a file's bytes.
[[gnu::noinline]] std::optional<QByteArray> Load_File(const QString &path, qint64 largest)
{
    return WholeFile::readOrTell(path, largest);
}

bool ShowMeOpen(qint64 kind, const K7_FileTypes::FileType &type, const QString &name)
{
    FilesSession &session = FilesSession::current();
    const QString filter = K7_FileTypes::join({&type});
    if (kind == 1) {
        const QString path = Dialogs::openFile(session.FILEMANDialogTitle, filter);
        if (path.isEmpty())
            return false;
        session.FILEMANFileName = path;
        return true;
    }
    if (kind != 2)
        return false;
    QString path = Dialogs::saveFile(session.FILEMANDialogTitle, filter, Dialogs::fileNameOf(name));
    if (path.isEmpty())
        return false;
    // A name that already ends in the kind's extension, or in another of the
    // editor's own, is kept as chosen; the extension is never doubled.
    if (!session.DefExt.isEmpty() && !path.endsWith(session.DefExt, Qt::CaseInsensitive) &&
        !CheckExtensions(path.right(session.DefExt.size())))
        path += session.DefExt;
    session.FILEMANFileName = path;
    return true;
}

// Reader of outside input: the file chosen in an open dialog.
bool SetFileDial(qint64 code, qint64 kind, const QString &name)
{
    FilesSession &session = FilesSession::current();
    const Kind *k = kindOf(code);
    if (!k || (kind != 1 && kind != 2))
        return false;
    const K7_FileTypes::FileType &type = k->type();
    session.DefExt = QLatin1String(k->defaultExtension);
    session.FILEMANFileName = name;
    const QString typeName = QLatin1String(type.displayName);
    if (kind == 1) {
        session.FILEMANDialogTitle = QStringLiteral("Load ") + typeName;
        session.FILEMANData = QByteArray();
        if (!ShowMeOpen(1, type, QString()))
            return false;
        session.FILEMANData = Load_File(session.FILEMANFileName, type.largest);
        return true;
    }
    session.FILEMANDialogTitle = QStringLiteral("Save ") + typeName + QStringLiteral(" As");
    if (!ShowMeOpen(2, type, name))
        return false;
    QString why;
    if (File_Manager::Save_File(session.FILEMANFileName, session.FILEMANData.value_or(QByteArray()), &why))
        return true;
    Dialogs::saveFailed(session.FILEMANFileName, why);
    return false;
}

// Reader of outside input: a file the user opens.
[[gnu::noinline]] bool F_LOAD(qint64 code, const QString &name, qint64 action, qint64)
{
    if (!SetFileDial(code, 1, name))
        return false;
    const bool loads = code == 6 || code == 17 || (code == 15 && action == LoadSysexToBanks);
    if (!loads)
        return true;
    // A file that could not be read was named when it was chosen.
    if (!FilesSession::current().FILEMANData)
        return true;
    const QByteArray &bytes = *FilesSession::current().FILEMANData;
    if (bytes.size() < SmallestFile) {
        Dialogs::message(NoData);
        return true;
    }
    const QString &title = FilesSession::current().FILEMANFileName;
    switch (code) {
    case 6:
        File_Manager::Load_Synth_All(bytes, title);
        break;
    case 15:
        File_Manager::LoadSysexFileToBanks(bytes, title);
        break;
    case 17:
        if (ZUR_FileL_Module::Load_Flt_Templates(bytes) == 0)
            Dialogs::message(NoData);
        break;
    default:
        break;
    }
    return true;
}

bool F_SAVE(qint64 code, const QString &name, qint64, const QString &)
{
    FilesSession::current().FILEMANFileName.clear();
    QByteArray data;
    switch (code) {
    case 6:
        data = Pre_Load_Module::Collect_Synth_User_Banks();
        break;
    case 12:
        if (FilesSession::current().SEQ_COL_count == 0)
            return false;
        data = ZUR_FileL_Module::Save_Sequencer_Templates();
        break;
    case 16:
        if (FilesSession::current().ARP_COL_count == 0)
            return false;
        data = ZUR_FileL_Module::Save_Arp_Templates();
        break;
    case 17:
        if (FilesSession::current().FLT_COL_count == 0)
            return false;
        data = ZUR_FileL_Module::Save_Flt_Templates();
        break;
    case 15:
        data = File_Manager::SaveAllBanksasSysexFile();
        // A bank with an empty place cannot be written as a whole.
        if (data.isEmpty()) {
            Dialogs::message(QStringLiteral("Program Bank not complete!"));
            return false;
        }
        break;
    default:
        break;
    }
    if (data.isEmpty())
        return false;
    FilesSession::current().FILEMANData = data;
    return SetFileDial(code, 2, name);
}

} // namespace Files_Module
