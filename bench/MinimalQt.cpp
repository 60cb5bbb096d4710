// The least a Qt Widgets program does to show a window of the main window's size: the
// baseline that the tool's start-up time and memory are compared with.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(877, 521);
    window.show();
    return QApplication::exec();
}
