/*
 * Builds the store's folder paths as text, each from the one before, starting at the innermost
 * installed root or else the platform's configuration folder.
 */
#include "base/PrefStore_Module.h"

#include <QStandardPaths>

namespace PrefStore_Module
{

QString FILE_SEP()
{
    return QStringLiteral("/");
}

QString app_Pref_Path()
{
    QString root = PreferencesRoot::inUse();
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (root.isEmpty())
        return {};
    if (!root.endsWith(FILE_SEP()))
        root += FILE_SEP();
    return root;
}

QString PREFER_FOLDER()
{
    const QString base = app_Pref_Path();
    // An empty base would otherwise give the relative path "Tarnvale/".
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("Tarnvale") + FILE_SEP();
}

QString path_Preferences()
{
    return PREFER_FOLDER();
}

PreferencesRoot::PreferencesRoot(QString folder) : folder_(std::move(folder)), previous_(installed_)
{
    installed_ = this;
}

PreferencesRoot::~PreferencesRoot()
{
    // Roots must go in reverse order of their making, or installed_ may dangle.
    installed_ = previous_;
}

} // namespace PrefStore_Module
