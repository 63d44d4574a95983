/*
 * Serves a fixed set of data files by name, from the resources folder where a file there fits and
 * from the built-in image otherwise. The first request for a name reads, checks and stores the
 * bytes, and later requests are answered from that store without touching the disk. The folder
 * guard empties the store whenever it switches folders, since entries carry no note of the folder
 * they came from. The named accessors at the end are thin wrappers that hand out the stored bytes
 * by value.
 */
#include "model/BundleData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "model/FactoryData.h"

namespace BundleData
{

namespace
{
// The flag is needed because the bytes alone don't tell their source: a file can hold the same
// data as the built-in image.
struct Kept {
    QByteArray bytes;
    bool fromFile = false;
};

// Fallbacks are stored as well, so a file that was missing at first is not looked for again until
// the store is cleared.
QHash<QString, Kept> kept;

QByteArray builtIn(const QString &fileName)
{
    if (fileName == QLatin1String("Basic_Program_VAV.dat"))
        return FactoryData::initialProgram();
    if (fileName == QLatin1String("Default_Split.dat"))
        return FactoryData::initialStack(0);
    if (fileName == QLatin1String("Default_Double.dat"))
        return FactoryData::initialStack(1);
    if (fileName == QLatin1String("vaz8_program_banks.dat"))
        return FactoryData::programBanks();
    if (fileName == QLatin1String("vaz8_split_banks.dat"))
        return FactoryData::splitBanks();
    if (fileName == QLatin1String("vaz8_double_banks.dat"))
        return FactoryData::doubleBanks();
    if (fileName == QLatin1String("VA_Z8_user.dat"))
        return FactoryData::userPresets();
    return {};
}

// The size is checked first, so byte 1 is read only from an image of full stack size.
bool contentFits(const QString &fileName, const QByteArray &bytes)
{
    if (!sizeFits(fileName, bytes.size()))
        return false;
    // An initial stack must also be of its own kind: the split and double
    // edit buffers take it as it is.
    if (fileName == QLatin1String("Default_Split.dat"))
        return quint8(bytes[1]) == 2;
    if (fileName == QLatin1String("Default_Double.dat"))
        return quint8(bytes[1]) == 3;
    return true;
}

} // namespace

// The reference points into the store: clearing the store ends it, and a later insertion may move
// it. Copy the bytes if they must last beyond the next call.
const QByteArray &file(const QString &fileName)
{
    auto found = kept.constFind(fileName);
    if (found != kept.constEnd())
        return found->bytes;
    Kept entry;
    const QString folder = resourcesFolder();
    if (!folder.isEmpty()) {
        QFile file(QDir(folder).filePath(fileName));
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            if (contentFits(fileName, bytes)) {
                entry.bytes = bytes;
                entry.fromFile = true;
            }
        }
    }
    if (!entry.fromFile)
        entry.bytes = builtIn(fileName);
    return kept.insert(fileName, entry)->bytes;
}

// The initialiser switches the folder and keeps the earlier one for the destructor. Nested guards
// must end in reverse order, or an inner guard's folder would be put back last.
ResourcesFolder::ResourcesFolder(const QString &folder) : previous_(setResourcesFolder(folder))
{
    kept.clear();
}

ResourcesFolder::~ResourcesFolder()
{
    setResourcesFolder(previous_);
    kept.clear();
}

bool isLoaded(const QString &fileName)
{
    return kept.contains(fileName);
}

// Nothing is loaded here. A name not yet asked for yields a default entry and so false, the same
// answer as for a built-in image; isLoaded tells the two apart.
bool cameFromFile(const QString &fileName)
{
    return kept.value(fileName).fromFile;
}

bool sizeFits(const QString &fileName, qint64 size)
{
    if (fileName == QLatin1String("Basic_Program_VAV.dat"))
        return size == FactoryData::ProgramSize;
    if (fileName == QLatin1String("Default_Split.dat") || fileName == QLatin1String("Default_Double.dat"))
        return size == FactoryData::StackSize;
    // Any whole number of banks fits. The test for more than 0 is needed because an empty file
    // also leaves no remainder.
    if (fileName == QLatin1String("vaz8_program_banks.dat"))
        return size > 0 && size % FactoryData::ProgramBankSize == 0;
    if (fileName == QLatin1String("vaz8_split_banks.dat") ||
        fileName == QLatin1String("vaz8_double_banks.dat"))
        return size > 0 && size % FactoryData::StackBankSize == 0;
    // Three lengths are accepted, so users of this block can't assume a single size.
    if (fileName == QLatin1String("VA_Z8_user.dat"))
        return size == FactoryData::UserBlockSize || size == FactoryData::UserBlockSizeOld2 ||
               size == FactoryData::UserBlockSizeOld1;
    return false;
}

} // namespace BundleData

QByteArray x_Basic_Program_VAV::Basic_Program_VAV()
{
    return BundleData::file(QStringLiteral("Basic_Program_VAV.dat"));
}

QByteArray x_Default_Split::Default_Split()
{
    return BundleData::file(QStringLiteral("Default_Split.dat"));
}

QByteArray x_Default_Double::Default_Double()
{
    return BundleData::file(QStringLiteral("Default_Double.dat"));
}

QByteArray x_vaz8_program_banks::vaz8_program_banks()
{
    return BundleData::file(QStringLiteral("vaz8_program_banks.dat"));
}

QByteArray x_vaz8_split_banks::vaz8_split_banks()
{
    return BundleData::file(QStringLiteral("vaz8_split_banks.dat"));
}

QByteArray x_vaz8_double_banks::vaz8_double_banks()
{
    return BundleData::file(QStringLiteral("vaz8_double_banks.dat"));
}

QByteArray x_VA_Z8_user::VA_Z8_user()
{
    return BundleData::file(QStringLiteral("VA_Z8_user.dat"));
}
