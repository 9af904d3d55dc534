// The least a Qt Widgets program needs to show a 499x390 window with two
// controls: the yardstick the game's start-up is compared with.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.resize(499, 390);
    QPushButton first(QStringLiteral("Uno"), &window);
    first.setGeometry(20, 20, 120, 30);
    QPushButton second(QStringLiteral("Due"), &window);
    second.setGeometry(20, 60, 120, 30);
    window.show();
    return application.exec();
}
