#pragma once

#include <QIcon>

namespace sorvane {

enum class PlaceIcon { OpenFolder, ClosedFolder, FixedDrive, RemovableDrive, NetworkDrive };

// The program's own picture of a drive or folder, made once for the application's life. Our
// own rather than the icon theme's: asking a theme for a name it lacks searches every folder of
// the theme, thousands of file lookups at each start.
const QIcon& placeIcon(PlaceIcon place);

} // namespace sorvane
