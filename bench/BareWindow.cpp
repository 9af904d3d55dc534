// The least a Qt Widgets program needs to show a 499x390 window with two
// controls: the yardstick the game's start-up is compared with.

#include "PeerWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    BareWindow window;
    window.show();
    return application.exec();
}
