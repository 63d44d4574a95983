/*
 * Turns a view mode into a row height, keeps it in the lists session and announces the switch
 * through one shared signal object.
 */
#include "lists/NewLibrary_Module.h"

#include "lists/ListsSession.h"

#include <memory>

namespace NewLibrary_Module
{

const QString SYNTH_NAME = QStringLiteral("VA-Z8");

namespace
{
std::unique_ptr<ViewMode> hub;
} // namespace

qint64 rowsHeightFor(qint64 mode)
{
    return mode == 0 ? 48 : mode == 1 ? 20 : 32;
}

void Change_List_View_Mode(qint64 mode)
{
    // Stored before the signal, so a directly connected slot that calls RowsHeight() reads the new
    // height.
    ListsSession::current().RowsHeight = rowsHeightFor(mode);
    emit ViewMode::instance().changed(mode);
}

qint64 RowsHeight()
{
    return ListsSession::current().RowsHeight;
}

ViewMode &ViewMode::instance()
{
    if (!hub)
        hub = std::make_unique<ViewMode>();
    return *hub;
}

} // namespace NewLibrary_Module
