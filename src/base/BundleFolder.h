#pragma once

#include <QString>

// The application's resources folder, where the factory data files
// (model/BundleData.h) and the optional picture files lie.
namespace BundleData
{

// "Resources" in the parent of the executable's folder.
QString resourcesFolder();
// Tests point the accessors at a folder of their own (empty: the default).
void setResourcesFolder(const QString &folder);

} // namespace BundleData
