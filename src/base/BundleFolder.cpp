/*
 * Answers with the folder last set here, or else with Resources beside the executable's folder;
 * setting an empty folder brings that default back.
 */
#include "base/BundleFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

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
    // applicationDirPath() needs the application object to exist.
    if (!QCoreApplication::instance())
        return {};
    QDir dir(QCoreApplication::applicationDirPath());
    if (!dir.cdUp())
        return {};
    return dir.filePath(QStringLiteral("Resources"));
}

QString setResourcesFolder(const QString &folder)
{
    return std::exchange(folderOverride, folder);
}

} // namespace BundleData
