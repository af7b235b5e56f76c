#pragma once

#include "system/windows_api.h"

namespace sorvane {

// Registers a class of the program's windows, once: later calls find it registered.
void registerWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr);

} // namespace sorvane
