#pragma once

#include "runtime/form_layout.h"

class QPoint;
class QWidget;

namespace sorvane {

// Caption, icon, border, title bar buttons and client area size of a window.
void applyFrame(QWidget& window, const FormLayout& form);

// The point a window about to be shown starts centred on: the screen's centre, or the centre of
// its owner, or the screen's when it has none.
QPoint startCentre(const QWidget& window, StartUpPosition position, const QWidget* owner);

// Centres the window on the point, its frame included once the platform knows the frame.
void centreOn(QWidget& window, QPoint centre);

} // namespace sorvane
