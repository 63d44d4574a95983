/*
 * Installs the function that turns the model's item list into a modal menu and answers with the
 * index of the chosen item, or with nothing when the menu is dismissed.
 */
#include "widgets/ui/ModelPopups.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

#include "model/ModelHooks.h"
#include "widgets/ui/PopupMenu.h"

namespace ModelPopups
{

void install()
{
    ModelHooks::hooks().popup = [](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64> x,
                                   std::optional<qint64> y) -> std::optional<int> {
        QMenu menu;
        for (int i = 0; i < items.size(); ++i) {
            const auto &item = items.at(i);
            if (!item.hasTag || item.text == QLatin1String("-")) {
                // Separators keep their place in the count: for the items A, "-", B the answers
                // are 0 and 2. The -1 marks a line that is no choice.
                menu.addSeparator()->setData(-1);
                continue;
            }
            menu.addAction(item.text)->setData(i);
        }
        // Both coordinates are needed; with one alone the menu opens at the pointer.
        const QPoint at = x && y ? QPoint(int(*x), int(*y)) : PopupMenu::pointerPos();
        const QAction *chosen = PopupMenu::exec(menu, at);
        if (!chosen || chosen->data().toInt() < 0)
            return std::nullopt;
        return chosen->data().toInt();
    };
}

} // namespace ModelPopups
