/*
 * Paints a window's widget into a PNG file, after letting pending events settle its layout.
 */
#include "toolkit/qt/window_picture.h"

#include "system/error.h"
#include "toolkit/qt/qt_window.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <stdexcept>

namespace sorvane {

void saveWindowPicture(const Window& window, const std::filesystem::path& file)
{
    const auto* built = dynamic_cast<const QtWindow*>(&window);
    if (!built)
        throw std::logic_error("Only a window the Qt toolkit built can be pictured.");
    // Laid out, activated and painted as it would be on a screen.
    QApplication::processEvents();
    // The file is opened before the window is painted, so a path that cannot be opened fails
    // early. Opening for writing empties an existing file, even if saving then fails.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !built->widget().grab().save(&out, "PNG"))
        throw Error("Cannot write " + displayPath(file.native()) + ": " +
                    out.errorString().toStdString());
}

} // namespace sorvane
