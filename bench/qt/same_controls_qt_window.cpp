// The start-up benchmark's reference for what Main's controls cost by themselves: a Qt window of
// Main's size, frame, icon and fonts with the same controls in the same places, two group boxes,
// two drop-down lists with a drive's icon, two lists of folder rows with folder icons, a label, a
// text box and three buttons, and no logic. It reads its working folder once, for the subfolders
// that both folder lists show.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <filesystem>

namespace {

QIcon place(const char* name)
{
    QIcon icon;
    for (const int size : {16, 32})
        icon.addFile(
            QStringLiteral(":/sorvane/places/%1-%2.png").arg(QLatin1String(name)).arg(size),
            QSize(size, size));
    return icon;
}

// The working folder's subfolders, read in one pass.
QStringList subfolders()
{
    QStringList names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(".", failed)) {
        if (entry.is_directory(failed))
            names << QString::fromStdString(entry.path().filename().string());
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

// A frame at its place with a drive list and a folder list inside, as Main has two of.
void addChooser(QWidget& window, const QString& caption, int top, const QStringList& folders)
{
    auto* frame = new QGroupBox(caption, &window);
    frame->setGeometry(8, top, 353, 145);
    auto* drive = new QComboBox(frame);
    drive->setGeometry(8, 16, 337, 21);
    drive->addItem(place("drive-fixed"), QStringLiteral("/"));
    auto* list = new QListWidget(frame);
    list->setGeometry(8, 40, 337, 96);
    list->setUniformItemSizes(true);
    const QIcon open = place("folder-open");
    const QIcon closed = place("folder-closed");
    const QStringList path = QDir::currentPath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    list->addItem(new QListWidgetItem(open, QStringLiteral("/")));
    for (const QString& name : path)
        list->addItem(new QListWidgetItem(open, name));
    list->setCurrentRow(list->count() - 1);
    for (const QString& name : folders)
        list->addItem(new QListWidgetItem(closed, name));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Sorvane"));
    window.setWindowIcon(QIcon(QStringLiteral(":/sorvane/sorvane.png")));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint);
    window.setFixedSize(366, 350);

    const QStringList folders = subfolders();
    addChooser(window, QStringLiteral("MP3 Directory"), 8, folders);
    addChooser(window, QStringLiteral("Target Playlist Directory"), 160, folders);
    auto* label = new QLabel(QStringLiteral("Playlist Filename:"), &window);
    label->move(8, 312);
    label->adjustSize();
    auto* name = new QLineEdit(QStringLiteral("Playme.m3u"), &window);
    name->setGeometry(8, 328, 129, 19);
    name->setAlignment(Qt::AlignCenter);
    int left = 144;
    for (const char* caption : {"Generate", "About", "Close"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setGeometry(left, 320, 65, 25);
        button->setDefault(left == 144);
        left += 72;
    }
    window.show();
    return QApplication::exec();
}
