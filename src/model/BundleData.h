#pragma once

#include <QByteArray>
#include <QString>

#include "base/BundleFolder.h"

// The seven factory data files of the resources folder. Each is read whole at
// its first use and kept for the run. A file that is missing or whose size does
// not fit its layout is replaced by the built-in image of the same data, so
// callers always receive bytes of the size they index by.
namespace BundleData
{

// A resources folder of a test's own, read from while this object lives
// (empty: the application's own). The files kept before it are forgotten
// when it comes, and those read from its folder when it goes, which puts the
// folder before it back: each side reads its own folder's files. Guards nest.
// The running editor makes none.
class ResourcesFolder
{
  public:
    explicit ResourcesFolder(const QString &folder);
    ~ResourcesFolder();
    ResourcesFolder(const ResourcesFolder &) = delete;
    ResourcesFolder &operator=(const ResourcesFolder &) = delete;

  private:
    QString previous_;
};

// Whether an accessor has been called since the start or since the resources
// folder last changed.
bool isLoaded(const QString &fileName);
// Whether the kept bytes came from the file rather than the built-in image.
bool cameFromFile(const QString &fileName);

// The kept bytes of one of the seven files by its file name.
const QByteArray &file(const QString &fileName);

// Size rules of the seven files.
bool sizeFits(const QString &fileName, qint64 size);

} // namespace BundleData

namespace x_Basic_Program_VAV
{
QByteArray Basic_Program_VAV();
}
namespace x_Default_Split
{
QByteArray Default_Split();
}
namespace x_Default_Double
{
QByteArray Default_Double();
}
namespace x_vaz8_program_banks
{
QByteArray vaz8_program_banks();
}
namespace x_vaz8_split_banks
{
QByteArray vaz8_split_banks();
}
namespace x_vaz8_double_banks
{
QByteArray vaz8_double_banks();
}
namespace x_VA_Z8_user
{
QByteArray VA_Z8_user();
}
