#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "editor/MenuTable.h"

class Libraries;
class MenuEdit;
class PhantomClass;
class QAction;
class QMenuBar;

// The menu bars of the Program Bank Manager, the Stack Manager and the
// Phantom Banks window: one shared bar each, built once from its rows by the
// builder of every bar. The window that comes to show a bar takes it with
// setMenuBar; until then the bar's commands are reached through choose().
// Each row carries its command's typed id and handlers are registered by
// id; an item without a handler is shown disabled and does nothing.
class WindowMenuBar
{
  public:
    using Run = std::function<bool(qint64 index)>;

    explicit WindowMenuBar(MenuTable::Bar rows);
    ~WindowMenuBar();
    WindowMenuBar(const WindowMenuBar &) = delete;
    WindowMenuBar &operator=(const WindowMenuBar &) = delete;

    QMenuBar *bar() const { return bar_; }
    MenuEdit &items() const { return *items_; }
    // The item of a row's name (and Index in a group), or nullptr.
    QAction *item(const QString &name, qint64 index = -1) const;

    // Registers the command of an item; available says whether it can run
    // now. An id of another bar's commands is refused.
    void setHandler(MenuTable::RowCommand command, Run run, std::function<bool()> available = {});
    // Whether the command has a handler and can run now.
    bool available(MenuTable::RowCommand command) const;
    // Runs the handler of an item as if chosen: false when the item has none
    // or it cannot run now, else the handler's answer.
    bool choose(MenuTable::RowCommand command, qint64 index = -1);
    // The same through the name of the command's row, as written there.
    void setHandler(const QString &name, Run run, std::function<bool()> available = {});
    bool hasHandler(const QString &name) const;
    bool choose(const QString &name, qint64 index = -1);
    // The command items that have no handler yet (their window is not built).
    QStringList commandsWaiting() const;

  private:
    struct Handler {
        Run run;
        std::function<bool()> available;
    };
    const Handler *handler(MenuTable::RowCommand command) const;
    MenuTable::RowCommand commandNamed(const QString &name) const;
    MenuTable::Bar rows_;
    QMenuBar *bar_;
    MenuEdit *items_;
    // Indexed by the slot of the bar's ids.
    std::vector<Handler> handlers_;
};

namespace WindowMenus
{

// The shared bars, made on first use.
WindowMenuBar &MenuBank();
WindowMenuBar &MenuStkBank();
WindowMenuBar &Menu_Phantom();

// Registers every handler whose work the editor has today. phantoms: where
// start-up keeps the phantom store, read when a phantom command runs or is
// offered (null: none is); it outlives the handlers.
void install(Libraries &libraries, const std::shared_ptr<PhantomClass> &phantoms);
// Items of the three bars that wait for their window, as "Bar menu Item".
QStringList waiting();
// Drops the three bars with their handlers: before the application object
// goes (a bar no window took is a widget of its own), and when the wiring is
// undone. The next use makes each bar again, without handlers.
void dropBars();

} // namespace WindowMenus
