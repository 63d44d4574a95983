/*
 * Fills the hook tables of the SysEx layer and the program model with functions that reach the
 * program library, its copy buffer and the rename dialog. Each one looks up its target when it is
 * called, so the hooks may be installed before a library exists. A second function reports which
 * of the stack hooks are still empty.
 */
#include "library/ui/LibraryWiring.h"

#include "app/AtomicFile.h"
#include "app/Dialogs.h"
#include "app/Miscellenous.h"
#include "library/Patch_Man_Module.h"
#include "library/ui/renwin.h"
#include "model/Declaration_Module.h"
#include "model/ModelHooks.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"

namespace
{
// The single-program save dialog for an edit buffer requested to be saved.
void saveProgram(const QByteArray &message, const QString &name)
{
    const QString path =
        Dialogs::saveFile(QStringLiteral("Save VA-Z8 Program"),
                          QStringLiteral("VA-Z8 Program (*.vaz8_prog);;Raw Sysex Data (*.syx)"),
                          Miscellenous::checkFileName(name));
    // An empty path means no file was chosen, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    if (!AtomicFile::write(path, message))
        Dialogs::message(QStringLiteral("The file could not be saved."));
}
} // namespace

void installLibrary()
{
    auto &sysex = SysexHooks::hooks();
    // An edit buffer that was requested for the library, the copy buffer or a
    // file goes there when it arrives.
    sysex.addProgramToLibrary = [](const QByteArray &image, qint64 category) {
        if (Patch_Man_Module::PLIB)
            Patch_Man_Module::PLIB->AddItem(image, category);
    };
    sysex.copyProgram = [](int layer) {
        // Only layer 1 picks index 1; any other number, negative ones included, falls to index 0.
        const auto &edit = Declaration_Module::EVL_EDIT[size_t(layer == 1 ? 1 : 0)];
        if (Patch_Man_Module::PLIB && edit)
            Patch_Man_Module::PLIB->copy_Add_OneProgram(*edit, true);
    };
    sysex.saveProgram = &saveProgram;

    ModelHooks::hooks().setRenameCategory = [](qint64 category, const QString &label) {
        // Touches the dialog only when one already exists; otherwise the new label needs no action
        // here.
        if (renwin::exists())
            renwin::instance().setCategory(category, label);
    };
}

QStringList libraryWaiting()
{
    QStringList out;
    const auto &sysex = SysexHooks::hooks();
    if (!sysex.addStackToLibrary)
        out << QStringLiteral("SysexHooks addStackToLibrary");
    if (!sysex.copyStack)
        out << QStringLiteral("SysexHooks copyStack");
    if (!sysex.saveStack)
        out << QStringLiteral("SysexHooks saveStack");
    return out;
}
