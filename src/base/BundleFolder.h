#pragma once

#include <QString>

// The application's resources folder, where the factory data files
// (model/BundleData.h) and the optional picture files lie.
namespace BundleData
{

// "Resources" in the parent of the executable's folder.
QString resourcesFolder();
// Points the accessors at another folder (empty: the default) and gives the
// one before. Tests do so through model/BundleData.h's ResourcesFolder, which
// also forgets the files read from the folder before.
QString setResourcesFolder(const QString &folder);

} // namespace BundleData
