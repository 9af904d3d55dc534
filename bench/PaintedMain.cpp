// The game window's picture and texts painted by one plain widget: the
// yardstick for what Qt itself charges for showing that content.

#include "PaintedWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    PaintedWindow window;
    window.show();
    return application.exec();
}
