#pragma once

class QMessageBox;

namespace sorvane {

// Keeps the message box at least as wide as its title bar needs to show the whole title: the
// title in the title bar's font as the platform reports it, and room beside it for the window's
// icon and up to three buttons, each about as wide as the bar is high. Qt sizes a box by its text
// and gives the title little room, so a window manager with a wider frame cut the title short
// ("Co… ed"). Call it once the box has its text, title and buttons.
void fitTitle(QMessageBox& box);

} // namespace sorvane
