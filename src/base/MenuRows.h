#pragma once

#include <cstddef>

// One row of a menu bar as data. Every bar of the editor is a list of these
// rows, built by one builder; a window's own rows live in its folder, the
// builder and the main window's rows with the main window.
namespace MenuTable
{

// The bars: the main window's, the Program Bank Manager's, the Stack
// Manager's and the Phantom Banks window's.
enum class Bar { Edit, Bank, StkBank, Phantom };

enum class Role { Title, Submenu, Separator, Command };
// Application-menu items and the quit item are told apart for platforms
// that move them into the application's own menu. An inert item is shown
// but this instrument has no command for it: it is never offered and waits
// for no window.
enum class Kind { Plain, AppMenu, Quit, Inert };
// How the six items of a group are captioned from the bank names.
enum class Group { None, BankName, NumberedBankName };

// Each bar lists its commands as typed ids beside its rows, named as the
// rows; value 0 of each is None. The main window's are in MenuTable.h, the
// Program Bank Manager's in MenuBankRows.h, the Stack Manager's and the
// Phantom Banks window's in ManagerMenuTable.h.
enum class Command : int;
enum class BankCommand : int;
enum class StackBankCommand : int;
enum class PhantomCommand : int;

// The command a row runs: an id of one bar's commands, or none. The id keeps
// its bar, so a row cannot carry another bar's command unnoticed.
class RowCommand
{
  public:
    constexpr RowCommand() = default;
    constexpr RowCommand(Command id) : bar_(Bar::Edit), id_(int(id)) {}
    constexpr RowCommand(BankCommand id) : bar_(Bar::Bank), id_(int(id)) {}
    constexpr RowCommand(StackBankCommand id) : bar_(Bar::StkBank), id_(int(id)) {}
    constexpr RowCommand(PhantomCommand id) : bar_(Bar::Phantom), id_(int(id)) {}

    constexpr bool none() const { return id_ == 0; }
    constexpr Bar bar() const { return bar_; }
    // The id when it is one of Id's bar, else Id's None.
    template <class Id> constexpr Id as() const { return bar_ == RowCommand(Id{}).bar_ ? Id(id_) : Id{}; }
    // Where the id's handler stands in its bar's list of handlers.
    constexpr std::size_t slot() const { return std::size_t(id_); }

  private:
    Bar bar_ = Bar::Edit;
    int id_ = 0;
};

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
    RowCommand command{};
};

// Every command row of a bar carries an id of that bar (an inert one none),
// no other row carries one, and every id stands on exactly one row: a
// command cannot lose its item nor an item its command. Count is the number
// of Id's values, None included.
template <class Id, int Count, std::size_t N> constexpr bool eachCommandOnOneRow(const Item (&rows)[N])
{
    int rowsOf[Count] = {};
    for (const Item &row : rows) {
        const bool runs = row.role == Role::Command && row.kind != Kind::Inert;
        const Id id = row.command.as<Id>();
        if (runs != !row.command.none() || runs != (id != Id{}) || int(id) >= Count)
            return false;
        ++rowsOf[int(id)];
    }
    for (int id = 1; id < Count; ++id)
        if (rowsOf[id] != 1)
            return false;
    return true;
}

// Every id of a bar has exactly one line in a table of its commands (a
// Line has an `id`), so a new item cannot go without its command.
template <class Id, int Count, class Line, std::size_t N>
constexpr bool eachCommandOnce(const Line (&lines)[N])
{
    int linesOf[Count] = {};
    for (const Line &line : lines) {
        if (line.id == Id{} || int(line.id) >= Count)
            return false;
        ++linesOf[int(line.id)];
    }
    for (int id = 1; id < Count; ++id)
        if (linesOf[id] != 1)
            return false;
    return true;
}

} // namespace MenuTable
