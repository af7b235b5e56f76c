#pragma once

#include "form_layout.h"

class QWidget;

namespace sorvane {

// Caption, icon, border, title bar buttons and client area size of a window.
void applyFrame(QWidget& window, const FormLayout& form);

// Puts a window about to be shown where it starts: centred on the screen, or over the window
// that is active (its owner), or on the screen when there is none.
void placeAtStart(QWidget& window, StartUpPosition position);

} // namespace sorvane
