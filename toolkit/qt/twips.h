#pragma once

#include "runtime/form_layout.h"

#include <QRect>
#include <QSize>
#include <cmath>

namespace sorvane {

// Qt's pixels are device independent, so a high-DPI screen scales them as it scales the rest.
inline int pixelsFromTwips(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}

inline QRect pixelRect(const ControlLayout& control)
{
    return {pixelsFromTwips(control.left), pixelsFromTwips(control.top),
            pixelsFromTwips(control.width), pixelsFromTwips(control.height)};
}

inline QSize clientPixelSize(const FormLayout& form)
{
    return {pixelsFromTwips(form.clientWidth), pixelsFromTwips(form.clientHeight)};
}

} // namespace sorvane
