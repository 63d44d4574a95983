#pragma once

#include <QString>

#include <utility>

// Where everything that outlives a run is kept: the settings text files lie
// directly in the user's preferences folder, the stored banks, libraries and
// phantom banks in its folder "Tarnvale". Each file there is read and
// written by its keeper (Keeper), through AtomicFile, so a failed save never
// costs the previous file.
namespace PrefStore_Module
{

QString FILE_SEP();
// The user's preferences folder, ending in "/".
QString app_Pref_Path();
// The product's settings folder inside it, ending in "/".
QString PREFER_FOLDER();

// The folder of the generator, morpher and pad set-ups. It is the product's
// settings folder as well, so each file's reader and writer agree on it.
QString path_Preferences();

// A folder of a test's (or bench's) own that the whole store lies in while
// this object lives, in place of the user's preferences folder; when it
// goes, the folder in use before it is back. The running editor makes none.
class PreferencesRoot
{
  public:
    explicit PreferencesRoot(QString folder);
    ~PreferencesRoot();
    PreferencesRoot(const PreferencesRoot &) = delete;
    PreferencesRoot &operator=(const PreferencesRoot &) = delete;

    // The folder in use now: the innermost one's, or empty for the user's own.
    static QString inUse() { return installed_ ? installed_->folder_ : QString(); }

  private:
    QString folder_;
    PreferencesRoot *previous_;
    static inline constinit PreferencesRoot *installed_ = nullptr;
};

} // namespace PrefStore_Module
