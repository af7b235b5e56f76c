#pragma once

#include "system/windows_api.h"

#include <oleacc.h>

namespace sorvane {

// What the program's own accessible objects need of the system's accessibility and automation
// libraries. They are loaded the first time a client asks for an object: most runs never meet a
// screen reader, and every start would pay for their load.
struct AccessibilityLibrary
{
    decltype(&::LresultFromObject) resultFromObject = nullptr;
    decltype(&::CreateStdAccessibleObject) standardObject = nullptr;
    decltype(&::SysAllocStringLen) allocateString = nullptr;

    bool loaded() const { return resultFromObject && standardObject && allocateString; }
};

// Loads the libraries once, on the windows' thread, and starts COM there as the single-threaded
// apartment that serves the objects to other processes.
const AccessibilityLibrary& accessibilityLibrary();

} // namespace sorvane
