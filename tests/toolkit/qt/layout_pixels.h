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

// The same for a place given in twips.
inline QRect pixelsOf(const QRect& twips)
{
    return {twips.x() / twipsPerPixel, twips.y() / twipsPerPixel, twips.width() / twipsPerPixel,
            twips.height() / twipsPerPixel};
}

} // namespace sorvane::test
