#include "app/ui/App.h"
#include "app/ui/ShownReport.h"
#include "app/ui/Wiring.h"
#include "base/Dialogs.h"
#include "editor/ui/EditX.h"
#include "editor/ui/EditorWiring.h"

int main(int argc, char **argv)
{
    App app(argc, argv);
    Wiring::install();
    const QStringList failed = app.Event_Open();
    EditorWiring::hostPanels();
    ShownReport::watch(EditX::instance());
    EditX::instance().Event_Open();
    // Each failed step was left at its defaults; the user should know which.
    if (!failed.isEmpty())
        Dialogs::message(QStringLiteral("Some parts could not be prepared and start with their defaults: ") +
                         failed.join(QStringLiteral(", ")));
    return app.exec();
}
