#pragma once

#include "runtime/form_layout.h"

#include <QRect>

namespace sorvane::test {

// Where a control of a layout should stand on the screen, worked out apart from the toolkit's
// own conversion. Every place in the layouts is a whole number of pixels.
inline QRect pixelsOf(const ControlLayout& control)
{
    return {control.left / twipsPerPixel, control.top / twipsPerPixel,
            control.width / twipsPerPixel, control.height / twipsPerPixel};
}

} // namespace sorvane::test
