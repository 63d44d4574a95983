#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>

#include "base/Hook.h"

// The questions the program model asks of the windows, and its undo
// bookkeeping. What changed goes out through ModelEvents instead. The
// application installs these in Wiring::install(); tests install recorders.
// An unset hook that is reached is logged and answers "nothing chosen".
namespace ModelHooks
{

// One pop-up menu item; the text "-" is a separator and carries no tag.
struct MenuItem {
    QString text;
    qint64 tag = 0;
    bool hasTag = true;
};

struct Hooks {
    // --- pop-ups and dialogs ---
    // Shows a pop-up at the mouse (or at x, y when given) and returns the chosen
    // item's index in items, or nothing.
    Hook<std::optional<int>(const QVector<MenuItem> &items, std::optional<qint64> x, std::optional<qint64> y)>
        popup{"ModelHooks::popup"};
    // The rename window's categX and its category label.
    Hook<void(qint64 category, const QString &label)> setRenameCategory{"ModelHooks::setRenameCategory"};

    // --- the program library ---
    // The library's name of a category (its Cat_Label); empty when it has none.
    Hook<QString(qint64 category)> categoryLabel{"ModelHooks::categoryLabel"};

    // --- undo bookkeeping ---
    Hook<void()> undoResetTotal{"ModelHooks::undoResetTotal"};
    Hook<void(const QString &label)> undoAddData{"ModelHooks::undoAddData"};
};

Hooks &hooks();

// The name the program library gives category n, through the hook above.
QString categoryLabel(qint64 n);

} // namespace ModelHooks
