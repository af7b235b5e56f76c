#pragma once

#include "system/windows_api.h"

namespace sorvane {

// A function of a loaded library looked up by name, or null where this system's library has none.
template <typename Function> Function libraryFunction(HMODULE library, const char* name)
{
    return library
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
               : nullptr;
}

} // namespace sorvane
