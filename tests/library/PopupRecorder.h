#pragma once

#include <QStringList>
#include <QVector>

#include <optional>

#include "model/ModelHooks.h"

// Every pop-up menu a list opens, recorded and answered: its rows are kept in
// menuShown and menuPick is the row chosen. A fixture records from its SetUp;
// the hooks are emptied when the fixture resets the model.
struct PopupRecorder {
    int menuPick = -1;
    QStringList menuShown;

    void recordPopups()
    {
        ModelHooks::hooks().popup = [this](const QVector<ModelHooks::MenuItem> &items, std::optional<qint64>,
                                           std::optional<qint64>) -> std::optional<int> {
            menuShown.clear();
            for (const auto &i : items)
                menuShown << i.text;
            return menuPick;
        };
    }
};
