#include "app/ui/App.h"
#include "app/ui/MesQ.h"
#include "editor/ui/EditX.h"

int main(int argc, char **argv)
{
    App app(argc, argv);
    installWindows();
    app.Event_Open();
    EditX::instance().Event_Open();
    return app.exec();
}
