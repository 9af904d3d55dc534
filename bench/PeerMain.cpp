// The stock-widget peer of the game's window, started as the game is: the
// application icon set first, then the window built and shown.

#include "PeerWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/peer/MAINICON.ico")));
    PeerWindow window;
    window.move(274, 157);
    window.show();
    return application.exec();
}
