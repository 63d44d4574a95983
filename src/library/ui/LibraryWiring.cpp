#include "library/ui/LibraryWiring.h"

#include <QMenu>

#include "app/AtomicFile.h"
#include "app/Dialogs.h"
#include "app/Miscellenous.h"
#include "library/Patch_Man_Module.h"
#include "library/ui/AddToWin.h"
#include "library/ui/renwin.h"
#include "model/Declaration_Module.h"
#include "model/ModelHooks.h"
#include "model/VAV_Mode_Module.h"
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
        const auto &edit = Declaration_Module::EVL_EDIT[size_t(layer == 1 ? 1 : 0)];
        if (Patch_Man_Module::PLIB && edit)
            Patch_Man_Module::PLIB->copy_Add_OneProgram(*edit, true);
    };
    sysex.saveProgram = &saveProgram;

    ModelHooks::hooks().setRenameCategory = [](qint64 category, const QString &label) {
        if (renwin::exists())
            renwin::instance().setCategory(category, label);
    };
}

void addLibraryStandInItems(QMenu *edit)
{
    edit->addAction(QStringLiteral("Copy Program"), edit, [] {
        if (!Patch_Man_Module::PLIB)
            return;
        Patch_Man_Module::PLIB->COPY_COUNT = 0;
        Patch_Man_Module::PLIB->copy_Add_EditProgram();
    });
    edit->addAction(QStringLiteral("Paste Program"), edit, [] {
        if (Patch_Man_Module::PLIB)
            Patch_Man_Module::PLIB->copy_PasteToEdit();
    });
    edit->addAction(QStringLiteral("Rename Program"), edit, [] {
        const auto &program = Declaration_Module::EVL_EDIT[size_t(VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0)];
        if (program)
            renwin::instance().Set_Rename(*program, 0, 0, QStringLiteral("ED"));
    });
    edit->addAction(QStringLiteral("Add Program to Library"), edit, [] {
        const auto &program = Declaration_Module::EVL_EDIT[size_t(VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0)];
        if (program)
            AddToWin::instance().AddToLib(*program);
    });
}
