#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

#include "editor/MenuTable.h"

class QAction;
class QMenu;
class QMenuBar;

// A menu bar built from the rows of one of MenuTable's bars: the main
// window's and every other window's bar come from this one builder. Every
// item is a QAction named as its row (group items carry their Index), so code
// finds an item by its row's name and Index and retitles or hides it; the
// bar never changes what an item does, which the row's command id names.
class MenuEdit : public QObject
{
    Q_OBJECT
  public:
    explicit MenuEdit(QMenuBar *bar, MenuTable::Bar rows = MenuTable::Bar::Edit);

    // The item of a name (and Index for the four groups), or nullptr.
    QAction *item(const QString &name, qint64 index = -1) const;
    QMenu *menu(const QString &name) const;
    // Sets the captions, visibility and enabled state the rows ask for.
    void apply(const QVector<MenuTable::ItemState> &states);
    // Every item and its Index, in the order of the bar.
    const QVector<QAction *> &all() const { return all_; }

    // Called with the row's command and the item's Index (-1 outside the
    // groups) when the user chooses a command.
    std::function<void(MenuTable::RowCommand command, qint64 index)> chosen;
    // Asked before a menu opens whether a command can be carried out now.
    std::function<bool(MenuTable::RowCommand command)> available;
    // Sets the enabled state of every command from `available`.
    void refreshEnabled();

  private:
    bool offered(const QString &name) const;
    QHash<QString, QAction *> single_;
    QHash<QString, MenuTable::RowCommand> commands_;
    QHash<QString, QVector<QAction *>> groups_;
    QHash<QString, QMenu *> menus_;
    QVector<QAction *> all_;
    // Items that a mode set disabled, kept disabled whatever `available` says.
    QHash<QString, bool> modeEnabled_;
};
