/*
 * Turns the rows of a menu table into menus and actions, and keeps them findable by row name and
 * Index. A chosen action reports its command through `chosen`. Whether it is enabled depends on
 * two things: the state last set by apply and the answer of `available`, which is asked again
 * whenever a menu is about to open.
 */
#include "editor/ui/MenuEdit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuEdit::MenuEdit(QMenuBar *bar, MenuTable::Bar rows) : QObject(bar)
{
    using MenuTable::Role;
    for (const MenuTable::Item &row : MenuTable::items(rows)) {
        const QString name = QString::fromLatin1(row.name);
        // Parents are looked up among the menus built so far, so a parent's row must come before
        // its children. Separators and commands use the pointer unchecked.
        QMenu *parent = row.parent ? menus_.value(QString::fromLatin1(row.parent)) : nullptr;
        switch (row.role) {
        case Role::Title:
        case Role::Submenu: {
            QMenu *m = parent ? parent->addMenu(QString::fromLatin1(row.caption))
                              : bar->addMenu(QString::fromLatin1(row.caption));
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            menus_.insert(name, m);
            single_.insert(name, m->menuAction());
            connect(m, &QMenu::aboutToShow, this, &MenuEdit::refreshEnabled);
            break;
        }
        case Role::Separator: {
            QAction *a = parent->addSeparator();
            a->setObjectName(name);
            single_.insert(name, a);
            break;
        }
        case Role::Command: {
            commands_.insert(name, row.command);
            // A group row becomes six actions with one name and Index 0 to 5; any other command
            // becomes a single action with Index -1.
            const int count = row.group == MenuTable::Group::None ? 1 : 6;
            for (int i = 0; i < count; ++i) {
                const qint64 index = row.group == MenuTable::Group::None ? -1 : i;
                QAction *a = parent->addAction(MenuTable::caption(row, index));
                a->setObjectName(name);
                a->setProperty("Index", index);
                const QString keys = MenuTable::shortcutText(row);
                if (!keys.isEmpty())
                    a->setShortcut(QKeySequence(keys));
                // Without an explicit role Qt on macOS guesses from the caption and may move an
                // item into the application menu.
                if (row.kind == MenuTable::Kind::AppMenu)
                    a->setMenuRole(name == QLatin1String("FilePreferences") ? QAction::PreferencesRole
                                                                            : QAction::AboutRole);
                else if (row.kind == MenuTable::Kind::Quit)
                    a->setMenuRole(QAction::QuitRole);
                else
                    a->setMenuRole(QAction::NoRole);
                // `chosen` is looked up when the action fires, so it can be set after the bar is
                // built.
                connect(a, &QAction::triggered, this, [this, command = row.command, index] {
                    if (chosen)
                        chosen(command, index);
                });
                if (index < 0)
                    single_.insert(name, a);
                else
                    groups_[name].append(a);
                all_.append(a);
            }
            break;
        }
        }
    }
}

QAction *MenuEdit::item(const QString &name, qint64 index) const
{
    if (index >= 0) {
        const auto group = groups_.value(name);
        return index < group.size() ? group.at(index) : nullptr;
    }
    return single_.value(name);
}

QMenu *MenuEdit::menu(const QString &name) const
{
    return menus_.value(name);
}

void MenuEdit::apply(const QVector<MenuTable::ItemState> &states)
{
    for (const MenuTable::ItemState &s : states) {
        // No Index is passed, so this finds single items and menus; a group's name is skipped.
        QAction *a = item(s.name);
        if (!a)
            continue;
        if (s.text)
            a->setText(*s.text);
        if (s.visible)
            a->setVisible(*s.visible);
        if (s.enabled) {
            // The mode's wish is stored before it is combined with `available`. An item the mode
            // allows can therefore come back at a later refresh, while one it disabled stays off.
            modeEnabled_.insert(s.name, *s.enabled);
            a->setEnabled(*s.enabled && offered(s.name));
        }
    }
}

void MenuEdit::refreshEnabled()
{
    for (QAction *a : std::as_const(all_)) {
        const QString name = a->objectName();
        // A name that apply never set counts as enabled by the mode.
        a->setEnabled(modeEnabled_.value(name, true) && offered(name));
    }
}

bool MenuEdit::offered(const QString &name) const
{
    // With no `available` callback every command is offered.
    return !available || available(commands_.value(name));
}
