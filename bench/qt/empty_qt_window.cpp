// The reference for the start-up benchmark: a Qt window of Main's size with nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(366, 350);
    window.show();
    return QApplication::exec();
}
