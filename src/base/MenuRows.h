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
};

} // namespace MenuTable
