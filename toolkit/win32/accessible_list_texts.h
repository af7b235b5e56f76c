#pragma once

#include "system/native_string.h"

#include <cstddef>

namespace sorvane {

// What a list that keeps no strings tells a screen reader, given by its owner.
class AccessibleListTexts
{
public:
    // Empty for the name the system gives the window, from the label before it.
    virtual NativeString listName() const = 0;
    virtual NativeString listDescription() const = 0;
    // Empty for a row the list does not hold.
    virtual NativeString rowName(std::size_t row) const = 0;
    virtual NativeString rowDescription(std::size_t row) const = 0;

protected:
    ~AccessibleListTexts() = default;
};

} // namespace sorvane
