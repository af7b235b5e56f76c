// The references for the start-up benchmark: a Qt window of Main's size with nothing in it, or,
// given "--one-label", with one label, which costs a window the setting up of its fonts.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(366, 350);
    if (argc > 1 && std::strcmp(argv[1], "--one-label") == 0)
        new QLabel(QStringLiteral("Playlist Filename:"), &window);
    window.show();
    return QApplication::exec();
}
