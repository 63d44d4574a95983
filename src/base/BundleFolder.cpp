#include "base/BundleFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace BundleData
{

namespace
{
QString folderOverride;
} // namespace

QString resourcesFolder()
{
    if (!folderOverride.isEmpty())
        return folderOverride;
    if (!QCoreApplication::instance())
        return {};
    QDir dir(QCoreApplication::applicationDirPath());
    if (!dir.cdUp())
        return {};
    return dir.filePath(QStringLiteral("Resources"));
}

void setResourcesFolder(const QString &folder)
{
    folderOverride = folder;
}

} // namespace BundleData
