#pragma once

// One row of a menu bar as data. Every bar of the editor is a list of these
// rows, built by one builder; a window's own rows live in its folder, the
// builder and the main window's rows with the main window.
namespace MenuTable
{

enum class Role { Title, Submenu, Separator, Command };
// Application-menu items and the quit item are told apart for platforms
// that move them into the application's own menu.
enum class Kind { Plain, AppMenu, Quit };
// How the six items of a group are captioned from the bank names.
enum class Group { None, BankName, NumberedBankName };
// The command a row runs, as a typed id; the bar that owns the rows lists its
// commands (MenuTable.h for the main window's). Value 0 is no command.
enum class Command : int;

struct Item {
    const char *name;
    const char *parent; // the menu or submenu it stands in; nullptr on the bar
    Role role;
    const char *caption;
    // Written with "Cmd" for the platform's command key; see shortcutText().
    const char *shortcut;
    Kind kind;
    Group group;
    // What the handler answers: true for a command counted as handled.
    bool handled;
    // Rows of bars whose commands are still registered by name leave it none.
    Command command{};
};

} // namespace MenuTable
