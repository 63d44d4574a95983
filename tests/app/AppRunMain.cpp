#include "common/WidgetTestMain.h"

#include "app/ui/App.h"

// The editor's own application object, as the editor's main() makes it, so
// that every event a test sends is delivered as the editor delivers it: in
// the hand it belongs to, with no error crossing the event loop.
int main(int argc, char **argv)
{
    return runWidgetTests<App>(argc, argv);
}
