#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

// The questions the program model asks of the windows, and its undo
// bookkeeping. What changed goes out through ModelEvents instead. The
// application installs these in Wiring::install(); tests install recorders.
// An unset hook that is reached writes a warning and answers "nothing chosen".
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
    std::function<std::optional<int>(const QVector<MenuItem> &items, std::optional<qint64> x,
                                     std::optional<qint64> y)>
        popup;
    // The rename window's categX and its category label.
    std::function<void(qint64 category, const QString &label)> setRenameCategory;

    // --- the program library ---
    // The library's name of a category (its Cat_Label); empty when it has none.
    std::function<QString(qint64 category)> categoryLabel;

    // --- undo bookkeeping ---
    std::function<void()> undoResetTotal;
    std::function<void(const QString &label)> undoAddData;
};

Hooks &hooks();
void reset();

// The name the program library gives category n, through the hook above.
QString categoryLabel(qint64 n);

} // namespace ModelHooks
