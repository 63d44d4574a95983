/*
 * Saves a library to a file the user picks, and reads and writes its autosave through a Keeper.
 * The library itself is reached through the callbacks: collect gives its bytes, load fills it.
 * Reading attaches the keeper first, then tells it whether the file was read whole or refused.
 */
#include "library/CategoryBlocks.h"

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/PrefStore_Module.h"

namespace LibraryFiles
{

bool saveAs(bool hasEntries, const QString &title, const QString &filter, const QString &suggestedName,
            const std::function<QByteArray()> &collect)
{
    if (!hasEntries) {
        Dialogs::message(QStringLiteral("Nothing to save."));
        return false;
    }
    return Dialogs::saveAs(title, filter, suggestedName, collect);
}

namespace
{
void keep(Keeper &keeper, const QString &name, const QString &named,
          const std::function<QByteArray()> &collect)
{
    keeper.attach(PrefStore_Module::PREFER_FOLDER() + name, named, QStringLiteral("the library is changed"),
                  Largest, Keeper::ofBytes(collect));
}
} // namespace

// Reader of outside input: a kept library file.
void readAutosave(Keeper &keeper, const QString &name, const QString &named,
                  const std::function<QByteArray()> &collect,
                  const std::function<void(const QByteArray &content, QString *problem)> &load)
{
    keep(keeper, name, named, collect);
    const std::optional<QByteArray> content = keeper.read();
    // Without content the library stays as it is, and the keeper is told neither outcome.
    if (!content)
        return;
    QString problem;
    load(*content, &problem);
    // Compared only when load found no problem, so that load's own message is kept. Here collect
    // gives the bytes of the library just loaded.
    if (problem.isEmpty() && collect() != *content) {
        qCWarning(lcLibrary) << name << "holds bytes its library does not give back";
        problem = named + QStringLiteral(" could not be read whole: it holds bytes a library does not (a "
                                         "byte put in or left over). What could be read was loaded.");
    }
    if (problem.isEmpty())
        keeper.readWhole();
    else
        keeper.refused(problem);
}

bool saveAutosave(Keeper &keeper, const QString &name, const QString &named,
                  const std::function<QByteArray()> &collect)
{
    // Attaches again also when the settings folder or the name no longer matches the keeper's
    // path.
    if (!keeper.attached() || keeper.path() != PrefStore_Module::PREFER_FOLDER() + name)
        keep(keeper, name, named, collect);
    const bool ok = keeper.save();
    if (!ok)
        qCWarning(lcLibrary) << "the library autosave" << keeper.path() << "could not be written";
    return ok;
}

} // namespace LibraryFiles
