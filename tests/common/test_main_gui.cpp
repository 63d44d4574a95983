/*
 * Runs the widget tests under a QApplication, which QWidget objects require.
 */
#include "WidgetTestMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return runWidgetTests<QApplication>(argc, argv);
}
