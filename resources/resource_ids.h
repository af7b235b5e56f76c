#pragma once

// The numbers of the Windows program's resources, shared by sorvane.rc and the code that loads
// them. The resource compiler reads this file too, so it holds only plain #defines.

#define SORVANE_ICON 1
#define SORVANE_ABOUT_PICTURE 2
