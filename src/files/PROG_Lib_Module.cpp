#include "files/PROG_Lib_Module.h"

#include "base/Dialogs.h"
#include "base/WholeFile.h"
#include "files/File_Manager.h"
#include "files/K7_FileTypes.h"

namespace PROG_Lib_Module
{

namespace
{
const QString NoData = QStringLiteral("No VA-Z8 Data found in this file!");

constexpr qsizetype SmallestFile = 10;

bool isSingleProgramSize(qsizetype size)
{
    return size == 512 || size == 513 || (size >= 597 && size <= 600);
}

DropResult noData()
{
    Dialogs::message(NoData);
    return DropResult::NoData;
}
} // namespace

// Reader of outside input: a file dropped on the program library or the edit buffer.
DropResult Drop_Prg_File(const QString &path, qint64, const QString &target, qint64)
{
    const bool toEditor = target == QLatin1String("ProgEdit");
    const bool toBanks = target == QLatin1String("AllData");
    if (path.isEmpty() || (!toEditor && !toBanks))
        return DropResult::Ignored;
    // A single program or a file of all user data, the larger.
    const std::optional<QByteArray> read = WholeFile::readOrTell(path, K7_FileTypes::LargestBankFile);
    if (!read)
        return DropResult::Unreadable;
    const QByteArray &content = *read;
    if (content.size() < SmallestFile)
        return noData();
    if (toEditor) {
        if (isSingleProgramSize(content.size()) && File_Manager::Load_Program_Single_File(content))
            return DropResult::Loaded;
        // Told as Load Single Program tells it.
        Dialogs::message(File_Manager::singleProgramRefusal(content, path));
        return DropResult::NoData;
    }
    // The loader tells the user itself when the file is not all-user-data.
    return File_Manager::Load_Synth_All(content, path) == File_Manager::LoadResult::Staged
               ? DropResult::Loaded
               : DropResult::NoData;
}

} // namespace PROG_Lib_Module
