/*
 * Builds the library menu's seven texts, whose positions LibraryListBox::PopUp switches on.
 */
#include "library/ui/LibraryMenu.h"

namespace LibraryMenu
{

QStringList texts(const QVector<qint64> &rows, const std::function<QString(qint64)> &name,
                  const std::optional<QString> &pasteRange)
{
    if (rows.isEmpty())
        return {};
    auto label = [&name](qint64 r) { return QString::number(r + 1) + QStringLiteral("  ") + name(r); };
    // Only the ends are named: rows 2, 3 and 5 give "3  A ... 6  C".
    const QString l = rows.size() == 1 ? label(rows.front())
                                       : label(rows.front()) + QStringLiteral(" ... ") + label(rows.back());
    const QString paste = pasteRange ? QStringLiteral("Paste: ") + *pasteRange : QString();
    // An empty Paste text still fills position 1, so the later positions never shift.
    return {QStringLiteral("Copy: ") + l,   paste,
            QStringLiteral("Cut: ") + l,    QStringLiteral("Delete: ") + l,
            QStringLiteral("Rename: ") + l, QStringLiteral("-"),
            QStringLiteral("Select All")};
}

} // namespace LibraryMenu
