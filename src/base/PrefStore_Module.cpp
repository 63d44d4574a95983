#include "base/PrefStore_Module.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "base/AtomicFile.h"

namespace PrefStore_Module
{

namespace
{
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (file.size() == 0 || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return file.readAll();
}
} // namespace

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
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("Tarnvale") + FILE_SEP();
}

bool Save_PREFER(const QString &name, const QByteArray &data)
{
    const QString folder = PREFER_FOLDER();
    if (folder.isEmpty() || name.isEmpty())
        return false;
    if (!QDir().mkpath(folder))
        return false;
    // These stores are saved at every quit; one that holds the data already
    // is not written again.
    return AtomicFile::writeIfChanged(folder + name, data);
}

QByteArray Load_PREFER(const QString &name)
{
    const QString folder = PREFER_FOLDER();
    if (folder.isEmpty() || name.isEmpty())
        return {};
    return readWhole(folder + name);
}

QString path_Preferences()
{
    return PREFER_FOLDER();
}

QByteArray Preference_File_Load_Bin(const QString &name)
{
    const QString folder = path_Preferences();
    // A folder path this short cannot be a real preferences folder.
    if (folder.size() < 6 || name.isEmpty())
        return {};
    return readWhole(folder + name);
}

bool Preference_File_Save_Bin(const QString &name, const QByteArray &data)
{
    const QString folder = path_Preferences();
    if (folder.size() < 6 || name.isEmpty())
        return false;
    QDir().mkpath(folder);
    return AtomicFile::write(folder + name, data);
}

PreferencesRoot::PreferencesRoot(QString folder) : folder_(std::move(folder)), previous_(installed_)
{
    installed_ = this;
}

PreferencesRoot::~PreferencesRoot()
{
    installed_ = previous_;
}

} // namespace PrefStore_Module
