#pragma once

namespace sorvane {

// Moves the program out of the folder it is installed in when it was started there, as the
// Start menu and the installer start it: a playlist written there would be the user's file left
// in the program's folder, which the uninstaller then cannot remove. It moves to the Music folder
// of the user who started it, or their profile folder where there is none. A copy that is not
// installed (unpacked from the zip, with no uninstaller beside it) stays where it was started.
void leaveInstallFolder();

} // namespace sorvane
