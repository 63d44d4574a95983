#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

// The pop-up menu of a library list (programs or stacks): Copy, Paste, Cut,
// Delete and Rename of the chosen rows, then Select All.
namespace LibraryMenu
{

// rows are the chosen rows in order, named by name(row); pasteRange is the
// copy buffer's range text, none while the buffer is empty (Paste is then
// offered without a text). No rows, no menu.
QStringList texts(const QVector<qint64> &rows, const std::function<QString(qint64)> &name,
                  const std::optional<QString> &pasteRange);

} // namespace LibraryMenu
