#pragma once

#include <QByteArray>
#include <QString>

// Where everything that outlives a run is kept: the settings text files lie
// directly in the user's preferences folder, the stored banks, libraries and
// phantom banks in its folder "Tarnvale". Every write goes through AtomicFile,
// so a failed save never costs the previous file.
namespace PrefStore_Module
{

QString FILE_SEP();
// The user's preferences folder, ending in "/".
QString app_Pref_Path();
// The product's settings folder inside it, ending in "/".
QString PREFER_FOLDER();

// Whole-file save into the product's settings folder; false on any failure.
bool Save_PREFER(const QString &name, const QByteArray &data);
// Whole-file read from there; empty when missing, empty or unreadable.
QByteArray Load_PREFER(const QString &name);

// The folder of the generator, morpher and pad set-ups. It is the product's
// settings folder as well, so each file's reader and writer agree on it.
QString path_Preferences();
QByteArray Preference_File_Load_Bin(const QString &name);
bool Preference_File_Save_Bin(const QString &name, const QByteArray &data);

// Tests point the whole store at a folder of their own; an empty path goes
// back to the user's real preferences folder.
void setPreferencesRoot(const QString &folder);
void reset();

} // namespace PrefStore_Module
