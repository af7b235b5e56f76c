#pragma once

// The numbers of the Windows program's resources, shared by sorvane.rc and the code that loads
// them. The resource compiler reads this file too, so it holds only plain #defines.

#define SORVANE_ICON 1
#define SORVANE_ABOUT_PICTURE 2
#define SORVANE_DRIVE_FIXED_ICON 3
#define SORVANE_DRIVE_REMOVABLE_ICON 4
#define SORVANE_DRIVE_NETWORK_ICON 5
#define SORVANE_FOLDER_OPEN_ICON 6
#define SORVANE_FOLDER_CLOSED_ICON 7
