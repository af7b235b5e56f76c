#pragma once

#include <QIcon>
#include <QStyle>

namespace sorvane {

// The application style's standard icon, made once for the application's life. Making one
// reads and decodes its pictures, which every window and every folder change would repeat.
const QIcon& standardIcon(QStyle::StandardPixmap pixmap);

} // namespace sorvane
