/*
 * Fills the hook tables of the phantom window and its program list with lambdas that reach the
 * editor's windows, menu, keyboard and drag code. Opening the window and the rest of the work wait
 * until a hook is called. A drag travels as text: dragRows gives out a tag, and dropped wraps that
 * tag in a DragItem again for the drag code.
 */
#include "app/ui/PhantomWiring.h"

#include <QAction>

#include "editor/ManagerMenuTable.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditX.h"
#include "editor/ui/WindowMenus.h"
#include "keyboard/Key_Play_Module.h"
#include "lists/drag_Class_Prg.h"
#include "phantom/PhantomClass.h"
#include "phantom/ui/PhanSnd.h"
#include "phantom/ui/PhantomLists.h"

void installPhantom(const std::shared_ptr<PhantomClass> &phantoms)
{
    // File -> Phantom Program Banks.
    EditViewModule::hooks().showPhantom = [&phantoms] {
        // The capture refers to the caller's shared_ptr, so get() reads the store held at the time
        // of the call; that shared_ptr must outlive the hook.
        PhanSnd &window = PhanSnd::instance(phantoms.get());
        window.show();
        window.raise();
        window.activateWindow();
    };
    PhanSnd::Hooks &window = PhanSnd::hooks();
    window.menuBar = [] { return WindowMenus::Menu_Phantom().bar(); };
    // The items that change the store show only while the phantom banks do.
    window.showPhantomItems = [](bool phantom) {
        for (const QString &name : MenuTable::phantomStoreRows()) {
            // A name the menu has no item for is passed over.
            if (QAction *item = WindowMenus::Menu_Phantom().item(name))
                item->setVisible(phantom);
        }
    };
    window.playKey = [](const QString &key) { Key_Piano_Module::isShortcut(key, true); };

    window.showEditor = [] {
        EditX &main = EditX::instance();
        main.show();
        main.raise();
        main.activateWindow();
    };

    // Programs dragged out of the program list, and onto it from any list.
    PhantomProgListClass::Hooks &list = PhantomProgListClass::hooks();
    // An empty string stands for a refused drag: the item's text is used only when drag_row_PHAN()
    // returns true.
    list.dragRows = [](PhantomClass *store, const QList<int> &rows, qint64 row) {
        DragItem item;
        return List_Module::DRAG_P().drag_row_PHAN(store, rows, item, row) ? item.text : QString();
    };
    list.dragOver = [](qint64 row) { List_Module::DRAG_P().Source_B(0, row); };
    list.dropped = [](PhantomClass *store, const QString &tag) {
        List_Module::DRAG_P().drop_toPhantom(store, DragItem{tag});
        return true;
    };
}
