#pragma once

#include <QString>
#include <QtGlobal>

// The category, bank and group pop-up menus that lists and panels share:
// each builds its menu, pops it up at the pointer and acts on the choice.
namespace Declaration_Module
{

qint64 PopCatMenu(const QString &tag, qint64 bank, qint64 place);
qint64 PopBankMenu();
qint64 PopGroupMenu();

} // namespace Declaration_Module
